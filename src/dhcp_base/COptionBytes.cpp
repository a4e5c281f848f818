// COptionBytes.cpp - the bytes an option writes now, as a file of its document holds them.
#include "dhcp_base/COptionBytes.h"

#include "dhcp_base/COption.h"

namespace tav {

std::vector<uint8_t>& COptionBytes::_scratch() {
    thread_local std::vector<uint8_t> scratch;
    return scratch;
}

std::vector<uint8_t> COptionBytes::value(COption& option) {
    return written(option.length(),
                   [&option](uint8_t* at, uint32_t room) { return option.valueOutput(at, room, nullptr); });
}

std::vector<uint8_t> COptionBytes::tlv(COption& option) {
    return written(option.length(),
                   [&option](uint8_t* at, uint32_t room) { return option.fullOutput(at, room, nullptr); });
}

} // namespace tav
