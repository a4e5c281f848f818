// CValueTypeInserter.h - puts typed values into an option after checking that its type takes them.
#pragma once

#include "dhcp_base/COption.h"
#include "standard/CEndpoint.h"
#include "standard/CGeneralPtr.h"
#include "standard/CHexStore.h"
#include "standard/CIPAddress.h"
#include "standard/CTimeT.h"
#include "standard/CVarbind.h"

#include <cstdint>
#include <string>

namespace tav {

class CExpression;

/// Code outside the codecs (the factory, the boot-file generators, the tree commands) adds values to an
/// option without knowing its storage kind. The option's definition type decides which value type it
/// takes: 8-bit values go only into 8bit options, 16-bit into 16bit, 32-bit into 24bit and 32bit, 64-bit
/// into 64bit, texts into string and dnsname, sub-options into the three container types, and every
/// other value type into its one option type. A value of another width is refused rather than widened
/// or cut, so a caller that picked the wrong width hears so before anything is written. The value itself
/// is not checked; the codec decides what reaches the wire. On any failure the option is unchanged.
class CValueTypeInserter {
public:
    virtual ~CValueTypeInserter() = default;

    /// Appends a copy of the value. A sub-option's parent and context are the caller's to set.
    static void push_back(uint8_t value, CGeneralPtr<COption> option);
    static void push_back(uint16_t value, CGeneralPtr<COption> option);
    static void push_back(uint32_t value, CGeneralPtr<COption> option);
    static void push_back(unsigned long long value, CGeneralPtr<COption> option);
    /// The platform's other 64-bit integer type (uint64_t), the same value.
    static void push_back(unsigned long value, CGeneralPtr<COption> option);
    static void push_back(const std::string& value, CGeneralPtr<COption> option);
    static void push_back(const CIPAddress& value, CGeneralPtr<COption> option);
    static void push_back(bool value, CGeneralPtr<COption> option);
    static void push_back(const CTimeT& value, CGeneralPtr<COption> option);
    static void push_back(const CHexStore& value, CGeneralPtr<COption> option);
    static void push_back(CGeneralPtr<COption> value, CGeneralPtr<COption> option);
    static void push_back(const CExpression& value, CGeneralPtr<COption> option);
    static void push_back(const CVarbind& value, CGeneralPtr<COption> option);
    static void push_back(const CEndpoint& value, CGeneralPtr<COption> option);

    /// Replaces the value at the index; the type is checked before the index. For a sub-option the
    /// pointer at the index is made to share the new one.
    static void replace(uint8_t value, CGeneralPtr<COption> option, uint32_t index);
    static void replace(uint16_t value, CGeneralPtr<COption> option, uint32_t index);
    static void replace(uint32_t value, CGeneralPtr<COption> option, uint32_t index);
    static void replace(unsigned long long value, CGeneralPtr<COption> option, uint32_t index);
    static void replace(unsigned long value, CGeneralPtr<COption> option, uint32_t index);
    static void replace(const std::string& value, CGeneralPtr<COption> option, uint32_t index);
    static void replace(const CIPAddress& value, CGeneralPtr<COption> option, uint32_t index);
    static void replace(bool value, CGeneralPtr<COption> option, uint32_t index);
    static void replace(const CTimeT& value, CGeneralPtr<COption> option, uint32_t index);
    static void replace(const CHexStore& value, CGeneralPtr<COption> option, uint32_t index);
    static void replace(CGeneralPtr<COption> value, CGeneralPtr<COption> option, uint32_t index);
    static void replace(const CExpression& value, CGeneralPtr<COption> option, uint32_t index);
    static void replace(const CVarbind& value, CGeneralPtr<COption> option, uint32_t index);
    static void replace(const CEndpoint& value, CGeneralPtr<COption> option, uint32_t index);

    /// The integer widths replace their single value, at index 0.
    static void replace(uint8_t value, CGeneralPtr<COption> option) { replace(value, option, 0); }
    static void replace(uint16_t value, CGeneralPtr<COption> option) { replace(value, option, 0); }
    static void replace(uint32_t value, CGeneralPtr<COption> option) { replace(value, option, 0); }
    static void replace(unsigned long long value, CGeneralPtr<COption> option) { replace(value, option, 0); }
    static void replace(unsigned long value, CGeneralPtr<COption> option) { replace(value, option, 0); }

private:
    /// Throws "Cannot access element %1 in option %2." when index is not below the option's size.
    static void _throwSize(CGeneralPtr<COption> option, uint32_t index);
};

} // namespace tav
