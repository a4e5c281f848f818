// CNoObjectLockPolicy.h - object-lock policy of every smart pointer: keeps the raw pointer, locks nothing.
#pragma once

namespace tav {

/// Fills the object-lock role of CGeneralPtr; the pointer calls no lock operation of this role.
template <class T> class CNoObjectLockPolicy {
public:
    CNoObjectLockPolicy() = default;
    explicit CNoObjectLockPolicy(T* raw) : m_raw(raw) {}
    CNoObjectLockPolicy(const CNoObjectLockPolicy&) = default;
    CNoObjectLockPolicy& operator=(const CNoObjectLockPolicy&) = default;
    virtual ~CNoObjectLockPolicy() = default;

    void reset(T* raw) { m_raw = raw; }

private:
    T* m_raw = nullptr;
};

} // namespace tav
