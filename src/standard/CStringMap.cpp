// CStringMap.cpp - ordered multimap of text keys to text values, with a key=value text form.
#include "standard/CStringMap.h"

#include "standard/CNumberConversion.h"
#include "standard/CThrowSite.h"
#include "standard/CTimeT.h"
#include "standard/tav_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace tav {

namespace {

// Only 'a' to 'z' are folded. Bytes of 0x80 and above turn negative as signed char, so in
// case-insensitive order they sort before all ASCII, while std::string's case-sensitive order puts
// them after.
signed char upperAscii(char c) {
    const auto s = static_cast<signed char>(c);
    return (s >= 'a' && s <= 'z') ? static_cast<signed char>(s - 'a' + 'A') : s;
}

/// Trims a key or a value of the parser: trailing spaces, trailing tabs, leading spaces, leading tabs,
/// one class at a time.
void trimField(std::string& text) {
    // The trims run one character class at a time, so "x \t" loses the tab but keeps the space
    // before it and becomes "x ".
    trim_right(text, ' ');
    trim_right(text, '\t');
    trim_left(text, ' ');
    trim_left(text, '\t');
}

std::string formatNumber(const char* spec, double value) {
    char buffer[512];
    // snprintf cuts its output to 511 characters plus the terminator; the "%g" and "%.17g" results
    // used here are far shorter.
    std::snprintf(buffer, sizeof buffer, spec, value);
    return buffer;
}

} // namespace

bool less_string::operator()(const std::string& a, const std::string& b) const {
    // In case-sensitive mode whole strings compare byte for byte, embedded NULs included.
    if (caseSensitive)
        return a < b;
    // Walk both texts up to the first NUL byte of either.
    const char* x = a.c_str();
    const char* y = b.c_str();
    for (; *x != '\0' && *y != '\0'; ++x, ++y) {
        const signed char ux = upperAscii(*x);
        const signed char uy = upperAscii(*y);
        if (ux != uy)
            return ux < uy;
    }
    // Texts that match up to the first NUL are equivalent, so "ab" and "AB" share a key, and so do
    // "ab" and "ab" followed by a NUL and more bytes.
    return *x == '\0' && *y != '\0';
}

// The ignoreCase flag is inverted to give the comparator's caseSensitive flag.
CStringMap::CStringMap(bool ignoreCase) : Base(less_string{!ignoreCase}) {}

CStringMap::CStringMap(const std::string& text, const char* separator, char quote, bool ignoreCase)
    : Base(less_string{!ignoreCase}), m_separator(separator != nullptr ? separator : ""), m_quote(quote) {
    parse(text);
}

CStringMap::CStringMap(const char* text, const char* separator, char quote, bool ignoreCase)
    : CStringMap(std::string(text != nullptr ? text : ""), separator, quote, ignoreCase) {}

CStringMap& CStringMap::operator=(const CStringMap& other) {
    if (this == &other)
        return *this;
    CObject::operator=(other);
    // This map keeps its own comparator, which may differ from the other map's. Duplicates are
    // kept because the base is a multimap.
    Base::clear();
    m_separator = other.m_separator;
    m_quote = other.m_quote;
    // Inserting one by one keeps this map's own key order.
    for (const auto& entry : other)
        Base::insert(entry);
    return *this;
}

CStringMap& CStringMap::operator=(const char* text) {
    _assignText(text != nullptr ? text : "");
    return *this;
}

void CStringMap::_assignText(const std::string& text) {
    const std::string copy = text; // the text may be a value of this map
    Base::clear();
    parse(copy);
}

bool CStringMap::string(const std::string& text) {
    // The text is cut at its first NUL, and nothing is cleared first, so the parsed pairs are
    // added after the entries already present.
    return parse(std::string(text.c_str()));
}

std::string CStringMap::string() const {
    // With the newline joined after every entry, {a:1, b:2} gives "a=1\nb=2\n".
    return join("\n", true, "");
}

std::string CStringMap::join(std::string separator, bool trailing, const std::string& wrapper) const {
    // An empty separator means the map's own separator.
    if (separator.empty())
        separator = m_separator;
    std::string out;
    for (auto it = begin(); it != end(); ++it) {
        out += wrapper + it->first + "=" + it->second + wrapper;
        // When trailing is false, the separator goes only between entries, never after the last
        // one.
        if (trailing || std::next(it) != end())
            out += separator;
    }
    return out;
}

