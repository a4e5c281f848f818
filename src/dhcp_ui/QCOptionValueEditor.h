// QCOptionValueEditor.h - runs the value editor on an option definition: current text in, edited text out.
#pragma once

#include "dhcp_ui/QCValueEditor.h"

#include <QString>

#include <memory>

class QWidget;

namespace tav {

class COptionAttributes;

/// The value-edit command of the desktop program: the editor is built from the definition anew for each
/// edit, so it always follows the definition's kind, width and arrayedness.
class QCOptionValueEditor {
public:
    virtual ~QCOptionValueEditor() = default;

    /// The editor of the definition over the window, showing the current text - titled with the
    /// option's name and kind, with its range or byte length and an example of its text where the kind
    /// has a syntax of its own. Its OK refuses what the check refuses, tells the refusal (see
    /// QCValueEditor::Check) and stays open. Without a check, it refuses what the definition does not
    /// take (a number outside the range, a byte sequence of another length, a string with an escape that is
    /// none). A failure the editor meets itself is told by the report (see QCValueEditor::Report), or in a
    /// box over the editor without one. A definition without an editor (a container) throws the
    /// converter's failure.
    static std::unique_ptr<QCValueEditor> makeEditor(QWidget* window, const COptionAttributes& definition,
                                                     const QString& current,
                                                     const QCValueEditor::Check& check = {},
                                                     const QCValueEditor::Report& report = {});

    /// Shows the editor of makeEditor() modally; on acceptance puts the edited text into newText and
    /// returns true. A cancelled editor returns false and leaves newText as it was.
    static bool runValueEditor(QWidget* window, const COptionAttributes& definition, const QString& current,
                               QString& newText, const QCValueEditor::Check& check = {},
                               const QCValueEditor::Report& report = {});
};

} // namespace tav
