// COptionBytes.h - the bytes an option writes now, as a file of its document holds them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tav {

class COption;

/// The checks of a document and the vendor follow step measure and read back what an option writes, many
/// times over: the bytes are written through a buffer kept between calls, since zeroing a fresh buffer of
/// the room a writer may need would cost far more than the writing.
class COptionBytes {
public:
    /// The value bytes the option writes.
    static std::vector<uint8_t> value(COption& option);
    /// The whole TLV the option writes, its pieces under repeated headers where it is split.
    static std::vector<uint8_t> tlv(COption& option);

    /// What the writer gives, written into the buffer kept between calls. The room is the length the
    /// writer's header reserves, which for an SNMP object is a nominal figure, not its bytes, and what a
    /// file can hold at the most besides, so that whatever Generate can write is written here too.
    template <typename Write> static std::vector<uint8_t> written(uint64_t length, Write write) {
        std::vector<uint8_t>& scratch = _scratch();
        const uint64_t room = std::min<uint64_t>(length + 0x10000, UINT32_MAX);
        if (scratch.size() < room)
            scratch.resize(static_cast<size_t>(room));
        const uint8_t* end = write(scratch.data(), static_cast<uint32_t>(room));
        return std::vector<uint8_t>(static_cast<const uint8_t*>(scratch.data()), end);
    }

private:
    /// The buffer of the thread.
    static std::vector<uint8_t>& _scratch();
};

} // namespace tav
