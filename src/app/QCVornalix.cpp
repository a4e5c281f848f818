// QCVornalix.cpp - the main window: the commands on the open document, the questions it asks and its
// settings; its widgets (CVornalixForm) and the rows of its option tree (COptionRows) are classes of their
// own.
#include "app/QCVornalix.h"

#include "app/CDocumentMessages.h"
#include "app/COptionRows.h"
#include "app/CProgramVersion.h"
#include "app/CVornalixForm.h"
#include "app/QCDialogs.h"
#include "app/QCNewFile.h"
#include "app/QCOptionSelector.h"
#include "app/QCProgramArtwork.h"
#include "dhcp_base/CDocumentRules.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/CTagPath.h"
#include "dhcp_base/CTypedTextRefusal.h"
#include "dhcp_ui/QCETextView.h"
#include "dhcp_ui/QCETreeWidget.h"
#include "dhcp_ui/QCFind.h"
#include "dhcp_ui/QCMimeData.h"
#include "docsis_base/CBootfileImpl.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CReadOtherwiseCheck.h"
#include "docsis_base/CSpecGuess.h"
#include "standard/CException.h"
#include "standard/CFileLoader.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusBar>
#include <QTextDocument>
#include <QToolBar>

#include <cstddef>
#include <iostream>
#include <limits>
#include <memory>
#include <utility>

namespace tav {

namespace {

// Settings keys: each is read and written under the same name.
const char* const kGeometryKey = "MainWindow/geometry";
const char* const kWindowStateKey = "MainWindow/windowState";
const char* const kLastNewSpecKey = "/Marnivel/LastNewSpec";
const char* const kTagWidthKey = "/Marnivel/Geometry/DefinedTagWidth";
const char* const kNameWidthKey = "/Marnivel/Geometry/DefinedNameWidth";
const char* const kValueWidthKey = "/Marnivel/Geometry/DefinedValueWidth";
const char* const kViewLogKey = "/Marnivel/viewLog";
const char* const kToolBarSizeKey = "toolbar/size";
const char* const kTreeIconSizeKey = "options/size";

const int kMaximumIconHeight = 300;

// The largest boot file: its bytes must fit one buffer of the writer.
const size_t kMaxBootfileSize = 0xFFFF;

const char* const kDefinitionMimeType = "text/cablelabs-tlv-definition";
const char* const kDeclarationMimeType = "text/cablelabs-tlv-declaration";

} // namespace

QCVornalix::QCVornalix(const CSpecMap& specs, QCDialogs& dialogs)
    : QMainWindow(nullptr), m_dialogs(dialogs), m_specs(specs), m_document(specs) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("CMainWindow"));
    resize(605, 455);
    setWindowTitle(tr("MainWindow"));
    setWindowIcon(QCProgramArtwork::programIcon());

    m_form = std::make_unique<CVornalixForm>(*this);
    m_rows = std::make_unique<COptionRows>(*m_form->listOptions,
                                           [this](CException& e) { reportException(e, tr("Error")); });

    setModified(false);
    m_form->fileSaveAction->setEnabled(isModified());
    m_form->fileSaveAsAction->setEnabled(isModified());
    // The one text of the status bar that notes nothing done, so the log does not keep it.
    statusBar()->showMessage(tr("Ready"), 2000);

    _connect();
    updateActions();
}

QCVornalix::~QCVornalix() {
    // The tree outlives the form and the rows, which go with the window's members: its rows, freed after
    // them, must not ask the window to update its actions.
    disconnect(m_form->listOptions, nullptr, this, nullptr);
}

QCETextView* QCVornalix::logView() const {
    return m_form->logView;
}

void QCVornalix::viewExpandAll() {
    m_form->listOptions->expandAll();
}

void QCVornalix::viewCollapseAll() {
    // The root row stays open: collapsed, the window would show one line and nothing of the document.
    m_form->listOptions->collapseAll();
    if (m_rows->root() != nullptr)
        m_rows->root()->setExpanded(true);
}

