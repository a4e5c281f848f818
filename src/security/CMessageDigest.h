// CMessageDigest.h - the interface CMD5 and CSHA1 share: a digest of a message fed in any number of pieces.
#pragma once

#include "security/CEvpDigest.h"
#include "standard/CHexStore.h"

#include <cstdint>

namespace tav {

/// A message digest of DigestSize bytes over blocks of BlockSize bytes, fed in pieces, with the shape that
/// CHMAC<H> expects of its hash. Each algorithm derives from it and names its engine.
template <uint32_t DigestSize, uint32_t BlockSize> class CMessageDigest {
public:
    static constexpr uint32_t kDigestSize = DigestSize;
    static constexpr uint32_t kBlockSize = BlockSize;

    /// Forgets everything fed so far and starts a new message.
    void reset() { m_engine.reset(); }

    /// Feeds length bytes of the message; length 0 changes nothing.
    void update(const void* bytes, uint32_t length) { m_engine.update(bytes, length); }
    /// Feeds all bytes of the store; an empty store feeds nothing.
    void update(const CHexStore& bytes) {
        m_engine.update(bytes.data(), static_cast<uint32_t>(bytes.size()));
    }

    /// Finishes the message and returns its digest with the separator "-"; then restarts the object, so no
    /// message data stays in it.
    CHexStore digest() {
        uint8_t out[kDigestSize];
        m_engine.finish(out);
        return CHexStore(out, sizeof out, "-");
    }
    /// The same, writing the digestSize() bytes into out.
    void digest(uint8_t* out) { m_engine.finish(out); }

    static constexpr uint32_t digestSize() { return kDigestSize; }
    static constexpr uint32_t blockSize() { return kBlockSize; }

protected:
    /// A digest over the given algorithm of the crypto library, ready for the first message.
    explicit CMessageDigest(const evp_md_st* algorithm) : m_engine(algorithm) {}

private:
    CEvpDigest m_engine;
};

} // namespace tav