void CStringMap::dump(std::string& out) const {
    out.clear();
    // Unlike join, the separator is written after every entry, the last one included.
    for (const auto& [key, value] : *this)
        out += key + "=" + value + m_separator;
}

CStringMap& CStringMap::operator+=(const CStringMap& other) {
    const std::vector<value_type> entries(other.begin(), other.end()); // other may be this map
    for (const auto& entry : entries)
        Base::insert(entry);
    // After the entries are added, the separator and quote are taken from the other map.
    m_separator = other.m_separator;
    m_quote = other.m_quote;
    return *this;
}

CStringMap CStringMap::operator+(const CStringMap& other) const {
    CStringMap result(*this);
    result += other;
    return result;
}

void CStringMap::merge(const CStringMap& other) {
    const std::vector<value_type> entries(other.begin(), other.end());
    // Assigning through operator[] overwrites the first equivalent key, so when other holds a=1
    // and a=2, this map ends with a=2.
    for (const auto& [key, value] : entries)
        (*this)[key] = value;
}

void CStringMap::append(const CStringMap& other) {
    const std::vector<value_type> entries(other.begin(), other.end());
    // add keeps duplicates, so every entry of other is added even when the key already exists.
    for (const auto& [key, value] : entries)
        add(key, value);
}

void CStringMap::add(const std::string& key, const std::string& value) {
    // A multimap inserts after the entries with an equivalent key, so the earliest value stays
    // first and is the one get returns.
    Base::emplace(key, value);
}

// Items are cut at the separator (with a quote character, only where it directly precedes the
// separator), trimmed of quote characters and spaces, and split at their first '=' into a key and a
// value, each trimmed of spaces and tabs. An item without '=' is a key with the empty value.
bool CStringMap::parse(std::string text) {
    try {
        std::vector<std::string> items;
        std::string item;
        // All items are collected before any is added, so an exception from the tokenizer leaves
        // the map unchanged and returns false.
        while (next_token_str(text, m_separator, item, m_quote)) {
            if (m_quote != '\0')
                trim_left(item, m_quote);
            trim_left(item, ' ');
            if (m_quote != '\0')
                trim_right(item, m_quote);
            trim_right(item, ' ');
            // Items that are empty after trimming, such as those from doubled separators, are
            // dropped.
            if (!item.empty())
                items.push_back(item);
        }
        for (const std::string& entry : items) {
            // The split is at the first '=', so "url=a=b" gives the key "url" and the value "a=b",
            // and "=x" gives the empty key.
            const size_t equals = entry.find('=');
            if (equals == std::string::npos) {
                add(entry, std::string());
                continue;
            }
            std::string key = entry.substr(0, equals);
            std::string value = entry.substr(equals + 1);
            trimField(key);
            trimField(value);
            add(key, value);
        }
        return true;
    } catch (...) {
        return false;
    }
}

CStringMap::const_iterator CStringMap::_first(const std::string& key) const {
    // lower_bound is the earliest inserted of the equivalent keys.
    const auto it = lower_bound(key);
    // If key_comp(key, it->first) is true, the entry found has a greater key, so the key is
    // absent.
    if (it == end() || key_comp()(key, it->first))
        return end();
    return it;
}

bool CStringMap::exists(const std::string& key) const {
    return _first(key) != end();
}

bool CStringMap::hasValue(const std::string& key) const {
    const auto it = _first(key);
    return it != end() && !it->second.empty();
}

const std::string& CStringMap::_missing(const std::string& /*key*/) const {
    static const std::string empty; // initialised once, safely, on the first lookup of an absent key
    return empty;
}

const std::string& CStringMap::get(const std::string& key) const {
    const auto it = _first(key);
    // The reference points into the map and stays valid until that entry is erased.
    return it != end() ? it->second : _missing(key);
}

const std::string& CStringMap::get(const std::string& key, const std::string& defaultValue) const {
    const auto it = _first(key);
    // An entry with an empty value counts as absent, and the caller's default is returned.
    return (it != end() && !it->second.empty()) ? it->second : defaultValue;
}

