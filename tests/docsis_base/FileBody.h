// FileBody.h - the top-level TLVs of a boot file that a document holds, read without the program's codecs.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace tav::test {

/// The layout of the file: which family frames it. Every PacketCable file carries TLV 64 with a two-byte
/// length.
struct FileLayout {
    bool packetCable = false;
};

/// True when the bytes hold the BER contents of either configuration hash identifier anywhere.
inline bool holdsHashIdentifier(const uint8_t* bytes, const uint8_t* end) {
    static const uint8_t kHash[] = {0x2B, 0x06, 0x01, 0x04, 0x01, 0xA3, 0x0B,
                                    0x02, 0x02, 0x01, 0x01, 0x02, 0x07, 0x00};
    static const uint8_t kEuroHash[] = {0x2B, 0x06, 0x01, 0x04, 0x01, 0xBA,
                                        0x08, 0x01, 0x01, 0x02, 0x09, 0x00};
    return std::search(bytes, end, std::begin(kHash), std::end(kHash)) != end ||
           std::search(bytes, end, std::begin(kEuroHash), std::end(kEuroHash)) != end;
}

/// The top-level TLVs of a file, each its whole bytes (header and value), without what generating makes
/// afresh: in a cable modem file the pads, the end-of-data marker and all after it, and the integrity
/// checks 6 and 7; in a PacketCable file the delimiters (254) and the objects (11 or 64) that carry the
/// configuration hash. A TLV cut short ends the list. Import and generate must keep exactly these.
inline std::vector<std::vector<uint8_t>> fileBody(const uint8_t* bytes, size_t length,
                                                  const FileLayout& layout) {
    std::vector<std::vector<uint8_t>> body;
    size_t position = 0;
    while (position < length) {
        const uint8_t tag = bytes[position];
        if (!layout.packetCable && tag == 0) {
            ++position;
            continue;
        }
        if (!layout.packetCable && tag == 0xFF)
            break;
        const size_t lengthWidth = layout.packetCable && tag == 64 ? 2 : 1;
        if (length - position < 1 + lengthWidth)
            break;
        size_t valueLength = bytes[position + 1];
        if (lengthWidth == 2)
            valueLength = valueLength << 8 | bytes[position + 2];
        const size_t end = position + 1 + lengthWidth + valueLength;
        if (end > length)
            break;
        const uint8_t* value = bytes + position + 1 + lengthWidth;
        const bool generated = layout.packetCable ? tag == 254 || ((tag == 11 || tag == 64) &&
                                                                   holdsHashIdentifier(value, bytes + end))
                                                  : tag == 6 || tag == 7;
        if (!generated)
            body.emplace_back(bytes + position, bytes + end);
        position = end;
    }
    return body;
}

} // namespace tav::test
