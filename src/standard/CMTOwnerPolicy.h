// CMTOwnerPolicy.h - multi-thread ownership where the family's last pointer deletes the object.
#pragma once

#include "standard/CLockedOwnershipPolicy.h"

namespace tav {

/// Locked counting; the last pointer of the family deletes the object.
template <class T> class CMTOwnerPolicy : public CLockedOwnershipPolicy<T, true> {
public:
    using CLockedOwnershipPolicy<T, true>::CLockedOwnershipPolicy;
};

} // namespace tav
