// FactoryProtocol.h - a small protocol whose context serves real definitions, a factory and pools, with
// stand-in codecs for the kinds whose own codecs live elsewhere, for tests that build option trees.
#pragma once

#include "FakeProtocol.h"
#include "dhcp_base/CAbstractIO.h"
#include "dhcp_base/COptionFactory.h"
#include "dhcp_base/COptionKinds.h"
#include "dhcp_base/COptionLookup.h"
#include "dhcp_base/COptionPtrPool.h"
#include "dhcp_base/CStorageOption.h"
#include "dhcp_base/CTagPath.h"
#include "dhcp_base/CVendorID.h"
#include "dhcp_base/CVendorLookup.h"
#include "exp_eval/CExpEval.h"
#include "exp_eval/CExpression.h"
#include "standard/CEndpoint.h"
#include "standard/CIPAddress.h"
#include "standard/CTimeT.h"
#include "standard/CVarbind.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace tav::test {

/// Stands in for a codec the option model's tests never reach through the wire: it writes and reads
/// nothing, and its text form is the number of values ("2 values"), enough to see what a tree holds.
template <class T> class StandInIO : public CAbstractIO {
public:
    using Values = std::vector<T>;
    explicit StandInIO(CDHCPContext* context) : CAbstractIO(context) {}
    const uint8_t* fullInput(const uint8_t* source, uint32_t, uint32_t&, Values&, COption*,
                             COptionInputContext*) {
        return source;
    }
    const uint8_t* valueInput(const uint8_t* source, uint32_t, Values&, COption*, COptionInputContext*) {
        return source;
    }
    uint8_t* fullOutput(uint8_t* destination, uint32_t, uint32_t, Values&, COption*, COptionOutputContext*) {
        return destination;
    }
    uint8_t* valueOutput(uint8_t* destination, uint32_t, Values&, COption*, COptionOutputContext*) {
        return destination;
    }
    uint32_t valueLength(const Values&, const COption*) const { return 0; }
    std::string string(const Values& values, const COption*, bool) const {
        return std::to_string(values.size()) + " values";
    }
    bool set(std::string, Values&, COption*, COptionInputContext*, bool) { return false; }
};

using Children = std::vector<CGeneralPtr<COption>>;
using CSubencodedStandIn =
    CStorageOption<CGeneralPtr<COption>, StandInIO<CGeneralPtr<COption>>, OPTION_SUBENCODED>;
using CTopencodedStandIn =
    CStorageOption<CGeneralPtr<COption>, StandInIO<CGeneralPtr<COption>>, OPTION_TOPENCODED>;
using CFixedOffsetStandIn =
    CStorageOption<CGeneralPtr<COption>, StandInIO<CGeneralPtr<COption>>, OPTION_FIXED_OFFSET>;
using CStringStandIn = CStorageOption<std::string, StandInIO<std::string>, OPTION_STRING>;
using CDnsNameStandIn = CStorageOption<std::string, StandInIO<std::string>, OPTION_DNSNAME>;
using CAddressStandIn = CStorageOption<CIPAddress, StandInIO<CIPAddress>, OPTION_IPADDRESS>;
using CTimeStandIn = CStorageOption<CTimeT, StandInIO<CTimeT>, OPTION_TIME>;
using CExpressionStandIn = CStorageOption<CExpression, StandInIO<CExpression>, OPTION_EXPRESSION>;
using CVarbindStandIn = CStorageOption<CVarbind, StandInIO<CVarbind>, OPTION_SNMP_OID>;
using CEndpointStandIn = CStorageOption<CEndpoint, StandInIO<CEndpoint>, OPTION_IP_ENDPOINT>;

/// The root of a document as the path operations see it: a topencoded container with the reserved store
/// tag path and a name.
class CStoreStandIn : public CTopencodedStandIn {
public:
    CStoreStandIn(CDHCPContext* context, const std::string& name)
        : CTopencodedStandIn(context, CTagPath::kStore), m_name(name) {}
    std::string storeName() const override { return m_name; }

private:
    std::string m_name;
};

class FactoryContext;