void QCVornalix::_connect() {
    connect(m_form->fileNewAction, &QAction::triggered, this, &QCVornalix::fileNew);
    connect(m_form->fileOpenAction, &QAction::triggered, this, &QCVornalix::fileOpen);
    connect(m_form->fileSaveAction, &QAction::triggered, this, &QCVornalix::fileSave);
    connect(m_form->fileSaveAsAction, &QAction::triggered, this, &QCVornalix::fileSaveAs);
    connect(m_form->fileExportAction, &QAction::triggered, this, &QCVornalix::fileGenerateBootfile);
    connect(m_form->fileImportAction, &QAction::triggered, this, &QCVornalix::fileImportBootfile);
    connect(m_form->filePrintAction, &QAction::triggered, this, &QCVornalix::filePrint);
    connect(m_form->fileExitAction, &QAction::triggered, this, &QCVornalix::fileExit);
    connect(m_form->editValueAction, &QAction::triggered, this, &QCVornalix::editValue);
    connect(m_form->editCutAction, &QAction::triggered, this, &QCVornalix::editCut);
    connect(m_form->editCopyAction, &QAction::triggered, this, &QCVornalix::editCopy);
    connect(m_form->editPasteAction, &QAction::triggered, this, &QCVornalix::editPaste);
    connect(m_form->editDeleteAction, &QAction::triggered, this, &QCVornalix::editDelete);
    connect(m_form->editFindAction, &QAction::triggered, this, &QCVornalix::editFind);
    connect(m_form->insertPropertyAction, &QAction::triggered, this, &QCVornalix::insertProperty);
    connect(m_form->viewLogAction, &QAction::toggled, this, &QCVornalix::viewLogMessages);
    connect(m_form->viewLargerIconsAction, &QAction::triggered, this, &QCVornalix::viewLargerIcons);
    connect(m_form->viewSmallerIconsAction, &QAction::triggered, this, &QCVornalix::viewSmallerIcons);
    connect(m_form->helpAboutAction, &QAction::triggered, this, &QCVornalix::helpAbout);
    connect(m_form->viewExpandAllAction, &QAction::triggered, this, &QCVornalix::viewExpandAll);
    connect(m_form->viewCollapseAllAction, &QAction::triggered, this, &QCVornalix::viewCollapseAll);

    connect(m_form->listOptions, &QTreeWidget::currentItemChanged, this,
            qOverload<QTreeWidgetItem*, QTreeWidgetItem*>(&QCVornalix::slotSelectedOption));
    connect(m_form->listOptions, &QTreeWidget::itemSelectionChanged, this,
            qOverload<>(&QCVornalix::slotSelectedOption));
    connect(m_form->listOptions, &QTreeWidget::itemDoubleClicked, this, &QCVornalix::slotEditOption);

    // The log view's visibility is restored through the toggled connection above.
    readSettings();

    connect(m_form->findNextAction, &QAction::triggered, this, &QCVornalix::slotFindNext);
    connect(m_form->listOptions, &QCETreeWidget::context_menu, this, &QCVornalix::slotDefinedContextMenu);
    connect(m_form->debugOutputAction, &QAction::triggered, this, &QCVornalix::slotDebugOutput);
    // Paste follows what the clipboard holds.
    if (QClipboard* clipboard = QApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &QCVornalix::updateActions);
}

// ---- Enabling ----

void QCVornalix::updateActions() {
    QAction* const documentActions[] = {
        m_form->insertPropertyAction, m_form->fileSaveAction,  m_form->fileSaveAsAction,
        m_form->fileExportAction,     m_form->filePrintAction, m_form->editFindAction,
        m_form->findNextAction,       m_form->editValueAction, m_form->editCutAction,
        m_form->editDeleteAction,     m_form->editCopyAction,  m_form->editPasteAction};
    if (m_rows->root() == nullptr) {
        for (QAction* action : documentActions)
            action->setEnabled(false);
        return;
    }

    QTreeWidgetItem* selected = m_rows->selected();
    const bool hasRows = m_form->listOptions->topLevelItemCount() > 0;
    const bool isRoot = selected == m_rows->root();
    // Options go inside containers only; a container, as a control option, has no value of its own to
    // edit.
    m_form->insertPropertyAction->setEnabled(COptionRows::isContainer(selected));
    m_form->editValueAction->setEnabled(COptionRows::takesValue(selected));
    m_form->fileSaveAction->setEnabled(isModified());
    m_form->fileSaveAsAction->setEnabled(hasRows);
    m_form->fileExportAction->setEnabled(hasRows);
    m_form->filePrintAction->setEnabled(hasRows);
    m_form->editFindAction->setEnabled(hasRows);
    m_form->findNextAction->setEnabled(m_form->editFindAction->isEnabled());
    m_form->editCutAction->setEnabled(!isRoot);
    m_form->editDeleteAction->setEnabled(!isRoot);
    m_form->editCopyAction->setEnabled(!isRoot);

    const std::optional<CDocument::Pasted> pasted = _clipboardOption();
    m_form->editPasteAction->setEnabled(pasted && _pasteTarget(*pasted) != nullptr);
}

void QCVornalix::setModified(bool modified) {
    m_modified = modified;
    setWindowModified(m_modified);
}

void QCVornalix::_showTitle() {
    if (m_rows->root() == nullptr)
        return;
    setWindowTitle(CDocumentMessages::title(fileName(), _origin()));
    setWindowModified(isModified());
    m_form->profileLabel->setText(QString::fromStdString(m_document.specName()));
}

// ---- The document ----

CDocsisContext* QCVornalix::_profile() {
    if (CDocsisContext* context = m_document.profile())
        return context;
    _error(CDocumentMessages::unknownProfile(QString::fromStdString(m_document.specName())));
    return nullptr;
}

// ---- Settings ----

