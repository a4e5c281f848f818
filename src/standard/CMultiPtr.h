// CMultiPtr.h - one value per thread, kept in a map keyed by thread identifier under a lock.
#pragma once

#include "standard/CGuard.h"
#include "standard/CMessage.h"
#include "standard/CThrowSite.h"
#include "standard/Platform.h"

#include <cstddef>
#include <cstdint>
#include <map>

namespace tav {

/// Keeps one T per thread. Every operation holds the lock for its whole run and acts on the calling
/// thread's entry (pop and empty on the whole map). The values are held, not owned: whoever stores
/// a pointer deletes what it points to. Only the calling thread adds its own entry, so the sequence
/// contains() then insert() is safe without holding the lock across both.
template <class T, class Lock> class CMultiPtr {
public:
    /// The module name that the failures carry: the library that uses the map (a string literal).
    explicit CMultiPtr(const char* module = "standard") : m_module(module) {}
    CMultiPtr(const CMultiPtr&) = delete;
    CMultiPtr& operator=(const CMultiPtr&) = delete;

    /// Forgets every entry; what the values point to is left alone.
    virtual ~CMultiPtr() {
        CGuard<Lock> guard(m_lock);
        m_map.clear();
    }

    /// The calling thread's value; it stays valid until the entry is popped or the map ends. Throws
    /// when the thread has none.
    T& get() {
        CGuard<Lock> guard(m_lock);
        const auto found = m_map.find(sys::currentThreadId());
        if (found == m_map.end())
            raise(TAV_MODULE_SITE(m_module, "CMultiPtr::get"),
                  CMessage("Failed to find in a multi-pointer object.", m_module),
                  CMessage("No Thread Local Storage.", m_module));
        return found->second;
    }

    /// Adds the calling thread's value and returns the number of entries; throws when the thread
    /// already has one, which stays.
    size_t insert(const T& value) {
        CGuard<Lock> guard(m_lock);
        const uint32_t id = sys::currentThreadId();
        if (!m_map.emplace(id, value).second)
            raise(TAV_MODULE_SITE(m_module, "CMultiPtr::insert"),
                  CMessage("Failed to insert in a multi-pointer object for thread id %1.", m_module) << id,
                  CMessage("Thread Local Storage already exists.", m_module));
        return m_map.size();
    }

    bool contains() const {
        CGuard<Lock> guard(m_lock);
        return m_map.count(sys::currentThreadId()) != 0;
    }

    /// Removes the entry with the smallest thread identifier and returns its value; an empty map gives
    /// a value-initialised T (a null pointer) instead of reading past its end.
    T pop() {
        CGuard<Lock> guard(m_lock);
        if (m_map.empty())
            return T();
        const auto first = m_map.begin();
        T value = first->second;
        m_map.erase(first);
        return value;
    }

    bool empty() const {
        CGuard<Lock> guard(m_lock);
        return m_map.empty();
    }

private:
    std::map<uint32_t, T> m_map;
    mutable Lock m_lock;
    const char* m_module;
};

} // namespace tav
