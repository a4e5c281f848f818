// QCVornalix.h - the main window: the option tree of the open document, the log dock, menus, tool bar and
// the questions it asks.
#pragma once

#include "app/CSpecMap.h"
#include "dhcp_base/COptionAttributes.h"
#include "dhcp_base/CTagPath.h"
#include "docsis_base/CBootfileImpl.h"
#include "docsis_base/CDocument.h"
#include "standard/CException.h"
#include "standard/CGeneralPtr.h"
#include "standard/CHexStore.h"
#include "standard/CStringMap.h"

#include <QByteArray>
#include <QMainWindow>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QCloseEvent;
class QDockWidget;
class QFrame;
class QLabel;
class QMenu;
class QMimeData;
class QPersistentModelIndex;
class QToolBar;
class QTreeWidgetItem;

namespace tav {

class CDocsisContext;
class CDocumentRules;
class COption;
class COptionItem;
class QCDialogs;
class QCETextView;
class QCETreeWidget;
class QCFind;

/// The program's one main window. It shows the open document (a CDocument, which holds and edits it) in
/// an option tree, holds the modified flag and the CMTS shared key, which lives only here in memory, and
/// asks the user; every user command is one of its slots. A slot never lets an exception reach Qt's event
/// loop: whatever the libraries throw is reported in a message box and in the log view.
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
    QCETextView* logView() const { return m_logView; }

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

    /// Shows a failure: the exception's text in the log view (navy), on standard error and in a critical
    /// box with the title.
    void reportException(CException& exception, const QString& title);

    /// The spec the new-document dialog offers first.
    const QString& lastNewSpec() const { return m_lastNewSpec; }
    void setLastNewSpec(const QString& name) { m_lastNewSpec = name; }

    /// The first selected row, else the root row (null without a document).
    QTreeWidgetItem* selectedItem() const;

    // ---- The document's rows ----

    /// Adds the row of the option that went into the container of the parent row at the index, and below
    /// it the rows of its children. The row stands where the tree's order puts it, after the rows of its
    /// tag whose options come before it; the rows of the options after it move one place on. A failure is
    /// reported and ends this option's rows only; the caller goes on with the next sibling.
    void addOptionItems(CGeneralPtr<COption> option, QTreeWidgetItem* parent, size_t index);
    /// Adds the rows of every top-level option below the root row, expands them and fits the columns;
    /// removes nothing.
    void rebuildTree();
    /// Every column but the last takes the width of its contents; the last stretches with the window.
    void fitColumns();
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
    /// when every byte is written; false (after telling the user) when it is not saved.
    bool saveFile();
    /// Reads a binary boot file into a new document without a file name.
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
    void _createActions();
    void _createMenus();
    void _createToolBar();
    void _createTree();
    void _createLogDock();
    void _connect();
    void _reportText(const QString& text, const QString& title);
    /// The one message after an import: the TLVs kept as bytes or left out, and the bytes after the end
    /// of the file that were not read; empty when the file came in whole as defined.
    QString _importMessage(const CBootfileImpl::ImportReport& report, const QString& fileName) const;
    void _error(const QString& text);
    /// Tells of what a read left out: in the log view, on standard error and in a warning box.
    void _warn(const QString& text);

