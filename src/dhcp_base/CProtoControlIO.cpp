// CProtoControlIO.cpp - codec of control options: the tag alone (pad, end of data), no value.
#include "dhcp_base/CProtoControlIO.h"

#include "dhcp_base/CDHCPContext.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/CProtocolAttributes.h"

namespace tav {

namespace {

uint32_t prefixWidth(const COption* option) {
    return option != nullptr ? option->attributes().elementAttributes().lenPrefixWidth() : 0;
}

/// Why a control option's length field that announces bytes is refused: they are no value of it.
CMessage announcedBytes(uint32_t length) {
    if (length == 1)
        return CMessage("A control option has no value, but its length field announces 1 byte.");
    return CMessage("A control option has no value, but its length field announces %1 bytes.") << length;
}

} // namespace

const uint8_t* CProtoControlIO::fullInput(const uint8_t* source, uint32_t available, uint32_t& tag, Values&,
                                          COption* option, COptionInputContext*) {
    const COption* parent = _parentOf(option);
    uint32_t remaining = 0;
    const uint8_t* position = readTag(tag, remaining, source, available, parent);
    if (prefixWidth(option) == 0)
        return position;
    uint32_t length = 0;
    position = readLen(length, remaining, position, remaining, parent);
    if (length > remaining)
        _throwDecode("CProtoControlIO::fullInput", option, _outOfBounds(length, remaining), position,
                     available);
    // The announced bytes are no value of this option: the caller would read them as the next option's
    // header, and skipping them would drop them unseen.
    if (length != 0)
        _throwDecode("CProtoControlIO::fullInput", option, announcedBytes(length), position, length);
    return position;
}

const uint8_t* CProtoControlIO::valueInput(const uint8_t* source, uint32_t length, Values&, COption* option,
                                           COptionInputContext*) {
    // Inside a container the bytes a sub-option's header announces are handed here: they are no value
    // of a control option, and dropping them would lose them without a word.
    if (length != 0)
        _throwDecode("CProtoControlIO::valueInput", option, announcedBytes(length), source, length);
    return source;
}

uint8_t* CProtoControlIO::fullOutput(uint8_t* destination, uint32_t available, uint32_t tag, Values&,
                                     COption* option, COptionOutputContext*) {
    const uint32_t tagWidth = context()->protocolAttributes()->tagWidth();
    const uint32_t prefix = prefixWidth(option);
    if (fullLength(option) > available)
        _throwOutputTooSmall("CProtoControlIO::fullOutput", option, destination);
    if (!fits(tag, tagWidth))
        CPktIOException::raise(_site(__FILE__, __LINE__, "CProtoControlIO::fullOutput"),
                               CMessage("Cannot write header for option %1.")
                                   << COption::tagPath(option).string(),
                               _tagBeyondField(tag, tagWidth), destination, 0);
    uint8_t* position = writeField(destination, tag, tagWidth);
    return _writePrefix("CProtoControlIO::fullOutput", position, 0, prefix, option);
}

uint8_t* CProtoControlIO::valueOutput(uint8_t* destination, uint32_t, Values&, COption*,
                                      COptionOutputContext*) {
    return destination;
}

uint32_t CProtoControlIO::fullLength(const COption* option) const {
    const uint64_t length = uint64_t{context()->protocolAttributes()->tagWidth()} + prefixWidth(option);
    return length > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(length);
}

uint32_t CProtoControlIO::valueLength(const Values&, const COption*) const {
    return 0;
}

std::string CProtoControlIO::string(const Values&, const COption*, bool) const {
    return std::string();
}

bool CProtoControlIO::set(std::string text, Values&, COption* option, COptionInputContext*, bool) {
    if (text.empty())
        return true;
    raise(_site(__FILE__, __LINE__, "CProtoControlIO::set"),
          CMessage("Cannot set value '%1' for control option %2.")
              << text << COption::tagPath(option).string(),
          CMessage("Control options cannot be assigned a value."));
}

} // namespace tav
