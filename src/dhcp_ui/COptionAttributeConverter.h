// COptionAttributeConverter.h - turns an option definition into the attributes of its value editor.
#pragma once

#include "server_interface/CPropertyAttributes.h"
#include "server_interface/CPropertyType.h"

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

    /// Sets the bounds of the integer types by their width and signedness: the 32-bit bounds for types up
    /// to 32 bits (an unsigned 32-bit maximum as its bit pattern -1), and the wide bounds for the 64-bit
    /// and 128-bit types, whose values the 32-bit fields cannot hold. Other types keep their bounds.
    static void setBounds(const COptionAttributes& definition, CPropertyAttributes& attributes);
};

} // namespace tav
