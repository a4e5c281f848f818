// COptionType.cpp - the value type of an option definition: an id 0..19 with its printed name.
#include "dhcp_base/COptionType.h"

#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

#include <array>
#include <utility>

namespace tav {

namespace {

constexpr std::array<const char*, 19> kPrintedNames = {
    "8bit",       "16bit",   "24bit",        "32bit",         "64bit",      "128bit",     "string",
    "ipaddress",  "boolean", "time",         "byte_sequence", "subencoded", "topencoded", "dnsname",
    "expression", "control", "fixed_offset", "snmp_oid",      "ip_endpoint"};

/// Names accepted when reading, in the order they are tried; the first equal one wins.
constexpr std::array<std::pair<const char*, int32_t>, 28> kReadNames = {{
    {"8bit", OPTION_8BIT},
    {"16bit", OPTION_16BIT},
    {"24bit", OPTION_24BIT},
    {"32bit", OPTION_32BIT},
    {"64bit", OPTION_64BIT},
    {"128bit", OPTION_128BIT},
    {"string", OPTION_STRING},
    {"dnsname", OPTION_DNSNAME},
    {"time", OPTION_TIME},
    {"boolean", OPTION_BOOLEAN},
    {"bool", OPTION_BOOLEAN},
    {"ipaddress", OPTION_IPADDRESS},
    {"ipaddr", OPTION_IPADDRESS},
    {"ip_endpoint", OPTION_IP_ENDPOINT},
    {"subencoded", OPTION_SUBENCODED},
    {"subenc", OPTION_SUBENCODED},
    {"topencoded", OPTION_TOPENCODED},
    {"topenc", OPTION_TOPENCODED},
    {"byte_sequence", OPTION_BYTE_SEQUENCE},
    {"byte_seq", OPTION_BYTE_SEQUENCE},
    {"bytes", OPTION_BYTE_SEQUENCE},
    {"mac", OPTION_BYTE_SEQUENCE},
    {"hardware_address", OPTION_BYTE_SEQUENCE},
    {"hexstore", OPTION_BYTE_SEQUENCE},
    {"control", OPTION_CONTROL},
    {"fixed_offset", OPTION_FIXED_OFFSET},
    {"snmp_oid", OPTION_SNMP_OID},
    {"expression", OPTION_EXPRESSION},
}};

} // namespace

std::string COptionType::string() const {
    if (m_type == OPTION_RAW)
        return "raw";
    if (m_type < 0 || m_type >= static_cast<int32_t>(kPrintedNames.size()))
        return "unknown";
    return kPrintedNames[static_cast<size_t>(m_type)];
}

bool COptionType::string(const std::string& text) {
    for (const auto& [name, id] : kReadNames)
        if (equals_nocase(text, name)) {
            m_type = id;
            return true;
        }
    m_type = OPTION_UNKNOWN;
    raise(TAV_SITE("COptionType::string"), CMessage("Cannot serialize option type."),
          CMessage("Unknown option type '%1'.") << text);
}

std::string COptionType::typeName(int32_t type) {
    return COptionType(type).string();
}

} // namespace tav
