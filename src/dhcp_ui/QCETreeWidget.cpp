// QCETreeWidget.cpp - the tree widget of the program: focus and context-menu signals, pluggable cell editors.
#include "dhcp_ui/QCETreeWidget.h"

#include "dhcp_ui/QCEditorProvider.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QStyle>
#include <QStyledItemDelegate>

namespace tav {

QCETreeWidget::QCETreeWidget(QWidget* parent)
    : QTreeWidget(parent), m_delegate(new QStyledItemDelegate(this)) {}

QWidget* QCETreeWidget::createEditor(QWidget* parent, QTreeWidgetItem* item,
                                     const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (m_provider)
        return m_provider->createEditor(parent, item, option, index);
    return m_delegate->createEditor(parent, option, index);
}

void QCETreeWidget::setEditorData(QWidget* editor, const QModelIndex& index) {
    if (m_provider) {
        m_provider->setEditorData(editor, index);
        return;
    }
    m_delegate->setEditorData(editor, index);
}

void QCETreeWidget::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) {
    if (m_provider) {
        m_provider->setModelData(editor, model, index);
        return;
    }
    m_delegate->setModelData(editor, model, index);
}

void QCETreeWidget::focusInEvent(QFocusEvent* event) {
    QTreeWidget::focusInEvent(event);
    _setFocusProperty(event, true);
}

void QCETreeWidget::focusOutEvent(QFocusEvent* event) {
    QTreeWidget::focusOutEvent(event);
    _setFocusProperty(event, false);
}

void QCETreeWidget::_setFocusProperty(QFocusEvent* event, bool focused) {
    setProperty("hasFocus", focused);
    style()->unpolish(this);
    style()->polish(this);
    emit focus_change(event, this);
}

void QCETreeWidget::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new QMenu(this);
    // A menu per right-click would otherwise stay a child of the widget until the widget goes.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    emit context_menu(menu);
    if (menu->isEmpty()) {
        menu->deleteLater();
        return;
    }
    menu->popup(event->globalPos());
}

} // namespace tav
