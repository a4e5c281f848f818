// COptionItem.h - one row of a tree of options or option definitions, ordered by tag path in column 0.
#pragma once

#include <QStringList>
#include <QTreeWidgetItem>
#include <QVarLengthArray>

#include <cstdint>

class QTreeWidget;

namespace tav {

/// A row that knows whether it stands for a container, so that the commands can tell without asking
/// the option or the definition again. Sorting by column 0 orders the rows by their tag paths
/// numerically (3 < 24 < 24/1 < 24/2 < 24/10), which a plain text sort gets wrong; any other column
/// sorts by its text.
///
/// The row keeps its tag path parsed beside the text: sorting a tree of many thousand rows compares
/// each row many times, and parsing two texts in every comparison was most of the cost.
class COptionItem : public QTreeWidgetItem {
public:
    /// A top-level row of the view with the column texts.
    COptionItem(bool container, QTreeWidget* view, const QStringList& texts);
    /// A child row appended to the parent's children; without a parent the row stands alone until it is
    /// added to one.
    COptionItem(bool container, QTreeWidgetItem* parent, const QStringList& texts);

    bool isContainer() const { return m_container; }

    /// Column 0 compares tag paths element by element, a prefix first; a text too deep to be a tag path
    /// falls back to the text order, so sorting never throws into the view.
    bool operator<(const QTreeWidgetItem& other) const override;

    /// Keeps the parsed tag path in step with a new column 0 text.
    void setData(int column, int role, const QVariant& value) override;

private:
    using Key = QVarLengthArray<uint32_t, 4>;

    /// The tag path of the text; false for a text that is not one (empty, or not a path).
    static bool _parse(const QString& text, Key& key);
    void _keep();

    const bool m_container;
    bool m_hasKey = false;
    Key m_key;
};

} // namespace tav
