// CDocsisMediator.h - the services of one spec: definitions, vendor classes, factory, evaluator, pools.
#pragma once

#include "dhcp_base/CDHCPMediator.h"
#include "dhcp_base/COptionPtrPool.h"

#include <memory>
#include <string>

namespace tav {

class CDocsisAttributes;
class CDocsisContext;

/// Creates each service of its context's spec on first use and keeps it for the context's life. The
/// definitions are read while the mediator is built, so a spec that cannot be read fails the context.
class CDocsisMediator : public CDHCPMediator {
public:
    /// The context and the attributes are not owned.
    CDocsisMediator(CDocsisContext* context, const std::string& name, CDocsisAttributes* attributes);
    ~CDocsisMediator() override;

    /// Kept for the interface's layout; there is nothing to reserve.
    void reserved() override {}

    /// The spec's definitions; the first call reads the spec file and applies its header to the context.
    CGeneralPtr<COptionLookup> optionLookup() override;
    CGeneralPtr<CVendorLookup> vendorLookup() override;
    CGeneralPtr<COptionFactory> optionFactory() override;
    /// The controller's one evaluator, shared with the controller, which keeps it alive.
    CGeneralPtr<CExpEval> expressionEvaluator() override;
    CProtocolAttributes* protocolAttributes() override;
    /// The pools of the context's value options, made with the mediator.
    COptionPtrPool* optionPtrPool() override { return m_pools.get(); }

    CDocsisContext* docsisContext() const { return m_docsisContext; }
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
    CGeneralPtr<COptionLookup> m_optionLookup;
    CGeneralPtr<CVendorLookup> m_vendorLookup;
    CGeneralPtr<COptionFactory> m_optionFactory;
    CGeneralPtr<CExpEval> m_evaluator;
    std::unique_ptr<COptionPtrPool> m_pools;
    CDocsisContext* m_docsisContext;
    CDocsisAttributes* m_attributes;
};

} // namespace tav
