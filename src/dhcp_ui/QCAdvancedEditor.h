// QCAdvancedEditor.h - the value editor's side panel: a list of values with add, edit, delete and move.
#pragma once

#include <QWidget>

class QPushButton;

namespace tav {

class QCETreeWidget;

/// Has no behaviour of its own: the value editor drives its widgets.
class QCAdvancedEditor : public QWidget {
    Q_OBJECT

public:
    explicit QCAdvancedEditor(QWidget* parent = nullptr);

    QPushButton* buttonAdd;
    QCETreeWidget* treeMultiple;
    QPushButton* buttonDelete;
    QPushButton* toolUp;
    QPushButton* buttonEdit;
    QPushButton* toolDown;
};

} // namespace tav
