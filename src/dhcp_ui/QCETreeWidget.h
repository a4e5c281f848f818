// QCETreeWidget.h - the tree widget of the program: focus and context-menu signals, rows measured whole,
// cell editors from a provider of the owner's.
#pragma once

#include <QTreeWidget>

class QMenu;
class QStyledItemDelegate;

namespace tav {

class QCEditorProvider;

/// A QTreeWidget that tells its owner when it gains or loses the focus (with a "hasFocus" property that
/// style sheets can select on) and lets the owner fill its context menu.
class QCETreeWidget : public QTreeWidget {
    Q_OBJECT

public:
    explicit QCETreeWidget(QWidget* parent = nullptr);

    virtual bool isFocused() const { return hasFocus(); }
    /// The editor operations pass their arguments to the editor provider when one is set, else to the
    /// widget's own styled delegate; the item goes to the provider only, the delegate knows indexes.
    virtual QWidget* createEditor(QWidget* parent, QTreeWidgetItem* item, const QStyleOptionViewItem& option,
                                  const QModelIndex& index);
    virtual void setEditorData(QWidget* editor, const QModelIndex& index);
    virtual void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index);

    /// The delegate the editor operations fall back to: a child of the widget, not installed as the
    /// view's item delegate, so the view's own editing stays Qt's.
    QStyledItemDelegate* styledDelegate() const { return m_delegate; }
    /// Lets the owner supply the cell editors; null gives them back to the styled delegate. The provider
    /// is not owned and must outlive its use here.
    void setEditorProvider(QCEditorProvider* provider) { m_provider = provider; }
    using QTreeWidget::itemFromIndex;

    /// A tree that selects rows shows a row by scrolling up or down only: which column the row was
    /// clicked in, or found in, does not move the view sideways, which stays where the user put it.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    /// The width the row and the rows shown below it need in the column, measured as
    /// sizeHintForColumn() measures every row; -1 without a row, or for a row that is not in this tree.
    /// An edit that shows a few new rows fits the columns to them without measuring the whole tree again.
    int widthBelow(int column, const QTreeWidgetItem* row) const;

signals:
    void focus_change(QFocusEvent* event, QWidget* widget);
    /// Receivers add their actions to the menu; an empty menu is not shown.
    void context_menu(QMenu* menu);

protected:
    /// The width the widest shown row needs in the column (its indentation included in the tree's
    /// column), -1 without rows. Every row that is not hidden and whose ancestors are open counts, not
    /// only those around the visible ones, so that no text further down is cut. Rows that show the same
    /// text, icon, font and check state in the column are measured once.
    int sizeHintForColumn(int column) const override;

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void _setFocusProperty(QFocusEvent* event, bool focused);
    /// The widest of the rows sizeHintForColumn() counts: below the model's root where `start` is not
    /// valid, else the row of `start` and the rows shown below it.
    int _widest(int column, const QModelIndex& start) const;

    QStyledItemDelegate* m_delegate;
    QCEditorProvider* m_provider = nullptr;
};

} // namespace tav
