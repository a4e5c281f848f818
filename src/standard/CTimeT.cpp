// CTimeT.cpp - a point in time or a time span in seconds, with date, formatted and duration text forms.
#include "standard/CTimeT.h"

#include "standard/CIntegerReader.h"
#include "standard/CThrowSite.h"
#include "standard/Platform.h"
#include "standard/tav_text.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tav {

namespace {

/// Breaks the seconds down; times before 1970 are refused, as the system's own calendar does.
bool breakDown(int64_t seconds, bool local, std::tm& out) {
    if (seconds < 0)
        return false;
    return local ? sys::localTime(seconds, out) : sys::utcTime(seconds, out);
}

/// The C library's atoi without its undefined overflow: false for a number that does not fit an int,
/// which a date field cannot hold (clamping it would read another date than the one written).
bool toInt(const std::string& text, int& number) {
    const CIntegerReader::Reading reading =
        CIntegerReader::readLeading(text, CIntegerReader::kDecimal.ofWidth(32, true));
    if (reading.overflow)
        return false;
    number = static_cast<int>(static_cast<int64_t>(reading.twosComplement()));
    return true;
}

/// Cuts the next blank-separated word off the text; false when there is none.
bool nextWord(std::string& text, std::string& word) {
    trim_left(text, ' ');
    return next_token(text, ' ', word);
}

int indexOf(const std::string& word, const char* const* names, int count) {
    for (int i = 0; i < count; ++i) {
        if (equals_nocase(word, names[i]))
            return i;
    }
    return -1;
}

const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

/// Wraps around modulo 2^64 instead of overflowing.
int64_t wrap(uint64_t value) {
    return static_cast<int64_t>(value);
}

} // namespace

int64_t CTimeT::setNow() {
    m_seconds = sys::currentTime();
    return m_seconds;
}

CTimeT CTimeT::now() {
    CTimeT t;
    t.setNow();
    return t;
}

CTimeT CTimeT::operator+(int64_t seconds) const {
    return CTimeT(wrap(static_cast<uint64_t>(m_seconds) + static_cast<uint64_t>(seconds)));
}

CTimeT CTimeT::operator-(int64_t seconds) const {
    return CTimeT(wrap(static_cast<uint64_t>(m_seconds) - static_cast<uint64_t>(seconds)));
}

CTimeT CTimeT::operator*(int64_t seconds) const {
    return CTimeT(wrap(static_cast<uint64_t>(m_seconds) * static_cast<uint64_t>(seconds)));
}

CTimeT CTimeT::operator/(int64_t seconds) const {
    if (seconds == 0)
        raise(TAV_SITE("CTimeT::operator/"), CMessage("Cannot perform 'division' (/) on time values."),
              CMessage("Division by zero."));
    // The one quotient that does not fit wraps like the other operations.
    if (seconds == -1)
        return -*this;
    return CTimeT(m_seconds / seconds);
}

CTimeT CTimeT::operator++(int) {
    const CTimeT before = *this;
    ++*this;
    return before;
}

CTimeT CTimeT::operator--(int) {
    const CTimeT before = *this;
    --*this;
    return before;
}

std::string CTimeT::_dateText(bool local, const char* origin) const {
    std::tm t{};
    if (!breakDown(m_seconds, local, t))
        raise(TAV_SITE(origin), CMessage("Cannot display time string."), CMessage("Invalid time."));
    char text[64];
    // The year in 64 bits: a year near the largest tm_year would overflow an int when 1900 is added.
    const long long year = static_cast<long long>(t.tm_year) + 1900;
    std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %lld", kDays[t.tm_wday % 7],
                  kMonths[t.tm_mon % 12], t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, year);
    return text;
}

std::string CTimeT::date() const {
    return _dateText(true, "CTimeT::date");
}

std::string CTimeT::dateUTC() const {
    return _dateText(false, "CTimeT::dateUTC");
}

std::string CTimeT::formatLocal(const char* format) const {
    std::tm t{};
    return _formattedTime(format, breakDown(m_seconds, true, t) ? &t : nullptr);
}

std::string CTimeT::formatUTC(const char* format) const {
    std::tm t{};
    return _formattedTime(format, breakDown(m_seconds, false, t) ? &t : nullptr);
}

