// VariantValues.h - short makers of variant values for tests that build many of them.
#pragma once

#include "standard/CVariant.h"

#include <string>

namespace tav::test {

/// A string value holding the text unchanged.
inline CVariant textValue(const std::string& text) {
    return CVariant(CVariantType(CVariantType::String), text);
}

/// A byte-sequence value from hex text with the separator "-".
inline CVariant bytesValue(const std::string& hex) {
    return CVariant(CHexStore(hex, "-", 16));
}

/// An ip-address value, subtype from the address's family.
inline CVariant addressValue(const std::string& text) {
    return CVariant(CIPAddress(text));
}

} // namespace tav::test
