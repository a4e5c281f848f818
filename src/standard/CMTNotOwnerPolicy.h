// CMTNotOwnerPolicy.h - multi-thread sharing of an object whose creator ends it.
#pragma once

#include "standard/CLockedOwnershipPolicy.h"

namespace tav {

/// Locked counting without ownership: the last pointer frees the count and the access mutex but leaves
/// the object alive. Pointers that outlive the object may still be copied and destroyed, never used.
template <class T> class CMTNotOwnerPolicy : public CLockedOwnershipPolicy<T, false> {
public:
    using CLockedOwnershipPolicy<T, false>::CLockedOwnershipPolicy;
};

} // namespace tav
