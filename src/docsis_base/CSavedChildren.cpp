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
    for (auto& [option, children] : m_saved)
        option->storage<Options>() = children;
}

} // namespace tav
