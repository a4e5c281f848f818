// COptionLookup.h - every option definition of one protocol context, keyed by tag path and vendor id.
#pragma once

#include "dhcp_base/COptionAttributes.h"
#include "dhcp_base/COptionLookupHelper.h"
#include "standard/CGeneralPtr.h"
#include "standard/CModuleName.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CMasterController;

namespace tav {

class COptionLookup;

/// Failures of the pointers that own the definition lookup carry this module's name.
template <> struct CModuleName<COptionLookup> { static constexpr const char* value = "dhcp_base"; };

/// The one place where the option model asks which option a tag stands for: the factory, the container
/// and fixed-offset codecs, the option store and the dialogs all find definitions here. It starts with
/// the built-in "Option Store" definition (tag path 0xfffffffe, vendor 0) in the map and the built-in
/// "Unknown" definition (0xffffffff) kept apart, and is filled once from a spec file through merge().
///
/// Keys must match exactly: a definition stored under vendor id 0 is not found for another vendor id.
/// Definitions are handed out shared, not copied.
class COptionLookup {
public:
    using Definitions = std::map<COptionLookupHelper, CGeneralPtr<COptionAttributes>>;
    using const_iterator = Definitions::const_iterator;

    /// The controller is not owned; its log takes the debug lines of misses. It may be null (no log).
    explicit COptionLookup(CMasterController* controller);
    COptionLookup(const COptionLookup&) = delete;
    COptionLookup& operator=(const COptionLookup&) = delete;
    virtual ~COptionLookup() = default;

    CMasterController* controller() const { return m_controller; }

    /// The definitions in key order, the built-in store among them.
    const_iterator begin() const { return m_definitions.begin(); }
    const_iterator end() const { return m_definitions.end(); }

    /// The definition stored under exactly (tagPath, vendorId). A miss throws "Cannot find attributes
    /// for tag <path>, vendor id <id>." when asked to, and otherwise logs that line at debug level and
    /// hands out the "Unknown" definition.
    CGeneralPtr<COptionAttributes> locate(const CTagPath& tagPath, CVendorID vendorId, bool throwIfMissing);

    /// The definition stored under exactly (tagPath, vendorId), null when there is none; neither logs
    /// nor throws. The pointer stays valid as long as the lookup.
    const CGeneralPtr<COptionAttributes>* find(const CTagPath& tagPath, const CVendorID& vendorId) const;

    /// The first top-level definition, in key order, of that name (ignoring case) and vendor id; the
    /// option store finds top-level options of a text document by it. Like locate by name it is answered
    /// from an index of the names, made again after the map changes; the names of stored definitions
    /// are not changed afterwards.
    CGeneralPtr<COptionAttributes> tagPath(const std::string& name, CVendorID vendorId);

    /// The first definition, in key order, of that name (ignoring case) and vendor id directly below the
    /// parent tag path; the codecs find children named in a value text by it.
    CGeneralPtr<COptionAttributes> locate(const std::string& name, const CTagPath& parentTagPath,
                                          CVendorID vendorId);

    /// Stores every definition of the other map under its key, replacing what is stored there; keys the
    /// other map lacks keep their definitions.
    void merge(const Definitions& definitions);

    /// Whether an option of the tag path is a vendor identifier: some definition's "context_vendor_id"
    /// lists the path (COptionAttributes::vendorIdentifiers), so that it names the vendor of that
    /// definition's sub-options. Such an option holds one value wherever it stands, as the resolver reads
    /// only one.
    bool isVendorIdentifier(const CTagPath& path) const;
    /// Whether an option of the tag path is the vendor identifier of a container it does not stand in: a
    /// definition lists the path, which does not lie below the definition's own. An edit of it moves the
    /// children of containers elsewhere in the tree.
    bool isOutsideIdentifier(const CTagPath& path) const;
    /// Whether an option of the tag may be a vendor identifier: the last tag of a path
    /// isVendorIdentifier() answers yes for. Asked first, it spares the path of every other option read;
    /// it is asked of every option an import reads, so it is answered here, without a call.
    bool mayBeVendorIdentifier(uint32_t tag) const {
        if (m_identifiersStale)
            _indexIdentifiers();
        return std::find(m_identifierTags.begin(), m_identifierTags.end(), tag) != m_identifierTags.end();
    }

    /// The text form of every definition in the map, in key order, each followed by a line end.
    std::string dump() const;

    /// The built-in definition handed out for misses.
    CGeneralPtr<COptionAttributes> unknown() const { return m_unknown; }

private:
    /// The key of a definition as a run of bytes: the tag path's depth, its tags, then the vendor id's
    /// elements, packed in the caller's buffer.
    using KeyBuffer = std::array<uint32_t, 1 + 2 * CTagPath::kMaxDepth>;
    static std::string_view _packKey(const CTagPath& tagPath, const CVendorID& vendorId, KeyBuffer& buffer);

    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };

    /// Stores the definition in the map and keeps the index in step.
    void _store(const COptionLookupHelper& key, const CGeneralPtr<COptionAttributes>& definition);

    /// The key of a name in the index of names: the packed parent tag path and vendor id, then the name
    /// in lower case up to its first NUL byte, as the names are compared.
    static std::string _nameKey(const CTagPath& parentTagPath, const CVendorID& vendorId,
                                const std::string& name);
    /// The first definition, in key order, of the name (ignoring case) and vendor id directly below the
    /// parent tag path; null when there is none.
    const CGeneralPtr<COptionAttributes>* _findName(const std::string& name, const CTagPath& parentTagPath,
                                                    const CVendorID& vendorId);

    CMasterController* m_controller;
    Definitions m_definitions;
    // locate by key runs once for every option made and every TLV decoded: a hash of the packed key
    // finds the map's entry without building a key object or walking the tree. The map stays the
    // owner and the order of the definitions; its entries never move, so the index points into it.
    std::unordered_map<std::string, const CGeneralPtr<COptionAttributes>*, KeyHash, std::equal_to<>> m_index;
    // Top-level definitions without a vendor, the bulk of every boot file, by their tag: no key at all.
    static constexpr uint32_t kTopLevelTags = 256;
    std::array<const CGeneralPtr<COptionAttributes>*, kTopLevelTags> m_topLevel{};
    // A text document names every option it holds: each name would otherwise cost a walk over every
    // definition. Made on the first look-up after the map changed, in key order, so that the first
    // definition of a name keeps it.
    std::unordered_map<std::string, const CGeneralPtr<COptionAttributes>*> m_names;
    bool m_namesStale = true;
    /// The tag paths the definitions name as vendor identifiers, and those named from outside the
    /// definition's own path; made on the first question after the map changed.
    void _indexIdentifiers() const;
    mutable std::vector<CTagPath> m_identifiers;
    mutable std::vector<CTagPath> m_outsideIdentifiers;
    mutable std::vector<uint32_t> m_identifierTags;
    mutable bool m_identifiersStale = true;
    CGeneralPtr<COptionAttributes> m_unknown;
};

} // namespace tav
