// CSHA1.cpp - the SHA-1 message digest (FIPS 180-1) over bytes fed in any number of pieces.
#include "security/CSHA1.h"

#include <openssl/evp.h>

namespace tav {

CSHA1::CSHA1() : m_engine(EVP_sha1()) {}

void CSHA1::reset() {
    m_engine.reset();
}

void CSHA1::update(const void *bytes, uint32_t length) {
    m_engine.update(bytes, length);
}

void CSHA1::update(const CHexStore &bytes) {
    m_engine.update(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

void CSHA1::digest(uint8_t *out) {
    m_engine.finish(out);
}

CHexStore CSHA1::digest() {
    uint8_t out[kDigestSize];
    m_engine.finish(out);
    return CHexStore(out, sizeof out, "-");
}

} // namespace tav
