// CFixedOffsetStorage.cpp - the "fixed_offsets" setting of a definition: fixed offsets keyed by child tag.
#include "dhcp_base/CFixedOffsetStorage.h"

#include "standard/tav_text.h"

namespace tav {

// Self-assignment returns at once; only the map part is assigned here, and the CObject base is
// left as it was.
CFixedOffsetStorage& CFixedOffsetStorage::operator=(const CFixedOffsetStorage& other) {
    if (this == &other)
        return *this;
    Base::operator=(other);
    return *this;
}

bool CFixedOffsetStorage::string(const std::string& text) {
    // Entries from an earlier text are dropped first, so after the call the map holds only this
    // text's entries.
    clear();
    std::string rest = text;
    std::string item;
    while (next_token(rest, ',', item, '"')) {
        const CFixedRawOffset entry(item);
        // The key is the entry's tag as unsigned, so a tag of -1 is keyed 4294967295 and sorts
        // last; a repeated tag overwrites the earlier entry.
        insert_or_assign(static_cast<uint32_t>(entry.tag()), entry);
    }
    return true;
}

std::string CFixedOffsetStorage::string() const {
    std::string text;
    for (const auto& [tag, entry] : *this) {
        if (!text.empty())
            text += ",";
        text += "\"" + entry.string() + "\"";
    }
    return text;
}

} // namespace tav
