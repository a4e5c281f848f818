// QCVornalix.h - the main window: the commands on the open document, the questions it asks and its settings;
// its widgets (CVornalixForm) and the rows of its option tree (COptionRows) are classes of their own.
#pragma once

#include "app/CSpecMap.h"
#include "dhcp_base/COptionAttributes.h"
#include "dhcp_ui/QCValueEditor.h"
#include "docsis_base/CDocument.h"
#include "standard/CException.h"
#include "standard/CGeneralPtr.h"
#include "standard/CHexStore.h"
#include "standard/CStringMap.h"

#include <QByteArray>
#include <QMainWindow>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class QCloseEvent;
class QMenu;
class QMimeData;
class QTreeWidgetItem;

namespace tav {

class CDocsisContext;
class CDocumentRules;
class COption;
class COptionRows;
class CVornalixForm;
class QCDialogs;
class QCETextView;
class QCFind;

/// The program's one main window. It shows the open document (a CDocument, which holds and edits it) in
/// an option tree whose rows COptionRows keeps in step with the document, holds the modified flag and the
/// CMTS shared key, which lives only here in memory, and asks the user; every user command is one of its
/// slots. A slot never lets an exception reach Qt's event loop: whatever the libraries throw is reported in a
/// message box and in the log view.
///
/// The settings (geometry, dock and tool-bar state, column widths, last spec, log visibility, icon
/// sizes) are read under the same keys they are written under, so a window comes back as it was closed.
class QCVornalix : public QMainWindow {
    Q_OBJECT

public:
    /// The spec map stays the caller's and must outlive the window. Modal questions go through `dialogs`,
    /// which must outlive the window too.
    QCVornalix(const CSpecMap& specs, QCDialogs& dialogs);
    ~QCVornalix() override;

    /// Where start-up attaches the program's log.
    QCETextView* logView() const;

    /// Sets the modified flag and shows it as the title's modified mark.
    void setModified(bool modified);
    bool isModified() const { return m_modified; }

    /// Enables the actions that make sense for the document, the selected row and the clipboard; every
    /// command that changes one of them calls it when it ends.
    void updateActions();
    void readSettings();
    void writeSettings();

    /// Before closing or exiting: offers to save unsaved changes (Yes, No, Cancel; Yes the default). False
    /// when the user cancels (Escape too) or chose to save and the document is still modified afterwards
    /// (the save failed or was cancelled).
    bool maybeSave();

    /// Where a text the log keeps goes besides the log view.
    enum class Echo {
        /// Nowhere: a note of what was done, which the status bar shows too.
        None,
        /// Standard error too: a text shown in a box (a failure, a warning, a question after a failure),
        /// so that the text of every failure told stands in the program's error output as well.
        StandardError,
    };
    /// The window's one log writer: every text the window or start-up tells the user is kept here, a line
    /// in navy in the log view, echoed as asked. (What the framework logs reaches the view through its log
    /// target, CDocsisLogTarget.)
    void log(const QString& text, Echo echo);

    /// Shows a failure: the exception's text in the log (see log) and in a critical box with the title.
    void reportException(CException& exception, const QString& title);

    /// The spec the new-document dialog offers first.
    const QString& lastNewSpec() const { return m_lastNewSpec; }
    void setLastNewSpec(const QString& name) { m_lastNewSpec = name; }

    // ---- The document's options ----

    /// The document's root option; null without a document.
    CGeneralPtr<COption> rootOption() const { return m_document.root(); }
    /// Makes a new option of the definition inside the option of the parent row (a top-level option for
    /// the root row), adds its row as Open shows it, selects it and fits the columns. A leaf asks for its
    /// value first; a cancelled editor or a failure changes nothing.
    void insertOption(QTreeWidgetItem* parent, const COptionAttributes& definition);

    // ---- The document ----

    /// The CMTS shared key for the generator: empty for a spec without secret; otherwise the remembered
    /// key, asked once per run in a password field. Nothing when the user cancels the prompt. A text
    /// that is not hex pairs (with or without '-') or an empty key fails without quoting the text.
    std::optional<CHexStore> sharedKey();

    /// Writes the document to the file name through a temporary file that replaces the old one only
    /// when every byte is written; false when the user chose not to save. A write that fails throws the
    /// writer's failure for the command to tell, as Generate's is told.
    bool saveFile();
    /// Reads a binary boot file into a new document without a file name. A file that cannot be read, or
    /// is longer than a boot file, throws the reader's failure (CFileLoader) for the command to tell.
    void importBootfile(const QString& fileName);
    /// The file named on the command line: a document text is opened as Open does, any other file is
    /// imported as a boot file after the usual spec choice. A file that cannot be read is reported and
    /// leaves the window without a document.
    void openFile(const QString& fileName);

