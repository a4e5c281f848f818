// COptionAttributes.h - the definition of one option as a spec file's record states it.
#pragma once

#include "dhcp_base/CElementAttributes.h"
#include "dhcp_base/CFixedOffsetStorage.h"
#include "dhcp_base/COptionType.h"
#include "dhcp_base/CTagPath.h"
#include "dhcp_base/CUserDefinable.h"
#include "dhcp_base/CVendorID.h"
#include "standard/CModuleName.h"
#include "standard/CObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tav {

class COptionAttributes;

/// Failures of the pointers that own option definitions carry this module's name.
template <> struct CModuleName<COptionAttributes> { static constexpr const char* value = "dhcp_base"; };

class CStringMap;

/// Where an option sits (tag path), what it is called, which value type it holds, how many instances a
/// parent may carry, whether a user may add it, which vendor context it belongs to, and the element
/// settings and fixed offsets its codec needs. Nothing about options is built in: every definition
/// comes from a record of key=value lines. The lookup keys definitions by (tag path, vendor id), and
/// every option keeps its own copy.
///
/// A default-constructed definition is the "not set" one: tag path 0xffffffff, type unknown, user
/// definable disallowed, vendor id 0. A definition read from a record is "allowed" unless it says
/// otherwise.
class COptionAttributes : public CObject {
public:
    COptionAttributes();
    explicit COptionAttributes(const CTagPath& tagPath);
    COptionAttributes(const COptionAttributes&) = default;
    COptionAttributes& operator=(const COptionAttributes& other);
    using CObject::operator=;
    ~COptionAttributes() override = default;

    /// Reads a definition record: "tagpath", "type" and "name" are required, every other key is optional
    /// and keys are case-sensitive (the first of repeated keys counts). A failure among the optional
    /// settings throws "Invalid data for option <tag path>." with the failure's reason; the settings read
    /// before it keep their new values.
    bool string(const std::string& text) override;

    /// The record's key=value lines in key order, followed by the element settings.
    std::string string() const override;

    void setTagPath(const CTagPath& path) { m_tagPath = path; }
    CTagPath& tagPath() { return m_tagPath; }
    const CTagPath& tagPath() const { return m_tagPath; }
    /// The option's own TLV tag: the last element of the tag path (an empty path throws).
    [[gnu::always_inline]] uint32_t tag() const { return m_tagPath.back(); }

    void setType(const COptionType& type) { m_type = type; }
    COptionType& type() { return m_type; }
    const COptionType& type() const { return m_type; }

    void setName(const std::string& name) { m_name = name; }
    const std::string& name() const { return m_name; }
    void setOptionClass(const std::string& optionClass) { m_class = optionClass; }
    const std::string& optionClass() const { return m_class; }
    void setDescription(const std::string& description) { m_description = description; }
    const std::string& description() const { return m_description; }
    void setDefaultValue(const std::string& value) { m_defaultValue = value; }
    const std::string& defaultValue() const { return m_defaultValue; }

    /// How many instances of the option a parent may carry; 0 means no limit.
    void setMaxInstances(int32_t count) { m_maxInstances = count; }
    int32_t maxInstances() const { return m_maxInstances; }

    void setUserDefinable(const CUserDefinable& value) { m_userDefinable = value; }
    CUserDefinable& userDefinable() { return m_userDefinable; }
    const CUserDefinable& userDefinable() const { return m_userDefinable; }

    /// The type field value of the option's header in encoded containers; -1 when it has none.
    void setInputTypeEncodingValue(int32_t value) { m_inputTypeEncodingValue = value; }
    int32_t inputTypeEncodingValue() const { return m_inputTypeEncodingValue; }
    void setOutputTypeEncodingValue(int32_t value) { m_outputTypeEncodingValue = value; }
    int32_t outputTypeEncodingValue() const { return m_outputTypeEncodingValue; }

