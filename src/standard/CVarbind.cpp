// CVarbind.cpp - an SNMP variable binding (object identifier, ASN.1 type, value) with its text form.
#include "standard/CVarbind.h"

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

} // namespace

CVarbind& CVarbind::operator=(const CVarbind& other) {
    CObject::operator=(other);
    m_oid = other.m_oid;
    m_type = other.m_type;
    m_value = other.m_value;
    return *this;
}

std::string CVarbind::string() const {
    return m_oid.string() + ";" + m_type.string() + "=" + m_value.string();
}

bool CVarbind::string(const std::string& text) {
    const size_t equals = findUnquoted(text, '=');
    const std::string head = text.substr(0, equals);
    const std::string valueText = equals == std::string::npos ? std::string() : text.substr(equals + 1);
    const size_t semicolon = findUnquoted(head, ';');
    const std::string oidText = head.substr(0, semicolon);
    const std::string typeName = semicolon == std::string::npos ? std::string() : head.substr(semicolon + 1);

    m_type = typeName;
    m_oid = CSnmpOid(oidText, '.');
    CVariant value{m_type.variantType()};
    value.set(valueText);
    m_value = value;
    return true;
}

} // namespace tav