    /// The spec the import dialog proposes for a boot file: of the file's family, the oldest loaded
    /// profile that defines every TLV of the file, else the newest.
    QString specGuess(const uint8_t* bytes, size_t length) const;

    const CStringMap& header() const { return m_document.header(); }
    /// The configuration file that Save writes; empty for a new or imported document.
    QString fileName() const { return QString::fromStdString(m_document.fileName()); }

public slots:
    // ---- Document commands: new, open, save, import and generate fill these ----
    virtual void fileNew();
    virtual void fileOpen();
    virtual void fileSave();
    virtual void fileSaveAs();
    /// Prints the document's text (header and option lines) on the printer the user sets up.
    virtual void filePrint();
    /// Ends the event loop after the save prompt, and writes the window's settings as closing it does.
    virtual void fileExit();

    // ---- Editing commands on the selected row ----
    /// Moves the option to the clipboard, without asking: Paste brings it back. A Cut the document
    /// refuses changes nothing, the clipboard included.
    virtual void editCut();
    virtual void editCopy();
    virtual void editPaste();
    virtual void editDelete();
    virtual void editValue();
    virtual void editFind();

    virtual void helpAbout();
    virtual void fileGenerateBootfile();
    virtual void fileImportBootfile();
    virtual void insertProperty();

    /// Shows or hides the log view together with its dock.
    virtual void viewLogMessages(bool on);
    /// One pixel larger, up to a height of 300, for the tool bar and the tree separately.
    virtual void viewLargerIcons();
    /// One pixel smaller while the tool bar is at least 20 high and the tree at least 10.
    virtual void viewSmallerIcons();

    /// Unfolds every container of the tree.
    void viewExpandAll();
    /// Folds every container; the root row stays open, so the top-level options show.
    void viewCollapseAll();

    virtual void slotSelectedOption();
    void slotSelectedOption(QTreeWidgetItem* cur, QTreeWidgetItem* prev);
    void slotEditOption(QTreeWidgetItem* item, int column);
    void slotFindNext();
    void slotDefinedContextMenu(QMenu* menu);
    /// The document's header and options on standard output.
    void slotDebugOutput();

protected:
    void closeEvent(QCloseEvent* event) override;

    /// Runs a command's body; an exception it throws is reported under the title and goes no further.
    template <typename Body> void _command(const QString& title, Body&& body) {
        try {
            std::forward<Body>(body)();
        } catch (CException& e) {
            reportException(e, title);
        } catch (const std::exception& e) {
            _reportText(QString::fromLocal8Bit(e.what()), title);
        }
    }

    QCDialogs& dialogs() const { return m_dialogs; }

private:
    void _connect();
    /// Tells of a failure in the log (see log) and in a box over the widget (the window when none).
    void _reportText(const QString& text, const QString& title, QWidget* over = nullptr);
    /// Tells of a failure the window finds itself (a file it cannot read or write, a profile that is not
    /// loaded) as every failure is told, under the title "Error".
    void _error(const QString& text);
    /// Shows a note in the status bar for `timeout` milliseconds and keeps it in the log view, which holds
    /// what the status bar cuts at the window's width and clears after a while. Every note of the status
    /// bar goes this one way, so none is shown without being kept. The notes of one step are a line each
    /// in the log and one line in the status bar, "; " between them.
    void _note(const QStringList& notes, int timeout);
    void _note(const QString& note, int timeout);
    /// Tells of what a read left out: in the log (see log) and in a warning box.
    void _warn(const QString& text);
    /// Asks the question of a failure (a file that holds no document, which may be imported instead) in a
    /// box, and keeps it in the log as every failure shown is kept; true for Yes.
    bool _askAfterFailure(const QString& text);
    /// Every question of the window goes this one way: its text in the log and on standard error, as every
    /// box's, then the box; answers the button.
    QMessageBox::StandardButton _ask(QMessageBox::Icon icon, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton);