void QCVornalix::readSettings() {
    QSettings settings;
    restoreGeometry(settings.value(QLatin1String(kGeometryKey)).toByteArray());
    restoreState(settings.value(QLatin1String(kWindowStateKey)).toByteArray(), 0);
    m_lastNewSpec = settings.value(QLatin1String(kLastNewSpecKey), QString()).toString();

    const char* const widthKeys[] = {kTagWidthKey, kNameWidthKey, kValueWidthKey};
    for (int column = 0; column < 3; ++column) {
        const int width = settings.value(QLatin1String(widthKeys[column]), -1).toInt();
        if (width >= 0)
            m_form->listOptions->setColumnWidth(column, width);
    }

    // The restored window state may have shown or hidden the dock; the stored choice decides both.
    const bool viewLog = settings.value(QLatin1String(kViewLogKey), false).toBool();
    m_form->viewLogAction->setChecked(viewLog);
    viewLogMessages(viewLog);

    const QSize toolBarSize = settings.value(QLatin1String(kToolBarSizeKey)).toSize();
    m_form->toolBar->setIconSize(toolBarSize.isValid() &&
                                         toolBarSize.height() >= CVornalixForm::kToolBarMinimumHeight
                                     ? toolBarSize
                                     : CVornalixForm::kToolBarIconSize);
    const QSize treeSize = settings.value(QLatin1String(kTreeIconSizeKey)).toSize();
    m_form->listOptions->setIconSize(treeSize.isValid() &&
                                             treeSize.height() >= CVornalixForm::kTreeMinimumHeight
                                         ? treeSize
                                         : CVornalixForm::kTreeIconSize);
}

void QCVornalix::writeSettings() {
    QSettings settings;
    settings.setValue(QLatin1String(kGeometryKey), saveGeometry());
    settings.setValue(QLatin1String(kWindowStateKey), saveState(0));
    settings.setValue(QLatin1String(kLastNewSpecKey), m_lastNewSpec);
    settings.setValue(QLatin1String(kTagWidthKey), m_form->listOptions->columnWidth(0));
    settings.setValue(QLatin1String(kNameWidthKey), m_form->listOptions->columnWidth(1));
    settings.setValue(QLatin1String(kValueWidthKey), m_form->listOptions->columnWidth(2));
    settings.setValue(QLatin1String(kViewLogKey), m_form->viewLogAction->isChecked());
    settings.setValue(QLatin1String(kToolBarSizeKey), m_form->toolBar->iconSize());
    settings.setValue(QLatin1String(kTreeIconSizeKey), m_form->listOptions->iconSize());
}

// ---- Closing ----

bool QCVornalix::maybeSave() {
    return _askToSave(CDocumentMessages::saveBeforeClosing());
}

bool QCVornalix::_askToSave(const QString& text) {
    if (!isModified())
        return true;
    // Yes is the default, which loses nothing; Escape answers Cancel: closing the box must never throw the
    // work away.
    const QMessageBox::StandardButton answer =
        _ask(QMessageBox::Warning, tr("Warning"), text,
             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::No)
        return true;
    if (answer != QMessageBox::Yes)
        return false;
    return _saveBeforeGoingOn();
}

bool QCVornalix::_saveBeforeGoingOn() {
    fileSave();
    if (!isModified())
        return true;
    _note(CDocumentMessages::notSaved(), 5000);
    return false;
}

void QCVornalix::closeEvent(QCloseEvent* event) {
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    writeSettings();
    event->accept();
}

void QCVornalix::fileExit() {
    if (!maybeSave())
        return;
    writeSettings();
    // exit() leaves the event loop at once; quit() would first try to close every window.
    QCoreApplication::exit(0);
}

// ---- Reporting ----

void QCVornalix::log(const QString& text, Echo echo) {
    m_form->logView->slotAppendNavy(text);
    if (echo == Echo::StandardError)
        std::cerr << text.toStdString() << std::endl;
}

void QCVornalix::reportException(CException& exception, const QString& title) {
    _reportText(QString::fromStdString(exception.text()), title);
}

void QCVornalix::_reportText(const QString& text, const QString& title, QWidget* over) {
    log(text, Echo::StandardError);
    m_dialogs.message(over != nullptr ? over : this, QMessageBox::Critical, title, text, QMessageBox::Ok);
}

// ---- Document commands ----

void QCVornalix::_warn(const QString& text) {
    log(text, Echo::StandardError);
    m_dialogs.message(this, QMessageBox::Warning, tr("Warning"), text, QMessageBox::Ok);
}

bool QCVornalix::_askAfterFailure(const QString& text) {
    return _ask(QMessageBox::Critical, tr("Error"), text, QMessageBox::Yes | QMessageBox::No,
                QMessageBox::NoButton) == QMessageBox::Yes;
}

QMessageBox::StandardButton QCVornalix::_ask(QMessageBox::Icon icon, const QString& title,
                                             const QString& text, QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton) {
    log(text, Echo::StandardError);
    return m_dialogs.message(this, icon, title, text, buttons, defaultButton);
}

void QCVornalix::_error(const QString& text) {
    _reportText(text, tr("Error"));
}

void QCVornalix::_note(const QStringList& notes, int timeout) {
    for (const QString& note : notes)
        log(note, Echo::None);
    statusBar()->showMessage(notes.join(QLatin1String("; ")), timeout);
}

void QCVornalix::_note(const QString& note, int timeout) {
    _note(QStringList{note}, timeout);
}

bool QCVornalix::_savePrompt() {
    return _askToSave(CDocumentMessages::saveFirst());
}

QString QCVornalix::_origin() const {
    return QString::fromStdString(m_document.origin());
}

QString QCVornalix::_startDirectory() const {
    const QString file = !m_document.fileName().empty() ? fileName() : _origin();
    return file.isEmpty() ? QDir::currentPath() : QFileInfo(file).absolutePath();
}

QString QCVornalix::_proposedName(const QString& suffix) const {
    const QString file = !m_document.fileName().empty() ? fileName() : _origin();
    const QString base = QFileInfo(file).completeBaseName();
    if (base.isEmpty())
        return _startDirectory();
    return QDir(_startDirectory()).filePath(base + suffix);
}

