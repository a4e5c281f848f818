// CMessageStore.cpp - the message catalogue: identifiers and translations of message texts by locale.
#include "standard/CMessageStore.h"

#include "standard/CStringMap.h"
#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

namespace tav {

void CMessageStore::setLocales(std::string list) {
    bool first = true;
    std::string locale;
    while (next_token(list, ',', locale, 0)) {
        trim_right_set(locale, " \t");
        trim_left_set(locale, " \t");
        m_locales.insert(locale);
        // Each call makes its own first entry the default, even "*", whatever earlier calls set.
        if (first)
            m_defaultLocale = locale;
        first = false;
    }
}

void CMessageStore::_processRecord(const std::string& record, unsigned line) {
    CStringMap entries(record, "\n", 0, false);
    CMessageRecord entry;
    entry.setId(entries.getLong("id", -1));
    // Removing "id" and "description" leaves only locale keys for the copy loop below.
    entries.erase("id");
    entries.erase("description");
    if (!entries.exists("en_US"))
        raise(TAV_SITE("CMessageStore::_processRecord"),
              CMessage("Invalid record at line %1 in message locale file.") << line,
              CMessage("Missing key 'en_US'."));
    // The English text is the catalogue key, but it is kept as an "en_US" text only if "en_US" or
    // "*" is a stored locale.
    const std::string key = entries.get("en_US");

    // With no locales set, no texts are stored, so every lookup text is empty and messages keep
    // their English format.
    const bool all = m_locales.count("*") != 0;
    for (const auto& [locale, text] : entries) {
        if (all || m_locales.count(locale) != 0)
            entry.set(locale, text);
    }
    // A later record with the same English text overwrites this one, identifier included.
    m_catalogue[key] = entry;
}

void CMessageStore::translate(CMessage& message, const std::string& locale) const {
    const auto found = m_catalogue.find(message.format());
    if (found == m_catalogue.end()) {
        // -1 marks a message the catalogue does not hold, and its format text stays unchanged.
        message.setId(-1);
        return;
    }
    message.setId(found->second.id());
    const std::string text = found->second.text(locale);
    // An empty text, with neither the locale nor "en_US" stored, keeps the English format.
    if (!text.empty())
        message.setText(text);
}

// This overload changes only the text and sets no identifier.
void CMessageStore::translate(std::string& text, const std::string& locale) const {
    const auto found = m_catalogue.find(text);
    if (found == m_catalogue.end())
        return;
    const std::string translated = found->second.text(locale);
    if (!translated.empty())
        text = translated;
}

} // namespace tav