/// Serves a lookup filled from definition records, one factory that builds the stand-in kinds where the
/// library has no kind yet, and the pools.
class FactoryMediator : public CDHCPMediator {
public:
    FactoryMediator(CDHCPContext* context, CProtocolAttributes* attributes)
        : CDHCPMediator(context), m_attributes(attributes), m_lookup(new COptionLookup(nullptr)),
          m_factory(new COptionFactory(context)) {
        m_factory->setKindMaker(OPTION_SUBENCODED, &makeOptionKind<CSubencodedStandIn>);
        m_factory->setKindMaker(OPTION_TOPENCODED, &makeOptionKind<CTopencodedStandIn>);
        m_factory->setKindMaker(OPTION_FIXED_OFFSET, &makeOptionKind<CFixedOffsetStandIn>);
        m_factory->setKindMaker(OPTION_STRING, &makeOptionKind<CStringStandIn>);
        m_factory->setKindMaker(OPTION_DNSNAME, &makeOptionKind<CDnsNameStandIn>);
        m_factory->setKindMaker(OPTION_IPADDRESS, &makeOptionKind<CAddressStandIn>);
        m_factory->setKindMaker(OPTION_TIME, &makeOptionKind<CTimeStandIn>);
        m_factory->setKindMaker(OPTION_EXPRESSION, &makeOptionKind<CExpressionStandIn>);
        m_factory->setKindMaker(OPTION_SNMP_OID, &makeOptionKind<CVarbindStandIn>);
        m_factory->setKindMaker(OPTION_IP_ENDPOINT, &makeOptionKind<CEndpointStandIn>);
    }
    CGeneralPtr<COptionLookup> optionLookup() override { return m_lookup; }
    CGeneralPtr<CVendorLookup> vendorLookup() override { return CGeneralPtr<CVendorLookup>(); }
    CGeneralPtr<COptionFactory> optionFactory() override { return m_factory; }
    CGeneralPtr<CExpEval> expressionEvaluator() override { return CGeneralPtr<CExpEval>(); }
    CProtocolAttributes* protocolAttributes() override { return m_attributes; }
    COptionPtrPool* optionPtrPool() override { return m_withPools ? &m_pools : nullptr; }

    bool m_withPools = true;

private:
    CProtocolAttributes* m_attributes;
    CGeneralPtr<COptionLookup> m_lookup;
    CGeneralPtr<COptionFactory> m_factory;
    COptionPtrPool m_pools;
};

/// A context of family 4 with 1-byte tag, length and type fields, end tag 255, and the definitions of
/// the given records (each "tagpath=...\ntype=...\nname=..." under vendor 0 unless the record says
/// otherwise). Tag 0, which the pools build their options with, is defined as a control option unless
/// withPad is false or a record defines it. The controller, when given, is not owned.
class FactoryContext : public CDHCPContext {
public:
    explicit FactoryContext(std::initializer_list<std::string> records, bool withPad = true,
                            CMasterController* controller = nullptr)
        : CDHCPContext(controller, "test"), m_mediator(this, &m_attributes) {
        COptionLookup::Definitions definitions;
        if (withPad)
            definitions.emplace(COptionLookupHelper(CTagPath(0u), CVendorID(0)),
                                _definition("tagpath=0\ntype=control\nname=Pad"));
        for (const std::string& record : records) {
            CGeneralPtr<COptionAttributes> definition = _definition(record);
            definitions.insert_or_assign(COptionLookupHelper(definition->tagPath(), definition->vendorId()),
                                         definition);
        }
        m_mediator.optionLookup()->merge(definitions);
    }
    CDHCPMediator* mediator() const override { return const_cast<FactoryMediator*>(&m_mediator); }
    COptionFactory& factory() { return *m_mediator.optionFactory().get(); }
    COptionPtrPool::Pool& pool(int32_t type) { return *m_mediator.optionPtrPool()->pool(type); }

    /// A new empty store stand-in named "docsis-options".
    CGeneralPtr<COption> store() {
        CGeneralPtr<COption> root(new CStoreStandIn(this, "docsis-options"));
        root->attributes() =
            *m_mediator.optionLookup()->locate(CTagPath(CTagPath::kStore), CVendorID(0), true).get();
        return root;
    }

    FakeAttributes m_attributes;
    FactoryMediator m_mediator;

private:
    static CGeneralPtr<COptionAttributes> _definition(const std::string& record) {
        CGeneralPtr<COptionAttributes> definition(new COptionAttributes());
        definition->string(record);
        return definition;
    }
};

/// The definition record of a tag path (text) and type with the name "O" plus the path.
inline std::string defines(const std::string& path, const std::string& type, const std::string& extra = "") {
    return "tagpath=" + path + "\ntype=" + type + "\nname=O" + path + (extra.empty() ? "" : "\n" + extra);
}

/// The tags of the container's children, in order, joined by blanks.
inline std::string childTags(const COption& container) {
    std::string text;
    for (const CGeneralPtr<COption>& child : container.storage<Children>())
        text += (text.empty() ? "" : " ") + std::to_string(child->attributes().tag());
    return text;
}

} // namespace tav::test
