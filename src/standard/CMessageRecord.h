// CMessageRecord.h - one entry of the message catalogue: an identifier and a text per locale.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace tav {

/// One catalogue entry: the identifier of a message text and its text in each stored locale.
class CMessageRecord {
public:
    int32_t id() const { return m_id; }
    void setId(int32_t id) { m_id = id; }

    /// Stores the text for a locale, replacing an earlier one.
    void set(const std::string& locale, const std::string& text) { m_texts[locale] = text; }

    /// The text for the locale, else the "en_US" text, else "".
    std::string text(const std::string& locale) const;

private:
    int32_t m_id = -1;
    std::map<std::string, std::string> m_texts;
};

} // namespace tav
