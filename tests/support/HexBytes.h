// HexBytes.h - turns hex texts of test vectors ("02 01 FF" or "0201FF") into bytes and bytes back into hex.
#pragma once

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

namespace tav::test {

/// The bytes of a hex text; blanks between the digit pairs are skipped.
inline std::vector<uint8_t> hexBytes(const std::string& hex) {
    std::string digits;
    for (char c : hex)
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits += c;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

/// Upper-case hex digit pairs joined by the separator.
inline std::string hexText(const uint8_t* bytes, size_t size, const std::string& separator = "") {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (size_t i = 0; i < size; ++i) {
        if (i > 0)
            text += separator;
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0xF];
    }
    return text;
}

} // namespace tav::test