std::string CStringMap::get(const std::string& key, const char* defaultValue) const {
    const auto it = _first(key);
    if (it != end() && !it->second.empty())
        return it->second;
    // A null default gives the empty text.
    return defaultValue != nullptr ? defaultValue : "";
}

std::string CStringMap::get(const char* key, const char* defaultValue) const {
    return get(std::string(key != nullptr ? key : ""), defaultValue);
}

std::string& CStringMap::operator[](const std::string& key) {
    const auto it = lower_bound(key);
    // When keys repeat, only the first equivalent entry is returned; otherwise an empty value is
    // inserted at the hint.
    if (it != end() && !key_comp()(key, it->first))
        return it->second;
    return Base::emplace_hint(it, key, std::string())->second;
}

std::string CStringMap::getPath(const std::string& key, const std::string& defaultValue) const {
    std::string path = get(key, defaultValue);
    // Trailing slashes and backslashes go, so "dir//" becomes "dir" and "/" becomes the empty
    // text.
    trim_right_set(path, "/\\");
    return path;
}

std::string CStringMap::expand(const std::string& text) const {
    std::string out = process_control_chars(text);
    // Keys are applied in map order, each to the result of the ones before. With a="%b%" and
    // b="x", "%a%" becomes "x"; a "%a%" inside b's value stays as it is.
    for (const auto& [key, value] : *this) {
        const std::string placeholder = "%" + key + "%";
        size_t at = out.find(placeholder);
        if (at == std::string::npos)
            continue;
        // Each key is one linear pass into a new text, so that chains of placeholders that double the
        // text at every key fail at the limit instead of running for minutes.
        std::string next;
        size_t from = 0;
        for (; at != std::string::npos; at = out.find(placeholder, from)) {
            // The limit is checked before each append, so the oversized text is never built.
            if (next.size() + (at - from) + value.size() > kMaxExpandedLength)
                raise(TAV_SITE("CStringMap::expand"), CMessage("Cannot expand text."),
                      CMessage("The expanded text is longer than %1 characters.") << kMaxExpandedLength);
            next.append(out, from, at - from);
            next += value;
            from = at + placeholder.size();
        }
        // The text after the last placeholder can also push the result over the limit.
        if (next.size() + (out.size() - from) > kMaxExpandedLength)
            raise(TAV_SITE("CStringMap::expand"), CMessage("Cannot expand text."),
                  CMessage("The expanded text is longer than %1 characters.") << kMaxExpandedLength);
        next.append(out, from, std::string::npos);
        out.swap(next);
    }
    return out;
}

bool CStringMap::getBool(const std::string& key) const {
    const std::string& value = get(key);
    // Only these three spellings give true; "yes" and "1" give false.
    return value == "true" || value == "TRUE" || value == "True";
}

bool CStringMap::getBool(const std::string& key, bool defaultValue) const {
    if (!exists(key))
        return defaultValue;
    return getBool(key);
}

int16_t CStringMap::getShort(const std::string& key) const {
    return CNumberConversion::toShort(get(key));
}
int32_t CStringMap::getLong(const std::string& key) const {
    return CNumberConversion::toLong(get(key));
}
uint32_t CStringMap::getULong(const std::string& key) const {
    return CNumberConversion::toULong(get(key));
}
int64_t CStringMap::getInt64(const std::string& key) const {
    return CNumberConversion::toInt64(get(key));
}
uint64_t CStringMap::getUInt64(const std::string& key) const {
    return CNumberConversion::toUInt64(get(key));
}

int16_t CStringMap::getShort(const std::string& key, int16_t defaultValue) const {
    // An empty value gives the default, just as a missing key does.
    return hasValue(key) ? getShort(key) : defaultValue;
}

int32_t CStringMap::getLong(const std::string& key, int32_t defaultValue) const {
    return hasValue(key) ? getLong(key) : defaultValue;
}

uint32_t CStringMap::getULong(const std::string& key, uint32_t defaultValue) const {
    return hasValue(key) ? getULong(key) : defaultValue;
}

int64_t CStringMap::getInt64(const std::string& key, int64_t defaultValue) const {
    return hasValue(key) ? getInt64(key) : defaultValue;
}

uint64_t CStringMap::getUInt64(const std::string& key, uint64_t defaultValue) const {
    return hasValue(key) ? getUInt64(key) : defaultValue;
}

