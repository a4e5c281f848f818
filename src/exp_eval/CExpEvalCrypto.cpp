// CExpEvalCrypto.cpp - the built-ins that hash, Base64-code and encipher values.
#include "exp_eval/CBuiltinArguments.h"
#include "exp_eval/CExpEval.h"
#include "security/CMD5.h"
#include "security/CSHA1.h"
#include "standard/CBase64.h"

namespace tav {

namespace {

// Each argument is hashed on its own, as bytes, with a fresh digest object. Three arguments give
// three digests, in the order taken.
template <class Digest> void digestEach(CMultiVariant& results, CBuiltinArguments& args) {
    do {
        Digest digest;
        digest.update(args.take().hexstore());
        results.push_back(CVariant(digest.digest()));
    } while (!args.empty());
}

// The length byte of an ENCRYPT block holds the count of plain bytes.
constexpr size_t kMaxPlainBytes = 255;
// Cipher block length in bytes. ENCRYPT pads to a multiple of it, and DECRYPT accepts only lengths
// that are such multiples.
constexpr size_t kBlock = 8;

} // namespace

void CExpEval::_md5(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "MD5", "CExpEval::_md5");
    digestEach<CMD5>(results, args);
}

void CExpEval::_sha1(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "SHA1", "CExpEval::_sha1");
    digestEach<CSHA1>(results, args);
}

// Each argument's bytes become a separate Base64 string value.
void CExpEval::_base64Encode(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "BASE64.ENCODE", "CExpEval::_base64Encode");
    do {
        CVariant text{CVariantType(CVariantType::String)};
        text.set(CBase64::encode(args.take().hexstore()));
        results.push_back(text);
    } while (!args.empty());
}

// Each argument is read as text, and its decoded bytes become a separate value.
void CExpEval::_base64Decode(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "BASE64.DECODE", "CExpEval::_base64Decode");
    do
        results.push_back(CVariant(CBase64::decode(args.takeText())));
    while (!args.empty());
}

// Unlike the other built-ins here, ENCRYPT joins all its arguments into one plain text and
// produces a single cipher value.
void CExpEval::_encrypt(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "ENCRYPT", "CExpEval::_encrypt");
    CHexStore plain;
    do
        plain += args.take().hexstore();
    while (!args.empty());
    // One length byte cannot describe more; DECRYPT would silently give back only a part.
    if (plain.size() > kMaxPlainBytes)
        args.fail(CMessage("Cannot encrypt %1 bytes: at most %2 fit the length byte.")
                  << plain.size() << kMaxPlainBytes);
    // The block holds one length byte, then the plain bytes, then zero padding up to a multiple of
    // kBlock. For 5 plain bytes: 1 + 5 = 6, padded with 2 zeros to 8. For 8 plain bytes: 9, padded
    // to 16.
    CHexStore block;
    block.push_back(static_cast<unsigned char>(plain.size()));
    block += plain;
    while (block.size() % kBlock != 0)
        block.push_back(0);
    // The block is enciphered in place with the evaluator's cipher in CBC mode, so DECRYPT must
    // use the same cipher and key.
    eval.cipher().encipher(block.data(), block.size(), CBlowfish::kModeCBC);
    results.push_back(CVariant(block));
}

void CExpEval::_decrypt(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "DECRYPT", "CExpEval::_decrypt");
    do {
        CHexStore bytes = args.take().hexstore();
        // Any non-zero multiple of kBlock passes this test: 8, 16, 24 bytes and so on.
        if (bytes.size() < kBlock || bytes.size() % kBlock != 0)
            args.fail(CMessage("Argument '%1' must be exactly eight (8) bytes long.") << bytes);
        eval.cipher().decipher(bytes.data(), bytes.size(), CBlowfish::kModeCBC);
        // After deciphering, byte 0 is the length that ENCRYPT stored. Only that many bytes after
        // it are kept, so the zero padding is dropped. A 16-byte block with length 9 gives 9 bytes
        // and discards 6.
        const size_t length = bytes[0];
        // Bytes that ENCRYPT with this key did not make can claim more than follows.
        if (length > bytes.size() - 1)
            args.fail(CMessage("Length byte %1 is larger than the %2 deciphered bytes after it.")
                      << length << (bytes.size() - 1));
        results.push_back(CVariant(CHexStore(bytes.data() + 1, length, "-")));
    } while (!args.empty());
}

// Each text argument is enciphered through the cipher's string routine into a separate byte value.
void CExpEval::_sencrypt(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "SENCRYPT", "CExpEval::_sencrypt");
    do {
        CHexStore out;
        eval.cipher().encrypt_string(args.takeText(), out);
        results.push_back(CVariant(out));
    } while (!args.empty());
}

void CExpEval::_sdecrypt(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "SDECRYPT", "CExpEval::_sdecrypt");
    do {
        // The taken value is reused: its type is set to String and its content replaced by the
        // deciphered text.
        CVariant value = args.take();
        const CHexStore bytes = value.hexstore();
        std::string text;
        // No bytes give the empty text without needing the key.
        if (!bytes.empty())
            eval.cipher().decrypt_string(bytes, text);
        value.setType(CVariantType(CVariantType::String));
        value.set(text);
        results.push_back(value);
    } while (!args.empty());
}

} // namespace tav
