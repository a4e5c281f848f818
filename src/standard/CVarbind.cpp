// CVarbind.cpp - an SNMP variable binding (object identifier, ASN.1 type, value) with its text form.
#include "standard/CVarbind.h"

#include "standard/CIntegerReader.h"
#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

namespace tav {

namespace {

/// The position of the first separator outside single quotes, or npos.
size_t findUnquoted(const std::string& text, char separator) {
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\'')
            quoted = !quoted;
        else if (!quoted && text[i] == separator)
            return i;
    }
    return std::string::npos;
}

/// A string value with blanks or quotes at an end is printed in double quotes: the reader takes exactly
/// one pair off again, so nothing inside needs escaping, a value that is itself in double quotes keeps
/// them, and readers that trim such ends get the value whole as well.
std::string printedString(const std::string& value) {
    static const char kTrimmed[] = " \t'\"";
    if (value.empty())
        return value;
    const bool changesOnReading = std::string(kTrimmed).find(value.front()) != std::string::npos ||
                                  std::string(kTrimmed).find(value.back()) != std::string::npos;
    return changesOnReading ? '"' + value + '"' : value;
}

constexpr int kNullTag = 5;

bool isDoubleQuoted(const std::string& text) {
    return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

} // namespace

CVarbind& CVarbind::operator=(const CVarbind& other) {
    CObject::operator=(other);
    m_oid = other.m_oid;
    m_type = other.m_type;
    m_value = other.m_value;
    return *this;
}

std::string CVarbind::string() const {
    std::string value = m_value.string();
    if (m_value.type().value() == CVariantType::String)
        value = printedString(value);
    return m_oid.string() + ";" + m_type.string() + "=" + value;
}

std::string CVarbind::oidText(const std::string& text) {
    const std::string head = text.substr(0, findUnquoted(text, '='));
    return head.substr(0, findUnquoted(head, ';'));
}

std::string CVarbind::typeText(const std::string& text) {
    const std::string head = text.substr(0, findUnquoted(text, '='));
    const size_t semicolon = findUnquoted(head, ';');
    return semicolon == std::string::npos ? std::string() : head.substr(semicolon + 1);
}

bool CVarbind::hasForm(const std::string& text) {
    const size_t equals = findUnquoted(text, '=');
    if (equals == std::string::npos)
        return false;
    const std::string head = text.substr(0, equals);
    const size_t semicolon = findUnquoted(head, ';');
    if (semicolon == std::string::npos)
        return false;
    try {
        CASNType type;
        type = head.substr(semicolon + 1);
    } catch (const CException&) {
        return false;
    }
    return true;
}

bool CVarbind::string(const std::string& text) {
    const size_t equals = findUnquoted(text, '=');
    const std::string valueText = equals == std::string::npos ? std::string() : text.substr(equals + 1);

    m_type = typeText(text);
    m_oid = CSnmpOid(oidText(text), '.');
    m_value = _readValue(valueText);
    return true;
}

CVariant CVarbind::_readValue(const std::string& text) const {
    // The type is named, so the value is read as that type: no guess may turn it into another one.
    const CVariantType type = m_type.variantType();
    if (m_type.value() == kNullTag) {
        if (!text.empty())
            raise(TAV_SITE("CVarbind::string"), CMessage("Cannot assign variant from text."),
                  CMessage("Value '%1' is not empty.") << text);
        return CVariant();
    }
    // A string is the text as it stands, blanks, quotes and backslashes at either end included; only one
    // enclosing pair of double quotes is no part of it. The trims of the other types' readers would cut
    // data off it.
    if (type.value() == CVariantType::String)
        return CVariant(type, isDoubleQuoted(text) ? text.substr(1, text.size() - 2) : text);
    // Values without a value type of their own (opaque, nsap, ...) are the bytes they carry.
    if (type.value() == CVariantType::ByteSequence || type.value() == CVariantType::Unknown) {
        std::string hex = text;
        trim_left_set(hex, " \t");
        trim_right_set(hex, " \t");
        CHexStore bytes(16, "-");
        try {
            bytes.string(hex);
        } catch (const CException&) {
            raise(TAV_SITE("CVarbind::string"), CMessage("Cannot assign variant from text."),
                  CMessage("Value '%1' is not a byte sequence.") << text);
        }
        return CVariant(bytes);
    }
    // SNMP tools read the values in decimal: a number in another of C's notations is named as such, not
    // left to the variant's reader, which only says that it is no integer.
    if (m_type.isInteger()) {
        CIntegerReader::Reading reading;
        if (CIntegerReader::readWhole(text, CIntegerReader::kDecimal, reading) !=
                CIntegerReader::Fault::None &&
            CIntegerReader::readWhole(text, CIntegerReader::kC, reading) == CIntegerReader::Fault::None)
            raise(TAV_SITE("CVarbind::string"), CMessage("Cannot assign variant from text."),
                  CMessage("Value '%1' is not a decimal number: SNMP values are read in decimal.") << text);
    }
    CVariant value{type};
    value.set(text);
    return value;
}

} // namespace tav