std::optional<QString> QCVornalix::_chooseSpec(const QString& proposed, const QString& fileName) {
    QCNewFile dialog(this);
    if (!fileName.isEmpty())
        dialog.setWindowTitle(tr("File Type of %1").arg(QFileInfo(fileName).fileName()));
    for (const auto& spec : m_specs)
        dialog.comboFileType->addItem(QString::fromStdString(spec.first));
    const int current = dialog.comboFileType->findText(proposed, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (current >= 0)
        dialog.comboFileType->setCurrentIndex(current);
    if (m_dialogs.exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.comboFileType->currentText();
}

void QCVornalix::fileNew() {
    _command(tr("Error"), [this] {
        if (!_savePrompt())
            return;
        const std::optional<QString> chosen = _chooseSpec(m_lastNewSpec);
        if (!chosen)
            return;
        if (m_document.profileOf(chosen->toStdString()) == nullptr) {
            _error(CDocumentMessages::unknownProfile(*chosen));
            return;
        }
        m_lastNewSpec = *chosen;
        m_document.create(chosen->toStdString());
        m_rows->showRoot(m_document.root());
        setModified(false);
        _showTitle();
    });
    updateActions();
}

void QCVornalix::fileOpen() {
    _command(tr("Error"), [this] { _fileOpen(); });
    updateActions();
}

void QCVornalix::_fileOpen() {
    if (!_savePrompt())
        return;
    const QString name =
        m_dialogs.openFileName(this, tr("Open DOCSIS configuration file"),
                               tr("ASCII config files (*.txt *.cfg);;All files (*.* *)"), _startDirectory());
    if (name.isEmpty())
        return;
    _openDocument(name, true);
}

void QCVornalix::openFile(const QString& fileName) {
    _command(tr("Error"), [this, &fileName] { _openDocument(fileName, false); });
    updateActions();
}

void QCVornalix::_openDocument(const QString& name, bool askImport) {
    // The reader's failure goes on to the command, which tells it in the words Import and the value
    // editor's Load tell it in.
    const std::string content =
        CFileLoader::load(QFile::encodeName(name).toStdString(), std::numeric_limits<size_t>::max());
    const CDocument::Opened opened = m_document.open(content, name.toStdString());
    if (opened.kind == CDocument::Opened::Kind::NotADocument) {
        if (!askImport) {
            importBootfile(name);
            return;
        }
        if (_askAfterFailure(CDocumentMessages::notADocument()))
            importBootfile(name);
        return;
    }
    if (opened.kind == CDocument::Opened::Kind::UnknownSpec) {
        _error(CDocumentMessages::unknownProfile(QString::fromStdString(opened.spec)));
        return;
    }

    m_rows->showRoot(m_document.root());
    m_rows->fill();
    setModified(false);
    _showTitle();
    if (opened.failure.empty()) {
        _note(CDocumentMessages::loaded(name, 0), 2000);
        return;
    }
    // The document holds what could be read, and the message is read over its tree.
    updateActions();
    _warn(QString::fromStdString(opened.failure));
    _note(CDocumentMessages::loaded(name, opened.unread), 5000);
}

void QCVornalix::fileSave() {
    _command(tr("Error"), [this] {
        if (m_document.fileName().empty()) {
            fileSaveAs();
            return;
        }
        if (saveFile())
            setModified(false);
    });
    updateActions();
}

void QCVornalix::fileSaveAs() {
    _command(tr("Error"), [this] {
        // The document's own file, else the name of the file it came from, else (read in part) a name
        // beside that file.
        QString proposed = _proposedName(QStringLiteral(".cfg"));
        if (!m_document.fileName().empty())
            proposed = QFileInfo(fileName()).absoluteFilePath();
        else if (m_document.unreadLines() > 0)
            proposed = _partName(QStringLiteral(".cfg"));
        QString name =
            m_dialogs.saveFileName(this, tr("Save configuration file"),
                                   tr("ASCII config files (*.txt *.cfg);;All files (*.* *)"), proposed);
        if (name.isEmpty())
            return;
        // Without an extension the Open filter would hide the file; an existing file keeps its name.
        if (QFileInfo(name).suffix().isEmpty() && !QFileInfo::exists(name))
            name += QStringLiteral(".cfg");
        // The document takes the new name only once it is saved under it: a save that fails or throws
        // leaves Save pointing where it pointed before.
        const std::string previous = m_document.fileName();
        m_document.setFileName(name.toStdString());
        bool saved = false;
        try {
            saved = saveFile();
        } catch (...) {
            m_document.setFileName(previous);
            throw;
        }
        if (!saved) {
            m_document.setFileName(previous);
            return;
        }
        m_document.markWhole();
        _showTitle();
    });
    updateActions();
}

bool QCVornalix::saveFile() {
    if (!m_document.isOpen())
        return false;
    if (!_confirmComplete(CDocumentMessages::saveAnyway()))
        return false;
    if (_overwritesOrigin() && !_confirmOverwrite())
        return false;

    const QString name = fileName();
    // A failure goes on to the command, which tells it as it tells Generate's: the writer words it once
    // for both.
    const size_t size = m_document.save(name.toStdString());
    setModified(false);
    _note(CDocumentMessages::saved(name, static_cast<qint64>(size)), 5000);
    updateActions();
    return true;
}

bool QCVornalix::_overwritesOrigin() const {
    // Two names of one file (a link, "..") are one file; a name of no file overwrites nothing.
    return m_document.unreadLines() > 0 && QFileInfo::exists(fileName()) &&
           QFileInfo(fileName()) == QFileInfo(_origin());
}

bool QCVornalix::_confirmOverwrite() {
    return _askYesNo(CDocumentMessages::overwrite(fileName(), m_document.unreadLines()));
}

QString QCVornalix::_partName(const QString& suffix) const {
    const QFileInfo origin(_origin());
    const QString base =
        QDir(origin.absolutePath()).filePath(origin.completeBaseName() + QStringLiteral("-part"));
    QString name = base + suffix;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n) + suffix;
    return name;
}

void QCVornalix::fileImportBootfile() {
    _command(tr("Error"), [this] { _fileImport(); });
    updateActions();
}

void QCVornalix::_fileImport() {
    if (!_savePrompt())
        return;
    const QString name =
        m_dialogs.openFileName(this, tr("Import DOCSIS boot file"),
                               tr("Binary boot files (*.bin);;All files (*.* *)"), _startDirectory());
    if (name.isEmpty())
        return;
    importBootfile(name);
}

void QCVornalix::importBootfile(const QString& fileName) {
    // A file longer than a boot file is refused by the reader rather than cut: a part of it would be
    // taken for the whole.
    const std::string bytes = CFileLoader::load(QFile::encodeName(fileName).toStdString(), kMaxBootfileSize);
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto length = static_cast<uint32_t>(bytes.size());

    const std::optional<QString> chosen = _chooseSpec(specGuess(data, length), fileName);
    if (!chosen)
        return;
    if (m_document.profileOf(chosen->toStdString()) == nullptr) {
        _error(CDocumentMessages::unknownProfile(*chosen));
        return;
    }
    // What the definitions cannot hold exactly is kept as bytes and noted; the user hears of it once,
    // after the tree is shown.
    const CBootfileImpl::ImportReport report =
        m_document.importBootfile(chosen->toStdString(), data, length, fileName.toStdString());
    m_rows->showRoot(m_document.root());
    m_rows->fill();
    _note(CDocumentMessages::imported(fileName, report.partial()), 2000);
    const QString message = CDocumentMessages::importReport(report, fileName);
    // The document holds what could be read: a warning, not a failure.
    if (!message.isEmpty())
        _warn(message);
    setModified(false);
    _showTitle();
    updateActions();
}

QString QCVornalix::specGuess(const uint8_t* bytes, size_t length) const {
    return QString::fromStdString(CSpecGuess::propose(bytes, length, m_specs));
}

void QCVornalix::fileGenerateBootfile() {
    _command(tr("Error"), [this] { _fileGenerate(); });
    updateActions();
}

void QCVornalix::_fileGenerate() {
    if (!m_document.isOpen())
        return;
    // What the writer refuses whatever the answers is named before anything is asked.
    if (!_refuseUnwritable())
        return;
    // Generating keeps the document as it is: No goes on with the changes unsaved, in the file all the same.
    if (!_savePrompt())
        return;
    if (!_confirmGenerate()) {
        // A No leaves no file behind. The log and the status bar say so, as they say a save that did not
        // happen: once the question's box is gone, nothing else would tell it.
        _note(CDocumentMessages::notGenerated(), 5000);
        return;
    }
    QString name = m_dialogs.saveFileName(this, tr("Generate boot file"),
                                          tr("Binary boot files (*.bin);;All files (*.* *)"),
                                          _proposedName(QStringLiteral(".bin")));
    if (name.isEmpty())
        return;
    // Without an extension the Import filter would hide the file; an existing file keeps its name.
    if (QFileInfo(name).suffix().isEmpty() && !QFileInfo::exists(name))
        name += QStringLiteral(".bin");
    if (_profile() == nullptr)
        return;
    const std::optional<CHexStore> key = sharedKey();
    if (!key)
        return;
    const CDocument::Generated generated = m_document.generate(QFile::encodeName(name).toStdString(), *key);
    _note(CDocumentMessages::generated(name, QFileInfo(name).size(), generated, _origin(),
                                       m_document.unreadLines()),
          5000);
}

CHexStore QCVornalix::_parseKey(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9A-Fa-f]{2}(-?[0-9A-Fa-f]{2})*$"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch())
        tav::raise(TAV_STATIC_SITE("QCVornalix::sharedKey"), CMessage("Cannot use the CMTS shared key."),
                   CMessage("The key must be pairs of hex digits, optionally separated by '-'."));
    QString digits = trimmed;
    digits.remove(QLatin1Char('-'));
    const QByteArray bytes = QByteArray::fromHex(digits.toLatin1());
    return CHexStore(bytes.constData(), size_t(bytes.size()), "-");
}

