// QCOptionValueEditor.h - runs the value editor on an option definition: current text in, edited text out.
#pragma once

#include <QString>

class QWidget;

namespace tav {

class COptionAttributes;

/// The value-edit command of the desktop program: the editor is built from the definition anew for each
/// edit, so it always follows the definition's kind, width and arrayedness.
class QCOptionValueEditor {
public:
    virtual ~QCOptionValueEditor() = default;

    /// Builds the editor attributes from the definition, shows the value editor modally over the window
    /// with the current text - titled with the option's name and kind, with its range and an example of
    /// its text where the kind has a syntax of its own - and on acceptance puts the edited text into newText
    /// and returns true. A cancelled editor returns false and leaves newText as it was. A definition without
    /// an editor (a container) throws the converter's failure before anything is shown.
    static bool runValueEditor(QWidget* window, const COptionAttributes& definition, const QString& current,
                               QString& newText);
};

} // namespace tav
