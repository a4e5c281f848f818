// CChildVendors.h - which vendor each child of a container is defined under: its vendor identifiers under
// the vendor in force outside it, every other child under the vendor they name.
#pragma once

#include "dhcp_base/CVendorID.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tav {

class COptionAttributes;

/// The children of a container that name the vendor of their siblings (its vendor identifiers, as its
/// definition's "context_vendor_id" lists them: COptionAttributes::vendorIdentifierTags) say which vendor
/// the others belong to, so they cannot themselves depend on it: they are defined under the vendor in
/// force outside the container, every other child under the vendor they name. The reader of a file or a
/// text, the rules of a document and the vendor follow step all ask this one rule.
class CChildVendors {
public:
    /// The children of a container of the definition, under the vendor in force outside it. A null
    /// definition stands for the top level, where no child names the vendor of its siblings.
    CChildVendors(const COptionAttributes* container, const CVendorID& outside);

    /// The tags of the container's vendor identifiers, in the order its definition lists them.
    const std::vector<uint32_t>& identifierTags() const { return m_identifierTags; }
    bool isIdentifier(uint32_t tag) const {
        return std::find(m_identifierTags.begin(), m_identifierTags.end(), tag) != m_identifierTags.end();
    }
    /// The vendor in force outside the container.
    const CVendorID& outside() const { return m_outside; }

    /// The vendor the child of the tag is defined under; named() gives the vendor the identifiers name,
    /// and is asked only for a child that is none of them: a container whose vendor cannot be told still
    /// defines its identifiers. Where named() refers to a vendor, so does the answer, and no vendor is
    /// copied for each child read; where it gives one by value, the answer is a copy.
    template <typename Named> decltype(auto) of(uint32_t tag, Named named) const {
        return isIdentifier(tag) ? m_outside : named();
    }

private:
    std::vector<uint32_t> m_identifierTags;
    CVendorID m_outside;
};

} // namespace tav
