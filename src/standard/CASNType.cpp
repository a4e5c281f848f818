// CASNType.cpp - the ASN.1 identifier octet of an SNMP varbind value, with its names and value type.
#include "standard/CASNType.h"

#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

namespace tav {

namespace {

// One row per identifier octet the type accepts: what string() prints for it, the variant type its
// value is carried as, and whether isInteger() reports it as an integer.
struct TagInfo {
    int tag;
    const char* printed; // null: printed as its number
    CVariantType::EType carriedAs;
    bool isInteger;
};

// Any tag missing from this table is refused by _checkValidity(). Tag 4's carriedAs is never read,
// because variantType() and string() decide tag 4 from m_printable.
const TagInfo kTags[] = {
    {0, "universal", CVariantType::Unknown, false},
    {1, "boolean", CVariantType::Boolean, false},
    {2, "integer", CVariantType::Integer, true},
    {3, "bit_string", CVariantType::String, false},
    {4, "byte_sequence", CVariantType::ByteSequence, false},
    {5, "null", CVariantType::Unknown, false},
    {6, "object_id", CVariantType::String, false},
    {16, "sequence", CVariantType::Unknown, false},
    {17, "set", CVariantType::Unknown, false},
    {31, "extension_id", CVariantType::Unknown, false},
    {32, "constructor", CVariantType::Unknown, false},
    {64, "ipaddress", CVariantType::IPAddress, false},
    {65, "counter", CVariantType::Integer, true},
    {66, "gauge", CVariantType::Integer, true},
    {67, "timeticks", CVariantType::Integer, true},
    {68, "opaque", CVariantType::Unknown, false},
    {69, "nsap", CVariantType::Unknown, false},
    {70, "counter64", CVariantType::Integer, true},
    {71, "uinteger", CVariantType::Integer, true},
    {72, nullptr, CVariantType::Unknown, true},
    {73, nullptr, CVariantType::Unknown, true},
    {74, nullptr, CVariantType::Integer, true},
    {75, nullptr, CVariantType::Integer, true},
    {128, "context", CVariantType::Unknown, true},
    {192, "private", CVariantType::Unknown, false},
};

struct NameInfo {
    const char* name;
    int tag;
};

// Several names share a tag; only the table above decides what is printed.
const NameInfo kNames[] = {
    {"primitive", 0},     {"universal", 0},     {"boolean", 1},      {"integer", 2},      {"bit_string", 3},
    {"byte_sequence", 4}, {"string", 4},        {"null", 5},         {"object_id", 6},    {"sequence", 16},
    {"set", 17},          {"extension_id", 31}, {"constructor", 32}, {"application", 64}, {"ipaddress", 64},
    {"counter", 65},      {"gauge", 66},        {"timeticks", 67},   {"opaque", 68},      {"nsap", 69},
    {"counter64", 70},    {"uinteger", 71},     {"context", 128},    {"8bit", 128},       {"long_len", 128},
    {"private", 192},
};

// Linear search; null for a tag not in kTags.
const TagInfo* findTag(int tag) {
    for (const TagInfo& info : kTags)
        if (info.tag == tag)
            return &info;
    return nullptr;
}

} // namespace

// The check runs before the assignment, so a refused tag raises and leaves m_tag unset.
CASNType::CASNType(int tag) {
    _checkValidity(tag);
    m_tag = tag;
}

CASNType::CASNType(unsigned char tag) : CASNType(static_cast<int>(tag)) {}

CASNType::CASNType(const std::string& name) {
    *this = name;
}

// Names match case-insensitively, and the first entry in kNames wins. For example, "8bit" sets tag
// 128, which string() then prints as "context".
CASNType& CASNType::operator=(const std::string& name) {
    for (const NameInfo& entry : kNames) {
        if (!equals_nocase(name, entry.name))
            continue;
        m_tag = entry.tag;
        // Only "string" and "byte_sequence" set the printable flag. Any other name keeps the flag
        // from before, though it matters only while the tag is 4.
        if (entry.tag == kOctetString && equals_nocase(name, "string"))
            m_printable = true;
        else if (entry.tag == kOctetString)
            m_printable = false;
        return *this;
    }
    // An unknown name raises, and the object is not changed.
    raise(TAV_SITE("CASNType::operator="), CMessage("Cannot set snmp value type."),
          CMessage("Invalid or unknown value '%1'.") << name);
}

// Unlike assigning a name, assigning a tag leaves m_printable as it was.
CASNType& CASNType::operator=(unsigned char tag) {
    _checkValidity(tag);
    m_tag = tag;
    return *this;
}

void CASNType::_checkValidity(int tag) const {
    if (findTag(tag) == nullptr)
        raise(TAV_SITE("CASNType::_checkValidity"), CMessage("Cannot set snmp value type."),
              CMessage("Invalid or unknown value '%1'.") << tag);
}

// The flag is allowed only on OCTET STRING. The error message names the current type through
// string().
void CASNType::printable(bool on) {
    if (m_tag != kOctetString)
        raise(TAV_SITE("CASNType::printable"), CMessage("Cannot set snmp value type 'printable' property."),
              CMessage("Invalid property for type '%1'.") << string());
    m_printable = on;
}

// This dereferences findTag() without a null check. That relies on m_tag always holding a tag
// found in kTags: every tag in kNames and every tag passing _checkValidity() is one.
CVariantType CASNType::variantType() const {
    if (m_tag == kOctetString)
        return m_printable ? CVariantType::String : CVariantType::ByteSequence;
    return findTag(m_tag)->carriedAs;
}

bool CASNType::isInteger() const {
    return findTag(m_tag)->isInteger;
}

// This either returns true or raises through the name assignment.
bool CASNType::string(const std::string& name) {
    *this = name;
    return true;
}

std::string CASNType::string() const {
    if (m_tag == kOctetString)
        return m_printable ? "string" : "byte_sequence";
    const TagInfo* info = findTag(m_tag);
    // Tags without a printed name come out as decimal text, so tag 74 yields "74".
    return info->printed != nullptr ? info->printed : std::to_string(m_tag);
}

} // namespace tav
