// CLogFacility.cpp - facility names and codes.
#include "standard/CLogFacility.h"

#include "standard/CIntegerReader.h"
#include "standard/tav_text.h"

#include <cstdlib>

namespace {

struct FacilityName {
    const char* name;
    int32_t code;
};

constexpr FacilityName kNames[] = {
    {"kern", 0},    {"user", 1},    {"mail", 2},    {"daemon", 3},  {"auth", 4},
    {"syslog", 5},  {"local0", 16}, {"local1", 17}, {"local2", 18}, {"local3", 19},
    {"local4", 20}, {"local5", 21}, {"local6", 22}, {"local7", 23},
};

} // namespace

void CLogFacility::string(const std::string& text) {
    for (const FacilityName& entry : kNames)
        if (tav::equals_nocase(text, entry.name)) {
            m_code = entry.code;
            return;
        }
    // As atoi does on this platform: a long read in decimal, then cut to an int.
    m_code = static_cast<int32_t>(
        tav::CIntegerReader::readLeading(text, tav::CIntegerReader::kDecimal.ofWidth(64, true))
            .twosComplement());
}

std::string CLogFacility::string() const {
    for (const FacilityName& entry : kNames)
        if (entry.code == m_code)
            return entry.name;
    return std::to_string(m_code);
}
