// CVariantConversion.h - the conversion table of CVariant and its readers of values from text.
#pragma once

#include "standard/CVariant.h"

#include <array>
#include <string>

namespace tav {

/// The 9 x 9 table of operations that turn a variant of one data type into another (row: the current
/// type, column: the target), and the readers that make a variant out of a text. All static: the table is
/// a constant built at compile time, so it is complete before any static initialiser can convert a value.
class CVariantConversion {
public:
    /// One table entry: converts the variant in place to the target type with the target subtype; the
    /// format is used only by byte sequence to string.
    using Entry = void (*)(CVariant& variant, CVariantType type, CVariantSubType subtype, const char* format);
    using Table = std::array<Entry, CVariantType::COUNT * CVariantType::COUNT>;

    /// Applies the entry for the variant's type and the target type.
    static void convert(CVariant& variant, CVariantType type, CVariantSubType subtype, const char* format);

    /// Deduces type and value from the text when the hint is unknown, else requires the hinted type.
    static void fromText(CVariantType hint, std::string text, CVariant& variant);

    /// Deduces type and value from the text by trying the testers in a fixed order; a text that none
    /// accepts becomes a string.
    static void _guess(std::string text, CVariant& variant);
    /// Reads the text as a value of the hinted type (integer and uinteger: the sign picks between them).
    static void _require(CVariantType hint, std::string text, CVariant& variant);

    /// The testers: true, with the value assigned, when the text is of their kind; false leaves the
    /// variant as it was. Each works on its own copy of the text.
    static bool _guessString(std::string text, CVariant& variant);
    static bool _guessBoolean(std::string text, CVariant& variant);
    static bool _guessIPAddress(std::string text, CVariant& variant);
    static bool _guessEndpoint(std::string text, CVariant& variant);
    static bool _guessNumber(std::string text, CVariant& variant);
    static bool _guessTime(std::string text, CVariant& variant);
    static bool _guessHexStore(std::string text, CVariant& variant);
    static bool _guessFunctionName(std::string text, CVariant& variant);

    /// The filled table; every entry is set.
    static const Table& _table();

private:
    static constexpr Table _buildTable();
    /// Stores the result's type and subtype; every rule does it after it has computed the new member.
    static void _tag(CVariant& variant, int type, int subtype);

    static void _noConversion(CVariant&, CVariantType, CVariantSubType, const char*);
    static void _forbiddenConversion(CVariant& variant, CVariantType type, CVariantSubType, const char*);

    static void _unknownToBoolean(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _unknownToString(CVariant& variant, CVariantType, CVariantSubType, const char*);

    static void _ipaddressToIPAddress(CVariant& variant, CVariantType, CVariantSubType subtype, const char*);
    static void _ipaddressToBoolean(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _ipaddressToString(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _ipaddressToHexStore(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _ipaddressToInteger(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _ipaddressToEndpoint(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _ipaddressToUInteger(CVariant& variant, CVariantType, CVariantSubType, const char*);

    static void _booleanToString(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _booleanToHexStore(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _booleanToInteger(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _booleanToUInteger(CVariant& variant, CVariantType, CVariantSubType, const char*);

    static void _timeToBoolean(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _timeToString(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _timeToHexStore(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _timeToInteger(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _timeToUInteger(CVariant& variant, CVariantType, CVariantSubType, const char*);

    static void _stringToIPAddress(CVariant& variant, CVariantType, CVariantSubType subtype, const char*);
    static void _stringToBoolean(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _stringToTime(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _stringToHexStore(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _stringToInteger(CVariant& variant, CVariantType type, CVariantSubType, const char*);
    static void _stringToEndpoint(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _stringToUInteger(CVariant& variant, CVariantType type, CVariantSubType, const char*);

    static void _hexstoreToIPAddress(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _hexstoreToBoolean(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _hexstoreToTime(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _hexstoreToString(CVariant& variant, CVariantType, CVariantSubType, const char* format);
    static void _hexstoreToInteger(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _hexstoreToUInteger(CVariant& variant, CVariantType, CVariantSubType, const char*);

    static void _integerToIPAddress(CVariant& variant, CVariantType, CVariantSubType subtype, const char*);
    static void _integerToBoolean(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _integerToTime(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _integerToString(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _integerToHexStore(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _integerToUInteger(CVariant& variant, CVariantType, CVariantSubType, const char*);

    static void _uintegerToIPAddress(CVariant& variant, CVariantType, CVariantSubType subtype, const char*);
    static void _uintegerToBoolean(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _uintegerToTime(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _uintegerToString(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _uintegerToHexStore(CVariant& variant, CVariantType, CVariantSubType, const char*);
    static void _uintegerToInteger(CVariant& variant, CVariantType, CVariantSubType, const char*);

    static void _endpointToIPAddress(CVariant& variant, CVariantType, CVariantSubType subtype, const char*);
    static void _endpointToString(CVariant& variant, CVariantType, CVariantSubType, const char*);
};

} // namespace tav