std::optional<CHexStore> QCVornalix::sharedKey() {
    CDocsisContext* context = _profile();
    if (context == nullptr)
        return std::nullopt;
    if (!context->requiresSecret()) {
        m_sharedKey.clear();
        return m_sharedKey;
    }
    if (m_sharedKey.empty()) {
        bool accepted = false;
        const QString text = m_dialogs.text(
            this, tr("CMTS shared key"), tr("Enter your CMTS shared key as a hex sequence (eg 00-A0-24-2F):"),
            QLineEdit::Password, accepted);
        if (!accepted)
            return std::nullopt;
        if (text.trimmed().isEmpty())
            tav::raise(TAV_SITE("QCVornalix::sharedKey"), CMessage("Cannot use the CMTS shared key."),
                       CMessage("The spec requires a shared key and none was given."));
        m_sharedKey = _parseKey(text);
    }
    return m_sharedKey;
}

bool QCVornalix::_confirmComplete(const QString& question) {
    const std::vector<CGeneralPtr<COptionAttributes>> missing = m_document.missing();
    return missing.empty() || _askYesNo(CDocumentMessages::missing(m_document.specName(), missing, question));
}

bool QCVornalix::_askYesNo(const QString& text) {
    return _ask(QMessageBox::Warning, tr("Warning"), text, QMessageBox::Yes | QMessageBox::No,
                QMessageBox::No) == QMessageBox::Yes;
}

