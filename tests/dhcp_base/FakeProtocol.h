// FakeProtocol.h - a small TLV protocol for the option model's tests: family 4 (or 6, with IPv6
// addresses), 1-byte tag, length and type fields, end tag 255, and options made directly from
// definition records.
#pragma once

#include "dhcp_base/CDHCPContext.h"
#include "dhcp_base/CDHCPMediator.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/COptionAttributes.h"
#include "dhcp_base/CProtocolAttributes.h"
#include "standard/CThrowSite.h"
#include "support/HexBytes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tav::test {

class FakeAttributes : public CProtocolAttributes {
public:
    explicit FakeAttributes(int family = 4) : m_family(family) {}
    CProtocolFamily protocolFamily() const override { return CProtocolFamily(m_family); }
    uint32_t tagWidth() const override { return m_tagWidth; }
    uint32_t lengthWidth() const override { return m_lengthWidth; }
    uint32_t typeWidth() const override { return m_typeWidth; }
    CIPAddress address() const override { return CIPAddress(m_family == 6 ? "::" : "0.0.0.0"); }
    uint32_t endTag() const override { return 255; }

    int m_family;
    uint32_t m_tagWidth = 1;
    uint32_t m_lengthWidth = 1;
    uint32_t m_typeWidth = 1;
};

/// Serves the protocol attributes; the services that the codecs under test never reach are refused.
class FakeMediator : public CDHCPMediator {
public:
    FakeMediator(CDHCPContext* context, CProtocolAttributes* attributes)
        : CDHCPMediator(context), m_attributes(attributes) {}
    CGeneralPtr<COptionLookup> optionLookup() override { _refuse(); }
    CGeneralPtr<CVendorLookup> vendorLookup() override { _refuse(); }
    CGeneralPtr<COptionFactory> optionFactory() override { _refuse(); }
    CGeneralPtr<CExpEval> expressionEvaluator() override { _refuse(); }
    CProtocolAttributes* protocolAttributes() override { return m_attributes; }
    COptionPtrPool* optionPtrPool() override { return nullptr; }

private:
    [[noreturn]] void _refuse() {
        raise(TAV_MODULE_SITE("dhcp_base", "FakeMediator::service"),
              CMessage("Service not offered by the test protocol.", "dhcp_base"));
    }
    CProtocolAttributes* m_attributes;
};

class FakeContext : public CDHCPContext {
public:
    explicit FakeContext(int family = 4)
        : CDHCPContext(nullptr, "test"), m_attributes(family), m_mediator(this, &m_attributes) {}
    CDHCPMediator* mediator() const override { return const_cast<FakeMediator*>(&m_mediator); }

    FakeAttributes m_attributes;
    FakeMediator m_mediator;
};

/// An option of kind K with the definition of the record text, as the factory would install it.
template <class K>
CGeneralPtr<COption> makeOption(CDHCPContext* context, const std::string& record, COption* parent = nullptr) {
    COptionAttributes definition;
    definition.string(record);
    CGeneralPtr<COption> option(new K(context, definition.tag()));
    option->attributes() = definition;
    option->setParent(parent);
    return option;
}

/// The TLV bytes of the option as upper-case hex pairs joined by blanks.
inline std::string encodeHex(COption& option, uint32_t available = 1000) {
    std::vector<uint8_t> buffer(available);
    uint8_t* end = option.fullOutput(buffer.data(), available, nullptr);
    return hexText(buffer.data(), static_cast<size_t>(end - buffer.data()), " ");
}

/// Decodes the whole TLV of the hex text into the option; returns the bytes consumed.
inline size_t decodeHex(COption& option, const std::string& hex) {
    const std::vector<uint8_t> bytes = hexBytes(hex);
    return static_cast<size_t>(option.fullInput(bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr) -
                               bytes.data());
}

} // namespace tav::test
