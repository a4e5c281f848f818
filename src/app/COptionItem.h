// COptionItem.h - one row of a tree of options or option definitions, ordered by tag path in column 0.
#pragma once

#include <QStringList>
#include <QTreeWidgetItem>
#include <QVarLengthArray>

#include <cstddef>
#include <cstdint>

class QTreeWidget;

namespace tav {

/// A row that knows whether it stands for a container, so that the commands can tell without asking
/// the option or the definition again. Sorting by column 0 orders the rows by their tag paths
/// numerically (3 < 24 < 24/1 < 24/2 < 24/10), which a plain text sort gets wrong, and rows of one tag
/// path by their places; any other column sorts by its text, and rows of one text as column 0 does.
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

    /// Where the row stands among the rows of one tag path below its parent: the index of its option
    /// among the options of the container. Several options of one tag mean something in their order (the
    /// first vendor identifier names the vendor), so the tree shows them as the document holds them,
    /// whichever way the tag column is sorted and whichever sort of the view moved them. Whoever inserts
    /// or removes an option keeps the places of its siblings in step; 0 for rows of no document.
    size_t place() const { return m_place; }
    void setPlace(size_t place) { m_place = place; }

    /// Column 0 compares tag paths element by element, a prefix first, and the places of rows of one tag
    /// path; a text too deep to be a tag path falls back to the text order, so sorting never throws into
    /// the view. Asked by the view, it sorts as the view is sorted.
    bool operator<(const QTreeWidgetItem& other) const override;
    /// Whether the row stands before the other in a view sorted by the column in the order: the order
    /// the view's own sort gives, for rows that are in no view yet.
    bool shownBefore(const QTreeWidgetItem& other, int column, Qt::SortOrder order) const;

    /// Keeps the parsed tag path in step with a new column 0 text.
    void setData(int column, int role, const QVariant& value) override;

private:
    using Key = QVarLengthArray<uint32_t, 4>;

    /// The tag path of the text; false for a text that is not one (empty, or not a path).
    static bool _parse(const QString& text, Key& key);
    void _keep();
    /// The view's "less than" for the column and the order: rows of one tag path compare by their places
    /// the other way round in a descending sort, which the view takes as "greater than".
    bool _less(const QTreeWidgetItem& other, int column, Qt::SortOrder order) const;

    const bool m_container;
    bool m_hasKey = false;
    size_t m_place = 0;
    Key m_key;
};

} // namespace tav
