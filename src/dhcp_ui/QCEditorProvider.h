// QCEditorProvider.h - the interface through which a tree widget's owner supplies in-place cell editors.
#pragma once

#include <QModelIndex>
#include <QStyleOptionViewItem>

class QAbstractItemModel;
class QTreeWidgetItem;
class QWidget;

namespace tav {

/// Lets the owner of a tree widget edit cells with widgets of its own instead of the default delegate.
class QCEditorProvider {
public:
    virtual ~QCEditorProvider() = default;
    virtual QWidget* createEditor(QWidget* parent, QTreeWidgetItem* item, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) = 0;
    virtual void setEditorData(QWidget* editor, const QModelIndex& index) = 0;
    virtual void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) = 0;
};

} // namespace tav
