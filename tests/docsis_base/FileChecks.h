// FileChecks.h - whether a generated boot file verifies as a modem or terminal adapter checks it: its
// framing, and its CM MIC and CMTS MIC or its configuration hash, computed from the file's own bytes.
#pragma once

#include "FileBody.h"
#include "docsis_base/CBootfileImpl.h"
#include "security/CHMAC.h"
#include "security/CMD5.h"
#include "security/CSHA1.h"
#include "standard/CHexStore.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace tav::test {

/// One TLV of a file's top level: its tag, where it starts, where its value starts and its end.
struct FileTlv {
    uint8_t tag;
    size_t start;
    size_t value;
    size_t end;
};

/// Reads the top-level TLVs of a generated file into tlvs, up to the end-of-data marker of a cable modem
/// file (its position goes to end; the file's size without one); what keeps the file from being read,
/// or nothing. A pad among the options of a cable modem file is such a fault.
inline std::string readFileTlvs(const CHexStore& file, const FileLayout& layout, std::vector<FileTlv>& tlvs,
                                size_t& end) {
    const uint8_t* bytes = file.data();
    const size_t length = file.size();
    size_t at = 0;
    while (at < length && (layout.packetCable || bytes[at] != 0xFF)) {
        const uint8_t tag = bytes[at];
        if (!layout.packetCable && tag == 0)
            return "a pad among the options at byte " + std::to_string(at);
        const size_t lengthWidth = layout.packetCable && tag == 64 ? 2 : 1;
        if (length - at < 1 + lengthWidth)
            return "a TLV header cut short at byte " + std::to_string(at);
        size_t valueLength = bytes[at + 1];
        if (lengthWidth == 2)
            valueLength = valueLength << 8 | bytes[at + 2];
        const size_t value = at + 1 + lengthWidth;
        if (valueLength > length - value)
            return "the TLV at byte " + std::to_string(at) + " runs past the end of the file";
        tlvs.push_back(FileTlv{tag, at, value, value + valueLength});
        at = value + valueLength;
    }
    end = at;
    return std::string();
}

/// What is wrong with a generated file, or nothing when it verifies. A cable modem file: its TLVs
/// without a pad among them, exactly one CM MIC and one CMTS MIC of 16 bytes last, the CM MIC the MD5
/// of every byte before it, the CMTS MIC the HMAC-MD5 under the key of the covered TLVs (type by type in
/// the order the CMTS takes them, within a type in file order), then the end-of-data marker and pads to
/// a multiple of four bytes. A PacketCable file: the start delimiter first, the end delimiter last and no
/// other 254 between them, and before the end delimiter the configuration hash object whose 20 bytes are
/// the SHA-1 of the file without that object, and no other TLV 11 or 64 holding a hash object
/// (holdsHashObject).
inline std::string verifyFile(const CHexStore& file, const FileLayout& layout, const CHexStore& key) {
    const uint8_t* bytes = file.data();
    const size_t length = file.size();
    std::vector<FileTlv> tlvs;
    size_t at = 0;
    const std::string unread = readFileTlvs(file, layout, tlvs, at);
    if (!unread.empty())
        return unread;
    const auto count = [&tlvs](uint8_t tag) {
        return std::count_if(tlvs.begin(), tlvs.end(), [tag](const FileTlv& tlv) { return tlv.tag == tag; });
    };
    const auto holds = [bytes](const FileTlv& tlv, const CHexStore& digest) {
        return tlv.end - tlv.value == digest.size() &&
               std::equal(digest.data(), digest.data() + digest.size(), bytes + tlv.value);
    };

    if (layout.packetCable) {
        const auto isDelimiter = [bytes](const FileTlv& tlv, uint8_t value) {
            return tlv.tag == 254 && tlv.end - tlv.value == 1 && bytes[tlv.value] == value;
        };
        if (tlvs.size() < 3 || !isDelimiter(tlvs.front(), 1) || !isDelimiter(tlvs.back(), 0xFF) ||
            count(254) != 2)
            return "the file is not framed by exactly its two delimiters";
        // TLV 11 of the one varbind of 1.3.6.1.4.1.4491.2.2.1.1.2.7.0, an octet string of 20 bytes, its
        // SEQUENCE in the long form (30 82 00 26), or in the shortest (30 26) where the file needs it.
        static const uint8_t kHashObject[] = {0x30, 0x82, 0x00, 0x26, 0x06, 0x0E, 0x2B, 0x06,
                                              0x01, 0x04, 0x01, 0xA3, 0x0B, 0x02, 0x02, 0x01,
                                              0x01, 0x02, 0x07, 0x00, 0x04, 0x14};
        const FileTlv& hash = tlvs[tlvs.size() - 2];
        const bool shortest = hash.end - hash.value == std::size(kHashObject) - 2 + 20;
        const size_t digestStart = hash.value + std::size(kHashObject) - (shortest ? 2 : 0);
        const bool object =
            shortest
                ? bytes[hash.value] == 0x30 && bytes[hash.value + 1] == 0x26 &&
                      std::equal(std::begin(kHashObject) + 4, std::end(kHashObject), bytes + hash.value + 2)
                : hash.end - hash.value == std::size(kHashObject) + 20 &&
                      std::equal(std::begin(kHashObject), std::end(kHashObject), bytes + hash.value);
        if (hash.tag != 11 || !object)
            return "no configuration hash object before the end delimiter";
        for (size_t i = 0; i + 2 < tlvs.size(); ++i)
            if ((tlvs[i].tag == 11 || tlvs[i].tag == 64) &&
                holdsHashObject(bytes + tlvs[i].value, bytes + tlvs[i].end))
                return "a stale configuration hash object at byte " + std::to_string(tlvs[i].start);
        CSHA1 sha1;
        sha1.update(bytes, static_cast<uint32_t>(hash.start));
        sha1.update(bytes + hash.end, static_cast<uint32_t>(length - hash.end));
        const CHexStore digest = sha1.digest();
        if (!std::equal(digest.data(), digest.data() + digest.size(), bytes + digestStart))
            return "the configuration hash is not the SHA-1 of the file";
        return std::string();
    }

    if (at == length)
        return "no end-of-data marker";
    if (length % 4 != 0 ||
        std::any_of(bytes + at + 1, bytes + length, [](uint8_t byte) { return byte != 0; }))
        return "the end-of-data marker is not followed by pads to a multiple of four bytes";
    if (tlvs.size() < 3 || count(6) != 1 || count(7) != 1 || tlvs[tlvs.size() - 2].tag != 6 ||
        tlvs.back().tag != 7 || tlvs.back().end - tlvs.back().value != 16)
        return "the options are not followed by exactly one CM MIC and one CMTS MIC";
    const FileTlv& cmMic = tlvs[tlvs.size() - 2];
    CMD5 md5;
    md5.update(bytes, static_cast<uint32_t>(cmMic.start));
    if (!holds(cmMic, md5.digest()))
        return "the CM MIC is not the MD5 of the options";
    CHMAC<CMD5> hmac(key);
    for (const uint32_t tag : CBootfileImpl::kCmtsMicOrder)
        for (const FileTlv& tlv : tlvs)
            if (tlv.tag == tag)
                hmac.update(bytes + tlv.start, static_cast<uint32_t>(tlv.end - tlv.start));
    if (!holds(tlvs.back(), hmac.digest()))
        return "the CMTS MIC is not the HMAC-MD5 of the covered TLVs";
    return std::string();
}

} // namespace tav::test
