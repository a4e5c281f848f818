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

/// The end of the BER element at the position as a decoder reads one, or null where none starts or it does
/// not end before end: one identifier octet, which announces no high tag number, and a definite length of
/// up to four octets.
inline const uint8_t* berElementEnd(const uint8_t* at, const uint8_t* end) {
    if (end - at < 2 || (at[0] & 0x1F) == 0x1F || at[1] == 0x80)
        return nullptr;
    const uint8_t first = at[1];
    at += 2;
    size_t length = first;
    if (first > 0x80) {
        const size_t octets = first & 0x7F;
        if (octets > 4 || static_cast<size_t>(end - at) < octets)
            return nullptr;
        length = 0;
        for (size_t i = 0; i < octets; ++i)
            length = length << 8 | *at++;
    }
    return static_cast<size_t>(end - at) < length ? nullptr : at + length;
}

/// True when a BER SEQUENCE header (30 80, 30 and a short length, or 30 8n and n length octets) starts at
/// the position, directly followed by either configuration hash identifier within the SEQUENCE's length
/// (or before end, where that length runs past it).
inline bool startsHashObject(const uint8_t* at, const uint8_t* end) {
    static const uint8_t kHash[] = {0x06, 0x0E, 0x2B, 0x06, 0x01, 0x04, 0x01, 0xA3,
                                    0x0B, 0x02, 0x02, 0x01, 0x01, 0x02, 0x07, 0x00};
    static const uint8_t kEuroHash[] = {0x06, 0x0C, 0x2B, 0x06, 0x01, 0x04, 0x01,
                                        0xBA, 0x08, 0x01, 0x01, 0x02, 0x09, 0x00};
    if (end - at < 2 || at[0] != 0x30 || at[1] > 0x84)
        return false;
    const size_t lengthOctets = at[1] > 0x80 ? at[1] - 0x80 : 0;
    if (static_cast<size_t>(end - at) < 2 + lengthOctets)
        return false;
    const uint8_t* identifier = at + 2 + lengthOctets;
    const uint8_t* limit = end;
    if (at[1] != 0x80) {
        size_t length = lengthOctets == 0 ? at[1] : 0;
        for (size_t i = 0; i < lengthOctets; ++i)
            length = length << 8 | at[2 + i];
        if (static_cast<size_t>(end - identifier) > length)
            limit = identifier + length;
    }
    for (const auto& hash : {std::pair(std::begin(kHash), std::end(kHash)),
                             std::pair(std::begin(kEuroHash), std::end(kEuroHash))})
        if (limit - identifier >= hash.second - hash.first && std::equal(hash.first, hash.second, identifier))
            return true;
    return false;
}

/// True when the value holds a configuration hash object where a terminal adapter could take it for the
/// configuration hash: as one of the value's elements, or among bytes that form no element (a header of a
/// high tag number or of indefinite length among them), whole or cut short. One inside another element is
/// that element's; the identifier alone, outside a SEQUENCE header, is no object.
inline bool holdsHashObject(const uint8_t* bytes, const uint8_t* end) {
    for (const uint8_t* at = bytes; at < end;) {
        if (startsHashObject(at, end))
            return true;
        const uint8_t* next = berElementEnd(at, end);
        at = next != nullptr ? next : at + 1;
    }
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
                                                                   holdsHashObject(value, bytes + end))
                                                  : tag == 6 || tag == 7;
        if (!generated)
            body.emplace_back(bytes + position, bytes + end);
        position = end;
    }
    return body;
}

} // namespace tav::test
