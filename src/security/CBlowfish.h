// CBlowfish.h - the Blowfish block cipher with CBC and CFB-64 chaining over byte buffers, and key files.
#pragma once

#include "standard/CHexStore.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tav {

/// Blowfish (64-bit blocks, 16 rounds, keys of 1 to 56 bytes) as the expression evaluator's cipher
/// functions and the remote-console key file use it. Every buffer operation starts from the initial
/// chaining block (all zero), so calls never chain into each other.
class CBlowfish {
public:
    /// The chaining modes, passed as plain integers by the callers.
    static constexpr int kModeCBC = 1;
    static constexpr int kModeCFB64 = 2;
    static constexpr size_t kMaxKeyLength = 56;
    static constexpr size_t kKeyFileLength = 1024;

    /// No key yet: the tables are set only by a key schedule.
    CBlowfish();

    /// Runs the key schedule on the first min(length, 56) bytes; length 0 throws.
    void init(const void* key, uint64_t length);

    /// Runs the key schedule on all bytes of the store.
    void init_from_store(const CHexStore& key);

    /// Runs the key schedule on the first min(length, 56) bytes of the file directory/name. The file
    /// is opened read-only and must hold at least length bytes.
    void init_from_file(const std::string& directory, const std::string& name, uint32_t length);

    /// Enciphers or deciphers a buffer in place. The length must be a non-zero multiple of 8 and the
    /// mode kModeCBC or kModeCFB64; otherwise it throws and the buffer stays as it was.
    void encipher(void* data, uint64_t length, int mode);
    void decipher(void* data, uint64_t length, int mode);

    /// The same into a separate output buffer of the same length (which may be the input buffer).
    void encipher_to(const void* in, void* out, uint64_t length, int mode);
    void decipher_to(const void* in, void* out, uint64_t length, int mode);

    /// The text with its terminating zero, zero-padded to whole blocks and enciphered in CBC mode: 0 to 7
    /// characters give 8 bytes, 8 to 15 give 16, and so on.
    void encrypt_string(const std::string& text, CHexStore& out);

    /// Deciphers the bytes in CBC mode and reads them as a zero-terminated text; an empty store gives the
    /// empty text without touching the cipher.
    void decrypt_string(const CHexStore& in, std::string& text);

    /// Creates the key file directory/name with kKeyFileLength random bytes unless it exists.
    void make_key_file(const std::string& directory, const std::string& name);

    /// Unless the file directory/name exists, fills key with length bytes from the system's secure
    /// random source and writes them to a new file that only its owner may read and write. A file that
    /// exists is left untouched; a file that cannot be written whole is removed again and reported.
    void create_key_file(const std::string& directory, const std::string& name, uint8_t* key, size_t length);

private:
    void encipher_block(uint32_t& left, uint32_t& right) const;
    void decipher_block(uint32_t& left, uint32_t& right) const;
    uint32_t _f(uint32_t x) const;
    /// Throws unless length and mode suit a buffer operation; the texts differ between the operations.
    void _checkBuffer(uint64_t length, int mode, const char* message, const char* origin) const;
    void _process(const uint8_t* in, uint8_t* out, uint64_t length, int mode, bool encipher);

    uint32_t m_initialLeft = 0;
    uint32_t m_initialRight = 0;
    uint32_t m_chainLeft = 0;
    uint32_t m_chainRight = 0;
    uint32_t m_p[18] = {};
    uint32_t m_s[4][256] = {};
};

} // namespace tav
