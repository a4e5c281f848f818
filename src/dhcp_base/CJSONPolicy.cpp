// CJSONPolicy.cpp - how far a context writes the JSON form: none, options or all.
#include "dhcp_base/CJSONPolicy.h"

#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

namespace tav {

namespace {

// The names are indexed by the policy value, so their order must stay that of NONE = 0, OPTIONS =
// 1 and ALL = 2. Both string() and the text assignment rely on it.
const char* const kNames[] = {"none", "options", "all"};

} // namespace

CJSONPolicy::CJSONPolicy(int32_t value) : m_value(_checkValidity(value)) {}

CJSONPolicy::CJSONPolicy(const std::string& text) {
    *this = text;
}

CJSONPolicy& CJSONPolicy::operator=(const std::string& text) {
    // Compares the text with each name without letter case, so "ALL" sets 2 and " all" with a
    // blank matches none.
    for (int32_t value = NONE; value <= ALL; ++value) {
        if (equals_nocase(text, kNames[value])) {
            m_value = value;
            return *this;
        }
    }
    // Reached only when no name matched, so m_value still holds the previous policy when this
    // throws.
    raise(TAV_SITE("CJSONPolicy::operator="), CMessage("Cannot set json policy."),
          CMessage("Invalid or unknown value '%1'.") << text);
}

CJSONPolicy& CJSONPolicy::operator=(int32_t value) {
    m_value = _checkValidity(value);
    return *this;
}

std::string CJSONPolicy::string() const {
    // Every setter keeps m_value within 0..2, so the index needs no check here.
    return kNames[m_value];
}

// Returns the value unchanged so the constructor can use it in its initializer list; 3 or -1
// throws.
int32_t CJSONPolicy::_checkValidity(int32_t value) {
    if (value < NONE || value > ALL)
        raise(TAV_STATIC_SITE("CJSONPolicy::_checkValidity"), CMessage("Cannot set json policy."),
              CMessage("Invalid or unknown value '%1'.") << value);
    return value;
}

} // namespace tav
