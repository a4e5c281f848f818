// CDNSNameIO.h - codec of DNS-name options: names in the label form of DNS, quoted text like strings.
#pragma once

#include "dhcp_base/CStringIO.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tav {

/// The codec of DNS-name options. On the wire every non-empty name is its labels, each preceded by its
/// length byte, ended by a zero byte (no compression), the whole preceded by its size in
/// "len_prefix_width" bytes when that setting is not 0. Dots at either end of a name are not labels:
/// "ab.cde" and ".ab.cde." are the same name. A label longer than 63 bytes, an empty label inside a
/// name and a name longer than 255 bytes on the wire cannot be carried and are refused, both when the
/// text is set and when the value is written, instead of producing bytes that read back as something
/// else.
///
/// Under the client FQDN option (top-level tag 81 of an IPv4 protocol) whose flags sub-option (tag 1)
/// has the E bit (4) clear, the first name travels as plain characters instead.
///
/// The text form is that of strings.
class CDNSNameIO : public CStringIO {
public:
    explicit CDNSNameIO(CDHCPContext* context) : CStringIO(context) {}
    ~CDNSNameIO() override = default;

    /// Decodes names until the value is used up; a name without its closing zero byte at the very end
    /// is accepted. Names decoded before a failure stay.
    const uint8_t* valueInput(const uint8_t* source, uint32_t length, Values& values, COption* option,
                              COptionInputContext* context) override;
    /// Nothing for a value without bytes: unlike a string, an empty name writes no TLV.
    uint8_t* fullOutput(uint8_t* destination, uint32_t available, uint32_t tag, Values& values,
                        COption* option, COptionOutputContext* context) override {
        return CValueIO::fullOutput(destination, available, tag, values, option, context);
    }
    uint8_t* valueOutput(uint8_t* destination, uint32_t available, Values& values, COption* option,
                         COptionOutputContext* context) override;
    /// The exact number of bytes valueOutput writes; a name that cannot be encoded throws.
    uint32_t valueLength(const Values& values, const COption* option) const override;
    /// As for strings, then every new name is checked; a name that cannot be encoded throws, the names
    /// before it staying.
    bool set(std::string text, Values& values, COption* option, COptionInputContext* context,
             bool json) override;

    /// The label form of a name (empty for the empty name); throws, naming the option, when the name
    /// cannot be carried.
    std::string encodeName(const std::string& name, const COption* option, const char* origin) const;

private:
    /// True when the option's first name travels as plain characters.
    bool _asciiForm(const COption* option) const;
};

} // namespace tav
