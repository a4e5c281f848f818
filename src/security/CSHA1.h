// CSHA1.h - the SHA-1 message digest (FIPS 180-1) over bytes fed in any number of pieces.
#pragma once

#include "security/CEvpDigest.h"
#include "standard/CHexStore.h"

#include <cstdint>

namespace tav {

/// SHA-1 over a message fed in pieces; the boot-file generators take their integrity digests from it, and
/// it has the shape that CHMAC<H> expects of its hash.
class CSHA1 {
public:
    static constexpr uint32_t kDigestSize = 20;
    static constexpr uint32_t kBlockSize = 64;

    CSHA1();

    /// Forgets everything fed so far and starts a new message.
    void reset();

    /// Feeds length bytes of the message; length 0 changes nothing.
    void update(const void *bytes, uint32_t length);
    /// Feeds all bytes of the store; an empty store feeds nothing.
    void update(const CHexStore &bytes);

    /// Finishes the message and returns its digest with the separator "-"; then restarts the object, so no
    /// message data stays in it.
    CHexStore digest();
    /// The same, writing the digestSize() bytes into out.
    void digest(uint8_t *out);

    static constexpr uint32_t digestSize() { return kDigestSize; }
    static constexpr uint32_t blockSize() { return kBlockSize; }

private:
    CEvpDigest m_engine;
};

} // namespace tav