bool QCVornalix::_confirmValues(const QString& question) {
    const std::vector<CDocumentRules::Offence> offences = m_document.offences();
    return offences.empty() || _askYesNo(CDocumentMessages::offences(offences, question));
}

bool QCVornalix::_confirmGenerate() {
    if (!_confirmComplete(CDocumentMessages::generateAnyway()))
        return false;
    if (!_confirmValues(CDocumentMessages::generateAnyway()))
        return false;
    // A file its own import reads otherwise is written only when the user knows which options it changes.
    const std::vector<CReadOtherwiseCheck::ReadOtherwise> readOtherwise = m_document.readOtherwise();
    return readOtherwise.empty() ||
           _askYesNo(CDocumentMessages::readOtherwise(readOtherwise, CDocumentMessages::generateAnyway()));
}

bool QCVornalix::_refuseUnwritable() {
    const std::vector<CDocumentRules::Refusal> refusals = m_document.rules().refusals();
    if (refusals.empty())
        return true;
    _reportText(CDocumentMessages::unwritable(refusals), tr("Error"));
    return false;
}

void QCVornalix::filePrint() {
    _command(tr("Error"), [this] {
        if (!m_document.isOpen())
            return;
        QPrinter printer;
        printer.setDocName(windowTitle().remove(QStringLiteral("[*]")));
        // Printing to a file starts beside the document, under its own name.
        if (!m_document.fileName().empty() || !m_document.origin().empty()) {
            const QPrinter::OutputFormat format = printer.outputFormat();
            printer.setOutputFileName(_proposedName(QStringLiteral(".pdf")));
            printer.setOutputFormat(format);
        }
        if (!m_dialogs.print(this, printer))
            return;
        QTextDocument document;
        document.setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        document.setPlainText(QString::fromStdString(m_document.text()));
        document.print(&printer);
        _note(CDocumentMessages::printed(), 5000);
    });
}

// ---- Editing commands ----

std::unique_ptr<QMimeData> QCVornalix::_clipboardData(QTreeWidgetItem* row) {
    const CGeneralPtr<COption> option = COptionRows::option(row);
    if (!option.isValid())
        return nullptr;
    // The plain text is for other programs and is not quoted; Paste reads the declaration.
    const QString text = row->text(0) + QLatin1Char(',') + row->text(1) + QLatin1Char(',') + row->text(2);
    auto data = std::make_unique<QCMimeData>(text, kDefinitionMimeType);
    data->setData(QLatin1String(kDeclarationMimeType),
                  QByteArray::fromStdString(CDocument::clipboardText(*option.get())));
    return data;
}

void QCVornalix::editCopy() {
    _command(tr("Error"), [this] {
        QClipboard* clipboard = QApplication::clipboard();
        QTreeWidgetItem* row = m_rows->selected();
        if (clipboard == nullptr || row == nullptr || row == m_rows->root())
            return;
        // Made whole before the clipboard takes it: a copy that fails leaves the clipboard as it was.
        if (std::unique_ptr<QMimeData> data = _clipboardData(row))
            clipboard->setMimeData(data.release());
    });
    updateActions();
}

void QCVornalix::editCut() {
    _command(tr("Error"), [this] {
        QClipboard* clipboard = QApplication::clipboard();
        QTreeWidgetItem* row = m_rows->selected();
        if (clipboard == nullptr || row == nullptr || row == m_rows->root())
            return;
        // Paste brings the option back from the clipboard, so nothing is asked; the document cuts only what
        // a Paste gives back.
        std::unique_ptr<QMimeData> data = _clipboardData(row);
        if (data == nullptr)
            return;
        // The clipboard takes the option only once the document has let it go: a Cut the document
        // refuses changes nothing, and whatever the clipboard held still pastes.
        QTreeWidgetItem* parentRow = row->parent();
        const CDocument::Change change =
            m_document.cut(COptionRows::option(parentRow), COptionRows::option(row));
        if (!change.modified)
            return;
        clipboard->setMimeData(data.release());
        _showChange(change, parentRow);
    });
    updateActions();
}

QByteArray QCVornalix::_clipboardDeclaration() {
    const QClipboard* clipboard = QApplication::clipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    return data != nullptr ? data->data(QLatin1String(kDeclarationMimeType)) : QByteArray();
}

