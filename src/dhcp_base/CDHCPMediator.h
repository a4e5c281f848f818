// CDHCPMediator.h - the service locator of a protocol context: definitions, factory, evaluator, pools.
#pragma once

#include "standard/CGeneralPtr.h"

// The application controller lives in the global namespace, as every framework class does.
class CMasterController;

namespace tav {

class CDHCPContext;
class CExpEval;
class COptionFactory;
class COptionLookup;
class COptionPtrPool;
class CProtocolAttributes;
class CVendorLookup;

/// Every service of a spec is reached through its context's mediator, which creates each one on first
/// use and then keeps it; the option model never names a protocol binding, only this interface.
class CDHCPMediator {
public:
    /// The context is not owned.
    explicit CDHCPMediator(CDHCPContext* context) : m_context(context) {}
    CDHCPMediator(const CDHCPMediator&) = delete;
    CDHCPMediator& operator=(const CDHCPMediator&) = delete;
    virtual ~CDHCPMediator() = default;

    /// Holds its place among the operations; nothing calls it.
    virtual void reserved() {}

    /// The context's definitions, loaded on first use.
    virtual CGeneralPtr<COptionLookup> optionLookup() = 0;
    virtual CGeneralPtr<CVendorLookup> vendorLookup() = 0;
    virtual CGeneralPtr<COptionFactory> optionFactory() = 0;
    /// The application's one evaluator; the controller owns it.
    virtual CGeneralPtr<CExpEval> expressionEvaluator() = 0;
    /// Not owned by the caller.
    virtual CProtocolAttributes* protocolAttributes() = 0;
    virtual COptionPtrPool* optionPtrPool() = 0;

    CDHCPContext* context() const { return m_context; }
    /// The controller of the context.
    CMasterController* controller() const;

private:
    CDHCPContext* m_context;
};

} // namespace tav