float CStringMap::getFloat(const std::string& key, float defaultValue) const {
    if (!hasValue(key))
        return defaultValue;
    // No end check is made here, so "abc" gives 0.
    const double value = std::strtod(get(key).c_str(), nullptr);
    // Beyond the float range the value becomes an infinite float rather than undefined.
    if (std::fabs(value) > std::numeric_limits<float>::max())
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

double CStringMap::getDouble(const std::string& key, double defaultValue) const {
    if (!hasValue(key))
        return defaultValue;
    const char* text = get(key).c_str();
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // Text without a leading number gives the default; "12abc" gives 12.
    return end == text ? defaultValue : value;
}

uint32_t CStringMap::getTimeSpan(const std::string& key, uint32_t defaultValue) const {
    if (!exists(key))
        return defaultValue;
    const std::string& value = get(key);
    std::string digits;
    std::string unit;
    // Digits and other characters are collected separately wherever they occur, so "1m5s" reads as
    // "15" with the unit "ms".
    for (const char c : value) {
        if (c >= '0' && c <= '9')
            digits += c;
        else
            unit += c;
    }
    const uint64_t number = CNumberConversion::toULong(digits);
    uint64_t factor = 0;
    if (unit.empty() || unit == "s")
        factor = 1000000;
    else if (unit == "ms")
        factor = 1000;
    else if (unit == "us")
        factor = 1;
    else
        return defaultValue;
    // The span is in microseconds: "250ms" gives 250000, and "5000s" gives 5000000000, which is
    // above the 32-bit maximum and throws. "1.5s" has the unit ".s" and gives the default.
    const uint64_t span = number * factor;
    if (span > std::numeric_limits<uint32_t>::max())
        raise<CNumberConversionException>(TAV_SITE("CStringMap::getTimeSpan"),
                                          CMessage("Cannot deserialize number from text."),
                                          CMessage("Value '%1' overflows 32 bits.") << value);
    return static_cast<uint32_t>(span);
}

CTimeT CStringMap::getTime(const std::string& key, const CTimeT& defaultValue) const {
    // A missing key or an empty value gives the default's seconds.
    return CTimeT(getInt64(key, defaultValue.seconds()));
}

void CStringMap::set(const std::string& key, const std::string& value) {
    (*this)[key] = value;
}
void CStringMap::set(const std::string& key, const char* value) {
    (*this)[key] = value != nullptr ? value : "";
}
void CStringMap::set(const std::string& key, bool value) {
    (*this)[key] = value ? "true" : "false";
}
// A char is stored as its number, so 'A' becomes "65".
void CStringMap::set(const std::string& key, char value) {
    (*this)[key] = std::to_string(static_cast<int>(value));
}
void CStringMap::set(const std::string& key, int32_t value) {
    (*this)[key] = std::to_string(value);
}
void CStringMap::set(const std::string& key, uint32_t value) {
    (*this)[key] = std::to_string(value);
}
void CStringMap::set(const std::string& key, int64_t value) {
    (*this)[key] = std::to_string(value);
}
void CStringMap::set(const std::string& key, uint64_t value) {
    (*this)[key] = std::to_string(value);
}
void CStringMap::set(const std::string& key, long long value) {
    (*this)[key] = std::to_string(value);
}
void CStringMap::set(const std::string& key, unsigned long long value) {
    (*this)[key] = std::to_string(value);
}
void CStringMap::set(const std::string& key, float value) {
    (*this)[key] = formatNumber("%g", value);
}
void CStringMap::set(const std::string& key, double value) {
    (*this)[key] = formatNumber("%.17g", value);
}

void CStringMap::set(const std::string& key, const CTimeT& value) {
    (*this)[key] = std::to_string(value.seconds());
}

void CStringMap::replaceFields(const Fields& fields) {
    clear();
    for (const auto& [key, value] : fields)
        emplace(key, value);
}

void CStringMap::setMicroseconds(const std::string& key, uint32_t value) {
    (*this)[key] = std::to_string(value) + "us";
}

void CStringMap::setMilliseconds(const std::string& key, uint32_t value) {
    (*this)[key] = std::to_string(value) + "ms";
}

void CStringMap::setSeconds(const std::string& key, uint32_t value) {
    (*this)[key] = std::to_string(value) + "s";
}

} // namespace tav