std::string CTimeT::_formattedTime(const char* format, const std::tm* time) {
    if (format == nullptr)
        raise(TAV_STATIC_SITE("CTimeT::_formattedTime"), CMessage("Cannot format time string."),
              CMessage("Invalid format specifier."));
    if (time == nullptr)
        raise(TAV_STATIC_SITE("CTimeT::_formattedTime"), CMessage("Cannot format time string."),
              CMessage("Invalid time."));
    char buffer[256] = {};
    // A result that does not fit leaves strftime's buffer undefined: it counts as empty.
    if (std::strftime(buffer, sizeof buffer, format, time) == 0)
        return std::string();
    return buffer;
}

std::string CTimeT::duration() const {
    if (m_seconds == -1)
        return "infinite";
    const auto s = static_cast<int32_t>(static_cast<uint32_t>(m_seconds));
    char text[48];
    std::snprintf(text, sizeof text, "%d:%d:%d", s / 3600, (s % 3600) / 60, (s % 3600) % 60);
    return text;
}

void CTimeT::gmtime(std::tm& out) const {
    if (!breakDown(m_seconds, false, out))
        raise(TAV_SITE("CTimeT::gmtime"), CMessage("Cannot process gmtime."), CMessage("Invalid time."));
}

void CTimeT::_dateFields(CITextFields& fields, bool local) const {
    std::string text = date(local);
    CITextFields::Fields words;
    for (const char* key : {"day", "month", "date", "time", "year"}) {
        std::string word;
        nextWord(text, word);
        words.emplace_back(key, word);
    }
    fields.replaceFields(words);
}

void CTimeT::dateFields(CITextFields& fields) const {
    _dateFields(fields, true);
}

void CTimeT::dateFieldsUTC(CITextFields& fields) const {
    _dateFields(fields, false);
}

bool CTimeT::setDateLocal(std::string text) {
    return _setDate(std::move(text), true);
}

bool CTimeT::setDateUTC(std::string text) {
    return _setDate(std::move(text), false);
}

bool CTimeT::_setDate(std::string text, bool local) {
    m_seconds = 0;
    std::tm t{};
    std::string word;
    if (!nextWord(text, word))
        return false;
    if (indexOf(word, kDays, 7) >= 0 && !nextWord(text, word))
        return false;
    const int month = indexOf(word, kMonths, 12);
    if (month < 0)
        return false;
    t.tm_mon = month;
    if (!nextWord(text, word))
        return false;
    if (!toInt(word, t.tm_mday) || !nextWord(text, word))
        return false;
    if (word.find(':') != std::string::npos) {
        int parts[3] = {0, 0, 0};
        for (int& part : parts) {
            std::string piece;
            if (!next_token(word, ':', piece))
                return false;
            if (!toInt(piece, part))
                return false;
        }
        t.tm_hour = parts[0];
        t.tm_min = parts[1];
        t.tm_sec = parts[2];
        if (!nextWord(text, word))
            return false;
    }
    int year = 0;
    if (!toInt(word, year) || static_cast<int64_t>(year) - 1900 < INT_MIN)
        return false;
    t.tm_year = year - 1900;
    t.tm_isdst = -1;
    int64_t seconds = 0;
    if (!(local ? sys::makeLocalTime(t, seconds) : sys::makeUtcTime(t, seconds)) || seconds < 0)
        return false;
    // The conversion normalises the fields (the 777th of February lies years later): a date whose year
    // then leaves the range that can be read back is refused rather than printed as another one.
    if (static_cast<int64_t>(t.tm_year) + 1900 > INT_MAX)
        return false;
    m_seconds = seconds;
    return true;
}

bool CTimeT::setDuration(std::string text) {
    m_seconds = 0;
    if (text.empty())
        return false;
    if (equals_nocase(text, "infinite") || equals_nocase(text, "infinity")) {
        m_seconds = -1;
        return true;
    }
    // Seconds, minutes, hours, days, months of 30 days and years of 365 days, from the right. Products
    // are formed in 64 bits, so no field can overflow.
    static const int64_t kFactors[] = {1, 60, 3600, 86400, 2592000, 31536000};
    std::string field;
    for (const int64_t factor : kFactors) {
        if (!last_token(text, ':', field))
            break;
        if (field.empty())
            continue;
        const CIntegerReader::Reading reading =
            CIntegerReader::readLeading(field, CIntegerReader::kDecimal.ofWidth(32, true));
        if (reading.overflow)
            return false;
        m_seconds += static_cast<int64_t>(reading.twosComplement()) * factor;
    }
    return true;
}

} // namespace tav
