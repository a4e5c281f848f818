// CMD5.h - the MD5 message digest (RFC 1321) over bytes fed in any number of pieces.
#pragma once

#include "security/CMessageDigest.h"

namespace tav {

/// MD5 over a message fed in pieces; the boot-file generators take their integrity digests from it, and
/// CHMAC<CMD5> computes the CMTS MIC with it.
class CMD5 : public CMessageDigest<16, 64> {
public:
    CMD5();
};

} // namespace tav
