// COptionType.cpp - the value type of an option definition: an id 0..19, its printed name and its traits.
#include "dhcp_base/COptionType.h"

#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

#include <array>
#include <utility>

namespace tav {

namespace {

using Traits = COptionType::Traits;

/// One row per id, in the order of the ids: name, width, container, nested, value list.
constexpr std::array<Traits, OPTION_RAW + 1> kTraits = {{
    {"8bit", 1, false, false, true},          {"16bit", 2, false, false, true},
    {"24bit", 3, false, false, true},         {"32bit", 4, false, false, true},
    {"64bit", 8, false, false, true},         {"128bit", 16, false, false, true},
    {"string", 0, false, false, true},        {"ipaddress", 0, false, false, true},
    {"boolean", 0, false, false, false},      {"time", 0, false, false, true},
    {"byte_sequence", 0, false, false, true}, {"subencoded", 0, true, true, false},
    {"topencoded", 0, true, false, false},    {"dnsname", 0, false, false, true},
    {"expression", 0, false, false, false},   {"control", 0, false, false, false},
    {"fixed_offset", 0, true, true, false},   {"snmp_oid", 0, false, false, true},
    {"ip_endpoint", 0, false, false, true},   {"unknown", 0, false, false, true},
    {"raw", 0, false, false, false},
}};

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

// Any id below 0 or past the last row (20, raw) falls back to the unknown row, so traits(-1) and
// traits(21) both give "unknown" with width 0, no container and no value list.
const COptionType::Traits& COptionType::traits(int32_t type) {
    if (type < 0 || type >= static_cast<int32_t>(kTraits.size()))
        return kTraits[OPTION_UNKNOWN];
    // Here the id is within 0..20, so the cast to size_t keeps its value and picks the row of that
    // id.
    return kTraits[static_cast<size_t>(type)];
}

std::string COptionType::string() const {
    // The name comes from the traits row, so "raw" and "unknown" can be printed, but neither is in
    // kReadNames, so reading either one back throws.
    return traits().name;
}

bool COptionType::string(const std::string& text) {
    // The names are tried in table order and the first case-insensitive match wins, so "MAC" sets
    // OPTION_BYTE_SEQUENCE, which then prints as "byte_sequence" and not as the alias that was
    // read.
    for (const auto& [name, id] : kReadNames)
        if (equals_nocase(text, name)) {
            m_type = id;
            return true;
        }
    // The id is set before the throw, so after a refused name the object holds OPTION_UNKNOWN and
    // not its earlier id.
    m_type = OPTION_UNKNOWN;
    raise(TAV_SITE("COptionType::string"), CMessage("Cannot serialize option type."),
          CMessage("Unknown option type '%1'.") << text);
}

std::string COptionType::typeName(int32_t type) {
    // A temporary COptionType goes through traits(), so an out-of-range id such as 25 prints
    // "unknown".
    return COptionType(type).string();
}

} // namespace tav
