// CHMAC.h - keyed-hash message authentication code (RFC 2104) over a hash class such as CMD5.
#pragma once

#include "standard/CHexStore.h"

#include <cstdint>

/// HMAC over a hash H that offers blockSize(), update(bytes, length), update(CHexStore) and a digest()
/// that returns a CHexStore and leaves H ready for the next message. The DOCSIS generator computes the
/// CMTS MIC with CHMAC<tav::CMD5>, keyed with the shared secret. One object serves any number of messages
/// under one key: digest() ends a message and makes the object ready for the next.
template <class H> class CHMAC {
public:
    explicit CHMAC(const tav::CHexStore& key) : m_key(64, "-"), m_innerPad(64, "-"), m_outerPad(64, "-") {
        setKey(key);
    }

    /// The key and the pads are key material: their bytes are zeroed before the memory is given back.
    virtual ~CHMAC() {
        m_outerPad.clear();
        m_innerPad.clear();
        m_key.clear();
    }

    /// Normalises the key to the hash's block size (a longer key is replaced by its digest, a shorter
    /// one padded with zero bytes) and builds the inner and outer pads from it.
    void setKey(const tav::CHexStore& key) {
        m_key = key;
        if (m_key.size() > H::blockSize()) {
            H keyHash;
            keyHash.update(m_key);
            const tav::CHexStore digest = keyHash.digest();
            m_key.clear();
            m_key.append(digest.data(), digest.size());
        }
        if (m_key.size() < H::blockSize())
            m_key.append(static_cast<unsigned char>(0), H::blockSize() - m_key.size());
        m_innerPad.clear();
        m_outerPad.clear();
        for (size_t i = 0; i < H::blockSize(); ++i) {
            m_innerPad.push_back(static_cast<unsigned char>(m_key[i] ^ 0x36));
            m_outerPad.push_back(static_cast<unsigned char>(m_key[i] ^ 0x5c));
        }
        m_started = 0;
    }

    /// Feeds message bytes; the inner pad goes first, once per message.
    void update(const void* bytes, uint32_t length) {
        _start();
        m_hash.update(bytes, length);
    }

    /// The MAC of the bytes fed since the last digest (of the empty message when none were).
    tav::CHexStore digest() {
        _start();
        tav::CHexStore inner = m_hash.digest();
        m_hash.update(m_outerPad);
        m_hash.update(inner);
        m_started = 0;
        return m_hash.digest();
    }

    const tav::CHexStore& innerPad() const { return m_innerPad; }
    const tav::CHexStore& outerPad() const { return m_outerPad; }

private:
    void _start() {
        if (m_started != 0)
            return;
        m_hash.update(m_innerPad);
        m_started = 1;
    }

    H m_hash;
    tav::CHexStore m_key;
    int32_t m_started = 0;
    tav::CHexStore m_innerPad;
    tav::CHexStore m_outerPad;
};
