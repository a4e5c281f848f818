// CByteOrderConversion.h - integers most significant byte first: host/network order, fields of any width.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace tav {

/// Lays integers out most significant byte first for the wire and back. The conversions are static;
/// nobody makes an object of this class.
class CByteOrderConversion {
public:
    CByteOrderConversion() = default;
    virtual ~CByteOrderConversion() = default;

    /// True when the host stores integers most significant byte first; fixed at compile time.
    static constexpr bool hostIsBigEndian = std::endian::native == std::endian::big;

    static constexpr bool isBigEndian() { return hostIsBigEndian; }

    static constexpr char hton8(char v) { return v; }
    static constexpr signed char hton8(signed char v) { return v; }
    static constexpr unsigned char hton8(unsigned char v) { return v; }
    static constexpr char ntoh8(char v) { return v; }
    static constexpr signed char ntoh8(signed char v) { return v; }
    static constexpr unsigned char ntoh8(unsigned char v) { return v; }

    static constexpr uint16_t hton16(uint16_t v) { return hostIsBigEndian ? v : __builtin_bswap16(v); }
    static constexpr int16_t hton16(int16_t v) {
        return static_cast<int16_t>(hton16(static_cast<uint16_t>(v)));
    }
    static constexpr uint16_t ntoh16(uint16_t v) { return hton16(v); }
    static constexpr int16_t ntoh16(int16_t v) { return hton16(v); }

    static constexpr uint32_t hton32(uint32_t v) { return hostIsBigEndian ? v : __builtin_bswap32(v); }
    static constexpr int32_t hton32(int32_t v) {
        return static_cast<int32_t>(hton32(static_cast<uint32_t>(v)));
    }
    static constexpr uint32_t ntoh32(uint32_t v) { return hton32(v); }
    static constexpr int32_t ntoh32(int32_t v) { return hton32(v); }

    static constexpr uint64_t hton64(uint64_t v) { return hostIsBigEndian ? v : __builtin_bswap64(v); }
    static constexpr int64_t hton64(int64_t v) {
        return static_cast<int64_t>(hton64(static_cast<uint64_t>(v)));
    }
    static constexpr uint64_t ntoh64(uint64_t v) { return hton64(v); }
    static constexpr int64_t ntoh64(int64_t v) { return hton64(v); }

    /// The width bytes at bytes (0 to 8), most significant first, as an unsigned number. The one reader
    /// of a field of a width known only at run time (a tag, a length, a value of 1 to 8 bytes); the
    /// caller has made sure the bytes are there: bytes from outside come through CByteCursor, which
    /// checks before it asks this reader. Inline: the codecs read a field per value of every option.
    static constexpr uint64_t readBigEndian(const uint8_t* bytes, size_t width) {
        uint64_t value = 0;
        for (size_t i = 0; i < width; ++i)
            value = (value << 8) | bytes[i];
        return value;
    }

    /// Writes the low-order width bytes of value (width 0 to 8) at out, most significant first; returns
    /// the position after them.
    static constexpr uint8_t* writeBigEndian(uint8_t* out, uint64_t value, size_t width) {
        for (size_t i = width; i > 0; --i) {
            out[i - 1] = static_cast<uint8_t>(value & 0xFF);
            value >>= 8;
        }
        return out + width;
    }
};

} // namespace tav
