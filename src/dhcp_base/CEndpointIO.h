// CEndpointIO.h - codec of endpoint options: address bytes and a 2-byte port, optionally length-prefixed.
#pragma once

#include "dhcp_base/CValueIO.h"
#include "standard/CEndpoint.h"

#include <cstdint>
#include <string>

namespace tav {

/// The codec of endpoint options. Each value is its address bytes and its port, big-endian, preceded
/// by their count (6 or 18) in "len_prefix_width" bytes when the setting is not 0; reading takes the
/// same prefixes back. An endpoint must be of the protocol's address family: a host name takes the
/// first resolved address of that family, and an endpoint of the other family is refused, because
/// its bytes would read back as other endpoints. Text: "a.b.c.d:port" or "[v6]:port" joined by ", ",
/// quoted in the JSON form only.
class CEndpointIO : public CValueIO<CEndpoint> {
public:
    explicit CEndpointIO(CDHCPContext* context) : CValueIO(context) {}
    ~CEndpointIO() override = default;

    /// An empty value, a value that is no whole number of unprefixed elements, and a prefix or element
    /// cut off by the end of the value throw "Buffer is too short to represent this option."; elements
    /// read before it stay.
    const uint8_t* valueInput(const uint8_t* source, uint32_t length, Values& values, COption* option,
                              COptionInputContext* context) override;
    /// An endpoint of the other address family throws, writing nothing.
    uint8_t* valueOutput(uint8_t* destination, uint32_t available, Values& values, COption* option,
                         COptionOutputContext* context) override;
    uint32_t valueLength(const Values& values, const COption* option) const override;
    std::string string(const Values& values, const COption* option, bool json) const override;
    /// Appends one endpoint per piece; a piece that is no endpoint, a name that does not resolve to an
    /// address of the protocol's family, or an address of the other family throws "Endpoint is not
    /// valid.", the values before it staying.
    bool set(std::string text, Values& values, COption* option, COptionInputContext* context,
             bool json) override;

    /// The address family (4 or 6) of the endpoints an option takes: the protocol's.
    int family(const COption* option) const;
    /// The endpoint a text names, as set() reads one piece: a host name takes its first address of the
    /// family the option takes; an address stands as it is, of either family. A text that is no endpoint,
    /// and a name without an address of that family, throw.
    CEndpoint endpoint(const std::string& text, const COption* option) const;
};

} // namespace tav
