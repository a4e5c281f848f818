// CIPAddressIO.cpp - codec of address options: the raw address bytes, optionally length-prefixed.
#include "dhcp_base/CIPAddressIO.h"

#include "dhcp_base/CDHCPContext.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/CProtocolAttributes.h"
#include "standard/tav_text.h"

#include <algorithm>
#include <cstring>

namespace tav {

namespace {

// A null option has no definition, so its values are read and written without length prefixes.
uint32_t prefixWidth(const COption* option) {
    return option != nullptr ? option->attributes().elementAttributes().lenPrefixWidth() : 0;
}

// The static empty list lets a reference be returned for a null option; an empty list sends
// _elementSize and misfit to the protocol's address size.
const std::vector<uint32_t>& addressWidths(const COption* option) {
    static const std::vector<uint32_t> none;
    return option != nullptr ? option->attributes().addressWidths() : none;
}

} // namespace

// The size comes from the context's protocol address, not from the option; the option only names
// the option in the failure message.
uint32_t CIPAddressIO::protocolAddressSize(const COption* option) const {
    const size_t size = context()->protocolAttributes()->address().length();
    if (size != 4 && size != 16)
        raise(_site(__FILE__, __LINE__, "CIPAddressIO::protocolAddressSize"),
              CMessage("Cannot code addresses of option %1.") << COption::tagPath(option).string(),
              CMessage("The protocol's addresses have %1 bytes.") << size);
    return static_cast<uint32_t>(size);
}

// There are three cases. No widths gives the protocol size, and one width or any prefix gives the
// first width. Otherwise the whole value's length must be one of the widths: with widths {4, 16},
// a length of 16 gives 16 and a length of 8 throws.
uint32_t CIPAddressIO::_elementSize(const COption* option, uint32_t length, const uint8_t* source) const {
    const std::vector<uint32_t>& widths = addressWidths(option);
    if (widths.empty())
        return protocolAddressSize(option);
    if (widths.size() == 1 || prefixWidth(option) != 0)
        return widths.front();
    // Either family: the value is one address, and its length says which.
    if (std::find(widths.begin(), widths.end(), length) == widths.end())
        _throwDecode(
            "CIPAddressIO::fullInput", option,
            length == 1 ? CMessage("A value of 1 byte is neither an IPv4 nor an IPv6 address.", "dhcp_base")
                        : CMessage("A value of %1 bytes is neither an IPv4 nor an IPv6 address.", "dhcp_base")
                              << length,
            source, length);
    return length;
}

CIPAddressIO::Misfit CIPAddressIO::misfit(const CIPAddress& address, size_t index,
                                          const COptionAttributes& definition, const COption* option) const {
    const std::vector<uint32_t>& widths = definition.addressWidths();
    const uint32_t prefix = definition.elementAttributes().lenPrefixWidth();
    if (widths.empty()) {
        // Without a prefix every element is read back in the protocol's address size.
        const uint32_t size = prefix == 0 ? protocolAddressSize(option) : 0;
        // With a prefix the size stays 0, so any address passes, its prefix recording its own
        // length.
        if (size != 0 && address.length() != size)
            return Misfit{Misfit::OtherFamily, size == 4 ? 4 : 6};
        return Misfit{};
    }
    // Where the value's length tells the family, a second address would make it unreadable.
    if (widths.size() > 1 && index > 0 && prefix == 0)
        return Misfit{Misfit::SecondAddress, 0};
    // With widths {16}, a 4-byte address gives OtherFamily with family 6; with widths {4, 16},
    // either family passes at index 0.
    if (std::find(widths.begin(), widths.end(), address.length()) == widths.end())
        return Misfit{Misfit::OtherFamily, widths.front() == 4 ? 4 : 6};
    return Misfit{};
}

void CIPAddressIO::_checkWidth(const CIPAddress& address, size_t index, const COption* option,
                               const std::function<void(const CMessage&)>& refuse) const {
    // Without an option nothing widens the protocol's address size.
    static const COptionAttributes none;
    const Misfit found = misfit(address, index, option != nullptr ? option->attributes() : none, option);
    // The two kinds exclude each other, so refuse is handed at most one reason per address.
    if (found.kind == Misfit::SecondAddress)
        refuse(CMessage("The option takes one address, IPv4 or IPv6.", "dhcp_base"));
    if (found.kind == Misfit::OtherFamily)
        refuse(CMessage("The option takes IPv%1 addresses only.", "dhcp_base") << found.family);
}

const uint8_t* CIPAddressIO::valueInput(const uint8_t* source, uint32_t length, Values& values,
                                        COption* option, COptionInputContext*) {
    // The element size is worked out from the whole value before any element is read, so an
    // either-family value of a wrong length throws before anything is stored.
    _readElements("CIPAddressIO::fullInput", source, length, _elementSize(option, length, source),
                  prefixWidth(option), option,
                  [&](const uint8_t* bytes, uint32_t count) { values.push_back(CIPAddress(bytes, count)); });
    return source + length;
}

uint8_t* CIPAddressIO::valueOutput(uint8_t* destination, uint32_t available, Values& values, COption* option,
                                   COptionOutputContext*) {
    // Room and every address's width are both checked before the first byte is written, so a
    // failure at any index leaves the destination unwritten.
    if (available < valueLength(values, option))
        _throwOutputTooSmall("CIPAddressIO::valueOutput", option, destination);
    for (size_t i = 0; i < values.size(); ++i)
        _checkWidth(values[i], i, option, [&](const CMessage& reason) {
            _throwOutput("CIPAddressIO::valueOutput", option, reason, destination);
        });
    const uint32_t prefix = prefixWidth(option);
    uint8_t* position = destination;
    for (const CIPAddress& value : values) {
        const unsigned char* bytes = value.raw_addr();
        // The prefix holds this address's own length, 4 or 16, so a prefixed value can mix
        // families and still read back.
        position = _writePrefix("CIPAddressIO::valueOutput", position, value.length(), prefix, option);
        std::memcpy(position, bytes, value.length());
        position += value.length();
    }
    return position;
}

uint32_t CIPAddressIO::valueLength(const Values& values, const COption* option) const {
    const uint64_t prefix = prefixWidth(option);
    uint64_t length = 0;
    for (const CIPAddress& value : values)
        length += value.length() + prefix;
    // The sum is kept in 64 bits and clamped, so many values cannot wrap round to a small length
    // that a short buffer would seem to hold.
    return length > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(length);
}

std::string CIPAddressIO::string(const Values& values, const COption*, bool json) const {
    return _joined(values, [json](const CIPAddress& value) { return _quotedInJson(value.string(), json); });
}

// Each new address is checked at index values.size(), so addresses already in values count. An
// either-family option that already holds one address refuses any further one.
bool CIPAddressIO::set(std::string text, Values& values, COption* option, COptionInputContext*, bool) {
    std::vector<std::string> pieces;
    split(text, pieces, ',', '"');
    for (const std::string& piece : pieces) {
        const std::string token = unquote(piece);
        // The bytes of a file carry no interface: a scope would be lost without a word.
        if (token.find('%') != std::string::npos)
            raise(_site(__FILE__, __LINE__, "CIPAddressIO::set"),
                  CMessage("Cannot serialize address option %1 with value '%2'.")
                      << _typedName(option) << token,
                  CMessage("A file holds the address only; the scope '%1' names an interface of a host.")
                      << token.substr(token.find('%')));
        // This is built only after the scope check, so a scoped address is refused with the scope
        // reason rather than parsed.
        CIPAddress address(token);
        // An address of the other family would be written, but not read back as itself.
        _checkWidth(address, values.size(), option, [&](const CMessage& reason) {
            raise(_site(__FILE__, __LINE__, "CIPAddressIO::set"),
                  CMessage("Cannot serialize address option %1 with value '%2'.")
                      << _typedName(option) << token,
                  reason);
        });
        values.push_back(address);
    }
    return true;
}

} // namespace tav
