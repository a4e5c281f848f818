// COptionPathHelper.h - edits a store along a whole tag path: erase with pruning, create what is missing.
#pragma once

#include "dhcp_base/COption.h"
#include "dhcp_base/CTagPath.h"
#include "dhcp_base/CVendorID.h"
#include "standard/CGeneralPtr.h"

#include <cstdint>

namespace tav {

/// Editing a document by tag path rather than by the option instance at hand. Both operations follow
/// the search order of the path operations: at every level the first child with the tag is taken, and
/// tags alone are compared (any type).
class COptionPathHelper {
public:
    virtual ~COptionPathHelper() = default;

    /// Removes every option with the path's last tag along the first-match chain; then the top-most
    /// option along the path that has no values left goes too, so that deleting the last sub-option of
    /// a container does not leave an empty container behind. A path that matches nothing changes
    /// nothing; the empty path throws.
    static void erase(CGeneralPtr<COption> store, const CTagPath& path);

    /// The option at the end of the path, creating through the factory of each container's context what
    /// is missing. An existing option is reused once its container holds as many instances as its
    /// definition allows (never for a definition without limit). Options created before a failure stay.
    static CGeneralPtr<COption> createIf(CGeneralPtr<COption> store, const CTagPath& path, CVendorID vendor);

    /// The number of the container's children with the tag, whatever their type.
    static uint32_t countTag(CGeneralPtr<COption> container, uint32_t tag);
};

} // namespace tav
