// CConstructorDeepCopyPolicy.h - copy policy of every smart pointer: copies share, nothing is cloned.
#pragma once

namespace tav {

/// Fills the copy role of CGeneralPtr; the pointer calls nothing of it, so a copied pointer always
/// shares its pointee.
template <class T> class CConstructorDeepCopyPolicy {
public:
    virtual ~CConstructorDeepCopyPolicy() = default;
};

} // namespace tav
