// COptionPlaces.h - where the TLVs of options lie among the bytes of their container, as one writing or
// reading met them.
#pragma once

#include <cstdint>
#include <unordered_map>

namespace tav {

class COption;

/// For each option noted, the bytes [begin, end) its TLVs take, every piece of a split value included,
/// counted from the start of its container's value (at the top level, from the file's first byte). A
/// container's value is counted whole, as it is before it is split and after its pieces are joined, so a
/// writer and a reader note the same places for the same bytes whatever the container's own pieces.
///
/// Writers and readers note places only where their context carries a record (COptionOutputContext,
/// COptionInputContext): an ordinary import or generation keeps none. A place noted again replaces the
/// one before: an option written again (in another form of its SNMP objects) lies where it was written
/// last. Options are told apart by their address; a record is only asked about options that live, each
/// of which was noted after it was made, so what an option that is gone left behind is never read.
class COptionPlaces {
public:
    struct Place {
        uint32_t begin = 0;
        uint32_t end = 0;
    };

    void note(const COption& option, uint32_t begin, uint32_t end) { m_places[&option] = Place{begin, end}; }
    /// Where the option was noted last; null where it never was.
    const Place* find(const COption& option) const;

private:
    std::unordered_map<const COption*, Place> m_places;
};

} // namespace tav
