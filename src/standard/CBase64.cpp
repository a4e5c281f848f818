// CBase64.cpp - byte sequences to and from the strict Base64 text of RFC 4648 (standard alphabet, padded).
#include "standard/CBase64.h"

#include "standard/CThrowSite.h"

#include <cstdint>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// 64 lies outside the six-bit range 0..63 that the alphabet letters decode to, so padding can be
// told apart from data. 0xFF marks a character outside the alphabet.
constexpr uint8_t kPad = 64;
constexpr uint8_t kInvalid = 0xFF;

uint8_t valueOf(unsigned char c) {
    if (c >= 'A' && c <= 'Z')
        return static_cast<uint8_t>(c - 'A');
    if (c >= 'a' && c <= 'z')
        return static_cast<uint8_t>(c - 'a' + 26);
    if (c >= '0' && c <= '9')
        return static_cast<uint8_t>(c - '0' + 52);
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    if (c == '=')
        return kPad;
    return kInvalid;
}

} // namespace

std::string CBase64::encode(const tav::CHexStore& bytes) {
    std::string text;
    const size_t size = bytes.size();
    // Every started group of three bytes gives four characters: 4 bytes reserve (4 + 2) / 3 * 4 =
    // 8.
    text.reserve((size + 2) / 3 * 4);
    for (size_t i = 0; i < size; i += 3) {
        const size_t left = size - i;
        // Bytes missing at the end of the input enter the 24-bit group as zeros.
        const uint32_t group = (uint32_t{bytes[i]} << 16) | (left > 1 ? uint32_t{bytes[i + 1]} << 8 : 0) |
                               (left > 2 ? uint32_t{bytes[i + 2]} : 0);
        text += kAlphabet[(group >> 18) & 0x3F];
        text += kAlphabet[(group >> 12) & 0x3F];
        // One byte left gives "xx==" and two give "xxx=".
        text += left > 1 ? kAlphabet[(group >> 6) & 0x3F] : '=';
        text += left > 2 ? kAlphabet[group & 0x3F] : '=';
    }
    return text;
}

tav::CHexStore CBase64::decode(const std::string& text) {
    // The length is checked before anything is decoded: "QQ=" is refused.
    if (text.size() % 4 != 0)
        tav::raise(TAV_STATIC_SITE("CBase64::decode"),
                   tav::CMessage("Cannot decode input '%1' from base 64.") << text,
                   tav::CMessage("Invalid length."));
    tav::CHexStore bytes(text.size() / 4 * 3, "-");
    for (size_t i = 0; i < text.size(); i += 4) {
        uint8_t v[4];
        for (size_t k = 0; k < 4; ++k) {
            // Any character outside the alphabet and "=", blanks and line breaks included, throws.
            v[k] = valueOf(static_cast<unsigned char>(text[i + k]));
            if (v[k] == kInvalid)
                tav::raise(TAV_STATIC_SITE("CBase64::decode"), tav::CMessage("Error decoding base 64."),
                           tav::CMessage("Invalid data."));
        }
        // A quad carries at least one byte: padding in its first two places is padding without data.
        if (v[0] == kPad || v[1] == kPad)
            tav::raise(TAV_STATIC_SITE("CBase64::decode"), tav::CMessage("Error decoding base 64."),
                       tav::CMessage("Invalid data."));
        // "=" counts as six zero bits in the last two places; only the trailing ones remove bytes.
        const uint8_t b0 = static_cast<uint8_t>((v[0] << 2) | ((v[1] & 0x3F) >> 4));
        // The 0x3F mask turns the pad value 64 into 0. Example "QQ==": v0 = v1 = 16, so b0 = (16
        // << 2) | (16 >> 4) = 0x41.
        const uint8_t b1 = static_cast<uint8_t>(((v[1] & 0x0F) << 4) | ((v[2] & 0x3F) >> 2));
        const uint8_t b2 = static_cast<uint8_t>(((v[2] & 0x03) << 6) | (v[3] & 0x3F));
        bytes.push_back(b0);
        // Two trailing "=" keep only b0. A single "=" in the last place keeps b0 and b1, and "="
        // in the third place alone removes nothing.
        if (v[3] == kPad && v[2] == kPad)
            continue;
        bytes.push_back(b1);
        if (v[3] != kPad)
            bytes.push_back(b2);
    }
    return bytes;
}
