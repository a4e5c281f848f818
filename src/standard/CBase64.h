// CBase64.h - byte sequences to and from the strict Base64 text of RFC 4648 (standard alphabet, padded).
#pragma once

#include "standard/CHexStore.h"

#include <string>

/// Base64 for the expression functions that encode and decode it. Decoding is strict: the text must be
/// whole quads of alphabet characters and "=", with no blanks or line breaks.
class CBase64 {
public:
    virtual ~CBase64() = default;

    /// One unbroken line of quads; the empty sequence gives the empty text.
    static std::string encode(const tav::CHexStore& bytes);

    /// The bytes of the text, with the separator "-". A quad ending in "=" gives two bytes, in "==" one;
    /// a padded quad may stand anywhere in the text.
    static tav::CHexStore decode(const std::string& text);
};
