// CMessage.cpp - a message text with typed arguments for %1..%n, an identifier and a module name.
#include "standard/CMessage.h"

namespace tav {

CMessage::CMessage() = default;

CMessage::CMessage(const std::string& text, const char* module) : m_format(text), m_module(module) {}

const std::string& CMessage::text() {
    m_output = m_format;
    m_args.substitute(m_output);
    return m_output;
}

void CMessage::clear() {
    m_args.clear();
    m_format.clear();
    m_output.clear();
    m_id = -1;
}

} // namespace tav
