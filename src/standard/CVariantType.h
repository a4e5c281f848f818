// CVariantType.h - the data type of a universal value: which member of CVariant holds its value.
#pragma once

#include <string>

/// The data type of a CVariant, always 0..8. The value indexes the conversion table, so every way of
/// setting it but the default constructor checks the range; the names are the type words that conversion
/// messages print.
class CVariantType {
public:
    /// The type values; a variant of type Unknown holds no value.
    enum EType : int {
        Unknown = 0,
        IPAddress = 1,
        Boolean = 2,
        Time = 3,
        String = 4,
        ByteSequence = 5,
        Integer = 6,
        Endpoint = 7,
        UInteger = 8,
    };

    /// The number of type values, the row and column count of the conversion table.
    static constexpr int COUNT = 9;

    CVariantType() = default;
    /// Throws "Cannot set variant data type from value %1." for a value outside 0..8.
    CVariantType(int value);
    CVariantType(unsigned char value);
    ~CVariantType() = default;

    /// Checks before it stores, so a refused value never replaces the current one.
    CVariantType& operator=(unsigned char value);

    int value() const { return m_value; }

    /// Throws when the held value lies outside 0..8.
    void _checkValidity() const;

    /// The type's name: "unknown", "ip address", ..., "uinteger".
    std::string string() const;

    bool operator==(const CVariantType& other) const { return m_value == other.m_value; }
    bool operator!=(const CVariantType& other) const { return m_value != other.m_value; }

private:
    void _checkCandidate(int value) const;

    int m_value = Unknown;
};