    /// Before a command replaces the document (New, Open, Import) or writes it as a boot file (Generate):
    /// offers to save; false when the command is to end (the user cancelled, or wanted to save and the
    /// document is still modified).
    bool _savePrompt();
    /// The one unsaved-changes prompt, of _savePrompt and maybeSave, with its text: Yes (the default) saves
    /// and goes on only once the document is no longer modified, No goes on without saving, Cancel or
    /// Escape ends the command.
    bool _askToSave(const QString& text);
    /// Saves for a prompt's Yes; false, noted (see _note), when the document is still modified afterwards.
    bool _saveBeforeGoingOn();
    /// Runs the spec chooser with the proposed spec current, its title naming the file it is for (none
    /// for a new document); the chosen name, or nothing on Cancel.
    std::optional<QString> _chooseSpec(const QString& proposed, const QString& fileName = QString());
    /// The file an untitled document came from; empty when it is its own file or new.
    QString _origin() const;
    /// Where the file dialogs start: the directory of the document's file or origin, else the current one.
    QString _startDirectory() const;
    /// What the save dialogs propose: the document's base name (of its file, else of the file it came
    /// from) with the suffix in the start directory; the directory alone for a new document.
    QString _proposedName(const QString& suffix) const;
    /// The profile of the open document; null (after telling the user) when it is not loaded.
    CDocsisContext* _profile();
    /// True when the document holds every required option whose non-required parent is present, else
    /// lists the missing options and asks the question, No the default; true for Yes.
    bool _confirmComplete(const QString& question);
    /// Lists the values the document's definitions do not allow and asks whether to go on, No the
    /// default; true when there are none or the user answers Yes.
    bool _confirmValues(const QString& question);
    /// Generate's questions before it writes, each asked only where it has something to list: the
    /// required options missing, the values outside their definitions, the options the file's own import
    /// would read otherwise. True when each is unasked or answered Yes.
    bool _confirmGenerate();
    /// Asks the warning's question, No the default; true for Yes.
    bool _askYesNo(const QString& text);
    /// Lists the values no boot file can hold, which the writer would refuse whatever the user answers;
    /// true when there are none. Nothing is asked before it.
    bool _refuseUnwritable();
    void _fileOpen();
    /// Reads the document text of the file. A file without a document header is offered for import when
    /// `askImport`, else imported at once. A file that cannot be read throws the reader's failure.
    void _openDocument(const QString& name, bool askImport);
    /// The title: the document's file name, or "Untitled" with the file it came from, the modified mark
    /// and the program's name. Without a document the title stays as it is.
    void _showTitle();
    /// Whether saving writes over the existing file the document was read from in part.
    bool _overwritesOrigin() const;
    /// Says how many lines of that file the save loses and asks whether to go on, No the default; true
    /// for Yes.
    bool _confirmOverwrite();
    /// A name with the suffix beside the file the document was read from in part, of no existing file.
    QString _partName(const QString& suffix) const;
    /// The clipboard's option; nothing when the clipboard holds none of this program's options.
    static std::optional<CDocument::Pasted> _clipboardOption();
    /// The row whose option may take the pasted one (CDocument::pasteTarget); null when none may.
    QTreeWidgetItem* _pasteTarget(const CDocument::Pasted& pasted) const;
    /// The clipboard's declaration of an option as Copy put it there; empty without one.
    static QByteArray _clipboardDeclaration();
    /// What Copy and Cut put on the clipboard for the row: its texts as plain text for other programs and
    /// the declaration of its option, which Paste reads; null for a row of no option.
    static std::unique_ptr<QMimeData> _clipboardData(QTreeWidgetItem* row);
    /// Shows what an edit of the document changed in its rows (see COptionRows::show), tells the user
    /// what a follow step did, and marks the document modified. A failure after the change is not
    /// reported here.
    void _showChange(const CDocument::Change& change, QTreeWidgetItem* hint);
    /// Notes (see _note) which options a follow step kept as bytes or read anew.
    void _noteFollowed(const CDocument::Change::Event& event);
    void _fileGenerate();
    void _fileImport();
    /// Turns the prompt's text into key bytes; refuses anything but hex pairs, without quoting it.
    static CHexStore _parseKey(const QString& text);
    /// Tells a refusal on the road of a typed text as every one is told, over the widget (the window when
    /// none): in the log view, on standard error and in a box naming the option once.
    void _tellRefusal(const CTypedTextRefusal& refusal, QWidget* over = nullptr);
    /// Runs the value editor of the definition on the current text: true with the text the user took in
    /// newText, false when cancelled. The editor takes a text only where `check` (the document's road of
    /// a typed text, where the text goes) takes it, and tells a refusal over itself, still open.
    bool _runValueEditor(const COptionAttributes& definition, const QString& current, QString& newText,
                         const std::function<void(const std::string& text)>& check);
    /// The finder, made on first use.
    QCFind* _finder();
    /// Notes (see _note) that the finder's last search found nothing.
    void _reportNoMatch();

    QCDialogs& m_dialogs;

    /// The actions and widgets, children of the window.
    std::unique_ptr<CVornalixForm> m_form;
    bool m_modified = false;
    /// The document's rows in the tree, made with the tree.
    std::unique_ptr<COptionRows> m_rows;
    /// Made by the first find.
    QCFind* m_finder = nullptr;
    QString m_lastNewSpec;
    const CSpecMap& m_specs;
    /// The open document: header, options, the file it is saved to or came from.
    CDocument m_document;
    /// The CMTS shared key, asked at most once per run; never written anywhere.
    CHexStore m_sharedKey{16, "-"};
};

} // namespace tav
