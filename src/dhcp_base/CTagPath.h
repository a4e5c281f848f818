// CTagPath.h - the path of TLV tags from a top-level option down to an option, joined by '/'.
#pragma once

#include "standard/CNumericPath.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tav {

/// Addresses option definitions and option instances: 24/1 is sub-option 1 inside option 24. The tags
/// are unsigned 32-bit numbers; a tag from 65536 up prints as lower-case "0x" hexadecimal. Two one-tag
/// paths are reserved: kNotSet (prints "0xffffffff") for a definition whose path was never set, and
/// kStore (prints "0xfffffffe") for the root store of a document. Tag paths are made and dropped on
/// every lookup and search, so the class adds nothing to the numeric path, which holds paths as deep as
/// definitions go without allocating.
class CTagPath : public CNumericPath<uint32_t> {
public:
    using Base = CNumericPath<uint32_t>;
    using Base::operator=;

    static constexpr uint32_t kNotSet = 0xFFFFFFFFu;
    static constexpr uint32_t kStore = 0xFFFFFFFEu;

    /// Failures of tag paths name the option model, whatever library runs the path's code.
    static constexpr const char* kModule = "dhcp_base";

    /// The empty path: the start of a path built by appending tags.
    CTagPath() { setModule(kModule); }
    explicit CTagPath(uint32_t tag) : Base(tag) { setModule(kModule); }
    CTagPath(const CTagPath& other) = default;
    /// Takes the elements of any numeric path; the separator is always '/'.
    CTagPath(const Base& path) : Base(path) {
        setSeparator('/');
        setModule(kModule);
    }
    /// The first count tags of the array (a prefix of another path); more than 100 throw.
    CTagPath(const uint32_t* tags, size_t count) : Base(tags, count, kModule) {}
    /// Parsed as "24/1": blanks around tags and empty tags are ignored, "0x" hex and leading-0 octal read.
    explicit CTagPath(const std::string& text) : Base(text, '/', kModule) {}
    ~CTagPath() override = default;

    CTagPath& operator=(const CTagPath& other) = default;
    /// Replaces the path by the one parsed from the text.
    CTagPath& operator=(const char* text) {
        string(text);
        return *this;
    }

    /// Appends one tag; a path of 100 tags throws the concatenation error and stays unchanged.
    CTagPath& operator+=(uint32_t tag) {
        Base::operator+=(tag);
        return *this;
    }
    CTagPath& operator+=(const Base& other) {
        Base::operator+=(other);
        return *this;
    }
    CTagPath operator+(uint32_t tag) const {
        CTagPath result(*this);
        result += tag;
        return result;
    }
    CTagPath operator+(const Base& other) const {
        CTagPath result(*this);
        result += other;
        return result;
    }
};

} // namespace tav