    /// Before a command replaces the document (New, Open, Import) or writes it as a boot file (Generate):
    /// offers to save; false when the command is to end (the user cancelled, or wanted to save and the
    /// document is still modified).
    bool _savePrompt();
    /// The one unsaved-changes prompt, of _savePrompt and maybeSave, with its text: Yes (the default) saves
    /// and goes on only once the document is no longer modified, No goes on without saving, Cancel or
    /// Escape ends the command.
    bool _askToSave(const QString& text);
    /// Saves for a prompt's Yes; false, said in the log view and the status bar, when the document is
    /// still modified afterwards.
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
    /// Clears the tree and shows the document's root row; without a document, no row.
    void _showRoot();
    /// Adds the rows to the parent one by one, in the order the tree sorts them.
    void _attachSorted(QTreeWidgetItem* parent, QList<COptionItem*> rows) const;
    /// The rows below the parent whose options stand at `from` or after move `by` places, as their options
    /// moved in the container.
    static void _movePlaces(QTreeWidgetItem* parent, size_t from, int by);
    /// The index among the parent's rows at which the row, of the option at the index in the container,
    /// stands in the tree's order; the index itself while the tree is not sorted.
    int _shownIndex(QTreeWidgetItem* parent, const COptionItem& row, size_t index) const;
    /// Widens the columns where the row or the rows shown below it need more room; narrows none.
    void _fitColumnsTo(const QTreeWidgetItem* row);
    /// The profile of the open document; null (after telling the user) when it is not loaded.
    CDocsisContext* _profile();
    /// True when the document holds every required option whose non-required parent is present, else
    /// lists the missing options and asks the question, No the default; true for Yes.
    bool _confirmComplete(const QString& question);
    /// Lists the values the document's definitions do not allow and asks whether to go on, No the
    /// default; true when there are none or the user answers Yes.
    bool _confirmValues(const QString& question);
    /// Lists the values no boot file can hold, which the writer would refuse whatever the user answers;
    /// true when there are none. Nothing is asked before it.
    bool _refuseUnwritable();
    /// Selects the row of the option below the parent row, fits the columns and shows the row.
    void _selectOption(QTreeWidgetItem* parent, const COption* option);
    void _fileOpen();
    /// Reads the whole file, or more than `limit` bytes of it, as Open and Import read a file: only a
    /// regular file, never waiting on a pipe. A failure is reported, naming the file and why; false then.
    bool _readFile(const QString& name, size_t limit, std::string& content);
    /// Reads the document text of the file. A file without a document header is offered for import when
    /// `askImport`, else imported at once.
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
    /// The row of the option: the hint when it is that row, else the one at or below the root row; null
    /// when none holds it.
    QTreeWidgetItem* _rowOf(const COption* option, QTreeWidgetItem* hint = nullptr) const;
    /// The row of the option at or below the row; null when none holds it.
    QTreeWidgetItem* _rowBelow(QTreeWidgetItem* from, const COption* option) const;
    /// The row a persistent index of the tree stands for; null once the row has left the tree.
    QTreeWidgetItem* _rowAt(const QPersistentModelIndex& index) const;
    /// Shows what an edit of the document changed, in its order: the rows of options that came or went,
    /// and the children of a container that followed the vendor in force (with what the user is told),
    /// then selects the option it names and marks the document modified. The row of the edited container
    /// is the hint, used only while it stands. A failure after the change is not reported here.
    ///
    /// The rows the change takes out are freed: a caller that needs a row of before the change afterwards
    /// holds it as a QPersistentModelIndex (see _rowAt) or finds it again from its option.
    void _showChange(const CDocument::Change& change, QTreeWidgetItem* hint);
    /// The rows below the container row show its options anew, after they followed the vendor in force.
    void _showFollowed(QTreeWidgetItem* containerRow, const CDocument::Change::Event& event);
    /// The tag paths of a follow step's note on one line, each once with how many options stand at it
    /// where more than one do; the first ten, and how many more, as every list of a message is cut.
    static QString _pathList(const std::vector<CTagPath>& paths);
    void _fileGenerate();
    void _fileImport();
    /// Turns the prompt's text into key bytes; refuses anything but hex pairs, without quoting it.
    static CHexStore _parseKey(const QString& text);
    /// The row of the option at the place in its container, with the rows of its children, apart from any
    /// tree; null when the option's own row fails (reported). A failing child is reported and left out.
    COptionItem* _optionRows(const CGeneralPtr<COption>& option, size_t place);
    /// The rows of a container's options, each at its place, apart from any tree.
    QList<COptionItem*> _childRows(const std::vector<CGeneralPtr<COption>>& children);
    /// Reports a refused value text; the message names the option once, and says why.
    void _refuseValue(CException& failure, const COptionAttributes& definition);
    /// The option a document row holds; null for a row of no document.
    static CGeneralPtr<COption> _rowOption(QTreeWidgetItem* row);
    static bool _isContainerRow(QTreeWidgetItem* row);
    /// The finder, made on first use.
    QCFind* _finder();
    /// Tells in the status bar that the finder's last search found nothing.
    void _reportNoMatch();

    /// A form action: its object name, translated text, shortcut, icon and status tip.
    QAction* _action(const char* objectName, const QString& text, const QKeySequence& shortcut,
                     const QString& iconName, const QString& statusTip);

    QCDialogs& m_dialogs;

    // The form.
    QAction* m_helpAboutAction = nullptr;
    QAction* m_viewLogAction = nullptr;
    QAction* m_insertPropertyAction = nullptr;
    QAction* m_editValueAction = nullptr;
    QAction* m_editCutAction = nullptr;
    QAction* m_editCopyAction = nullptr;
    QAction* m_editPasteAction = nullptr;
    QAction* m_editDeleteAction = nullptr;
    QAction* m_editFindAction = nullptr;
    QAction* m_fileNewAction = nullptr;
    QAction* m_fileOpenAction = nullptr;
    QAction* m_fileSaveAction = nullptr;
    QAction* m_fileSaveAsAction = nullptr;
    QAction* m_fileExportAction = nullptr;
    QAction* m_fileImportAction = nullptr;
    QAction* m_filePrintAction = nullptr;
    QAction* m_fileExitAction = nullptr;
    QAction* m_viewLargerIconsAction = nullptr;
    QAction* m_viewSmallerIconsAction = nullptr;
    QAction* m_viewExpandAllAction = nullptr;
    QAction* m_viewCollapseAllAction = nullptr;
    QFrame* m_listFrame = nullptr;
    QCETreeWidget* m_listOptions = nullptr;
    QToolBar* m_toolBar = nullptr;

    // The window's own members.
    QCETextView* m_logView = nullptr;
    QDockWidget* m_logDock = nullptr;
    bool m_modified = false;
    /// The row of the document's root option; null while no document is open.
    QTreeWidgetItem* m_rootItem = nullptr;
    /// Made by the first find.
    QCFind* m_finder = nullptr;
    QString m_lastNewSpec;
    const CSpecMap& m_specs;
    /// The open document: header, options, the file it is saved to or came from.
    CDocument m_document;
    QAction* m_findNextAction = nullptr;
    QAction* m_debugOutputAction = nullptr;
    /// The profile of the open document, shown in the status bar.
    QLabel* m_profileLabel = nullptr;
    /// The CMTS shared key, asked at most once per run; never written anywhere.
    CHexStore m_sharedKey{16, "-"};
};

} // namespace tav
