// CSavedChildren.h - the child lists of options as they stand, to put back when an edit fails at any step.
#pragma once

#include "dhcp_base/COption.h"
#include "standard/CGeneralPtr.h"

#include <utility>
#include <vector>

namespace tav {

/// The lists of options an edit may change, kept as they stand, so that an edit that fails at any step puts
/// every one of them back: the edits and the vendor follow step only put options into, take them out of and
/// replace them in such lists.
class CSavedChildren {
public:
    using Options = std::vector<CGeneralPtr<COption>>;

    /// Keeps the option's list, and with `deep` every list below it.
    void take(COption* option, bool deep);
    /// Puts every list kept back as it was kept.
    void restore();

private:
    std::vector<std::pair<COption*, Options>> m_saved;
};

} // namespace tav
