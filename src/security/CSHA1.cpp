// CSHA1.cpp - the SHA-1 message digest (FIPS 180-1) over bytes fed in any number of pieces.
#include "security/CSHA1.h"

#include <openssl/evp.h>

namespace tav {

CSHA1::CSHA1() : CMessageDigest(EVP_sha1()) {}

} // namespace tav
