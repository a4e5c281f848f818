// COptionType.h - the value type of an option definition: an id 0..19, its printed name and its traits.
#pragma once

#include "standard/CObject.h"

#include <cstdint>
#include <string>

namespace tav {

/// Type ids. They select the storage kind and codec the factory builds for a definition, and they are
/// what spec files name in their "type" key. 128bit has a name but no kind; unknown matches any type in
/// searches and is never instantiated.
enum EOptionType : int32_t {
    OPTION_8BIT = 0,
    OPTION_16BIT = 1,
    OPTION_24BIT = 2,
    OPTION_32BIT = 3,
    OPTION_64BIT = 4,
    OPTION_128BIT = 5,
    OPTION_STRING = 6,
    OPTION_IPADDRESS = 7,
    OPTION_BOOLEAN = 8,
    OPTION_TIME = 9,
    OPTION_BYTE_SEQUENCE = 10,
    OPTION_SUBENCODED = 11,
    OPTION_TOPENCODED = 12,
    OPTION_DNSNAME = 13,
    OPTION_EXPRESSION = 14,
    OPTION_CONTROL = 15,
    OPTION_FIXED_OFFSET = 16,
    OPTION_SNMP_OID = 17,
    OPTION_IP_ENDPOINT = 18,
    OPTION_UNKNOWN = 19,
    /// A TLV that no definition covers, kept as its tag and raw value bytes so that nothing read is
    /// lost. Never named by a spec file: only the decoders and the document readers make it.
    OPTION_RAW = 20,
};

/// Holds a type id and converts it to and from the names of spec files. Reading compares without regard
/// to case and accepts aliases ("bool", "mac", "subenc", ...); it does not trim, so a name with blanks
/// around it is refused.
class COptionType : public CObject {
public:
    COptionType(int32_t type = OPTION_UNKNOWN) : m_type(type) {}
    COptionType(const COptionType&) = default;
    COptionType& operator=(const COptionType& other) = default;
    using CObject::operator=;
    ~COptionType() override = default;

    int32_t& type() { return m_type; }
    const int32_t& type() const { return m_type; }

    /// The printed name; "raw" for OPTION_RAW, "unknown" for every other id outside 0..18.
    std::string string() const override;

    /// Sets the id from a name; an unrecognised name leaves OPTION_UNKNOWN and throws "Cannot serialize
    /// option type." / "Unknown option type '<text>'.".
    bool string(const std::string& text) override;

    /// The printed name of an id.
    static std::string typeName(int32_t type);

    /// What every part of the program asks of a type, one row per id: whoever needs to know whether a
    /// type holds other options, or how wide its number is, reads it here, never from the order of the
    /// ids. An id outside the table has the row of OPTION_UNKNOWN.
    struct Traits {
        /// The printed name.
        const char* name;
        /// The bytes of the number of an integer type (8bit to 128bit); 0 for every other type.
        uint32_t width;
        /// The value is other options: subencoded, topencoded and fixed_offset.
        bool container;
        /// A container that is the parent of its children and so part of their tag paths: subencoded
        /// and fixed_offset (24/1 is sub-option 1 of 24); a topencoded container and the store are not.
        bool nested;
        /// One TLV holds a list of values, one per element: not the bits of a boolean, a control
        /// option, an expression's results, raw bytes or a container.
        bool valueList;
    };
    static const Traits& traits(int32_t type);
    const Traits& traits() const { return traits(m_type); }

    /// True for the plain integer types 8bit to 128bit.
    bool isInteger() const { return traits().width != 0; }
    /// The bytes of an integer type's number; 0 for other types.
    uint32_t width() const { return traits().width; }
    /// True for the types whose value is other options, the fields of a fixed-offset container included:
    /// every part of the program asks this one question when it must know whether an option holds others.
    bool isContainer() const { return traits().container; }

    bool operator==(const COptionType& other) const { return m_type == other.m_type; }
    bool operator!=(const COptionType& other) const { return m_type != other.m_type; }

private:
    int32_t m_type;
};

} // namespace tav
