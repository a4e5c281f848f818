// CRawOption.h - a TLV that no definition covers, kept as its tag and its value bytes.
#pragma once

#include "dhcp_base/CHexStoreIO.h"
#include "dhcp_base/CStorageOption.h"
#include "standard/CHexStore.h"

#include <cstdint>
#include <string>

namespace tav {

/// A boot file may carry options that the chosen profile does not define: a newer TLV, a vendor's own
/// sub-option. Dropping them would change the file behind the user's back, so the decoders keep each as
/// a raw option: its tag, the vendor it was read under and its value bytes exactly as read. It prints as
/// hex bytes, is named by its tag in the document text ("option 48 = AB-CD", "{ 36 = 01 }"), and its
/// bytes go back out unchanged. Its definition is its own, made by the factory (createRaw); the lookup
/// never holds one, so a raw option is never read back as anything else.
class CRawOption : public CStorageOption<CHexStore, CHexStoreIO<CHexStore>, OPTION_RAW> {
public:
    using Base = CStorageOption<CHexStore, CHexStoreIO<CHexStore>, OPTION_RAW>;

    CRawOption(CDHCPContext* context, uint32_t tag) : Base(context, tag) {}
    ~CRawOption() override = default;

    /// A raw option of the same tag, vendor and bytes under the given parent: the lookup has no
    /// definition to build the copy from.
    CGeneralPtr<COption> clone(CDHCPContext* context, COption* parent) const override;

    /// Always held: its bytes are its value, written back as read.
    const char* notHeldReason(const ReadTlv&) override { return nullptr; }

    /// True when the name a document text gives an option is a raw option's: a single tag in decimal
    /// digits (leading zeros included, never octal) or "0x" and hex digits, whose value is then put into
    /// tag. A number above 32 bits throws rather than standing for another tag.
    static bool isRawName(const std::string& name, uint32_t& tag);
};

} // namespace tav
