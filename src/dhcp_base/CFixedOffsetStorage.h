// CFixedOffsetStorage.h - the "fixed_offsets" setting of a definition: fixed offsets keyed by child tag.
#pragma once

#include "dhcp_base/CFixedRawOffset.h"
#include "standard/CObject.h"

#include <cstdint>
#include <map>
#include <string>

namespace tav {

/// Where each child of a fixed-offset container sits in its parent's payload, ascending by tag; the
/// entry stored under a tag carries that tag. The text form is a comma list of entries, each in double
/// quotes because it holds commas itself: "1,0,4","2,4,2".
class CFixedOffsetStorage : public std::map<uint32_t, CFixedRawOffset>, public CObject {
public:
    using Base = std::map<uint32_t, CFixedRawOffset>;

    CFixedOffsetStorage() = default;
    CFixedOffsetStorage(const CFixedOffsetStorage&) = default;
    CFixedOffsetStorage& operator=(const CFixedOffsetStorage& other);
    using CObject::operator=;
    ~CFixedOffsetStorage() override = default;

    /// Replaces all entries by those of the text; a later entry for a tag replaces an earlier one, and a
    /// trailing comma adds nothing. The first bad entry throws its error; entries before it stay.
    bool string(const std::string& text) override;

    /// The entries in tag order, each in double quotes, joined by ","; empty for no entries.
    std::string string() const override;
};

} // namespace tav
