// CEvpDigest.h - one running message digest of the crypto library, the engine under CMD5 and CSHA1.
#pragma once

#include <cstdint>

struct evp_md_ctx_st;
struct evp_md_st;

namespace tav {

/// Owns one digest context of the crypto library and restarts it after every finished digest, so an
/// object is always ready for the next message and keeps no message data once a digest is taken.
class CEvpDigest {
public:
    /// A context for the given algorithm, ready for the first message.
    explicit CEvpDigest(const evp_md_st* algorithm);
    CEvpDigest(const CEvpDigest& other);
    CEvpDigest& operator=(const CEvpDigest& other);
    ~CEvpDigest();

    /// Forgets everything fed so far and starts a new message.
    void reset();

    /// Feeds length bytes; length 0 changes nothing.
    void update(const void* bytes, uint32_t length);

    /// Finishes the message, writes the digest into out (digestSize bytes) and starts a new message.
    void finish(uint8_t* out);

    uint32_t digestSize() const;

private:
    const evp_md_st* m_algorithm;
    evp_md_ctx_st* m_context;
};

} // namespace tav
