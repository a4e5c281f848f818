// COptionPtrPool.h - the recycled option objects of one protocol context, one pool per value type.
#pragma once

#include "dhcp_base/COption.h"
#include "standard/CGeneralPtr.h"
#include "standard/CGeneralPtrPool.h"

#include <array>
#include <cstdint>
#include <memory>

namespace tav {

/// Decoding a boot file or reading a document makes thousands of short-lived options; the factory takes
/// the value options from these pools instead of allocating each one. An option goes back to its pool
/// when its last holder outside the pool drops it. The mediator owns one of these per context; the pools
/// of the container types stay empty, because containers are always made fresh.
class COptionPtrPool {
public:
    using Pool = CGeneralPtrPool<CGeneralPtr<COption>>;

    /// One named pool for each type id 0..18; the wildcard type 19 has none. Every growth count is 20.
    COptionPtrPool();
    COptionPtrPool(const COptionPtrPool&) = delete;
    COptionPtrPool& operator=(const COptionPtrPool&) = delete;
    /// Drops every pool; an option still held elsewhere lives on with its holder.
    virtual ~COptionPtrPool();

    /// The pool of the type, null for a type without one.
    Pool* pool(int32_t type) const;
    /// The number of options the pool of the type is filled with the next time it grows; 0 for an id
    /// outside 0..19.
    uint64_t growth(int32_t type) const;
    /// Ignored for an id outside 0..19.
    void setGrowth(int32_t type, uint64_t count);

    static constexpr int32_t kPools = 20;

private:
    static bool _hasPool(int32_t type);

    std::array<std::unique_ptr<Pool>, kPools> m_pools;
    std::array<uint64_t, kPools> m_growth;
};

} // namespace tav
