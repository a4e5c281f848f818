// COptionItem.h - one row of a tree of options or option definitions, ordered by tag path in column 0.
#pragma once

#include <QStringList>
#include <QTreeWidgetItem>

class QTreeWidget;

namespace tav {

/// A row that knows whether it stands for a container, so that the commands can tell without asking
/// the option or the definition again. Sorting by column 0 orders the rows by their tag paths
/// numerically (3 < 24 < 24/1 < 24/2 < 24/10), which a plain text sort gets wrong; any other column
/// sorts by its text.
class COptionItem : public QTreeWidgetItem {
public:
    /// A top-level row of the view with the column texts.
    COptionItem(bool container, QTreeWidget* view, const QStringList& texts);
    /// A child row appended to the parent's children.
    COptionItem(bool container, QTreeWidgetItem* parent, const QStringList& texts);

    bool isContainer() const { return m_container; }

    /// Column 0 compares tag paths element by element, a prefix first; a text too deep to be a tag path
    /// falls back to the text order, so sorting never throws into the view.
    bool operator<(const QTreeWidgetItem& other) const override;

private:
    const bool m_container;
};

} // namespace tav
