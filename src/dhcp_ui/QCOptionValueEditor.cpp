// QCOptionValueEditor.cpp - runs the value editor on an option definition: current text in, edited text out.
#include "dhcp_ui/QCOptionValueEditor.h"

#include "dhcp_base/COptionAttributes.h"
#include "dhcp_ui/COptionAttributeConverter.h"
#include "dhcp_ui/QCValueEditor.h"

#include <QDialog>

namespace tav {

bool QCOptionValueEditor::runValueEditor(QWidget* window, const COptionAttributes& definition,
                                         const QString& current, QString& newText) {
    QCValueEditor editor(window, COptionAttributeConverter::toPropertyAttributes(definition));
    editor.setWindowTitle(QCValueEditor::tr("%1 (%2)").arg(
        QString::fromStdString(definition.name()),
        QString::fromStdString(COptionAttributeConverter::kind(definition))));
    editor.setExample(QString::fromStdString(COptionAttributeConverter::example(definition)));
    editor.setValue(current);
    if (editor.exec() != QDialog::Accepted)
        return false;
    newText = editor.value();
    return true;
}

} // namespace tav
