// CUserDefinable.cpp - whether a user may add an option: allowed, required or disallowed.
#include "dhcp_base/CUserDefinable.h"

#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

namespace tav {

// The words are checked in order and the first match sets the state; the comparison ignores case,
// so "TRUE" gives allowed.
bool CUserDefinable::string(const std::string& text) {
    if (equals_nocase(text, "disallowed") || equals_nocase(text, "false")) {
        m_state = DISALLOWED;
        return true;
    }
    if (equals_nocase(text, "allowed") || equals_nocase(text, "true")) {
        m_state = ALLOWED;
        return true;
    }
    if (equals_nocase(text, "required")) {
        m_state = REQUIRED;
        return true;
    }
    // Unknown text throws and leaves m_state as it was.
    raise(TAV_SITE("CUserDefinable::string"),
          CMessage("Cannot deserialize 'user_definable' value '%1'.") << text, CMessage("Illegal value."));
}

std::string CUserDefinable::string() const {
    const std::string text = toString(m_state);
    // state() hands out a writable reference, so m_state can hold any int32; toString gives empty
    // text for such a state, and it throws here.
    if (text.empty())
        raise(TAV_SITE("CUserDefinable::string"), CMessage("Cannot de-serialize user-definable object."),
              CMessage("Unknown state."));
    return text;
}

std::string CUserDefinable::toString(int32_t state) {
    switch (state) {
    case ALLOWED:
        return "allowed";
    case REQUIRED:
        return "required";
    case DISALLOWED:
        return "disallowed";
    default:
        // Empty text is the signal that the string() getter refuses.
        return "";
    }
}

} // namespace tav
