// COptionPlaces.cpp - where the TLVs of options lie among the bytes of their container, as one writing or
// reading met them.
#include "dhcp_base/COptionPlaces.h"

namespace tav {

const COptionPlaces::Place* COptionPlaces::find(const COption& option) const {
    const auto found = m_places.find(&option);
    return found != m_places.end() ? &found->second : nullptr;
}

} // namespace tav
