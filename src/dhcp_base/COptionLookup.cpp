// COptionLookup.cpp - every option definition of one protocol context, keyed by tag path and vendor id.
#include "dhcp_base/COptionLookup.h"

#include "extended/CMasterController.h"
#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

#include <algorithm>

namespace tav {

namespace {

/// A built-in definition: defaults except for the tag path, name, type and user-definable state.
COptionAttributes* builtIn(uint32_t tag, const char* name, int32_t type, bool arrayed) {
    // The definition is returned as a bare new pointer, and the caller wraps it in a CGeneralPtr.
    // Its tag path is the single tag, and its vendor is 0.
    auto* definition = new COptionAttributes(CTagPath(tag));
    definition->setName(name);
    definition->setType(COptionType(type));
    definition->elementAttributes().setArrayed(arrayed);
    // Built-in definitions cannot be redefined by the user.
    definition->setUserDefinable(CUserDefinable(CUserDefinable::DISALLOWED));
    definition->setVendorId(CVendorID(0));
    return definition;
}

} // namespace

// m_unknown is the single shared definition that locate hands out on a miss that is not to throw.
// Its tag path is kNotSet, so no search by tag path reaches it.
COptionLookup::COptionLookup(CMasterController* controller)
    : m_controller(controller), m_unknown(builtIn(CTagPath::kNotSet, "Unknown", OPTION_UNKNOWN, false)) {
    // The store root's definition is the only entry a new lookup holds. It is arrayed and
    // top-encoded under kStore with vendor 0.
    _store(
        COptionLookupHelper(CTagPath(CTagPath::kStore), CVendorID(0)),
        CGeneralPtr<COptionAttributes>(builtIn(CTagPath::kStore, "Option Store", OPTION_TOPENCODED, true)));
}

// Writes the depth, then the tags, then the vendor into the caller's buffer, and returns a view of
// those bytes. The view is valid only while the buffer lives. For example, path 1/2 with vendor 3
// packs [2,1,2,3], while path 1 with vendor 2/3 packs [1,1,2,3]; each is (1+2+1)*4 = 16 bytes.
std::string_view COptionLookup::_packKey(const CTagPath& tagPath, const CVendorID& vendorId,
                                         KeyBuffer& buffer) {
    // Both paths are at most kMaxDepth deep; the depth of the tag path keeps 1/2 + vendor 3 apart from
    // 1 + vendor 2/3.
    const size_t tags = tagPath.size();
    const size_t vendor = vendorId.size();
    buffer[0] = static_cast<uint32_t>(tags);
    std::copy_n(tagPath.data(), tags, buffer.begin() + 1);
    std::copy_n(vendorId.data(), vendor, buffer.begin() + 1 + static_cast<std::ptrdiff_t>(tags));
    return std::string_view(reinterpret_cast<const char*>(buffer.data()),
                            (1 + tags + vendor) * sizeof(uint32_t));
}

namespace {

/// True for a one-tag path below the table's limit under vendor id 0; the tag is set.
bool isTopLevel(const CTagPath& tagPath, const CVendorID& vendorId, uint32_t limit, uint32_t& tag) {
    // Any deeper path, any vendor other than the single id 0, or a tag at or above the limit goes
    // through the packed index instead.
    if (tagPath.size() != 1 || vendorId.size() != 1 || vendorId.data()[0] != 0 || tagPath.data()[0] >= limit)
        return false;
    tag = tagPath.data()[0];
    return true;
}

} // namespace

// insert_or_assign replaces the definition of a key that is already present. The index and the
// top-level table hold the address of the stored value, not a copy of it.
void COptionLookup::_store(const COptionLookupHelper& key, const CGeneralPtr<COptionAttributes>& definition) {
    const auto stored = m_definitions.insert_or_assign(key, definition).first;
    KeyBuffer buffer;
    const std::string_view packed = _packKey(key.tagPath(), key.vendorId(), buffer);
    // A key already indexed points at the same stored value, which was just overwritten, so only a
    // new key needs an entry. The string copies the packed bytes, since they live in the local
    // buffer.
    if (m_index.find(packed) == m_index.end())
        m_index.emplace(std::string(packed), &stored->second);
    uint32_t tag = 0;
    if (isTopLevel(key.tagPath(), key.vendorId(), kTopLevelTags, tag))
        m_topLevel[tag] = &stored->second;
    // The name and identifier indexes are rebuilt lazily, on their next use.
    m_namesStale = true;
    m_identifiersStale = true;
}

// The key is the packed parent path and vendor, followed by the name lowercased in ASCII up to its
// first NUL. "Foo" and "FOO" under one parent and vendor therefore share a key.
std::string COptionLookup::_nameKey(const CTagPath& parentTagPath, const CVendorID& vendorId,
                                    const std::string& name) {
    KeyBuffer buffer;
    std::string key(_packKey(parentTagPath, vendorId, buffer));
    for (const char c : name) {
        if (c == '\0')
            break;
        key += tav::lower_ascii(c);
    }
    return key;
}

const CGeneralPtr<COptionAttributes>*
COptionLookup::_findName(const std::string& name, const CTagPath& parentTagPath, const CVendorID& vendorId) {
    if (m_namesStale) {
        m_names.clear();
        for (const auto& [key, definition] : m_definitions) {
            // A definition with an empty tag path has no parent, so it cannot be found by name.
            if (key.tagPath().empty())
                continue;
            const CTagPath parent(key.tagPath().data(), key.tagPath().size() - 1);
            // emplace keeps the first entry, so when two names collide under one parent, the
            // definition met first in m_definitions wins.
            m_names.emplace(_nameKey(parent, key.vendorId(), definition->name()), &definition);
        }
        m_namesStale = false;
    }
    const auto found = m_names.find(_nameKey(parentTagPath, vendorId, name));
    return found != m_names.end() ? found->second : nullptr;
}

// Single tags under vendor 0 are read straight from the table. Everything else is looked up in the
// packed index, and a miss there gives null.
const CGeneralPtr<COptionAttributes>* COptionLookup::find(const CTagPath& tagPath,
                                                          const CVendorID& vendorId) const {
    uint32_t tag = 0;
    if (isTopLevel(tagPath, vendorId, kTopLevelTags, tag))
        return m_topLevel[tag];
    KeyBuffer buffer;
    const auto found = m_index.find(_packKey(tagPath, vendorId, buffer));
    return found != m_index.end() ? found->second : nullptr;
}

CGeneralPtr<COptionAttributes> COptionLookup::locate(const CTagPath& tagPath, CVendorID vendorId,
                                                     bool throwIfMissing) {
    // The pointer found is copied, so the caller shares the stored definition.
    if (const CGeneralPtr<COptionAttributes>* found = find(tagPath, vendorId))
        return *found;
    CMessage message = CMessage("Cannot find attributes for tag %1, vendor id %2.")
                       << tagPath.string() << vendorId.string();
    // A missing definition throws only when asked to. Otherwise the miss is logged at debug level,
    // if there is a controller, and the shared Unknown definition comes back.
    if (throwIfMissing)
        raise(TAV_SITE("COptionLookup::locate"), message, CMessage("No option with this tag/id exists."), 0,
              SEVERITY_WARNING);
    if (m_controller != nullptr)
        m_controller->log().log(SEVERITY_DEBUG, message, 0);
    return m_unknown;
}

CGeneralPtr<COptionAttributes> COptionLookup::tagPath(const std::string& name, CVendorID vendorId) {
    // An empty parent path restricts the search to top-level names.
    if (const CGeneralPtr<COptionAttributes>* found = _findName(name, CTagPath(), vendorId))
        return *found;
    raise(TAV_SITE("COptionLookup::tagPath"),
          CMessage("Cannot find tag for option named '%1', vendor id %2.") << name << vendorId.string(),
          CMessage("No option with this name/id exists."), 0, SEVERITY_WARNING);
}

CGeneralPtr<COptionAttributes> COptionLookup::locate(const std::string& name, const CTagPath& parentTagPath,
                                                     CVendorID vendorId) {
    if (const CGeneralPtr<COptionAttributes>* found = _findName(name, parentTagPath, vendorId))
        return *found;
    raise(TAV_SITE("COptionLookup::locate"),
          CMessage("Cannot find option named '%1', vendor id %2 in tagpath %3.")
              << name << vendorId.string() << parentTagPath.string(),
          CMessage("No option named '%1' exists under tag path %2.") << name << parentTagPath.string(), 0,
          SEVERITY_WARNING);
}

// Each entry goes through _store, so entries replace definitions with the same key and mark both
// indexes stale.
void COptionLookup::merge(const Definitions& definitions) {
    for (const auto& [key, definition] : definitions)
        _store(key, definition);
}

// Rebuilds three lists: every vendor identifier path named by any definition, the distinct last
// tags of those paths, and the paths that do not lie under the tag path of the definition naming
// them. The add lambda drops duplicates by linear search.
void COptionLookup::_indexIdentifiers() const {
    if (!m_identifiersStale)
        return;
    m_identifiers.clear();
    m_outsideIdentifiers.clear();
    m_identifierTags.clear();
    const auto add = [](std::vector<CTagPath>& paths, const CTagPath& path) {
        if (std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(path);
    };
    for (const auto& [key, definition] : m_definitions) {
        for (const CTagPath& path : definition->vendorIdentifiers()) {
            add(m_identifiers, path);
            if (std::find(m_identifierTags.begin(), m_identifierTags.end(), path.back()) ==
                m_identifierTags.end())
                m_identifierTags.push_back(path.back());
            if (!path.isChildOf(key.tagPath()))
                add(m_outsideIdentifiers, path);
        }
    }
    m_identifiersStale = false;
}

// The search is linear over the distinct identifier paths.
bool COptionLookup::isVendorIdentifier(const CTagPath& path) const {
    _indexIdentifiers();
    return std::find(m_identifiers.begin(), m_identifiers.end(), path) != m_identifiers.end();
}

bool COptionLookup::isOutsideIdentifier(const CTagPath& path) const {
    _indexIdentifiers();
    return std::find(m_outsideIdentifiers.begin(), m_outsideIdentifiers.end(), path) !=
           m_outsideIdentifiers.end();
}

// Gives one line per definition, in the iteration order of m_definitions.
std::string COptionLookup::dump() const {
    std::string text;
    for (const auto& entry : m_definitions)
        text += entry.second->string() + "\n";
    return text;
}

} // namespace tav