std::optional<CDocument::Pasted> QCVornalix::_clipboardOption() {
    return CDocument::readClipboard(_clipboardDeclaration().toStdString());
}

void QCVornalix::_showChange(const CDocument::Change& change, QTreeWidgetItem* hint) {
    m_rows->show(change, hint, [this](const CDocument::Change::Event& event) { _noteFollowed(event); });
    if (change.modified)
        setModified(true);
}

void QCVornalix::_noteFollowed(const CDocument::Change::Event& event) {
    _note(CDocumentMessages::followed(event), 5000);
}

QTreeWidgetItem* QCVornalix::_pasteTarget(const CDocument::Pasted& pasted) const {
    if (m_rows->root() == nullptr)
        return nullptr;
    QTreeWidgetItem* selected = m_rows->selected();
    QTreeWidgetItem* parent = selected != m_rows->root() ? selected->parent() : nullptr;
    const CGeneralPtr<COption> target =
        m_document.pasteTarget(COptionRows::option(selected), COptionRows::option(parent), pasted);
    if (!target.isValid())
        return nullptr;
    return target.get() == COptionRows::option(selected).get() ? selected : parent;
}

void QCVornalix::editPaste() {
    _command(tr("Error"), [this] {
        const std::optional<CDocument::Pasted> pasted = _clipboardOption();
        QTreeWidgetItem* target = pasted ? _pasteTarget(*pasted) : nullptr;
        if (target == nullptr)
            return;
        CDocument::Change change;
        try {
            change = m_document.paste(COptionRows::option(target), _clipboardDeclaration().toStdString());
        } catch (CTypedTextRefusal& refusal) {
            _tellRefusal(refusal);
            return;
        }
        _showChange(change, target);
    });
    updateActions();
}

