// COptionPlaces.cpp - where the TLVs of options lie among the bytes of their container, as one writing or
// reading met them.
#include "dhcp_base/COptionPlaces.h"

namespace tav {

COptionPlaces::Level& COptionPlaces::restart(const COption& container) {
    Level& level = m_levels[&container];
    level.clear();
    return level;
}

const COptionPlaces::Level* COptionPlaces::find(const COption& container) const {
    const auto found = m_levels.find(&container);
    return found != m_levels.end() ? &found->second : nullptr;
}

} // namespace tav
