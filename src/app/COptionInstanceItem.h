// COptionInstanceItem.h - a row of the document tree that holds the option it shows.
#pragma once

#include "app/COptionItem.h"
#include "dhcp_base/COption.h"
#include "standard/CGeneralPtr.h"

#include <utility>

namespace tav {

/// Holding the very option (not a copy or a path to it) lets the commands act on the instance the user
/// selected even when several options share a tag path; the row keeps the option alive while it exists.
class COptionInstanceItem : public COptionItem {
public:
    COptionInstanceItem(CGeneralPtr<COption> option, bool container, QTreeWidget* view,
                        const QStringList& texts)
        : COptionItem(container, view, texts), m_option(std::move(option)) {}
    COptionInstanceItem(CGeneralPtr<COption> option, bool container, QTreeWidgetItem* parent,
                        const QStringList& texts)
        : COptionItem(container, parent, texts), m_option(std::move(option)) {}

    CGeneralPtr<COption> option() const { return m_option; }

private:
    CGeneralPtr<COption> m_option;
};

} // namespace tav
