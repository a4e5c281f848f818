// COptionOutputContext.h - the state that travels with one encoding run through every option's writer.
#pragma once

#include <cstdint>
#include <set>

namespace tav {

class COption;

/// Lets a generator leave options out of one encoding (its own settings, server control options)
/// without touching the document, and lets an expression writer drop an option whose values came out
/// empty.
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

    bool skipOption() const { return m_skipOption; }
    void setSkipOption(bool skip) { m_skipOption = skip; }

private:
    bool m_includeServerControl = true;
    COption* m_root;
    std::set<uint32_t> m_excluded;
    bool m_skipOption = false;
};

} // namespace tav