void QCVornalix::editDelete() {
    _command(tr("Error"), [this] {
        QTreeWidgetItem* row = m_rows->selected();
        if (row == nullptr || row == m_rows->root())
            return;
        // What goes with the container is every option inside it, at every depth.
        const CGeneralPtr<COption> option = COptionRows::option(row);
        const size_t inside =
            COptionRows::isContainer(row) && option.isValid() ? CDocument::optionsInside(*option.get()) : 0;
        if (inside > 0 && _ask(QMessageBox::Question, tr("Delete"),
                               CDocumentMessages::deleteQuestion(*option.get(), inside),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return;
        QTreeWidgetItem* parentRow = row->parent();
        _showChange(m_document.remove(COptionRows::option(parentRow), option.get()), parentRow);
    });
    updateActions();
}

void QCVornalix::editValue() {
    QTreeWidgetItem* row = m_rows->selected();
    if (row != nullptr && COptionRows::takesValue(row))
        slotEditOption(row, 0);
}

void QCVornalix::slotEditOption(QTreeWidgetItem* item, int /*column*/) {
    if (item == nullptr || !COptionRows::takesValue(item))
        return;
    _command(tr("Error"), [this, item] {
        const CGeneralPtr<COption> option = COptionRows::option(item);
        if (!option.isValid())
            return;
        QTreeWidgetItem* parentRow = item->parent();
        // The editor offers what the definition of the option's tag takes, an expression included.
        const CGeneralPtr<COptionAttributes> tagDefinition =
            m_document.definitionOf(COptionRows::option(parentRow).get(), *option.get());
        const COptionAttributes& definition = *tagDefinition.get();
        COption* container = COptionRows::option(parentRow).get();
        // A refused text comes back in the editor as the user typed it, until it is taken or cancelled.
        QString typed = item->text(2);
        for (;;) {
            QString newText;
            if (!_runValueEditor(definition, typed, newText,
                                 [this, container, option](const std::string& text) {
                                     m_document.typedOption(container, *option.get(), text);
                                 }))
                return;
            typed = newText;
            CDocument::Change change;
            try {
                change = m_document.setValue(container, option, newText.toStdString());
            } catch (CTypedTextRefusal& refusal) {
                _tellRefusal(refusal);
                continue;
            }
            // The rows show the change as every other edit's: a value set in place, a new option in the
            // option's place, the follow step of a vendor identifier.
            _showChange(change, parentRow);
            return;
        }
    });
    updateActions();
}

bool QCVornalix::_runValueEditor(const COptionAttributes& definition, const QString& current,
                                 QString& newText,
                                 const std::function<void(const std::string& text)>& check) {
    // The window words a refusal of the document's road itself, over the editor; any other failure the
    // editor meets (a file it cannot load, another failure of the check) it words itself, and the window
    // tells it as every failure is told, so that it is kept in the log too.
    return m_dialogs.valueEditor(
        this, definition, current, newText,
        [this, check](QWidget* editor, const std::string& text) {
            try {
                check(text);
            } catch (CTypedTextRefusal& refusal) {
                _tellRefusal(refusal, editor);
                return false;
            }
            return true;
        },
        [this](QWidget* editor, const QString& text) { _reportText(text, tr("Error"), editor); });
}

void QCVornalix::_tellRefusal(const CTypedTextRefusal& refusal, QWidget* over) {
    _reportText(CDocumentMessages::refusedText(refusal), tr("Error"), over);
}

void QCVornalix::insertProperty() {
    _command(tr("Error"), [this] {
        QTreeWidgetItem* row = m_rows->selected();
        if (row == nullptr)
            return;
        // The selector offers and counts what this very container may take.
        QCOptionSelector selector(this, _profile(), COptionRows::option(row), rootOption());
        if (m_dialogs.exec(selector) != QDialog::Accepted)
            return;
        insertOption(row, selector.selectedDefinition());
    });
    updateActions();
}

void QCVornalix::insertOption(QTreeWidgetItem* parent, const COptionAttributes& definition) {
    _command(tr("Error"), [this, parent, &definition] {
        if (parent == nullptr)
            return;
        // A container or a control option goes in without a value, so without the value editor; its refusal
        // is told as that of any other Insert.
        const CGeneralPtr<COption> container = COptionRows::option(parent);
        if (!COptionRows::takesValue(definition)) {
            CDocument::Change change;
            try {
                change = m_document.insert(container, definition, std::string());
            } catch (CTypedTextRefusal& refusal) {
                _tellRefusal(refusal);
                return;
            }
            _showChange(change, parent);
            return;
        }
        // A refused text comes back in the editor as the user typed it, until it is taken or cancelled.
        QString typed;
        for (;;) {
            QString newText;
            if (!_runValueEditor(definition, typed, newText,
                                 [this, &container, &definition](const std::string& text) {
                                     m_document.typedOption(container.get(), definition, text);
                                 }))
                return;
            typed = newText;
            CDocument::Change change;
            try {
                change = m_document.insert(container, definition, newText.toStdString());
            } catch (CTypedTextRefusal& refusal) {
                _tellRefusal(refusal);
                continue;
            }
            // The row shows the option as Open shows it (a string with its quotes); the new option is
            // selected. The parent row is not used after it: the change may have shown it anew.
            _showChange(change, parent);
            return;
        }
    });
    updateActions();
}

QCFind* QCVornalix::_finder() {
    if (m_finder == nullptr) {
        m_finder = new QCFind(this, m_form->listOptions);
        // The window owns it, so that it goes with the window.
        m_finder->setParent(this);
    }
    return m_finder;
}

void QCVornalix::editFind() {
    _command(tr("Error"), [this] {
        if (_finder()->find())
            _reportNoMatch();
    });
}

void QCVornalix::slotFindNext() {
    _command(tr("Error"), [this] {
        _finder()->findNext();
        _reportNoMatch();
    });
}

void QCVornalix::_reportNoMatch() {
    if (m_finder->lastMatch() == nullptr)
        _note(CDocumentMessages::noMatch(m_finder->searchText()), 5000);
}

void QCVornalix::slotDefinedContextMenu(QMenu* menu) {
    if (menu == nullptr)
        return;
    menu->addActions({m_form->insertPropertyAction, m_form->editValueAction, m_form->editCutAction,
                      m_form->editCopyAction, m_form->editPasteAction, m_form->editDeleteAction});
}

void QCVornalix::slotSelectedOption() {
    updateActions();
}

void QCVornalix::slotSelectedOption(QTreeWidgetItem* /*cur*/, QTreeWidgetItem* /*prev*/) {
    updateActions();
}

// ---- View and help ----

void QCVornalix::viewLogMessages(bool on) {
    m_form->logView->setVisible(on);
    m_form->logDock->setVisible(on);
}

void QCVornalix::viewLargerIcons() {
    QSize size = m_form->toolBar->iconSize();
    if (size.height() < kMaximumIconHeight)
        m_form->toolBar->setIconSize(size + QSize(1, 1));
    size = m_form->listOptions->iconSize();
    if (size.height() < kMaximumIconHeight)
        m_form->listOptions->setIconSize(size + QSize(1, 1));
}

void QCVornalix::viewSmallerIcons() {
    QSize size = m_form->toolBar->iconSize();
    if (size.height() >= CVornalixForm::kToolBarMinimumHeight)
        m_form->toolBar->setIconSize(size - QSize(1, 1));
    size = m_form->listOptions->iconSize();
    if (size.height() >= CVornalixForm::kTreeMinimumHeight)
        m_form->listOptions->setIconSize(size - QSize(1, 1));
}

void QCVornalix::helpAbout() {
    const QString text =
        tr("KTZ version %1, sha %2.")
            .arg(QString::fromStdString(CProgramVersion::version()),
                 QString::fromStdString(CProgramVersion::revision())) +
        QStringLiteral("\n\n") + tr("A Cablelabs(R) configuration file generator.") + QStringLiteral("\n\n") +
        tr("Copyright (C) the vornalix developers.") + QStringLiteral("\n") +
        tr("This program comes with no warranty; check every file it writes before you deploy it.") +
        QStringLiteral("\n\n") +
        tr("DOCSIS(R) and CableLabs(R) are registered trademarks of Cable Television Laboratories, Inc.");
    m_dialogs.about(this, tr("About KTZ..."), text);
}

void QCVornalix::slotDebugOutput() {
    std::cout << "Document contents:" << std::endl;
    std::cout << "Header:" << std::endl;
    std::cout << m_document.header().string() << std::endl;
    std::cout << "Options:" << std::endl;
    const CGeneralPtr<COption> root = rootOption();
    if (root.get() != nullptr)
        std::cout << root->string() << std::endl;
}

} // namespace tav
