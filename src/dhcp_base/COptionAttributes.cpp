// COptionAttributes.cpp - the definition of one option as a spec file's record states it.
#include "dhcp_base/COptionAttributes.h"

#include "standard/CIntegerReader.h"
#include "standard/CNumberConversion.h"
#include "standard/CStringMap.h"
#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

#include <algorithm>
#include <limits>

namespace tav {

// Every member takes its in-class default: tag path kNotSet, type unknown, user definable
// disallowed, vendor id 0, one instance at most and no encoding values (-1).
COptionAttributes::COptionAttributes() = default;

// Only the tag path is set, so user definable stays disallowed, unlike a definition read by
// string(), which defaults it to "allowed".
COptionAttributes::COptionAttributes(const CTagPath& tagPath) : m_tagPath(tagPath) {}

// Copies the parsed vendor entries along with the raw context text, so the copy never has to parse
// the list again.
COptionAttributes& COptionAttributes::operator=(const COptionAttributes& other) {
    if (this == &other)
        return *this;
    m_tagPath = other.m_tagPath;
    m_userDefinable = other.m_userDefinable;
    m_name = other.m_name;
    m_class = other.m_class;
    m_description = other.m_description;
    m_defaultValue = other.m_defaultValue;
    m_type = other.m_type;
    m_maxInstances = other.m_maxInstances;
    m_inputTypeEncodingValue = other.m_inputTypeEncodingValue;
    m_outputTypeEncodingValue = other.m_outputTypeEncodingValue;
    m_vendorId = other.m_vendorId;
    m_vendorOro = other.m_vendorOro;
    m_contextVendorId = other.m_contextVendorId;
    m_listsVendorEntries = other.m_listsVendorEntries;
    m_vendorEntries = other.m_vendorEntries;
    m_lengthWidth = other.m_lengthWidth;
    m_addressWidths = other.m_addressWidths;
    m_elementAttributes = other.m_elementAttributes;
    m_fixedOffsets = other.m_fixedOffsets;
    return *this;
}

void COptionAttributes::setContextVendorId(const std::string& value) {
    m_contextVendorId = value;
    // Cleared first, so a value that is no list leaves no entries behind from an earlier call.
    m_vendorEntries.clear();
    // For example, "<43/8,,>" is a list, while "<", "[43/8]" and "12" are not; a non-list value
    // keeps only its text.
    m_listsVendorEntries = value.size() >= 2 && value.front() == '<' && value.back() == '>';
    if (!m_listsVendorEntries)
        return;
    std::string rest = value;
    // Strips every leading space and '<' and every trailing space and '>', so "<43/8,,>" becomes
    // "43/8,," before it is split on commas.
    trim_left_set(rest, " <");
    trim_right_set(rest, " >");
    std::string token;
    while (next_token(rest, ',', token)) {
        VendorEntry entry;
        try {
            // A token that CTagPath refuses keeps its text in invalid, with a default path, and
            // resolution refuses it later.
            entry.path = CTagPath(token);
        } catch (CException&) {
            entry.invalid = token;
        }
        m_vendorEntries.push_back(std::move(entry));
    }
}

std::vector<CTagPath> COptionAttributes::vendorIdentifiers() const {
    std::vector<CTagPath> paths;
    // Entries with an empty path are skipped.
    for (const VendorEntry& entry : m_vendorEntries)
        if (!entry.path.empty())
            paths.push_back(entry.path);
    return paths;
}

std::vector<uint32_t> COptionAttributes::vendorIdentifierTags() const {
    std::vector<uint32_t> tags;
    for (const VendorEntry& entry : m_vendorEntries)
        if (entry.path.size() == m_tagPath.size() + 1 && entry.path.isChildOf(m_tagPath))
            tags.push_back(entry.path.back());
    return tags;
}

bool COptionAttributes::namesVendorOutside() const {
    return std::any_of(m_vendorEntries.begin(), m_vendorEntries.end(), [this](const VendorEntry& entry) {
        // Empty entries never count here, and neither do refused texts, since they hold no path.
        return !entry.path.empty() && !entry.path.isChildOf(m_tagPath);
    });
}

bool COptionAttributes::string(const std::string& text) {
    // The text is split into lines; failures arrive as exceptions from _set, so the result is
    // always true.
    const CStringMap record(text, "\n");
    _set(record);
    return true;
}

void COptionAttributes::_set(const CStringMap& record) {
    // Cleared first, so a record without fixed_offsets does not keep an earlier layout.
    m_fixedOffsets.clear();
    if (!record.exists("tagpath"))
        raise(TAV_SITE("COptionAttributes::_set"), CMessage("Invalid option attribute data."),
              CMessage("An option type definition must include a 'tagpath' setting."));
    // The tag path is read before the other required keys are checked, so their messages can name
    // the option.
    m_tagPath = CTagPath(record.get("tagpath"));
    if (!record.exists("type"))
        raise(TAV_SITE("COptionAttributes::_set"),
              CMessage("Invalid data for option %1.") << m_tagPath.string(),
              CMessage("An option type definition must include a 'type' setting."));
    m_type.string(record.get("type"));
    if (!record.exists("name"))
        raise(TAV_SITE("COptionAttributes::_set"),
              CMessage("Invalid data for option %1.") << m_tagPath.string(),
              CMessage("An option type definition must include a 'name' setting."));
    m_name = record.get("name");
    try {
        // A failure here leaves the settings read before it with their new values; the exception
        // is rethrown after its texts are rewritten.
        _setOptional(record);
    } catch (CException& e) {
        // The reason says what was wrong; the message names the definition so the spec can be mended. A
        // failure that carried no reason of its own keeps its message as the reason, so the offending
        // text is not lost.
        if (e.errorCode() == 0 && e.reason().format().empty())
            e.setReason(e.message());
        e.setMessage(CMessage("Invalid data for option %1.") << m_tagPath.string());
        throw;
    }
}

void COptionAttributes::_setOptional(const CStringMap& record) {
    // Instance counts are compared as signed numbers by their users; a larger limit would turn negative.
    const uint32_t maxInstances = record.getULong("max_instances", 1u);
    // For example, 2147483647 is accepted and 2147483648 throws; an absent key gives 1.
    if (maxInstances > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
        raise(TAV_SITE("COptionAttributes::_set"),
              CMessage("Invalid data for option %1.") << m_tagPath.string(),
              CMessage("Value '%1' overflows 31 bits.") << record.get("max_instances"));
    m_maxInstances = static_cast<int32_t>(maxInstances);
    m_class = record.get("class");
    m_description = record.get("description");
    m_defaultValue = record.get("default_value");
    // Defaults to "allowed", unlike the default constructor's disallowed.
    m_userDefinable.string(record.get("user_definable", "allowed"));
    m_vendorId = CVendorID(record.get("vendor_id", "0"));
    m_vendorOro = record.getBool("vendor_oro");
    setContextVendorId(record.get("context_vendor_id"));
    m_inputTypeEncodingValue = record.getLong("input_type_encoding_value", -1);
    m_outputTypeEncodingValue = record.getLong("output_type_encoding_value", -1);
    const std::vector<uint32_t> lengthWidths = _widths(record, "len_width", {1, 2, 4});
    // _widths drops duplicates first, so "2, 2" passes as one width while "1, 2" throws; an absent
    // or empty key gives 0.
    if (lengthWidths.size() > 1)
        raise(TAV_SITE("COptionAttributes::_set"),
              CMessage("Invalid data for option %1.") << m_tagPath.string(),
              CMessage("Setting 'len_width' takes one width, not '%1'.") << record.get("len_width"));
    m_lengthWidth = lengthWidths.empty() ? 0 : lengthWidths.front();
    // Sorted ascending, so "16, 4" is stored as {4, 16}.
    m_addressWidths = _widths(record, "address_width", {4, 16});
    if (record.hasValue("fixed_offsets"))
        m_fixedOffsets.string(record.get("fixed_offsets"));
    // The element settings read the whole record text as well, not only the keys this class knows.
    m_elementAttributes.string(record.string());
}

std::vector<uint32_t> COptionAttributes::_widths(const CStringMap& record, const char* key,
                                                 const std::vector<uint32_t>& allowed) const {
    std::vector<std::string> pieces;
    split(record.get(key), pieces, ',');
    std::vector<uint32_t> widths;
    // Taken by value, so each piece can be trimmed in place.
    for (std::string piece : pieces) {
        trim_left_set(piece, " \t");
        trim_right_set(piece, " \t");
        std::string allowedText;
        for (uint32_t width : allowed)
            allowedText += (allowedText.empty() ? "" : ", ") + std::to_string(width);
        const auto refuse = [&]() {
            raise(TAV_SITE("COptionAttributes::_set"),
                  CMessage("Invalid data for option %1.") << m_tagPath.string(),
                  CMessage("Setting '%1' takes the widths %2, not '%3'.") << key << allowedText << piece);
        };
        CIntegerReader::Reading reading;
        // Pieces longer than two characters are refused before reading, so "016" fails; readWhole
        // must take the whole piece as one integer.
        if (piece.size() > 2 ||
            CIntegerReader::readWhole(piece, CIntegerNotation{}, reading) != CIntegerReader::Fault::None)
            refuse();
        const auto width = static_cast<uint32_t>(reading.magnitude);
        // A readable number outside the allowed list, such as 8 for address_width, is refused with
        // the list in the message.
        if (std::find(allowed.begin(), allowed.end(), width) == allowed.end())
            refuse();
        if (std::find(widths.begin(), widths.end(), width) == widths.end())
            widths.push_back(width);
    }
    std::sort(widths.begin(), widths.end());
    return widths;
}

std::string COptionAttributes::string() const {
    CStringMap out;
    out.set("tagpath", m_tagPath.string());
    out.set("name", m_name);
    out.set("class", m_class);
    out.set("description", m_description);
    out.set("type", m_type.string());
    out.set("user_definable", m_userDefinable.string());
    out.set("max_instances", m_maxInstances);
    out.set("vendor_id", m_vendorId.string());
    out.set("vendor_oro", m_vendorOro ? "true" : "false");
    out.set("context_vendor_id", m_contextVendorId);
    out.set("default_value", m_defaultValue);
    out.set("input_type_encoding_value", m_inputTypeEncodingValue);
    out.set("output_type_encoding_value", m_outputTypeEncodingValue);
    // The fixed offsets are printed even when the layout is empty.
    out.set("fixed_offsets", m_fixedOffsets.string());
    // Printed only where a record set them, so definitions without them keep their text.
    if (m_lengthWidth != 0)
        out.set("len_width", m_lengthWidth);
    if (!m_addressWidths.empty()) {
        std::string widths;
        // Joined with ", ", which _widths reads back as the same sorted widths.
        for (uint32_t width : m_addressWidths)
            widths += (widths.empty() ? "" : ", ") + std::to_string(width);
        out.set("address_width", widths);
    }
    // The element settings come after the record's own lines, matching what string(text) passes
    // them.
    return out.string() + m_elementAttributes.string();
}

} // namespace tav
