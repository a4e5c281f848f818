// CMessageStore.cpp - the message catalogue: identifiers and translations of message texts by locale.
#include "standard/CMessageStore.h"

namespace tav {

void CMessageStore::translate(CMessage& message, const std::string& locale) const {
    const auto found = m_catalogue.find(message.format());
    if (found == m_catalogue.end()) {
        message.setId(-1);
        return;
    }
    message.setId(found->second.id());
    const std::string text = found->second.text(locale);
    if (!text.empty())
        message.setText(text);
}

void CMessageStore::translate(std::string& text, const std::string& locale) const {
    const auto found = m_catalogue.find(text);
    if (found == m_catalogue.end())
        return;
    const std::string translated = found->second.text(locale);
    if (!translated.empty())
        text = translated;
}

} // namespace tav