    void setVendorId(const CVendorID& vendorId) { m_vendorId = vendorId; }
    CVendorID vendorId() const { return m_vendorId; }
    /// Carried, copied and printed unchanged; nothing reads it.
    void setVendorOro(bool value) { m_vendorOro = value; }
    bool vendorOro() const { return m_vendorOro; }
    /// Says under which vendor the option's sub-options are defined ("context_vendor_id"): nothing (the
    /// vendor in force), a list of tag paths in angle brackets ("<43/8,,>") naming the options that may
    /// hold it, an expression in square brackets, or a number. A list is read here, once.
    void setContextVendorId(const std::string& value);
    const std::string& contextVendorId() const { return m_contextVendorId; }

    /// One entry of a list of tag paths, in the list's order: the path of an option that may name the
    /// vendor, or an empty path for the vendor in force outside the option. An entry that is no tag path
    /// keeps its text, to be refused where a resolution reaches it.
    struct VendorEntry {
        CTagPath path;
        std::string invalid;
    };
    /// Whether the setting is a list of tag paths (then vendorEntries() holds its entries, maybe none).
    bool listsVendorEntries() const { return m_listsVendorEntries; }
    const std::vector<VendorEntry>& vendorEntries() const { return m_vendorEntries; }
    /// The tag paths the list names, in its order: the vendor identifiers of the option's sub-options,
    /// inside the option or elsewhere in the tree. None for another form of the setting.
    std::vector<CTagPath> vendorIdentifiers() const;
    /// The tags of the option's own sub-options among the vendor identifiers: those that stand inside the
    /// container whose vendor they name.
    std::vector<uint32_t> vendorIdentifierTags() const;
    /// Whether the list names a vendor identifier that is none of the option's own sub-options: one that
    /// stands elsewhere in the tree.
    bool namesVendorOutside() const;

    /// The width of the option's own length field ("len_width": 1, 2 or 4), for an option whose length
    /// field is wider than its siblings'; 0, the default, for the width that applies under its parent.
    /// Header writing, splitting and reading all honour it for this option alone.
    void setLengthWidth(uint32_t width) { m_lengthWidth = width; }
    uint32_t lengthWidth() const { return m_lengthWidth; }

    /// The widths an address of the option has on the wire ("address_width": 4 for IPv4, 16 for IPv6,
    /// "4, 16" for either, the value's length then telling which); empty, the default, for the
    /// protocol's address size.
    void setAddressWidths(const std::vector<uint32_t>& widths) { m_addressWidths = widths; }
    const std::vector<uint32_t>& addressWidths() const { return m_addressWidths; }

    CElementAttributes& elementAttributes() { return m_elementAttributes; }
    const CElementAttributes& elementAttributes() const { return m_elementAttributes; }
    /// Replaces the whole layout of the fields at fixed offsets.
    void setFixedOffsets(const CFixedOffsetStorage& offsets) { m_fixedOffsets = offsets; }
    CFixedOffsetStorage& fixedOffsets() { return m_fixedOffsets; }
    const CFixedOffsetStorage& fixedOffsets() const { return m_fixedOffsets; }

private:
    void _set(const CStringMap& record);
    void _setOptional(const CStringMap& record);
    /// The widths a width key lists, separated by commas, each one of the allowed ones; an absent or
    /// empty key gives none.
    std::vector<uint32_t> _widths(const CStringMap& record, const char* key,
                                  const std::vector<uint32_t>& allowed) const;

    CTagPath m_tagPath{CTagPath::kNotSet};
    CUserDefinable m_userDefinable{CUserDefinable::DISALLOWED};
    std::string m_name;
    std::string m_class;
    std::string m_description;
    std::string m_defaultValue;
    COptionType m_type{OPTION_UNKNOWN};
    int32_t m_maxInstances = 1;
    int32_t m_inputTypeEncodingValue = -1;
    int32_t m_outputTypeEncodingValue = -1;
    CVendorID m_vendorId{0};
    bool m_vendorOro = false;
    std::string m_contextVendorId;
    bool m_listsVendorEntries = false;
    std::vector<VendorEntry> m_vendorEntries;
    uint32_t m_lengthWidth = 0;
    std::vector<uint32_t> m_addressWidths;
    CElementAttributes m_elementAttributes;
    CFixedOffsetStorage m_fixedOffsets;
};

} // namespace tav
