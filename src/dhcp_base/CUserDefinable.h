// CUserDefinable.h - whether a user may add an option: allowed, required or disallowed.
#pragma once

#include "standard/CObject.h"

#include <cstdint>
#include <string>

namespace tav {

/// The "user_definable" setting of a definition. The option selector leaves disallowed definitions out,
/// and a document is checked for the required ones.
class CUserDefinable : public CObject {
public:
    enum EState : int32_t { ALLOWED = 0, REQUIRED = 1, DISALLOWED = 2 };

    CUserDefinable(int32_t state = DISALLOWED) : m_state(state) {}
    CUserDefinable(const CUserDefinable&) = default;
    CUserDefinable& operator=(const CUserDefinable&) = default;
    using CObject::operator=;
    ~CUserDefinable() override = default;

    int32_t& state() { return m_state; }
    const int32_t& state() const { return m_state; }

    /// Reads "allowed", "required", "disallowed", "true" (allowed) or "false" (disallowed), ignoring case;
    /// anything else throws "Cannot deserialize 'user_definable' value '<text>'." / "Illegal value.".
    bool string(const std::string& text) override;

    /// The text of the state; a state outside 0..2 throws.
    std::string string() const override;

    /// The text of a state, "" for one outside 0..2.
    static std::string toString(int32_t state);

    bool operator==(const CUserDefinable& other) const { return m_state == other.m_state; }

private:
    int32_t m_state;
};

} // namespace tav
