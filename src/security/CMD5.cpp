// CMD5.cpp - the MD5 message digest (RFC 1321) over bytes fed in any number of pieces.
#include "security/CMD5.h"

#include <openssl/evp.h>

namespace tav {

CMD5::CMD5() : CMessageDigest(EVP_md5()) {}

} // namespace tav
