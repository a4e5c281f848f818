// QCValueEditor.h - the dialog in which the user edits the value of one option, as text in and text out.
#pragma once

#include "server_interface/CPropertyAttributes.h"

#include <QDialog>
#include <QFocusEvent>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <utility>

class QDateTimeEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QTreeWidgetItem;

namespace tav {

class QCAdvancedEditor;
class QCBooleanEntry;
class QCIntegerEntry;
class QCTimespanEntry;

/// Shows one entry page chosen by the property type and, for properties that take several values, a side
/// panel with the list of values. A value the page cannot hold unchanged - an expression in square
/// brackets, or a number outside the page's range - is shown on the text page instead, so that accepting
/// the dialog never replaces it with 0 or false.
class QCValueEditor : public QDialog {
    Q_OBJECT

public:
    /// The largest file "Load file" takes into a byte sequence.
    static constexpr qint64 kMaxLoadSize = 8192;

    QCValueEditor(QWidget* parent, const CPropertyAttributes& attributes);
    ~QCValueEditor() override;

    /// Shows a value text: several values (split at commas outside quotes and brackets, only when the
    /// property takes several) go into the list, one onto the page. An empty text shows the default.
    void setValue(const QString& text);
    /// The edited value text: the list's values joined by commas, or the page's value.
    QString value() const;
    void setMultiview(bool on);
    bool multiview() const { return m_multiple; }

    /// Shows an example of the text the value takes below the entry; an empty text shows none.
    void setExample(const QString& example);
    /// Shows the byte length a byte sequence takes below the entry ("3 bytes"); an empty text shows none.
    void setLength(const QString& length);
    /// The check accept() runs on the value text in place of the property's bounds; true takes the text.
    /// It refuses a text by throwing the failure, whose own text the editor shows in a box over itself,
    /// or, where the one who runs the editor words its refusals itself, by telling the refusal over the
    /// editor it is given and answering false.
    using Check = std::function<bool(QWidget* editor, const std::string& text)>;
    void setValueCheck(Check check) { m_check = std::move(check); }
    /// Tells a failure the editor meets itself (a file "Load file" cannot take, a check's failure) over
    /// the editor it is given. By default a critical box over the editor; the one who runs the editor
    /// gives its own where it keeps what it tells (the window's log).
    using Report = std::function<void(QWidget* editor, const QString& text)>;
    void setReport(Report report) { m_report = std::move(report); }

    /// Takes the value unless the check refuses it (by default a number outside the property's bounds):
    /// the refusal is told (see Check), naming the property and what it takes, and the dialog stays open
    /// with the text as typed.
    void accept() override;

    /// Puts the hex text of the file's bytes on the page. A file the reader refuses (CFileLoader: no
    /// regular file, one that cannot be opened or read, one larger than kMaxLoadSize) is reported in the
    /// reader's words, as Open and Import report it, and leaves the page unchanged. Returns whether it
    /// loaded.
    bool loadBinaryFile(const QString& path);

    /// Splits a value text at the commas that stand outside double quotes and square brackets; the
    /// pieces keep their blanks. An empty text gives one empty piece.
    static QStringList splitValues(const QString& text);

public slots:
    void slotAdd();
    void slotEdit();
    void slotDelete();
    void slotUp();
    void slotDown();
    void slotLoadBinaryFile();
    void slotCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void slotSelectionChanged();
    void slotFocusChange(QFocusEvent* event, QWidget* widget);
    void slotToggleMultiview(bool checked);

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum EPage { PageBoolean, PageTimespan, PageString, PageDateTime, PageInteger, PageFloat };

    void _setupUi();
    void _setupPage();
    void _setSingleValue(const QString& text);
    QString _singleValue() const;
    /// The page the property type edits on.
    EPage _nativePage() const;
    void _showPage(EPage page);
    /// Tells a failure over the editor (see Report).
    void _reportError(const QString& text);
    /// The range of an integer property and the example, one per line, below the entry.
    void _showHint();

    QCAdvancedEditor* m_advanced;
    CPropertyAttributes m_attributes;
    bool m_multiple = false;
    QString m_example;
    QString m_length;
    Check m_check;
    Report m_report;

public:
    QGroupBox* dataEntry;
    QStackedWidget* stackedWidget;
    QCBooleanEntry* widgetBoolean;
    QCTimespanEntry* widgetTimespan;
    QLineEdit* lineEditString;
    QToolButton* buttonLoadFile;
    QDateTimeEdit* dateTimeEdit;
    QCIntegerEntry* spinBox;
    /// The range and an example of the value's text; hidden when there is neither.
    QLabel* labelHint;
    QDoubleSpinBox* doubleSpinBox;
    QPushButton* buttonOK;
    QPushButton* buttonCancel;
    QPushButton* buttonMultiview;
};

} // namespace tav
