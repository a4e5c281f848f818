// CProtocolContext.cpp - base of every protocol context: the application controller and a protocol name.
#include "dhcp_base/CProtocolContext.h"

namespace tav {

CProtocolContext::CProtocolContext(CMasterController* controller, const std::string& name)
    : m_controller(controller), m_name(name) {}

CProtocolFamily CProtocolContext::protocolFamily() const {
    return CProtocolFamily(0);
}

} // namespace tav
