// CVendorID.h - the vendor identifier that qualifies an option definition: signed numbers joined by '/'.
#pragma once

#include "standard/CNumericPath.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tav {

/// Says under which vendor context a definition applies. "No vendor" is the one-element identifier 0,
/// which every ordinary definition carries; the default constructor gives the empty identifier, so code
/// that means "no vendor" writes CVendorID(0). Elements are signed: 4294967295 and -1 read as the same
/// element, which prints "-1", and -1 orders before 0.
class CVendorID : public CNumericPath<int32_t> {
public:
    using Base = CNumericPath<int32_t>;
    using Base::operator=;

    /// Failures of vendor identifiers name the option model, whatever library runs the path's code.
    static constexpr const char* kModule = "dhcp_base";

    CVendorID() { setModule(kModule); }
    explicit CVendorID(int32_t element) : Base(element) { setModule(kModule); }
    CVendorID(const CVendorID& other) = default;
    /// Takes the elements of any numeric path; the separator is always '/'.
    CVendorID(const Base& path) : Base(path) {
        setSeparator('/');
        setModule(kModule);
    }
    /// The first count elements of the array; more than 100 throw.
    CVendorID(const int32_t* elements, size_t count) : Base(elements, count, kModule) {}
    explicit CVendorID(const std::string& text) : Base(text, '/', kModule) {}
    ~CVendorID() override = default;

    CVendorID& operator=(const CVendorID& other) = default;
    CVendorID& operator=(const char* text) {
        string(text);
        return *this;
    }

    CVendorID& operator+=(int32_t element) {
        Base::operator+=(element);
        return *this;
    }
    CVendorID& operator+=(const Base& other) {
        Base::operator+=(other);
        return *this;
    }
    CVendorID operator+(int32_t element) const {
        CVendorID result(*this);
        result += element;
        return result;
    }
    CVendorID operator+(const Base& other) const {
        CVendorID result(*this);
        result += other;
        return result;
    }
};

} // namespace tav
