// CSavedChildren.cpp - the child lists of options as they stand, to put back when an edit fails at any step.
#include "docsis_base/CSavedChildren.h"

namespace tav {

void CSavedChildren::take(COption* option, bool deep) {
    const Options& children = option->storage<Options>();
    m_saved.emplace_back(option, children);
    if (!deep)
        return;
    for (const CGeneralPtr<COption>& child : children)
        if (child.get()->holdsOthers())
            take(child.get(), true);
}

void CSavedChildren::restore() {
    // Kept lists are put back from the last to the first, so that a list kept twice ends as it was first.
    for (auto saved = m_saved.rbegin(); saved != m_saved.rend(); ++saved)
        saved->first->storage<Options>() = saved->second;
}

} // namespace tav
