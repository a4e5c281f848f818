// TreeProtocol.h - a protocol context for tests of whole option trees: a real definition lookup filled
// from records, a vendor lookup, an expression evaluator and the option factory.
#pragma once

#include "FakeProtocol.h"
#include "dhcp_base/CAbstractIO.h"
#include "dhcp_base/CDHCPContext.h"
#include "dhcp_base/CDHCPMediator.h"
#include "dhcp_base/CEncodedIO.h"
#include "dhcp_base/COptionFactory.h"
#include "dhcp_base/COptionLookup.h"
#include "dhcp_base/COptionLookupHelper.h"
#include "dhcp_base/CVendorLookup.h"
#include "exp_eval/CExpEval.h"
#include "exp_eval/FakeExpEvalHost.h"
#include "extended/TestController.h"
#include "standard/CGeneralPtr.h"

#include <string>
#include <vector>

namespace tav::test {

/// Serves real services over definitions that a test adds record by record.
class TreeMediator : public CDHCPMediator {
public:
    TreeMediator(CDHCPContext* context, CProtocolAttributes* attributes)
        : CDHCPMediator(context), m_attributes(attributes), m_lookup(new COptionLookup(nullptr)),
          m_vendors(new CVendorLookup(nullptr)), m_evaluator(new CExpEval(&host)),
          m_factory(new COptionFactory(context)) {}

    CGeneralPtr<COptionLookup> optionLookup() override { return m_lookup; }
    CGeneralPtr<CVendorLookup> vendorLookup() override { return m_vendors; }
    CGeneralPtr<COptionFactory> optionFactory() override { return m_factory; }
    CGeneralPtr<CExpEval> expressionEvaluator() override { return m_evaluator; }
    CProtocolAttributes* protocolAttributes() override { return m_attributes; }
    COptionPtrPool* optionPtrPool() override { return nullptr; }

    FakeExpEvalHost host;

private:
    CProtocolAttributes* m_attributes;
    CGeneralPtr<COptionLookup> m_lookup;
    CGeneralPtr<CVendorLookup> m_vendors;
    CGeneralPtr<CExpEval> m_evaluator;
    CGeneralPtr<COptionFactory> m_factory;
};

/// Made before the context, which keeps a pointer to it.
struct TreeControllerHolder {
    TestController controller;
};

/// A context whose controller keeps its log lines once a test attaches the recorder.
class TreeContext : private TreeControllerHolder, public CDHCPContext {
public:
    explicit TreeContext(int family = 4)
        : CDHCPContext(&controller, "tree"), m_attributes(family), m_mediator(this, &m_attributes) {}

    using TreeControllerHolder::controller;

    void attachRecorder() { controller.attachRecorder(); }
    CDHCPMediator* mediator() const override { return const_cast<TreeMediator*>(&m_mediator); }

    /// Adds one definition record ("tagpath=...\ntype=...\nname=..." and more keys).
    void define(const std::string& record) {
        CGeneralPtr<COptionAttributes> definition(new COptionAttributes());
        definition->string(record);
        COptionLookup::Definitions one;
        one.emplace(COptionLookupHelper(definition->tagPath(), definition->vendorId()), definition);
        m_mediator.optionLookup()->merge(one);
    }

    /// Adds a vendor class and the vendor id it stands for.
    void defineVendor(const std::string& vendorClass, int32_t vendorId) {
        CVendorLookup::Classes one;
        one.emplace(vendorClass,
                    CGeneralPtr<CVendorAttributes>(new CVendorAttributes(vendorClass, CVendorID(vendorId))));
        m_mediator.vendorLookup()->merge(one);
    }

    CExpEval* evaluator() { return m_mediator.expressionEvaluator().get(); }

    /// A top-level option of the tag's definition, made by the factory.
    CGeneralPtr<COption> create(uint32_t tag) {
        return m_mediator.optionFactory()->create(tag, CVendorID(0), nullptr, true);
    }

    FakeAttributes m_attributes;
    TreeMediator m_mediator;
};

[[noreturn]] inline void refuseConversion() {
    raise(TAV_MODULE_STATIC_SITE("dhcp_base", "HeldValuesIO::convert"),
          CMessage("This test codec only holds values.", "dhcp_base"));
}

/// A codec for kinds that a test fills through their value vector only: it holds values and refuses
/// every conversion.
template <class T> class HeldValuesIO : public CAbstractIO {
public:
    using Values = std::vector<T>;
    explicit HeldValuesIO(CDHCPContext* context) : CAbstractIO(context) {}
    uint32_t valueLength(const Values&, const COption*) const { return 0; }
    const uint8_t* fullInput(const uint8_t*, uint32_t, uint32_t&, Values&, COption*, COptionInputContext*) {
        refuseConversion();
    }
    const uint8_t* valueInput(const uint8_t*, uint32_t, Values&, COption*, COptionInputContext*) {
        refuseConversion();
    }
    uint8_t* fullOutput(uint8_t*, uint32_t, uint32_t, Values&, COption*, COptionOutputContext*) {
        refuseConversion();
    }
    uint8_t* valueOutput(uint8_t*, uint32_t, Values&, COption*, COptionOutputContext*) { refuseConversion(); }
    std::string string(const Values&, const COption*, bool) const { refuseConversion(); }
    bool set(std::string, Values&, COption*, COptionInputContext*, bool) { refuseConversion(); }
};

} // namespace tav::test
