// QCETreeWidget.h - the tree widget of the program: focus and context-menu signals, pluggable cell editors.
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
    /// Pass to the editor provider when one is set, else to the widget's own styled delegate; the item
    /// goes to the provider only.
    virtual QWidget* createEditor(QWidget* parent, QTreeWidgetItem* item, const QStyleOptionViewItem& option,
                                  const QModelIndex& index);
    virtual void setEditorData(QWidget* editor, const QModelIndex& index);
    virtual void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index);

    QStyledItemDelegate* styledDelegate() const { return m_delegate; }
    /// The provider is not owned.
    void setEditorProvider(QCEditorProvider* provider) { m_provider = provider; }
    using QTreeWidget::itemFromIndex;

signals:
    void focus_change(QFocusEvent* event, QWidget* widget);
    /// Receivers add their actions to the menu; an empty menu is not shown.
    void context_menu(QMenu* menu);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void _setFocusProperty(QFocusEvent* event, bool focused);

    QStyledItemDelegate* m_delegate;
    QCEditorProvider* m_provider = nullptr;
};

} // namespace tav
