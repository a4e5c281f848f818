// CMessageStore.h - the message catalogue: identifiers and translations of message texts by locale.
#pragma once

#include "standard/CFileReader.h"
#include "standard/CIMessageTranslator.h"
#include "standard/CMessage.h"
#include "standard/CMessageRecord.h"

#include <map>
#include <set>
#include <string>

namespace tav {

/// Maps the English text of a message, exactly as the code writes it, to an identifier and to its
/// texts in other locales. It reads catalogue files (records of key=value lines: "id", "description",
/// "en_US" and one line per locale) with the record reader's execute(). An empty catalogue leaves
/// every message as it is.
class CMessageStore : public CFileReader, public CIMessageTranslator {
public:
    CMessageStore() = default;
    ~CMessageStore() override = default;

    /// Adds the locales of a comma list to those whose texts are stored ("*" stores all); the first of
    /// the list becomes the default locale. An empty list changes nothing.
    void setLocales(std::string list);

    /// Gives the message the identifier of its English text (-1 when the catalogue does not hold it)
    /// and, where the catalogue has a non-empty text for the locale, puts that in as its format text.
    void translate(CMessage& message, const std::string& locale) const override;

    /// The same for a bare text.
    void translate(std::string& text, const std::string& locale) const;

    const std::string& defaultLocale() const { return m_defaultLocale; }
    const std::set<std::string>& locales() const { return m_locales; }

protected:
    /// Adds one record: "id" and "description" are dropped, "en_US" is required and becomes the key,
    /// the texts of the stored locales are kept. A record with the same English text replaces the
    /// earlier one.
    void _processRecord(const std::string& record, unsigned line) override;

    std::set<std::string> m_locales;
    std::string m_defaultLocale = "en_US";
    std::map<std::string, CMessageRecord> m_catalogue;
};

} // namespace tav
