// QCOptionValueEditor.cpp - runs the value editor on an option definition: current text in, edited text out.
#include "dhcp_ui/QCOptionValueEditor.h"

#include "dhcp_base/CDocumentRules.h"
#include "dhcp_base/COptionAttributes.h"
#include "dhcp_base/CStringIO.h"
#include "dhcp_ui/COptionAttributeConverter.h"
#include "dhcp_ui/QCValueEditor.h"
#include "standard/tav_text.h"

#include <QDialog>

namespace tav {

std::unique_ptr<QCValueEditor>
QCOptionValueEditor::makeEditor(QWidget* window, const COptionAttributes& definition, const QString& current,
                                const QCValueEditor::Check& check, const QCValueEditor::Report& report) {
    auto editor =
        std::make_unique<QCValueEditor>(window, COptionAttributeConverter::toPropertyAttributes(definition));
    editor->setWindowTitle(QCValueEditor::tr("%1 (%2)").arg(
        QString::fromStdString(definition.name()),
        QString::fromStdString(COptionAttributeConverter::kind(definition))));
    editor->setExample(QString::fromStdString(COptionAttributeConverter::example(definition)));
    if (!definition.type().isInteger())
        editor->setLength(QString::fromStdString(CDocumentRules::allowed(definition)));
    if (report)
        editor->setReport(report);
    // The one who runs the editor checks a text as its document will take it, where it goes.
    if (check)
        editor->setValueCheck(check);
    else
        // Without a document, the document's own rule decides, so that the editor refuses exactly what
        // Generate would list; a string is read as Open reads it, so that a typed escape that is none is
        // refused while the editor is still open.
        editor->setValueCheck([definition](QWidget*, const std::string& text) {
            CDocumentRules::checkText(definition, text);
            const int32_t type = definition.type().type();
            if ((type == OPTION_STRING || type == OPTION_DNSNAME) && !is_bracketed(text))
                CStringIO::readText(text, definition.name());
            return true;
        });
    editor->setValue(current);
    return editor;
}

bool QCOptionValueEditor::runValueEditor(QWidget* window, const COptionAttributes& definition,
                                         const QString& current, QString& newText,
                                         const QCValueEditor::Check& check,
                                         const QCValueEditor::Report& report) {
    const std::unique_ptr<QCValueEditor> editor = makeEditor(window, definition, current, check, report);
    if (editor->exec() != QDialog::Accepted)
        return false;
    newText = editor->value();
    return true;
}

} // namespace tav
