// CSHA1.h - the SHA-1 message digest (FIPS 180-1) over bytes fed in any number of pieces.
#pragma once

#include "security/CMessageDigest.h"

namespace tav {

/// SHA-1 over a message fed in pieces; the boot-file generators take their integrity digests from it.
class CSHA1 : public CMessageDigest<20, 64> {
public:
    CSHA1();
};

} // namespace tav
