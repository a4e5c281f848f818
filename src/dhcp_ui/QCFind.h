// QCFind.h - circular find over every item of a tree widget that is not hidden, in any column, any case.
#pragma once

#include <QObject>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace tav {

/// Searches collapsed branches too, since a match the user cannot see unfolded is still a match; the
/// view is scrolled to it. The current item is left alone, so finding never starts an edit.
class QCFind : public QObject {
    Q_OBJECT

public:
    QCFind(QWidget* dialogParent, QTreeWidget* tree);

    /// A different tree forgets the last match.
    void setTree(QTreeWidget* tree);
    /// Asks for a text and searches from the top; a cancelled dialog changes nothing and gives false.
    bool find();
    /// Searches from the item after the last match, coming round to the first item after the last.
    void findNext();
    /// Whether any column of the item contains the search text, ignoring case.
    bool matches(const QTreeWidgetItem* item) const;

    const QString& searchText() const { return m_text; }
    /// The item the last search found; null when it found nothing or nothing was searched yet.
    const QTreeWidgetItem* lastMatch() const { return m_lastMatch; }
    /// Sets the search text and forgets the last match, as an accepted dialog does.
    void setSearchText(const QString& text);

private:
    QWidget* m_dialogParent;
    QTreeWidget* m_tree;
    QTreeWidgetItem* m_lastMatch = nullptr;
    QString m_text;
};

} // namespace tav
