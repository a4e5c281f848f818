// CEndpointIO.cpp - codec of endpoint options: address bytes and a 2-byte port, optionally length-prefixed.
#include "dhcp_base/CEndpointIO.h"

#include "dhcp_base/CDHCPContext.h"
#include "dhcp_base/CIPAddressIO.h"
#include "dhcp_base/COption.h"
#include "standard/CByteOrderConversion.h"
#include "standard/CHostResolver.h"
#include "standard/tav_text.h"

#include <cstring>

namespace tav {

namespace {

constexpr uint32_t kPortSize = 2;

// Width in bytes of the length prefix in front of each element. With no option the width is 0, so
// elements are read and written bare.
uint32_t prefixWidth(const COption* option) {
    return option != nullptr ? option->attributes().elementAttributes().lenPrefixWidth() : 0;
}

/// The host part of an endpoint text: inside its brackets, the whole of a bare IPv6 address, else up to
/// the first colon.
std::string hostOf(const std::string& token) {
    // The bracketed form keeps what lies between the brackets: "[::1]:53" gives "::1".
    if (!token.empty() && token.front() == '[')
        return token.substr(1, token.find(']') - 1);
    // More than one colon means an unbracketed IPv6 address such as "fe80::1", whose colons are
    // not a port separator.
    if (token.find(':') != token.rfind(':'))
        return token;
    return token.substr(0, token.find(':'));
}

} // namespace

// Only a reported address size of 4 gives IPv4; any other size is taken as IPv6.
int CEndpointIO::family(const COption* option) const {
    return CIPAddressIO(context()).protocolAddressSize(option) == 4 ? 4 : 6;
}

CEndpoint CEndpointIO::endpoint(const std::string& text, const COption* option) const {
    CEndpoint endpoint;
    endpoint.set(text);
    const int type = family(option);
    const std::string host = hostOf(text);
    // The parsed endpoint is kept when its address already has the option's family, or when the
    // host is a literal address of either family. Only a name goes on to resolution, and set()
    // refuses a literal of the other family afterwards.
    if (endpoint.ip_address().type() == type || CIPAddress::isValidAddress(host))
        return endpoint;
    // A name may have addresses of both families; the first one of the option's family is taken.
    const CHostResolver resolver(host, CHostResolver::kAsReturned);
    for (const CIPAddress& address : resolver.addresses()) {
        if (address.type() != type)
            continue;
        endpoint.ip_address(address);
        return endpoint;
    }
    // Reached when no resolved address has the family, including a name that resolves to nothing
    // at all; the error names the text and the family.
    raise(_site(__FILE__, __LINE__, "CEndpointIO::endpoint"),
          CMessage("Failed to resolve host name '%1'.") << text,
          CMessage("Name has no IPv%1 address.") << type);
}

const uint8_t* CEndpointIO::valueInput(const uint8_t* source, uint32_t length, Values& values,
                                       COption* option, COptionInputContext*) {
    // Size of an unprefixed element: 4+2=6 bytes for IPv4, 16+2=18 for IPv6. With a prefix, each
    // element's count comes from its prefix instead.
    const uint32_t element = (family(option) == 4 ? 4 : 16) + kPortSize;
    _readElements("CEndpointIO::fullInput", source, length, element, prefixWidth(option), option,
                  [&](const uint8_t* bytes, uint32_t count) {
                      // A count below the port's size leaves an address of no known length, which the
                      // address refuses.
                      const uint32_t addressSize = count >= kPortSize ? count - kPortSize : 0;
                      const CIPAddress address(bytes, addressSize);
                      const auto port = static_cast<int>(
                          CByteOrderConversion::readBigEndian(bytes + addressSize, kPortSize));
                      values.push_back(CEndpoint(address, port));
                  });
    // The whole value is taken as consumed; _readElements has already thrown on any cut-off prefix
    // or element.
    return source + length;
}

uint8_t* CEndpointIO::valueOutput(uint8_t* destination, uint32_t available, Values& values, COption* option,
                                  COptionOutputContext*) {
    // The size is checked before any byte is written, so a buffer that is too small leaves
    // destination untouched.
    if (available < valueLength(values, option))
        _throwOutputTooSmall("CEndpointIO::valueOutput", option, destination);
    const int type = family(option);
    // Every value's family is checked before the writing loop starts, so one mismatch writes
    // nothing at all.
    for (const CEndpoint& value : values)
        if (value.ip_address().type() != type)
            _throwOutput("CEndpointIO::valueOutput", option,
                         CMessage("Endpoint %1 does not fit an IPv%2 protocol.") << value.string() << type,
                         destination);
    const uint32_t prefix = prefixWidth(option);
    uint8_t* position = destination;
    for (const CEndpoint& value : values) {
        const CIPAddress& address = value.ip_address();
        // The prefix counts the address bytes plus the port: 6 for IPv4, 18 for IPv6.
        position =
            _writePrefix("CEndpointIO::valueOutput", position, address.length() + kPortSize, prefix, option);
        std::memcpy(position, address.raw_addr(), address.length());
        position += address.length();
        position = writeField(position, static_cast<uint32_t>(value.port()), kPortSize);
    }
    return position;
}

uint32_t CEndpointIO::valueLength(const Values& values, const COption* option) const {
    // Per-element overhead, summed in 64 bits. IPv4 with a 1-byte prefix costs 4+1+2=7 bytes per
    // endpoint.
    const uint64_t extra = uint64_t{prefixWidth(option)} + kPortSize;
    uint64_t length = 0;
    for (const CEndpoint& value : values)
        length += value.ip_address().length() + extra;
    // The total is clamped rather than wrapped, so a huge list reports a length no buffer holds,
    // and valueOutput throws as too small.
    return length > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(length);
}

std::string CEndpointIO::string(const Values& values, const COption*, bool json) const {
    return _joined(values, [json](const CEndpoint& value) { return _quotedInJson(value.string(), json); });
}

bool CEndpointIO::set(std::string text, Values& values, COption* option, COptionInputContext*, bool) {
    const int type = family(option);
    std::vector<std::string> pieces;
    // Splits on commas outside double quotes, so a quoted piece keeps its commas.
    split(text, pieces, ',', '"');
    for (const std::string& piece : pieces) {
        const std::string token = unquote(piece);
        const auto refuse = [&]() {
            raise(_site(__FILE__, __LINE__, "CEndpointIO::set"),
                  CMessage("Cannot serialize endpoint option %1 with value '%2'.")
                      << _typedName(option) << token,
                  CMessage("Endpoint is not valid."));
        };
        CEndpoint read;
        // Any CException from parsing or resolving becomes the single "Endpoint is not valid."
        // error, naming the option and the token.
        try {
            read = endpoint(token, option);
        } catch (const CException&) {
            refuse();
        }
        // An address of the other family would be written, but read back as other endpoints.
        if (read.ip_address().type() != type)
            refuse();
        values.push_back(read);
    }
    return true;
}

} // namespace tav
