// CIPAddressIO.h - codec of address options: the raw address bytes, optionally length-prefixed.
#pragma once

#include "dhcp_base/COptionAttributes.h"
#include "dhcp_base/CValueIO.h"
#include "standard/CIPAddress.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace tav {

/// The codec of address options. Each value is written as its 4 or 16 bytes in network order, chosen by
/// the value's own type, preceded by that length in "len_prefix_width" bytes when the setting is not 0.
/// Without a prefix every element read has the size of the protocol's addresses, or the definition's
/// "address_width" where it sets one (16 for an IPv6 option under an IPv4 protocol; "4, 16" for a value
/// of either family, its length telling which); with a prefix, each element has the length its prefix
/// gives, so that an option reads back what it wrote. An address of a family the definition leaves out
/// is refused on set and on output. Text: dotted or IPv6 forms joined by ", ", quoted in the JSON form
/// only. An address with a scope ("fe80::1%eth0") is refused: the bytes cannot carry it.
class CIPAddressIO : public CValueIO<CIPAddress> {
public:
    explicit CIPAddressIO(CDHCPContext* context) : CValueIO(context) {}
    ~CIPAddressIO() override = default;

    /// An empty value, a value that is no whole number of unprefixed elements, and a prefix or element
    /// cut off by the end of the value throw "Buffer is too short to represent this option."; elements
    /// read before it stay.
    const uint8_t* valueInput(const uint8_t* source, uint32_t length, Values& values, COption* option,
                              COptionInputContext* context) override;
    uint8_t* valueOutput(uint8_t* destination, uint32_t available, Values& values, COption* option,
                         COptionOutputContext* context) override;
    uint32_t valueLength(const Values& values, const COption* option) const override;
    std::string string(const Values& values, const COption* option, bool json) const override;
    /// Appends one address per piece; a piece that is no address throws the address's own exception,
    /// the values before it staying.
    bool set(std::string text, Values& values, COption* option, COptionInputContext* context,
             bool json) override;

    /// The size of the protocol's addresses: 4 or 16; anything else throws.
    uint32_t protocolAddressSize(const COption* option) const;

    /// Why a definition does not take an address as the index-th of a value: it takes addresses of the
    /// other family only (`family`, 4 or 6), or one address of either family and this is a second one.
    struct Misfit {
        enum Kind { None, OtherFamily, SecondAddress };
        Kind kind = None;
        int family = 0;
    };
    /// Whether the definition takes the address as the index-th of a value, the rule that set() and
    /// valueOutput() apply: its address widths, else (without a prefix) the protocol's address size, say
    /// which family it takes, and where its value's length tells the family, a second address would make
    /// that value unreadable. The option names the failure where the protocol's size is no address's.
    Misfit misfit(const CIPAddress& address, size_t index, const COptionAttributes& definition,
                  const COption* option) const;

private:
    /// The size of the unprefixed elements of a value of length bytes: the definition's address width,
    /// else the protocol's address size; for a definition that takes either family, the value's length
    /// when that is an address's, any other length throwing.
    uint32_t _elementSize(const COption* option, uint32_t length, const uint8_t* source) const;
    /// Hands refuse its reason where misfit() says the option's definition does not take the address.
    void _checkWidth(const CIPAddress& address, size_t index, const COption* option,
                     const std::function<void(const CMessage&)>& refuse) const;
};

} // namespace tav
