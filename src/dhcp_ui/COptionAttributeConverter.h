// COptionAttributeConverter.h - turns an option definition into the attributes of its value editor.
#pragma once

#include "server_interface/CPropertyAttributes.h"
#include "server_interface/CPropertyType.h"

#include <string>

namespace tav {

class COptionAttributes;

/// The value editor knows property kinds, not option types; this is the one place where a protocol's
/// definition is translated, each time a value is edited. The bounds follow the width and signedness
/// of the option's own wire value, so that the editor offers exactly the values the option can carry.
class COptionAttributeConverter {
public:
    virtual ~COptionAttributeConverter() = default;

    /// The editor kind of the definition's option type. Containers and the types without a value text
    /// an editor could hold throw "Cannot convert option type '<name>' to an editor type." /
    /// "Invalid option type.".
    static CPropertyType convert(const COptionAttributes& definition);

    /// The full editor attributes: kind, name (also the caption), description, default value, unit,
    /// bounds, flags 1 (5 for arrayed definitions, which take several values) and extra code 1. A type
    /// without an editor throws as convert() does and builds nothing.
    static CPropertyAttributes toPropertyAttributes(const COptionAttributes& definition);

    /// Sets the bounds of the integer types to the definition's range (CIntegerRange::of: width,
    /// signedness, "min_value" and "max_value"), wide bounds and 32-bit fields alike; the 32-bit fields
    /// clamp what they cannot hold and keep an unsigned maximum as its bit pattern. Other types keep
    /// their bounds.
    static void setBounds(const COptionAttributes& definition, CPropertyAttributes& attributes);

    /// The kind of value the definition takes, as the editor names it to the user: "unsigned 8-bit
    /// integer", "SNMP object", "byte sequence"; the type's own name for the kinds without a word of
    /// their own.
    static std::string kind(const COptionAttributes& definition);

    /// An example of the text the definition's kind takes, for the kinds with a syntax of their own (SNMP
    /// object, byte sequence, endpoint, address, time, DNS name); empty for the others.
    static std::string example(const COptionAttributes& definition);

    /// The range an integer property takes, "0 to 1" followed by the unit when there is one; empty for
    /// the other kinds.
    static std::string rangeText(const CPropertyAttributes& attributes);

    /// Refuses a value text of an integer property that its bounds do not take, as CIntegerRange::check()
    /// words it with the property's caption: "Value 30 is out of range for NetworkAccess." /
    /// "NetworkAccess takes 0 to 1.", "NetworkAccess needs a value.". Expressions are left alone.
    static void checkRange(const CPropertyAttributes& attributes, const std::string& text);
};

} // namespace tav
