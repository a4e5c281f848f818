// CStringMap.h - ordered multimap of text keys to text values, with a key=value text form.
#pragma once

#include "standard/CITextFields.h"
#include "standard/CModuleName.h"
#include "standard/CObject.h"

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>

namespace tav {

class CTimeT;

/// Key order of a string map: bytes compared as unsigned values, or, ignoring case, ASCII letters folded
/// to upper case and bytes compared as signed values (so bytes from 0x80 up sort before ASCII).
struct less_string {
    bool caseSensitive = true;
    bool operator()(const std::string& a, const std::string& b) const;
};

/// The system's key=value container: configuration, document and spec headers, catalogue records and
/// JSON objects are held in one. Entries with equivalent keys stay in the order they were inserted; the
/// "first entry" of a key is the earliest inserted one. The multimap base is public on purpose.
class CStringMap : public std::multimap<std::string, std::string, less_string>,
                   public CObject,
                   public CITextFields {
public:
    using Base = std::multimap<std::string, std::string, less_string>;

    /// An empty map, separator LF, no quote character.
    explicit CStringMap(bool ignoreCase = false);

    /// Sets the separator and the quote character, then parses the text.
    explicit CStringMap(const std::string& text, const char* separator = "\n", char quote = 0,
                        bool ignoreCase = false);
    explicit CStringMap(const char* text, const char* separator = "\n", char quote = 0,
                        bool ignoreCase = false);

    CStringMap(const CStringMap& other) = default;
    ~CStringMap() override = default;

    /// Empties the map, takes the other's separator and quote character, then its entries. The key
    /// order of this map stays. Assigning a map to itself changes nothing.
    CStringMap& operator=(const CStringMap& other);

    /// Empties the map, then parses the text with the current separator and quote character.
    /// (Assigning a text through a CObject reference adds to the map instead.)
    CStringMap& operator=(const char* text);
    template <class Text>
    requires std::is_same_v<Text, std::string> CStringMap& operator=(const Text& text) {
        _assignText(text);
        return *this;
    }

    /// Parses the text up to its first NUL byte into the map without emptying it.
    bool string(const std::string& text) override;

    /// Every entry as key=value followed by LF, in key order.
    std::string string() const override;

    /// Every entry as wrapper key=value wrapper, followed by the separator (none after the last one
    /// unless trailing). An empty separator stands for the map's own.
    virtual std::string join(std::string separator, bool trailing, const std::string& wrapper) const;

    /// Replaces out by every entry as key=value followed by the map's own separator.
    virtual void dump(std::string& out) const;

    /// Inserts every entry of the other map (duplicates kept), then takes its separator and quote
    /// character. Appending a map to itself doubles its entries.
    CStringMap& operator+=(const CStringMap& other);
    CStringMap operator+(const CStringMap& other) const;

    /// Sets the first entry of each of the other map's keys to its value, inserting absent keys.
    void merge(const CStringMap& other);

    /// Inserts every entry of the other map; separator and quote character stay.
    void append(const CStringMap& other);

    /// Inserts a new entry even when the key exists.
    void add(const std::string& key, const std::string& value);

    /// Adds the items of the text (see the class comment in the source); false when anything failed,
    /// keeping what was added before.
    bool parse(std::string text);

    bool exists(const std::string& key) const;

    /// True when the first entry of the key exists and is not empty.
    bool hasValue(const std::string& key) const;

    /// The first value of the key, or the shared empty text for an absent key.
    const std::string& get(const std::string& key) const;

    /// The first value of the key when present and not empty, else the default. The reference is to the
    /// map's value or to the caller's default; the forms with a C-string default return a copy.
    const std::string& get(const std::string& key, const std::string& defaultValue) const;
    std::string get(const std::string& key, const char* defaultValue) const;
    std::string get(const char* key, const char* defaultValue) const;

    /// The value of the first entry of the key; an absent key is inserted with the empty value.
    std::string& operator[](const std::string& key);

    /// Empties the map, then inserts the fields in their order.
    void replaceFields(const Fields& fields) override;

    /// get(key, default) without trailing '/' and '\'.
    std::string getPath(const std::string& key, const std::string& defaultValue) const;

    /// Resolves the text's backslash escapes, then replaces every "%key%" of every entry, in key order, by
    /// its value. An inserted value is not searched again for its own key, so a value holding its own
    /// placeholder ends; values holding later keys' placeholders can double the text at every key, so a
    /// text growing beyond kMaxExpandedLength at any step throws "Cannot expand text." / "The expanded text
    /// is longer than %1 characters.".
    std::string expand(const std::string& text) const;

    /// The longest text that expand gives: 1 MiB.
    static constexpr size_t kMaxExpandedLength = 1024 * 1024;

    std::string separator() const { return m_separator; }
    char quoteChar() const { return m_quote; }

    /// True exactly for "true", "TRUE" and "True".
    bool getBool(const std::string& key) const;
    /// The default for an absent key; false for an empty value.
    bool getBool(const std::string& key, bool defaultValue) const;

    /// The first value read as a number; an absent key or empty value reads as 0, a value that is not a
    /// number in range throws CNumberConversionException. "Long" is 32 bits wide.
    int16_t getShort(const std::string& key) const;
    int32_t getLong(const std::string& key) const;
    uint32_t getULong(const std::string& key) const;
    int64_t getInt64(const std::string& key) const;
    uint64_t getUInt64(const std::string& key) const;

    /// As above, but the default for an absent key or an empty value.
    int16_t getShort(const std::string& key, int16_t defaultValue) const;
    int32_t getLong(const std::string& key, int32_t defaultValue) const;
    uint32_t getULong(const std::string& key, uint32_t defaultValue) const;
    int64_t getInt64(const std::string& key, int64_t defaultValue) const;
    uint64_t getUInt64(const std::string& key, uint64_t defaultValue) const;

    /// The leading number of the value as a float; 0 when it has none. Never fails.
    float getFloat(const std::string& key, float defaultValue) const;
    /// The leading number of the value; the default when it has none.
    double getDouble(const std::string& key, double defaultValue) const;

    /// A time span in microseconds: the value's digits form the number, its other characters the unit
    /// ("" or "s", "ms", "us"); another unit gives the default. A span beyond 32 bits throws.
    uint32_t getTimeSpan(const std::string& key, uint32_t defaultValue) const;

    /// The value read as signed seconds; the default for an absent key or an empty value.
    CTimeT getTime(const std::string& key, const CTimeT& defaultValue) const;

    /// Setters: the first entry of the key takes the text (inserted when absent). Numbers are written
    /// in decimal; a char is written as its numeric value.
    void set(const std::string& key, const std::string& value);
    void set(const std::string& key, const char* value);
    void set(const std::string& key, bool value);
    void set(const std::string& key, char value);
    void set(const std::string& key, int32_t value);
    void set(const std::string& key, uint32_t value);
    void set(const std::string& key, int64_t value);
    void set(const std::string& key, uint64_t value);
    void set(const std::string& key, long long value);
    void set(const std::string& key, unsigned long long value);
    void set(const std::string& key, float value);
    void set(const std::string& key, double value);
    /// The seconds in decimal (-1 for infinite).
    void set(const std::string& key, const CTimeT& value);

    /// A time span that reads back through getTimeSpan as microseconds.
    void setMicroseconds(const std::string& key, uint32_t value);
    void setMilliseconds(const std::string& key, uint32_t value);
    void setSeconds(const std::string& key, uint32_t value);

protected:
    /// The text that lookups without a default hand back for an absent key.
    virtual const std::string& _missing(const std::string& key) const;

private:
    void _assignText(const std::string& text);
    const_iterator _first(const std::string& key) const;

    std::string m_separator = "\n";
    char m_quote = 0;
};

/// The shared string map is held by the application framework's controller in the extended module.
template <> struct CModuleName<CStringMap> { static constexpr const char* value = "extended"; };

} // namespace tav
