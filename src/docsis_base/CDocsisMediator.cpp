// CDocsisMediator.cpp - the services of one spec: definitions, vendor classes, factory, evaluator, pools.
#include "docsis_base/CDocsisMediator.h"

#include "dhcp_base/COptionFactory.h"
#include "dhcp_base/COptionLookup.h"
#include "dhcp_base/COptionLookupFileReader.h"
#include "dhcp_base/CVendorLookup.h"
#include "docsis_base/CDocsisAttributes.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocsisController.h"
#include "exp_eval/CExpEval.h"
#include "standard/CThrowSite.h"

namespace tav {

// Builds each service of one spec on first request, keeps it in a member and hands the same object
// out after that. The constructor reads the spec at once through optionLookup(), which reads the
// spec file from the context's directory and applies its header to the context, so a failure there
// leaves the constructor by the exception. The evaluator is not made here but taken from the
// controller, which must be a CDocsisController. The pools are made with the mediator, and the
// attributes are passed through unowned.
CDocsisMediator::CDocsisMediator(CDocsisContext* context, const std::string& name,
                                 CDocsisAttributes* attributes)
    : CDHCPMediator(context), m_name(name), m_pools(std::make_unique<COptionPtrPool>()),
      m_docsisContext(context), m_attributes(attributes) {
    optionLookup();
}

CDocsisMediator::~CDocsisMediator() = default;

CGeneralPtr<COptionLookup> CDocsisMediator::optionLookup() {
    if (m_optionLookup.isValid())
        return m_optionLookup;
    CGeneralPtr<COptionLookup> lookup(new COptionLookup(controller()));
    COptionLookupFileReader reader(lookup);
    reader.execute(m_docsisContext->specDirectory(), m_name);
    // set() raises when the header lacks "spec_name" or "spec_generator", so such a spec is never
    // cached.
    m_docsisContext->set(reader.header());
    // Kept only once the header is applied: a spec that fails is read again on the next request rather
    // than handed out half applied.
    m_optionLookup = lookup;
    return m_optionLookup;
}

CGeneralPtr<CVendorLookup> CDocsisMediator::vendorLookup() {
    if (!m_vendorLookup.isValid())
        m_vendorLookup = CGeneralPtr<CVendorLookup>(new CVendorLookup(controller()));
    return m_vendorLookup;
}

CGeneralPtr<COptionFactory> CDocsisMediator::optionFactory() {
    if (!m_optionFactory.isValid())
        m_optionFactory = CGeneralPtr<COptionFactory>(new COptionFactory(m_docsisContext));
    return m_optionFactory;
}

CGeneralPtr<CExpEval> CDocsisMediator::expressionEvaluator() {
    if (m_evaluator.isValid())
        return m_evaluator;
    // Any other controller type gives null here and the request is refused.
    auto* docsisController = dynamic_cast<CDocsisController*>(controller());
    if (docsisController == nullptr)
        raise(TAV_SITE("CDocsisMediator::expressionEvaluator"),
              CMessage("Cannot reach the expression evaluator of spec '%1'.") << m_name,
              CMessage("The controller offers no shared evaluator."));
    // Every spec's mediator takes this same evaluator from the controller.
    m_evaluator = docsisController->sharedEvaluator();
    return m_evaluator;
}

CProtocolAttributes* CDocsisMediator::protocolAttributes() {
    return m_attributes;
}

} // namespace tav
