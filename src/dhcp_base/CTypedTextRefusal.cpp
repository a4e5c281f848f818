// CTypedTextRefusal.cpp - the one refusal of a text typed for an option, headed by the option it was typed
// for.
#include "dhcp_base/CTypedTextRefusal.h"

#include <utility>

namespace tav {

CTypedTextRefusal::CTypedTextRefusal(const CException& failure, std::string name, CTagPath path, bool alone)
    : CException(failure), m_headed(true), m_alone(alone), m_name(std::move(name)), m_path(std::move(path)) {}

std::string CTypedTextRefusal::why() const {
    // The text is read from a copy: reading it may fill the reason in, and the refusal stays as it is.
    CException said(*this);
    // The heading names the option already: a reader's refusal of it names it again in its message.
    if (!m_alone)
        return said.text();
    return said.reason().text().empty() ? said.message().text() : said.reason().text();
}

} // namespace tav
