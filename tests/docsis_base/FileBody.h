// FileBody.h - the top-level TLVs of a boot file that a document holds, read without the program's codecs.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace tav::test {

/// The layout of the file: which family frames it. Every PacketCable file carries TLV 64 with a two-byte
/// length.
struct FileLayout {
    bool packetCable = false;
};

/// True when the bytes hold, anywhere, a BER SEQUENCE header (any length form, indefinite included)
/// directly followed by either configuration hash identifier: the start of a hash object, which a
/// terminal adapter would take for the configuration hash. The identifier alone, outside such a header,
/// is no object.
inline bool holdsHashIdentifier(const uint8_t* bytes, const uint8_t* end) {
    static const uint8_t kHash[] = {0x06, 0x0E, 0x2B, 0x06, 0x01, 0x04, 0x01, 0xA3,
                                    0x0B, 0x02, 0x02, 0x01, 0x01, 0x02, 0x07, 0x00};
    static const uint8_t kEuroHash[] = {0x06, 0x0C, 0x2B, 0x06, 0x01, 0x04, 0x01,
                                        0xBA, 0x08, 0x01, 0x01, 0x02, 0x09, 0x00};
    const auto headed = [&](const uint8_t* identifier) {
        // A SEQUENCE header is 30 80, 30 and a short length, or 30 8n and n length octets.
        for (size_t octets = 0; octets <= 4; ++octets) {
            const size_t header = octets == 0 ? 2 : 2 + octets;
            if (identifier - bytes < static_cast<std::ptrdiff_t>(header))
                continue;
            const uint8_t* start = identifier - header;
            if (start[0] != 0x30)
                continue;
            if (octets == 0 && start[1] <= 0x80)
                return true;
            if (octets > 0 && start[1] == 0x80 + octets)
                return true;
        }
        return false;
    };
    for (const auto& identifier : {std::pair(std::begin(kHash), std::end(kHash)),
                                   std::pair(std::begin(kEuroHash), std::end(kEuroHash))})
        for (const uint8_t* at = std::search(bytes, end, identifier.first, identifier.second); at != end;
             at = std::search(at + 1, end, identifier.first, identifier.second))
            if (headed(at))
                return true;
    return false;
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
