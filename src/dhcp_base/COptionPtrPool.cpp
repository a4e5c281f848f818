// COptionPtrPool.cpp - the recycled option objects of one protocol context, one pool per value type.
#include "dhcp_base/COptionPtrPool.h"

#include "dhcp_base/COptionType.h"

namespace tav {

namespace {

/// The pool names by type id; they appear in the factory's messages when a pool cannot grow.
constexpr const char* kPoolNames[COptionPtrPool::kPools - 1] = {
    "8 bit options",       "16 bit options",  "24 bit options",     "32 bit options",
    "64 bit options",      "128 bit options", "string options",     "ipaddress options",
    "boolean options",     "time options",    "hexstore options",   "subencoded options",
    "topencoded options",  "dnsname options", "expression options", "protocol control options",
    "fixedoffset options", "varbind options", "endpoint options"};

} // namespace

COptionPtrPool::COptionPtrPool() {
    m_growth.fill(20);
    for (int32_t type = 0; type < OPTION_UNKNOWN; ++type)
        m_pools[type] = std::make_unique<Pool>(kPoolNames[type], "dhcp_base");
}

COptionPtrPool::~COptionPtrPool() = default;

bool COptionPtrPool::_hasPool(int32_t type) {
    return type >= 0 && type < OPTION_UNKNOWN;
}

COptionPtrPool::Pool* COptionPtrPool::pool(int32_t type) const {
    return _hasPool(type) ? m_pools[type].get() : nullptr;
}

uint64_t COptionPtrPool::growth(int32_t type) const {
    return type >= 0 && type < kPools ? m_growth[type] : 0;
}

void COptionPtrPool::setGrowth(int32_t type, uint64_t count) {
    if (type >= 0 && type < kPools)
        m_growth[type] = count;
}

} // namespace tav
