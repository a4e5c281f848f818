// CGeneralPtr.h - reference-counted smart pointer assembled from ownership, locking and copy policies.
#pragma once

#include "standard/CConstructorDeepCopyPolicy.h"
#include "standard/CLockProxy.h"
#include "standard/CMTNotOwnerPolicy.h"
#include "standard/CMTOwnerPolicy.h"
#include "standard/CMessage.h"
#include "standard/CMethodLockPolicy.h"
#include "standard/CModuleName.h"
#include "standard/CNoMethodLockPolicy.h"
#include "standard/CNoObjectLockPolicy.h"
#include "standard/CSTOwnerPolicy.h"
#include "standard/CThrowSite.h"

#include <cstdint>
#include <utility>

namespace tav {

/// The pointer through which shared objects are held. The count lives in a cell of its own, so any
/// class with a virtual destructor can be held; every copy shares it, and the last pointer of a family
/// frees the count, the access mutex and (for an owning policy) the object.
///
/// The policies: `OwnerPolicy` counts and decides who deletes (CSTOwnerPolicy, CMTOwnerPolicy,
/// CMTNotOwnerPolicy); `MethodLockPolicy` decides whether an access locks (CNoMethodLockPolicy,
/// CMethodLockPolicy); the object-lock and copy roles have one policy each. The defaults are the
/// single-thread ones: `CGeneralPtr<COption>`. A shared multi-thread object is
/// `CGeneralPtr<T, CMTOwnerPolicy, CMethodLockPolicy>`.
///
/// Accesses go through a proxy: `ptr->call()` holds the family's access lock until the end of the
/// full expression. `*ptr` gives the proxy too; it converts to `T&`. A raw pointer is handed over once:
/// a second pointer made from the same raw pointer would start an independent count.
///
/// Dereferencing an empty pointer throws "Cannot dereference pointer." / "Pointee is null." with the
/// module name that CModuleName<T> gives for the pointee ("standard" unless T's library says otherwise).
template <class T, template <class> class OwnerPolicy = CSTOwnerPolicy,
          template <class> class MethodLockPolicy = CNoMethodLockPolicy,
          template <class> class ObjectLockPolicy = CNoObjectLockPolicy,
          template <class> class CopyPolicy = CConstructorDeepCopyPolicy,
          template <class, class> class Proxy = CLockProxy>
class CGeneralPtr : protected OwnerPolicy<T>,
                    protected MethodLockPolicy<T>,
                    protected ObjectLockPolicy<T>,
                    protected CopyPolicy<T> {
    using Owner = OwnerPolicy<T>;
    using MethodLock = MethodLockPolicy<T>;
    using ObjectLock = ObjectLockPolicy<T>;

public:
    using element_type = T;
    using ProxyType = Proxy<T, MethodLock>;

    /// An empty pointer: no object, no counter.
    CGeneralPtr() = default;

    /// Takes over the object with a count of 1 (null gives an empty pointer). When the counter cannot
    /// be made the failure propagates and the caller still owns the object.
    explicit CGeneralPtr(T* raw) : Owner(raw), MethodLock(raw), ObjectLock(raw) { _attach(raw); }

    /// Shares the other's object and counter: count + 1.
    CGeneralPtr(const CGeneralPtr& other)
        : Owner(other), MethodLock(other), ObjectLock(other), CopyPolicy<T>() {
        _attach(other.m_pointee);
    }

    /// Takes the other's family over without counting; the other is left empty. Containers of
    /// pointers (an option's children, a pool) move their pointers when they grow or reorder, which
    /// is then a few word copies instead of a count up and down per pointer.
    CGeneralPtr(CGeneralPtr&& other) noexcept { swap(other); }

    virtual ~CGeneralPtr() { _release(); }

    /// Leaves the current family and joins the other's; nothing changes when both already hold the
    /// same object (or both are empty). The new reference is taken before the old one is dropped: the
    /// other pointer may live inside the object this pointer holds last (`head = head->next;`), and
    /// dropping first would free it before it is read.
    CGeneralPtr& operator=(const CGeneralPtr& other) {
        if (other.m_pointee == m_pointee)
            return *this;
        CGeneralPtr taken(other);
        swap(taken);
        return *this;
    }

    /// Leaves the current family and takes over the other's, leaving the other empty; no count changes
    /// for the family taken over. As with the copy, the old family is dropped last: the other pointer
    /// may live inside the object this pointer holds last.
    CGeneralPtr& operator=(CGeneralPtr&& other) noexcept {
        if (&other == this)
            return *this;
        CGeneralPtr taken(std::move(other));
        swap(taken);
        return *this;
    }

    /// Leaves the current family and starts a new one on the object. Assigning the object this
    /// pointer already holds does nothing: starting over would free it while the family still uses it.
    /// When the new counter cannot be made the pointer keeps its old object and the caller still owns
    /// the new one.
    CGeneralPtr& operator=(T* raw) {
        if (raw == m_pointee)
            return *this;
        CGeneralPtr taken(raw);
        swap(taken);
        return *this;
    }

    /// Exchanges the families of the two pointers; no count changes.
    void swap(CGeneralPtr& other) noexcept {
        std::swap(static_cast<Owner&>(*this), static_cast<Owner&>(other));
        std::swap(static_cast<MethodLock&>(*this), static_cast<MethodLock&>(other));
        std::swap(static_cast<ObjectLock&>(*this), static_cast<ObjectLock&>(other));
        std::swap(m_pointee, other.m_pointee);
    }

    virtual ProxyType operator*() {
        if (m_pointee == nullptr)
            _throwNull(TAV_MODULE_SITE(CModuleName<T>::value, "CGeneralPtr::operator*"));
        return MethodLock::proxy();
    }

    virtual const ProxyType operator*() const {
        if (m_pointee == nullptr)
            _throwNull(TAV_MODULE_SITE(CModuleName<T>::value, "CGeneralPtr::operator*"));
        return MethodLock::proxy();
    }

    virtual ProxyType operator->() {
        if (m_pointee == nullptr)
            _throwNull(TAV_MODULE_SITE(CModuleName<T>::value, "CGeneralPtr::operator->"));
        return MethodLock::proxy();
    }

    virtual const ProxyType operator->() const {
        if (m_pointee == nullptr)
            _throwNull(TAV_MODULE_SITE(CModuleName<T>::value, "CGeneralPtr::operator->"));
        return MethodLock::proxy();
    }

    bool isValid() const { return m_pointee != nullptr; }

    /// True when this pointer owns the object and is the only one holding it; a non-owning or empty
    /// pointer is never unique.
    bool isUnique() const { return Owner::isOwner() && Owner::count() == 1; }

    /// The object, without test and without lock.
    T* get() const { return m_pointee; }

    /// The number of pointers holding the object; 0 for an empty pointer.
    int32_t count() const { return Owner::count(); }

private:
    void _attach(T* raw) {
        m_pointee = raw;
        if (raw != nullptr)
            Owner::increment();
    }

    /// Drops this pointer's reference; the last one frees the counter, then the access mutex, then
    /// (when owning) the object.
    void _release() {
        if (m_pointee == nullptr)
            return;
        if (Owner::decrement() != 0)
            return;
        Owner::destroyCounter();
        MethodLock::destroyMutex();
        if (!Owner::isOwner())
            return;
        T* dying = m_pointee;
        m_pointee = nullptr;
        delete dying;
    }

    [[noreturn]] static void _throwNull(const CThrowSite& site) {
        raise(site, CMessage("Cannot dereference pointer.", CModuleName<T>::value),
              CMessage("Pointee is null.", CModuleName<T>::value));
    }

    T* m_pointee = nullptr;
};

} // namespace tav
