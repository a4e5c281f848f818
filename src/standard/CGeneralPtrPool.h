// CGeneralPtrPool.h - named cache of smart pointers to costly objects, handed out again once unused.
#pragma once

#include "standard/CException.h"
#include "standard/CGeneralPtrPoolSizeException.h"
#include "standard/CMessage.h"
#include "standard/CObject.h"
#include "standard/CResettable.h"
#include "standard/CThrowSite.h"
#include "standard/Platform.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <type_traits>
#include <utility>

namespace tav {

/// Keeps pointers to objects that are costly to make (options) so they can be handed out again instead
/// of being rebuilt. A pointer is free when the pool's own copy is the only one (`isUnique`): users give
/// an object back simply by dropping their copies. New pointers enter at the front and are handed out
/// first; handed-out ones go to the back. `top` resets the object before handing it out.
///
/// A miss of top throws CGeneralPtrPoolSizeException at debug severity; take answers it with false. The
/// filler adds objects and asks again.
/// Failures carry the module name given at construction. The pool takes no lock and
/// belongs to one thread at a time.
template <class P> class CGeneralPtrPool : public CObject {
    static_assert(std::is_base_of_v<CResettable, typename P::element_type>,
                  "pooled objects implement CResettable::reset");

public:
    /// An empty pool; its failures carry the given module name, the library that uses the pool (a string
    /// literal).
    explicit CGeneralPtrPool(const std::string& name, const char* module = "standard")
        : m_name(name), m_module(module) {}
    CGeneralPtrPool(const CGeneralPtrPool&) = delete;
    CGeneralPtrPool& operator=(const CGeneralPtrPool&) = delete;
    ~CGeneralPtrPool() override = default;

    /// Adds a pointer at the front, so it is the next one handed out.
    void push(P pointer) {
        _touch();
        m_pointers.push_front(std::move(pointer));
    }

    /// Hands out a free pointer after resetting its object; the caller's copy makes it in use.
    P top() {
        P pointer;
        if (take(pointer))
            return pointer;
        if (m_pointers.empty())
            raise<CGeneralPtrPoolSizeException>(TAV_MODULE_SITE(m_module, "CGeneralPtrPool::top"),
                                                CMessage("Cache miss in smart pointer pool.", m_module),
                                                CMessage("Cache '%1' is empty.", m_module) << m_name, 0,
                                                SEVERITY_DEBUG);
        raise<CGeneralPtrPoolSizeException>(TAV_MODULE_SITE(m_module, "CGeneralPtrPool::top"),
                                            CMessage("Cache miss in smart pointer pool.", m_module),
                                            CMessage("Cache '%1' with size %2 is too small.", m_module)
                                                << m_name << m_pointers.size(),
                                            0, SEVERITY_DEBUG);
    }

    /// What top does, but a miss (an empty pool, or every pointer in use) is answered with false and
    /// leaves out unchanged instead of throwing: a filler that grows the pool on a miss asks this way,
    /// because a miss is its normal signal to grow and an exception per miss costs far more than the
    /// growth itself.
    bool take(P& out) {
        if (m_pointers.empty())
            return false;
        if (!m_pointers.front().isUnique()) {
            _reorder();
            if (!m_pointers.front().isUnique())
                return false;
        }
        P pointer = std::move(m_pointers.front());
        m_pointers.pop_front();
        if (!pointer.isUnique())
            raise(TAV_MODULE_SITE(m_module, "CGeneralPtrPool::top"),
                  CMessage("Logical inconsistency in cache '%1' with size %2.", m_module)
                      << m_name << m_pointers.size(),
                  CMessage("Attempt to recycle an in-use pointer.", m_module));
        pointer->reset();
        _touch();
        m_pointers.push_back(pointer);
        out = std::move(pointer);
        return true;
    }

    const std::string& name() const { return m_name; }

    /// Pointers held, free and in use alike.
    size_t size() const { return m_pointers.size(); }

    /// The thread that last pushed, took or reordered; 0 before any of them.
    uint32_t lastUser() const { return m_lastUser; }

    /// A pool has no text form: setting it from text changes nothing.
    bool string(const std::string&) override { return true; }
    std::string string() const override { return std::string(); }

private:
    /// Moves the free pointers to the front, keeping their order; those in use may change theirs.
    void _reorder() {
        _touch();
        auto write = m_pointers.begin();
        for (auto read = m_pointers.begin(); read != m_pointers.end(); ++read) {
            if (!read->isUnique())
                continue;
            if (read != write)
                read->swap(*write);
            ++write;
        }
    }

    void _touch() { m_lastUser = sys::currentThreadId(); }

    std::deque<P> m_pointers;
    uint32_t m_lastUser = 0;
    std::string m_name;
    const char* m_module;
};

} // namespace tav
