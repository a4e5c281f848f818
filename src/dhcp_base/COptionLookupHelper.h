// COptionLookupHelper.h - the key of an option definition: its tag path and its vendor id.
#pragma once

#include "dhcp_base/CTagPath.h"
#include "dhcp_base/CVendorID.h"

namespace tav {

/// Orders definitions by tag path (unsigned tags, a path before its extensions), then by vendor id
/// (signed elements), so that all vendor variants of one tag path sit together.
class COptionLookupHelper {
public:
    /// The empty tag path under vendor id 0.
    COptionLookupHelper() : m_vendorId(0) {}
    COptionLookupHelper(CTagPath tagPath, CVendorID vendorId) : m_tagPath(tagPath), m_vendorId(vendorId) {}
    COptionLookupHelper(const COptionLookupHelper&) = default;
    COptionLookupHelper& operator=(const COptionLookupHelper&) = default;
    virtual ~COptionLookupHelper() = default;

    CTagPath& tagPath() { return m_tagPath; }
    const CTagPath& tagPath() const { return m_tagPath; }
    CVendorID vendorId() const { return m_vendorId; }

    bool operator<(const COptionLookupHelper& other) const {
        if (m_tagPath != other.m_tagPath)
            return m_tagPath < other.m_tagPath;
        return m_vendorId < other.m_vendorId;
    }
    bool operator==(const COptionLookupHelper& other) const {
        return m_tagPath == other.m_tagPath && m_vendorId == other.m_vendorId;
    }
    bool operator!=(const COptionLookupHelper& other) const { return !(*this == other); }

private:
    CTagPath m_tagPath;
    CVendorID m_vendorId;
};

} // namespace tav
