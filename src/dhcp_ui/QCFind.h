// QCFind.h - circular find over every item of a tree widget that is not hidden, in any column, any case.
#pragma once

#include <QObject>
#include <QPersistentModelIndex>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace tav {

/// Searches collapsed branches too, since a match the user cannot see unfolded is still a match; the
/// view is scrolled to it. The match becomes the selected and the current row, so that the keys and the
/// commands go on from it; finding never starts an edit, even in a tree that edits its current row.
class QCFind : public QObject {
    Q_OBJECT

public:
    QCFind(QWidget* dialogParent, QTreeWidget* tree);

    /// A different tree forgets the last match.
    void setTree(QTreeWidget* tree);
    /// Asks for a text and searches from the top; a cancelled dialog changes nothing and gives false.
    bool find();
    /// Searches from the item after the last match, coming round to the first item after the last; the
    /// match becomes the one selected row and the current one.
    void findNext();
    /// Whether any column of the item contains the search text, ignoring case.
    bool matches(const QTreeWidgetItem* item) const;

    const QString& searchText() const { return m_text; }
    /// The item the last search found; null when it found nothing, nothing was searched yet, or the item
    /// has left the tree since (Find Next then searches from the top).
    const QTreeWidgetItem* lastMatch() const;
    /// Sets the search text and forgets the last match, as an accepted dialog does.
    void setSearchText(const QString& text);

private:
    QWidget* m_dialogParent;
    QTreeWidget* m_tree;
    /// Held as the view holds its own rows: the tree's model forgets the index when the row is taken out
    /// or deleted, so a match that an edit removed is never touched again.
    QPersistentModelIndex m_lastMatch;
    QString m_text;
};

} // namespace tav
