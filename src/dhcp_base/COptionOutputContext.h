// COptionOutputContext.h - the state that travels with one encoding run through every option's writer.
#pragma once

#include <cstdint>
#include <set>

namespace tav {

class CDHCPContext;
class COption;
class COptionAttributes;
class COptionPlaces;

/// Lets a generator leave options out of one encoding (its own settings, server control options)
/// without touching the document, and carries what the writers of one encoding share: the form of SNMP
/// objects, the header widths under a parent.
class COptionOutputContext {
public:
    /// The root is not owned.
    explicit COptionOutputContext(COption* root = nullptr) : m_root(root) {}
    virtual ~COptionOutputContext() = default;

    bool includeServerControl() const { return m_includeServerControl; }
    void setIncludeServerControl(bool include) { m_includeServerControl = include; }

    COption* root() const { return m_root; }

    /// An excluded tag is left out at every depth of the tree.
    void exclude(uint32_t tag) { m_excluded.insert(tag); }
    bool isExcluded(uint32_t tag) const { return m_excluded.count(tag) != 0; }
    /// False while no tag is excluded, which is the common case: writers then skip the look-up.
    bool excludesAny() const { return !m_excluded.empty(); }

    /// The form of SNMP objects. An object is written in its long BER form (every SEQUENCE header 30 82 hi
    /// lo) unless that makes a TLV that holds it (its own, or a container's at any depth) longer than one
    /// piece of its length field, or the file longer than its limit; then in the shortest BER form, which
    /// is kept whether or not it makes the TLV fit one piece: only what no form keeps whole is split. A TLV
    /// that grows past one piece writes its value again with this set (CAbstractIO), and a generator whose
    /// file does not fit sets it for the whole file.
    bool shortestSnmpForms() const { return m_shortestSnmpForms; }
    void setShortestSnmpForms(bool shortest) { m_shortestSnmpForms = shortest; }
    /// The SNMP objects written in their long form so far: a TLV that grows past one piece needs writing
    /// again only when this grew while its value was written.
    uint64_t longSnmpForms() const { return m_longSnmpForms; }
    void noteLongSnmpForms(uint64_t count) { m_longSnmpForms += count; }

    /// Where the writers note the place of every option a container writes (COptionPlaces), in the
    /// container's value as written whole, before it is split; not owned. Null, the default, notes
    /// nothing.
    COptionPlaces* places() const { return m_places; }
    void setPlaces(COptionPlaces* places) { m_places = places; }

    /// The header widths under one parent: the protocol's, or a subencoded parent's own.
    struct HeaderWidths {
        uint32_t tag = 0;
        uint32_t length = 0;
        uint32_t type = 0;
    };
    /// The widths last noted for children of the parent (of that definition, null for top-level
    /// options) in the protocol context; null when others were noted last. The children of one
    /// container are written one after the other, and asking the protocol for its widths is a chain of
    /// virtual calls per option; within one encoding run neither the protocol nor a definition changes.
    const HeaderWidths* widthsUnder(const CDHCPContext* context, const COption* parent,
                                    const COptionAttributes* definition) const {
        if (context == nullptr || context != m_widthsContext || parent != m_widthsParent ||
            definition != m_widthsDefinition)
            return nullptr;
        return &m_widths;
    }
    void noteWidthsUnder(const CDHCPContext* context, const COption* parent,
                         const COptionAttributes* definition, const HeaderWidths& widths) {
        m_widthsContext = context;
        m_widthsParent = parent;
        m_widthsDefinition = definition;
        m_widths = widths;
    }

private:
    bool m_includeServerControl = true;
    COption* m_root;
    std::set<uint32_t> m_excluded;
    bool m_shortestSnmpForms = false;
    uint64_t m_longSnmpForms = 0;
    COptionPlaces* m_places = nullptr;
    const CDHCPContext* m_widthsContext = nullptr;
    const COption* m_widthsParent = nullptr;
    const COptionAttributes* m_widthsDefinition = nullptr;
    HeaderWidths m_widths;
};

} // namespace tav
