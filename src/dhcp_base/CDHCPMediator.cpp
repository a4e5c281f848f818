// CDHCPMediator.cpp - the service locator of a protocol context: definitions, factory, evaluator, pools.
#include "dhcp_base/CDHCPMediator.h"

#include "dhcp_base/CDHCPContext.h"

namespace tav {

CMasterController* CDHCPMediator::controller() const {
    return m_context != nullptr ? m_context->controller() : nullptr;
}

} // namespace tav
