// CJSONPolicy.h - how far a context writes the JSON form: none, options or all.
#pragma once

#include <cstdint>
#include <string>

namespace tav {

/// The JSON policy every protocol context holds. It is held, printed and parsed; nothing in the program
/// consults it yet, so every context keeps none.
class CJSONPolicy {
public:
    enum EPolicy : int32_t { NONE = 0, OPTIONS = 1, ALL = 2 };

    CJSONPolicy() = default;
    /// A value outside 0..2 throws "Cannot set json policy." / "Invalid or unknown value '<value>'.".
    explicit CJSONPolicy(int32_t value);
    /// Reads the text as the text assignment does.
    explicit CJSONPolicy(const std::string& text);
    CJSONPolicy(const CJSONPolicy&) = default;
    CJSONPolicy& operator=(const CJSONPolicy&) = default;
    virtual ~CJSONPolicy() = default;

    /// "none", "options" or "all" in any letter case; any other text throws "Cannot set json policy." /
    /// "Invalid or unknown value '<text>'." and leaves the policy as it was.
    virtual CJSONPolicy& operator=(const std::string& text);
    /// "none", "options" or "all".
    virtual std::string string() const;

    /// A value outside 0..2 throws as the constructor does and leaves the policy as it was.
    CJSONPolicy& operator=(int32_t value);

    int32_t value() const { return m_value; }
    /// True for options and all.
    bool enabled() const { return m_value != NONE; }

    bool operator==(const CJSONPolicy& other) const { return m_value == other.m_value; }

private:
    static int32_t _checkValidity(int32_t value);

    int32_t m_value = NONE;
};

} // namespace tav
