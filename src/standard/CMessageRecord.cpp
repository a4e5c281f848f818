// CMessageRecord.cpp - one entry of the message catalogue: an identifier and a text per locale.
#include "standard/CMessageRecord.h"

namespace tav {

std::string CMessageRecord::text(const std::string& locale) const {
    auto found = m_texts.find(locale);
    if (found != m_texts.end())
        return found->second;
    found = m_texts.find("en_US");
    if (found != m_texts.end())
        return found->second;
    return std::string();
}

} // namespace tav
