// CTimeT.h - a point in time or a time span in seconds, with date, formatted and duration text forms.
#pragma once

#include "standard/CITextFields.h"

#include <cstdint>
#include <ctime>
#include <string>

namespace tav {

/// The system's time value: signed seconds, for a point in time counted from 1970-01-01 00:00:00 UTC.
/// The value -1 stands for infinite, but only to the duration text forms; arithmetic and comparison
/// treat it as the number -1. Times before 1970 cannot be shown as dates.
class CTimeT {
public:
    CTimeT() = default;
    CTimeT(int64_t seconds) : m_seconds(seconds) {}
    CTimeT(const CTimeT&) = default;
    CTimeT& operator=(const CTimeT&) = default;
    virtual ~CTimeT() = default;

    CTimeT& operator=(int64_t seconds) {
        m_seconds = seconds;
        return *this;
    }
    void set(int64_t seconds) { m_seconds = seconds; }
    int64_t seconds() const { return m_seconds; }

    /// Sets the value to the current time and returns it.
    int64_t setNow();
    static CTimeT now();
    static CTimeT infinite() { return CTimeT(-1); }

    /// Signed 64-bit arithmetic that wraps around rather than overflowing. Dividing by 0 throws.
    CTimeT operator+(const CTimeT& other) const { return *this + other.m_seconds; }
    CTimeT operator-(const CTimeT& other) const { return *this - other.m_seconds; }
    CTimeT operator*(const CTimeT& other) const { return *this * other.m_seconds; }
    CTimeT operator/(const CTimeT& other) const { return *this / other.m_seconds; }
    CTimeT operator+(int64_t seconds) const;
    CTimeT operator-(int64_t seconds) const;
    CTimeT operator*(int64_t seconds) const;
    CTimeT operator/(int64_t seconds) const;
    CTimeT& operator+=(const CTimeT& other) { return *this = *this + other; }
    CTimeT& operator-=(const CTimeT& other) { return *this = *this - other; }
    CTimeT& operator+=(int64_t seconds) { return *this = *this + seconds; }
    CTimeT& operator-=(int64_t seconds) { return *this = *this - seconds; }
    CTimeT operator-() const { return CTimeT() - *this; }
    CTimeT& operator++() { return *this += 1; }
    CTimeT& operator--() { return *this -= 1; }
    CTimeT operator++(int);
    CTimeT operator--(int);

    /// Signed comparison of the seconds (an int64_t converts implicitly).
    bool operator==(const CTimeT& other) const { return m_seconds == other.m_seconds; }
    auto operator<=>(const CTimeT& other) const { return m_seconds <=> other.m_seconds; }

    /// "Www Mmm dd hh:mm:ss yyyy" in local time or in UTC, the day zero-padded.
    std::string date() const;
    std::string dateUTC() const;
    std::string date(bool local) const { return local ? date() : dateUTC(); }

    /// strftime of the local or UTC time; at most 255 characters.
    std::string formatLocal(const char* format) const;
    std::string formatUTC(const char* format) const;

    /// strftime of a broken-down time into 256 bytes; a null format or a null time throws.
    static std::string _formattedTime(const char* format, const std::tm* time);

    /// "infinite" for -1, else "h:m:s" of the low 32 bits of the seconds, hours not wrapped into days.
    std::string duration() const;

    /// Fills out with the broken-down UTC time.
    void gmtime(std::tm& out) const;

    /// Replaces the fields (a CStringMap) with the date text's words under "day", "month", "date", "time",
    /// "year".
    void dateFields(CITextFields& fields) const;
    void dateFieldsUTC(CITextFields& fields) const;

    /// Reads "[Www] Mmm d [h:m:s] yyyy" (words compared ignoring case) as local time or as UTC. False, with
    /// the value 0, when the text is not such a date or names a time the system cannot convert.
    bool setDateLocal(std::string text);
    bool setDateUTC(std::string text);
    bool setDate(bool local, std::string text) { return local ? setDateLocal(text) : setDateUTC(text); }

    /// Reads "infinite"/"infinity" (-1) or "[[[[[years:]months:]days:]hours:]minutes:]seconds". False
    /// when a field is outside the 32-bit range; the value then holds the fields read so far.
    bool setDuration(std::string text);

private:
    bool _setDate(std::string text, bool local);
    std::string _dateText(bool local, const char* origin) const;
    void _dateFields(CITextFields& fields, bool local) const;

    int64_t m_seconds = 0;
};

} // namespace tav
