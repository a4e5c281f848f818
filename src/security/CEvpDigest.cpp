// CEvpDigest.cpp - one running message digest of the crypto library, the engine under CMD5 and CSHA1.
#include "security/CEvpDigest.h"

#include "standard/CThrowSite.h"

#include <openssl/evp.h>

#include <new>

namespace tav {

// The context is allocated here and then initialised with the algorithm by reset(), so a new
// object is ready for its first message. A null context from the library means the allocation
// failed, and that is reported as std::bad_alloc.
CEvpDigest::CEvpDigest(const EVP_MD* algorithm) : m_algorithm(algorithm), m_context(EVP_MD_CTX_new()) {
    if (m_context == nullptr)
        throw std::bad_alloc();
    reset();
}

CEvpDigest::CEvpDigest(const CEvpDigest& other)
    : m_algorithm(other.m_algorithm), m_context(EVP_MD_CTX_new()) {
    if (m_context == nullptr)
        throw std::bad_alloc();
    // The copy takes over the other context's state, message fed so far included, so both objects
    // can finish the same message independently. The destructor does not run for a constructor
    // that throws, so the new context is freed here before the raise.
    if (EVP_MD_CTX_copy_ex(m_context, other.m_context) != 1) {
        EVP_MD_CTX_free(m_context);
        raise(TAV_SITE("CEvpDigest::CEvpDigest"), CMessage("Cannot copy message digest."),
              CMessage("The crypto library refused the copy."));
    }
}

// The copy goes into the context this object already owns, so no new context is allocated. The
// algorithm is taken over only after the library accepted the copy.
CEvpDigest& CEvpDigest::operator=(const CEvpDigest& other) {
    if (this == &other)
        return *this;
    if (EVP_MD_CTX_copy_ex(m_context, other.m_context) != 1)
        raise(TAV_SITE("CEvpDigest::operator="), CMessage("Cannot copy message digest."),
              CMessage("The crypto library refused the copy."));
    m_algorithm = other.m_algorithm;
    return *this;
}

CEvpDigest::~CEvpDigest() {
    EVP_MD_CTX_free(m_context);
}

void CEvpDigest::reset() {
    if (EVP_DigestInit_ex(m_context, m_algorithm, nullptr) != 1)
        raise(TAV_SITE("CEvpDigest::reset"), CMessage("Cannot start message digest."),
              CMessage("The crypto library refused the algorithm."));
}

void CEvpDigest::update(const void* bytes, uint32_t length) {
    // An empty piece returns before the library is called, so bytes may then be null.
    if (length == 0)
        return;
    if (EVP_DigestUpdate(m_context, bytes, length) != 1)
        raise(TAV_SITE("CEvpDigest::update"), CMessage("Cannot update message digest."),
              CMessage("The crypto library refused the data."));
}

// out must have room for digestSize() bytes. When finishing fails, the raise comes before reset().
void CEvpDigest::finish(uint8_t* out) {
    if (EVP_DigestFinal_ex(m_context, out, nullptr) != 1)
        raise(TAV_SITE("CEvpDigest::finish"), CMessage("Cannot finish message digest."),
              CMessage("The crypto library refused to finish."));
    // Restarting here means the next update() begins a new message, without the caller having to
    // call reset().
    reset();
}

uint32_t CEvpDigest::digestSize() const {
    // The library reports the size as an int. It is cast to the unsigned width the interface uses.
    return static_cast<uint32_t>(EVP_MD_get_size(m_algorithm));
}

} // namespace tav
