// CVendorLookup.h - vendor class names, plain or glob patterns, to the vendor class definitions.
#pragma once

#include "dhcp_base/CVendorAttributes.h"
#include "standard/CGeneralPtr.h"
#include "standard/CModuleName.h"

#include <map>
#include <string>
#include <vector>

class CMasterController;

namespace tav {

class CVendorLookup;

/// Failures of the pointers that own the vendor lookup carry this module's name.
template <> struct CModuleName<CVendorLookup> { static constexpr const char* value = "dhcp_base"; };

/// Resolves the vendor class text of a container option to the vendor id of its children. A class name
/// holding '?' or '*' is a pattern that serves a family of class names; an exact name wins over
/// patterns, and patterns are tried in the order they were merged.
class CVendorLookup {
public:
    using Classes = std::map<std::string, CGeneralPtr<CVendorAttributes>>;

    /// The controller is kept for the context, not owned; it may be null.
    explicit CVendorLookup(CMasterController* controller) : m_controller(controller) {}
    CVendorLookup(const CVendorLookup&) = delete;
    CVendorLookup& operator=(const CVendorLookup&) = delete;
    virtual ~CVendorLookup() = default;

    CMasterController* controller() const { return m_controller; }

    /// Stores every class of the other map, replacing one of the same name; pattern names are appended
    /// to the pattern list (a pattern merged twice is listed twice).
    void merge(const Classes& classes);

    /// True when the name is a class or some pattern matches it.
    bool isDefined(const std::string& vendorClass) const;

    /// The class of exactly that name, else the first pattern that matches it; otherwise throws "Cannot
    /// find attributes for vendor class '<class>'." / "This vendor class is not defined.".
    CGeneralPtr<CVendorAttributes> locate(const std::string& vendorClass) const;

    /// The first class, in name order, whose vendor id begins with the number and whose name, as a
    /// pattern, matches the class; otherwise throws.
    CGeneralPtr<CVendorAttributes> locate(int32_t vendorNumber, const std::string& vendorClass) const;

    /// True when some class has exactly that vendor id.
    bool contains(const CVendorID& vendorId) const;

    /// The text form of every class in name order, each followed by a line end.
    std::string dump() const;

private:
    /// The first pattern, in merge order, that matches; end() of the map when none does.
    Classes::const_iterator _matchPattern(const std::string& vendorClass) const;

    CMasterController* m_controller;
    Classes m_classes;
    std::vector<std::string> m_patterns;
};

} // namespace tav
