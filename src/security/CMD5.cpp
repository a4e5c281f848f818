// CMD5.cpp - the MD5 message digest (RFC 1321) over bytes fed in any number of pieces.
#include "security/CMD5.h"

#include <openssl/evp.h>

namespace tav {

CMD5::CMD5() : m_engine(EVP_md5()) {}

void CMD5::reset() {
    m_engine.reset();
}

void CMD5::update(const void *bytes, uint32_t length) {
    m_engine.update(bytes, length);
}

void CMD5::update(const CHexStore &bytes) {
    m_engine.update(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

void CMD5::digest(uint8_t *out) {
    m_engine.finish(out);
}

CHexStore CMD5::digest() {
    uint8_t out[kDigestSize];
    m_engine.finish(out);
    return CHexStore(out, sizeof out, "-");
}

} // namespace tav
