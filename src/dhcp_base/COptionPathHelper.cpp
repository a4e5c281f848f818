// COptionPathHelper.cpp - edits a store along a whole tag path: erase with pruning, create what is missing.
#include "dhcp_base/COptionPathHelper.h"

#include "dhcp_base/CDHCPContext.h"
#include "dhcp_base/CDHCPMediator.h"
#include "dhcp_base/CFindHelper.h"
#include "dhcp_base/COptionFactory.h"
#include "standard/CThrowSite.h"

namespace tav {

namespace {

constexpr int32_t kAnyType = OPTION_UNKNOWN;

/// The first n elements of the path.
CTagPath head(const CTagPath& path, size_t n) {
    CTagPath result;
    for (size_t i = 0; i < n; ++i)
        result.push_back(path[i]);
    return result;
}

} // namespace

void COptionPathHelper::erase(CGeneralPtr<COption> store, const CTagPath& path) {
    if (path.empty())
        raise(TAV_STATIC_SITE("COptionPathHelper::erase"), CMessage("Cannot erase tagpath in option store."),
              CMessage("Tagpath has size 0."));
    // Without a match nothing is erased, and nothing may be pruned either: an empty container along the
    // path was not emptied by this call and is the user's to keep.
    if (!store->defined(path, kAnyType, 0))
        return;
    store->erase(path, 0);
    CGeneralPtr<COption> current = store;
    for (size_t i = 0; i < path.size(); ++i) {
        if (!current->find(CTagPath(path[i]), current, kAnyType, 0))
            return;
        if (current->size() == 0) {
            store->erase(head(path, i + 1), 0);
            return;
        }
    }
}

CGeneralPtr<COption> COptionPathHelper::createIf(CGeneralPtr<COption> store, const CTagPath& path,
                                                 CVendorID vendor) {
    if (path.empty())
        raise(TAV_STATIC_SITE("COptionPathHelper::createIf"),
              CMessage("Cannot create tagpath in option store."), CMessage("Tagpath has size 0."));
    CGeneralPtr<COption> current = store;
    for (size_t i = 0; i < path.size(); ++i) {
        const uint32_t tag = path[i];
        CGeneralPtr<COption> existing;
        if (current->find(CTagPath(tag), existing, kAnyType, 0)) {
            const int32_t limit = existing->definition().maxInstances();
            if (limit != 0 && countTag(current, tag) >= static_cast<uint32_t>(limit)) {
                current = existing;
                continue;
            }
        }
        CGeneralPtr<COptionFactory> factory = current->context()->mediator()->optionFactory();
        COption* parent = i == 0 ? nullptr : current.get();
        CGeneralPtr<COption> created = factory->create(tag, vendor, parent, true);
        current->append(created, CTagPath());
        current = created;
    }
    return current;
}

uint32_t COptionPathHelper::countTag(CGeneralPtr<COption> container, uint32_t tag) {
    uint32_t count = 0;
    for (const CGeneralPtr<COption>& child : container->storage<COptionChildren>())
        if (child.get()->tag() == tag)
            ++count;
    return count;
}

} // namespace tav
