// COptionPlaces.h - where the TLVs of options lie among the bytes of their container, as one writing or
// reading met them.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tav {

class COption;

/// For each container noted, its children in the order a writing or reading met them, each with the bytes
/// [begin, end) its TLVs take, every piece of a split value included, counted from the start of the
/// container's value (at the top level, from the file's first byte). A container's value is counted whole,
/// as it is before it is split and after its pieces are joined, so a writer and a reader note the same
/// places for the same bytes whatever the container's own pieces.
///
/// Writers and readers note places only where their context carries a record (COptionOutputContext,
/// COptionInputContext): an ordinary import or generation keeps none. A container's children are noted
/// afresh each time its value is written or read, so a value written again (in another form of its SNMP
/// objects) lies where it was written last. Containers are told apart by their address. A record is asked
/// only about containers that live and were noted since they were made (the document's, and those a
/// reading keeps), so what a container that is gone left behind is never read.
class COptionPlaces {
public:
    struct Place {
        const COption* option;
        uint32_t begin;
        uint32_t end;
    };
    using Level = std::vector<Place>;

    /// The container's children, to be noted afresh: what was noted of them before is forgotten.
    Level& restart(const COption& container);
    /// The children last noted for the container; null where none were.
    const Level* find(const COption& container) const;

private:
    std::unordered_map<const COption*, Level> m_levels;
};

} // namespace tav
