// CByteOrderConversion.h - host-to-network and network-to-host conversion of 8- to 64-bit integers.
#pragma once

#include <bit>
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
};

} // namespace tav
