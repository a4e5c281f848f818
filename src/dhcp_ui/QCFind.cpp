// QCFind.cpp - circular find over every item of a tree widget that is not hidden, in any column, any case.
#include "dhcp_ui/QCFind.h"

#include "dhcp_ui/QCFindInput.h"
#include "dhcp_ui/QCTreeOperations.h"

#include <QItemSelectionModel>
#include <QTreeWidget>

namespace tav {

QCFind::QCFind(QWidget* dialogParent, QTreeWidget* tree) : m_dialogParent(dialogParent), m_tree(tree) {}

void QCFind::setTree(QTreeWidget* tree) {
    if (tree == m_tree)
        return;
    m_tree = tree;
    m_lastMatch = QPersistentModelIndex();
}

void QCFind::setSearchText(const QString& text) {
    m_text = text;
    m_lastMatch = QPersistentModelIndex();
}

bool QCFind::find() {
    if (!m_tree)
        return false;
    QCFindInput input(m_dialogParent);
    input.setModal(true);
    if (input.exec() != QDialog::Accepted)
        return false;
    setSearchText(input.text());
    findNext();
    return true;
}

void QCFind::findNext() {
    if (!m_tree)
        return;
    const QList<QTreeWidgetItem*> items = itemList(m_tree, kNoDepthLimit, QTreeWidgetItemIterator::NotHidden);
    if (items.isEmpty())
        return;
    const QTreeWidgetItem* match = lastMatch();
    const qsizetype last = match != nullptr ? items.indexOf(match) : -1;
    const qsizetype start = last < 0 ? 0 : (last + 1) % items.size();
    for (qsizetype step = 0; step < items.size(); ++step) {
        QTreeWidgetItem* item = items[(start + step) % items.size()];
        if (!matches(item))
            continue;
        m_lastMatch = m_tree->indexFromItem(item);
        // The match becomes the current row as well as the selected one, so that the keys go on from it.
        // At once: row by row, each row's change of selection is told to the view on its own. A tree that
        // edits its current row starts no edit for it: a find only shows where the text is.
        const QAbstractItemView::EditTriggers triggers = m_tree->editTriggers();
        m_tree->setEditTriggers(triggers & ~QAbstractItemView::CurrentChanged);
        m_tree->selectionModel()->setCurrentIndex(m_lastMatch, QItemSelectionModel::ClearAndSelect |
                                                                   QItemSelectionModel::Rows);
        m_tree->setEditTriggers(triggers);
        m_tree->scrollToItem(item);
        return;
    }
    m_lastMatch = QPersistentModelIndex();
}

const QTreeWidgetItem* QCFind::lastMatch() const {
    return m_tree != nullptr ? m_tree->itemFromIndex(m_lastMatch) : nullptr;
}

bool QCFind::matches(const QTreeWidgetItem* item) const {
    const int columns = m_tree ? m_tree->columnCount() : item->columnCount();
    for (int column = 0; column < columns; ++column)
        if (item->text(column).contains(m_text, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace tav
