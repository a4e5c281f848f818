// CLogFacility.h - the syslog facility that every log line carries.
#pragma once

#include <cstdint>
#include <string>

/// A syslog facility code as the syslog protocol numbers them ("kern" 0 .. "syslog" 5, "local0" ..
/// "local7" 16 .. 23), read from a name or a number.
class CLogFacility {
public:
    /// "daemon" (3).
    CLogFacility() = default;
    explicit CLogFacility(int32_t code) : m_code(code) {}
    explicit CLogFacility(const std::string& text) { string(text); }
    CLogFacility(const CLogFacility&) = default;
    CLogFacility& operator=(const CLogFacility&) = default;
    virtual ~CLogFacility() = default;

    /// A facility name compared without regard to case, else a decimal number read as atoi reads it (0
    /// when the text has no leading number).
    virtual void string(const std::string& text);
    /// The facility's name, or its code in decimal when it has none.
    virtual std::string string() const;

    int32_t code() const { return m_code; }
    void setCode(int32_t code) { m_code = code; }

private:
    int32_t m_code = 3;
};
