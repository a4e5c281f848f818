// QCVornalix.cpp - the main window: the option tree of the open document, the log dock, menus, tool bar
// and the questions it asks.
#include "app/QCVornalix.h"

#include "app/COptionInstanceItem.h"
#include "app/CProgramVersion.h"
#include "app/QCDialogs.h"
#include "app/QCNewFile.h"
#include "app/QCOptionSelector.h"
#include "app/QCProgramArtwork.h"
#include "dhcp_base/CDocumentRules.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/COptionTextException.h"
#include "dhcp_base/CTagPath.h"
#include "dhcp_ui/QCETextView.h"
#include "dhcp_ui/QCETreeWidget.h"
#include "dhcp_ui/QCFind.h"
#include "dhcp_ui/QCMimeData.h"
#include "docsis_base/CBootfileImpl.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CSpecGuess.h"
#include "standard/CException.h"
#include "standard/CFileReplacer.h"
#include "standard/CShortList.h"
#include "standard/Platform.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPersistentModelIndex>
#include <QPrinter>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusBar>
#include <QTextDocument>
#include <QToolBar>

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <limits>
#include <memory>
#include <unordered_map>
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

const QSize kToolBarIconSize(32, 32);
const QSize kTreeIconSize(22, 22);
// Below these heights a stored icon size counts as unset; Smaller Icons stops one pixel under them.
const int kToolBarMinimumHeight = 20;
const int kTreeMinimumHeight = 10;
const int kMaximumIconHeight = 300;
// Pixels between the widest text of a column and the next column.
const int kColumnGap = 12;
const uint32_t kLogCharacterLimit = 1000000;

// The largest boot file: its bytes must fit one buffer of the writer.
const size_t kMaxBootfileSize = 0xFFFF;

const char* const kDefinitionMimeType = "text/cablelabs-tlv-definition";
const char* const kDeclarationMimeType = "text/cablelabs-tlv-declaration";

/// Opens the row and every row below it, as an opened document shows its containers.
void expandRows(QTreeWidgetItem* row) {
    row->setExpanded(true);
    for (int child = 0; child < row->childCount(); ++child)
        expandRows(row->child(child));
}

} // namespace

QCVornalix::QCVornalix(const CSpecMap& specs, QCDialogs& dialogs)
    : QMainWindow(nullptr), m_dialogs(dialogs), m_specs(specs), m_document(specs) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("CMainWindow"));
    resize(605, 455);
    setWindowTitle(tr("MainWindow"));
    setWindowIcon(QCProgramArtwork::programIcon());

    _createActions();
    _createMenus();
    _createToolBar();
    _createTree();
    _createLogDock();

    setModified(false);
    m_fileSaveAction->setEnabled(isModified());
    m_fileSaveAsAction->setEnabled(isModified());
    statusBar()->showMessage(tr("Ready"), 2000);

    _connect();
    updateActions();
}

QCVornalix::~QCVornalix() = default;

// ---- Construction ----

QAction* QCVornalix::_action(const char* objectName, const QString& text, const QKeySequence& shortcut,
                             const QString& iconName, const QString& statusTip) {
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(objectName));
    action->setShortcut(shortcut);
    action->setStatusTip(statusTip);
    if (!iconName.isEmpty())
        action->setIcon(QCProgramArtwork::actionIcon(iconName));
    return action;
}

void QCVornalix::_createActions() {
    m_helpAboutAction = _action("helpAboutAction", tr("&About"), {}, {}, tr("Show the program's version"));
    m_viewLogAction = _action("viewLogAction", tr("&Log Messages"), {}, QStringLiteral("terminal"),
                              tr("Show or hide the log messages"));
    m_viewLogAction->setCheckable(true);
    m_viewLogAction->setChecked(true);
    m_insertPropertyAction =
        _action("insertPropertyAction", tr("&Property (TLV)"), QKeySequence(tr("Ctrl+I")),
                QStringLiteral("option"), tr("Insert a new option below the selected one"));
    m_editValueAction = _action("editValueAction", tr("&Value"), QKeySequence(tr("F2")), {},
                                tr("Edit the value of the selected option"));
    // Enter edits too, as it does in other tree views; the menu shows F2.
    m_editValueAction->setShortcuts(
        {QKeySequence(tr("F2")), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    m_editCutAction = _action("editCutAction", tr("Cu&t"), QKeySequence(tr("Ctrl+X")),
                              QStringLiteral("edit-cut"), tr("Move the selected option to the clipboard"));
    m_editCopyAction = _action("editCopyAction", tr("&Copy"), QKeySequence(tr("Ctrl+C")),
                               QStringLiteral("edit-copy"), tr("Copy the selected option to the clipboard"));
    m_editPasteAction = _action("editPasteAction", tr("&Paste"), QKeySequence(tr("Ctrl+V")),
                                QStringLiteral("edit-paste"), tr("Insert the option on the clipboard"));
    m_editDeleteAction = _action("editDeleteAction", tr("&Delete"), QKeySequence(QKeySequence::Delete),
                                 QStringLiteral("edit-delete"), tr("Delete the selected option"));
    m_editFindAction = _action("editFindAction", tr("&Find..."), QKeySequence(QKeySequence::Find),
                               QStringLiteral("edit-find"), tr("Find an option by its text"));
    m_fileNewAction = _action("fileNewAction", tr("&New..."), QKeySequence(tr("Ctrl+N")),
                              QStringLiteral("file-new"), tr("Create a new configuration document"));
    m_fileOpenAction = _action("fileOpenAction", tr("&Open..."), QKeySequence(tr("Ctrl+O")),
                               QStringLiteral("file-open"), tr("Open a configuration file"));
    m_fileSaveAction = _action("fileSaveAction", tr("&Save"), QKeySequence(tr("Ctrl+S")),
                               QStringLiteral("file-save"), tr("Save the configuration file"));
    m_fileSaveAsAction = _action("fileSaveAsAction", tr("Save &As..."), {}, QStringLiteral("file-save-as"),
                                 tr("Save the configuration under a new name"));
    m_fileExportAction =
        _action("fileExportAction", tr("&Generate Config File..."), {}, QStringLiteral("file-export"),
                tr("Write the document as a binary boot file"));
    m_fileImportAction =
        _action("fileImportAction", tr("&Import Config File..."), {}, QStringLiteral("file-import"),
                tr("Read a binary boot file into a new document"));
    m_filePrintAction = _action("filePrintAction", tr("&Print..."), {}, {}, tr("Print the document"));
    m_fileExitAction = _action("fileExitAction", tr("&Exit"), QKeySequence(tr("Ctrl+Q")),
                               QStringLiteral("file-quit"), tr("Leave the program"));
    m_viewLargerIconsAction = _action("viewLargerIconsAction", tr("La&rger Icons"),
                                      QKeySequence(tr("Ctrl++")), {}, tr("Make the icons one pixel larger"));
    m_viewSmallerIconsAction =
        _action("viewSmallerIconsAction", tr("&Smaller Icons"), QKeySequence(tr("Ctrl+-")), {},
                tr("Make the icons one pixel smaller"));

    // The window's own actions act on their shortcuts while the window is active; no menu shows them.
    m_findNextAction =
        _action("findNextAction", tr("Find Next"), QKeySequence(QKeySequence::FindNext), {}, tr("Find Next"));
    m_findNextAction->setWhatsThis(tr("Find Next"));
    m_findNextAction->setEnabled(false);
    addAction(m_findNextAction);
    m_debugOutputAction = _action("debugOutputAction", tr("Debug Output"), QKeySequence(tr("F12")), {},
                                  tr("Write the document to standard output"));
    addAction(m_debugOutputAction);
}

void QCVornalix::_createMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menubar"));

    QMenu* file = bar->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("menu_File"));
    file->addActions({m_fileNewAction, m_fileOpenAction, m_fileSaveAction, m_fileSaveAsAction});
    file->addSeparator();
    file->addActions({m_fileExportAction, m_fileImportAction});
    file->addSeparator();
    file->addAction(m_filePrintAction);
    file->addSeparator();
    file->addAction(m_fileExitAction);

    QMenu* edit = bar->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("menu_Edit"));
    edit->addActions(
        {m_editValueAction, m_editCutAction, m_editCopyAction, m_editPasteAction, m_editDeleteAction});
    edit->addSeparator();
    edit->addAction(m_editFindAction);

    QMenu* insert = bar->addMenu(tr("&Insert"));
    insert->setObjectName(QStringLiteral("menu_Insert"));
    insert->addAction(m_insertPropertyAction);

    QMenu* view = bar->addMenu(tr("&View"));
    view->setObjectName(QStringLiteral("menu_View"));
    view->addActions({m_viewLogAction, m_viewLargerIconsAction, m_viewSmallerIconsAction});

    QMenu* help = bar->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("menu_Help"));
    help->addAction(m_helpAboutAction);

    statusBar()->setObjectName(QStringLiteral("statusbar"));
    m_profileLabel = new QLabel(statusBar());
    m_profileLabel->setObjectName(QStringLiteral("profileLabel"));
    m_profileLabel->setToolTip(tr("The profile of the open document"));
    statusBar()->addPermanentWidget(m_profileLabel);
}

void QCVornalix::_createToolBar() {
    m_toolBar = new QToolBar(tr("toolBar"), this);
    // The object name keys the tool bar's place in the saved window state.
    m_toolBar->setObjectName(QStringLiteral("Toolbar"));
    m_toolBar->addActions({m_fileNewAction, m_fileOpenAction, m_fileSaveAction, m_editCutAction,
                           m_editCopyAction, m_editPasteAction, m_editDeleteAction, m_editFindAction});
    m_toolBar->setIconSize(kToolBarIconSize);
    addToolBar(Qt::TopToolBarArea, m_toolBar);
}

void QCVornalix::_createTree() {
    m_listFrame = new QFrame(this);
    m_listFrame->setObjectName(QStringLiteral("listFrame"));
    m_listFrame->setFrameShape(QFrame::NoFrame);
    m_listFrame->setFrameShadow(QFrame::Plain);
    auto* layout = new QGridLayout(m_listFrame);
    layout->setObjectName(QStringLiteral("gridLayout"));
    layout->setContentsMargins(0, 0, 0, 0);

    m_listOptions = new QCETreeWidget(m_listFrame);
    m_listOptions->setObjectName(QStringLiteral("m_listOptions"));
    layout->addWidget(m_listOptions, 0, 0);
    setCentralWidget(m_listFrame);

    // The first document shows the tree.
    m_listOptions->hide();
    m_listOptions->setIconSize(kTreeIconSize);
    m_listOptions->setRootIsDecorated(true);
    m_listOptions->header()->setSortIndicatorShown(true);
    m_listOptions->sortByColumn(0, Qt::AscendingOrder);
    m_listOptions->setSortingEnabled(true);
    m_listOptions->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listOptions->setAllColumnsShowFocus(true);
    // Every row is one line of text beside an icon of one size: told so, the view takes the height of one
    // row for all, instead of laying out the text of every row to place them after each change.
    m_listOptions->setUniformRowHeights(true);
    m_listOptions->setHeaderLabels({tr("Tag"), tr("Name"), tr("Value")});
    m_listOptions->header()->setStretchLastSection(true);

    // Opening or importing expands every container; the View menu folds and unfolds the tree as a whole.
    m_viewExpandAllAction = _action("viewExpandAllAction", tr("&Expand All"), {}, {},
                                    tr("Show the options inside every container"));
    m_viewCollapseAllAction =
        _action("viewCollapseAllAction", tr("&Collapse All"), {}, {}, tr("Show only the top-level options"));
    connect(m_viewExpandAllAction, &QAction::triggered, this, &QCVornalix::viewExpandAll);
    connect(m_viewCollapseAllAction, &QAction::triggered, this, &QCVornalix::viewCollapseAll);
    if (auto* view = menuBar()->findChild<QMenu*>(QStringLiteral("menu_View"))) {
        view->addSeparator();
        view->addActions({m_viewExpandAllAction, m_viewCollapseAllAction});
    }
}

void QCVornalix::viewExpandAll() {
    m_listOptions->expandAll();
}

void QCVornalix::viewCollapseAll() {
    // The root row stays open: collapsed, the window would show one line and nothing of the document.
    m_listOptions->collapseAll();
    if (m_rootItem != nullptr)
        m_rootItem->setExpanded(true);
}

void QCVornalix::_createLogDock() {
    m_logView = new QCETextView(this, kLogCharacterLimit);
    m_logView->setObjectName(QStringLiteral("editLog"));
    m_logView->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);

    m_logDock = new QDockWidget(tr("Log Messages"), this);
    m_logDock->setObjectName(QStringLiteral("dockLog"));
    m_logDock->setWidget(m_logView);
    m_logDock->setFeatures(QDockWidget::DockWidgetMovable);
    m_logDock->setAllowedAreas(Qt::AllDockWidgetAreas);
    addDockWidget(Qt::BottomDockWidgetArea, m_logDock);
}

void QCVornalix::_connect() {
    connect(m_fileNewAction, &QAction::triggered, this, &QCVornalix::fileNew);
    connect(m_fileOpenAction, &QAction::triggered, this, &QCVornalix::fileOpen);
    connect(m_fileSaveAction, &QAction::triggered, this, &QCVornalix::fileSave);
    connect(m_fileSaveAsAction, &QAction::triggered, this, &QCVornalix::fileSaveAs);
    connect(m_fileExportAction, &QAction::triggered, this, &QCVornalix::fileGenerateBootfile);
    connect(m_fileImportAction, &QAction::triggered, this, &QCVornalix::fileImportBootfile);
    connect(m_filePrintAction, &QAction::triggered, this, &QCVornalix::filePrint);
    connect(m_fileExitAction, &QAction::triggered, this, &QCVornalix::fileExit);
    connect(m_editValueAction, &QAction::triggered, this, &QCVornalix::editValue);
    connect(m_editCutAction, &QAction::triggered, this, &QCVornalix::editCut);
    connect(m_editCopyAction, &QAction::triggered, this, &QCVornalix::editCopy);
    connect(m_editPasteAction, &QAction::triggered, this, &QCVornalix::editPaste);
    connect(m_editDeleteAction, &QAction::triggered, this, &QCVornalix::editDelete);
    connect(m_editFindAction, &QAction::triggered, this, &QCVornalix::editFind);
    connect(m_insertPropertyAction, &QAction::triggered, this, &QCVornalix::insertProperty);
    connect(m_viewLogAction, &QAction::toggled, this, &QCVornalix::viewLogMessages);
    connect(m_viewLargerIconsAction, &QAction::triggered, this, &QCVornalix::viewLargerIcons);
    connect(m_viewSmallerIconsAction, &QAction::triggered, this, &QCVornalix::viewSmallerIcons);
    connect(m_helpAboutAction, &QAction::triggered, this, &QCVornalix::helpAbout);

    connect(m_listOptions, &QTreeWidget::currentItemChanged, this,
            qOverload<QTreeWidgetItem*, QTreeWidgetItem*>(&QCVornalix::slotSelectedOption));
    connect(m_listOptions, &QTreeWidget::itemSelectionChanged, this,
            qOverload<>(&QCVornalix::slotSelectedOption));
    connect(m_listOptions, &QTreeWidget::itemDoubleClicked, this, &QCVornalix::slotEditOption);

    // The log view's visibility is restored through the toggled connection above.
    readSettings();

    connect(m_findNextAction, &QAction::triggered, this, &QCVornalix::slotFindNext);
    connect(m_listOptions, &QCETreeWidget::context_menu, this, &QCVornalix::slotDefinedContextMenu);
    connect(m_debugOutputAction, &QAction::triggered, this, &QCVornalix::slotDebugOutput);
    // Paste follows what the clipboard holds.
    if (QClipboard* clipboard = QApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &QCVornalix::updateActions);
}

// ---- Enabling ----

QTreeWidgetItem* QCVornalix::selectedItem() const {
    const QList<QTreeWidgetItem*> selected = m_listOptions->selectedItems();
    if (!selected.isEmpty())
        return selected.first();
    return m_rootItem;
}

void QCVornalix::updateActions() {
    QAction* const documentActions[] = {m_insertPropertyAction, m_fileSaveAction,  m_fileSaveAsAction,
                                        m_fileExportAction,     m_filePrintAction, m_editFindAction,
                                        m_findNextAction,       m_editValueAction, m_editCutAction,
                                        m_editDeleteAction,     m_editCopyAction,  m_editPasteAction};
    if (m_rootItem == nullptr) {
        for (QAction* action : documentActions)
            action->setEnabled(false);
        return;
    }

    QTreeWidgetItem* selected = selectedItem();
    const bool hasRows = m_listOptions->topLevelItemCount() > 0;
    const bool isRoot = selected == m_rootItem;
    // Options go inside containers only; a container has no value of its own to edit.
    const auto* row = dynamic_cast<const COptionItem*>(selected);
    const bool isContainer = row != nullptr && row->isContainer();
    m_insertPropertyAction->setEnabled(isContainer);
    m_editValueAction->setEnabled(!isContainer);
    m_fileSaveAction->setEnabled(isModified());
    m_fileSaveAsAction->setEnabled(hasRows);
    m_fileExportAction->setEnabled(hasRows);
    m_filePrintAction->setEnabled(hasRows);
    m_editFindAction->setEnabled(hasRows);
    m_findNextAction->setEnabled(m_editFindAction->isEnabled());
    m_editCutAction->setEnabled(!isRoot);
    m_editDeleteAction->setEnabled(!isRoot);
    m_editCopyAction->setEnabled(!isRoot);

    const std::optional<CDocument::Pasted> pasted = _clipboardOption();
    m_editPasteAction->setEnabled(pasted && _pasteTarget(*pasted) != nullptr);
}

void QCVornalix::setModified(bool modified) {
    m_modified = modified;
    setWindowModified(m_modified);
}

void QCVornalix::_showTitle() {
    if (m_rootItem == nullptr)
        return;
    QString name = tr("Untitled");
    if (!m_document.fileName().empty())
        name = QFileInfo(fileName()).fileName();
    else if (!m_document.origin().empty())
        name = tr("Untitled (from %1)").arg(QFileInfo(_origin()).fileName());
    // "[*]" is where Qt shows the modified mark while the window is marked modified.
    setWindowTitle(tr("%1[*] - KTZ").arg(name));
    setWindowModified(isModified());
    m_profileLabel->setText(QString::fromStdString(m_document.specName()));
}

// ---- The document's rows ----

void QCVornalix::addOptionItems(CGeneralPtr<COption> option, QTreeWidgetItem* parent, size_t index) {
    // The options after it in the container moved one place on, whether its own row can be made or not.
    _movePlaces(parent, index, 1);
    if (COptionItem* row = _optionRows(option, index))
        parent->insertChild(_shownIndex(parent, *row, index), row);
}

void QCVornalix::_movePlaces(QTreeWidgetItem* parent, size_t from, int by) {
    // A place moves with its option; the rows keep their order among themselves, so the view sorts none.
    for (int i = 0; i < parent->childCount(); ++i)
        if (auto* row = dynamic_cast<COptionItem*>(parent->child(i)); row != nullptr && row->place() >= from)
            row->setPlace(static_cast<size_t>(static_cast<std::ptrdiff_t>(row->place()) + by));
}

int QCVornalix::_shownIndex(QTreeWidgetItem* parent, const COptionItem& row, size_t index) const {
    const int count = parent->childCount();
    if (!m_listOptions->isSortingEnabled())
        return static_cast<int>(std::min(index, static_cast<size_t>(count)));
    // The rows stand sorted: the new one goes after every row the view shows before it, where the view's
    // own sort would put it, so that the sort that follows the insertion moves nothing.
    const int column = m_listOptions->sortColumn();
    const Qt::SortOrder order = m_listOptions->header()->sortIndicatorOrder();
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (row.shownBefore(*parent->child(middle), column, order))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

COptionItem* QCVornalix::_optionRows(const CGeneralPtr<COption>& option, size_t place) {
    // The rows are made apart from the tree and join it in one step: a row added to a shown tree costs
    // the view a notice and a layout each time.
    COptionInstanceItem* item = nullptr;
    try {
        // The definition is read, never copied: a copy per row cost a third of the filling.
        const COptionAttributes& definition = std::as_const(*option.get()).definition();
        const bool container = definition.type().isContainer();
        QString value;
        if (!container && option->size() > 0)
            value = QString::fromStdString(option->string());
        item = new COptionInstanceItem(option, container, static_cast<QTreeWidgetItem*>(nullptr),
                                       {QString::fromStdString(COption::tagPath(option.get()).string()),
                                        QString::fromStdString(definition.name()), value});
        item->setPlace(place);
        item->setIcon(0, QCProgramArtwork::optionIcon());
        if (!container)
            return item;
        _attachSorted(item, _childRows(option->storage<std::vector<CGeneralPtr<COption>>>()));
    } catch (CException& e) {
        reportException(e, tr("Error"));
    }
    return item;
}

QList<COptionItem*> QCVornalix::_childRows(const std::vector<CGeneralPtr<COption>>& children) {
    QList<COptionItem*> rows;
    rows.reserve(static_cast<qsizetype>(children.size()));
    for (size_t place = 0; place < children.size(); ++place)
        if (COptionItem* row = _optionRows(children[place], place))
            rows << row;
    return rows;
}

void QCVornalix::rebuildTree() {
    const CGeneralPtr<COption> root = rootOption();
    if (root.get() == nullptr)
        return;
    // A copy: a failing row must not disturb the walk over the document's own list.
    const std::vector<CGeneralPtr<COption>> children = root->storage<std::vector<CGeneralPtr<COption>>>();
    QList<COptionItem*> rows = _childRows(children);
    // The rows join the root row while it is out of the tree, so that the view hears of them once.
    const bool sorting = m_listOptions->isSortingEnabled();
    m_listOptions->setSortingEnabled(false);
    const int place = m_listOptions->indexOfTopLevelItem(m_rootItem);
    m_listOptions->takeTopLevelItem(place);
    _attachSorted(m_rootItem, std::move(rows));
    m_listOptions->insertTopLevelItem(place, m_rootItem);
    m_listOptions->setSortingEnabled(sorting);
    m_listOptions->expandAll();
    fitColumns();
}

void QCVornalix::_attachSorted(QTreeWidgetItem* parent, QList<COptionItem*> rows) const {
    // The rows go in one by one and in the order the tree shows them. Each then knows its place among its
    // siblings; rows the tree sorted into other places, or that went in as a block, do not, and each
    // deletion among thousands of siblings would have the tree search for every one of them.
    if (m_listOptions->isSortingEnabled()) {
        const int column = m_listOptions->sortColumn();
        const Qt::SortOrder order = m_listOptions->header()->sortIndicatorOrder();
        // As the tree sorts its rows: a row knows its own order by the tag column.
        std::stable_sort(rows.begin(), rows.end(), [&](const COptionItem* a, const COptionItem* b) {
            return a->shownBefore(*b, column, order);
        });
    }
    for (COptionItem* row : rows)
        parent->addChild(row);
}

void QCVornalix::fitColumns() {
    // The last column stretches with the window; the others take the width of their contents and a gap,
    // so that a long name does not run into the next column's text.
    const int columns = m_listOptions->columnCount();
    for (int column = 0; column + 1 < columns; ++column) {
        m_listOptions->resizeColumnToContents(column);
        m_listOptions->setColumnWidth(column, m_listOptions->columnWidth(column) + kColumnGap);
    }
}

void QCVornalix::_fitColumnsTo(const QTreeWidgetItem* row) {
    // An edit shows a few rows anew: the columns grow to what they need, measured alone, and keep their
    // width otherwise, so that an edit costs what it shows, not the size of the document.
    const int columns = m_listOptions->columnCount();
    for (int column = 0; column + 1 < columns; ++column) {
        const int needed = m_listOptions->widthBelow(column, row) + kColumnGap;
        if (needed > m_listOptions->columnWidth(column))
            m_listOptions->setColumnWidth(column, needed);
    }
}

// ---- The document ----

void QCVornalix::_showRoot() {
    m_listOptions->show();
    m_listOptions->clear();
    m_rootItem = nullptr;
    if (!m_document.isOpen())
        return;
    m_rootItem =
        new COptionInstanceItem(m_document.root(), true, m_listOptions, {tr("Document Root"), QString()});
    m_rootItem->setExpanded(true);
    // A new document has no option rows to fit the columns after; its root row alone must not be cut.
    fitColumns();
}

CDocsisContext* QCVornalix::_profile() {
    if (CDocsisContext* context = m_document.profile())
        return context;
    m_dialogs.message(
        this, QMessageBox::Critical, tr("Error"),
        tr("Unknown protocol standard '%1'.").arg(QString::fromStdString(m_document.specName())),
        QMessageBox::Ok);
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
            m_listOptions->setColumnWidth(column, width);
    }

    // The restored window state may have shown or hidden the dock; the stored choice decides both.
    const bool viewLog = settings.value(QLatin1String(kViewLogKey), false).toBool();
    m_viewLogAction->setChecked(viewLog);
    viewLogMessages(viewLog);

    const QSize toolBarSize = settings.value(QLatin1String(kToolBarSizeKey)).toSize();
    m_toolBar->setIconSize(toolBarSize.isValid() && toolBarSize.height() >= kToolBarMinimumHeight
                               ? toolBarSize
                               : kToolBarIconSize);
    const QSize treeSize = settings.value(QLatin1String(kTreeIconSizeKey)).toSize();
    m_listOptions->setIconSize(treeSize.isValid() && treeSize.height() >= kTreeMinimumHeight ? treeSize
                                                                                             : kTreeIconSize);
}

void QCVornalix::writeSettings() {
    QSettings settings;
    settings.setValue(QLatin1String(kGeometryKey), saveGeometry());
    settings.setValue(QLatin1String(kWindowStateKey), saveState(0));
    settings.setValue(QLatin1String(kLastNewSpecKey), m_lastNewSpec);
    settings.setValue(QLatin1String(kTagWidthKey), m_listOptions->columnWidth(0));
    settings.setValue(QLatin1String(kNameWidthKey), m_listOptions->columnWidth(1));
    settings.setValue(QLatin1String(kValueWidthKey), m_listOptions->columnWidth(2));
    settings.setValue(QLatin1String(kViewLogKey), m_viewLogAction->isChecked());
    settings.setValue(QLatin1String(kToolBarSizeKey), m_toolBar->iconSize());
    settings.setValue(QLatin1String(kTreeIconSizeKey), m_listOptions->iconSize());
}

// ---- Closing ----

bool QCVornalix::maybeSave() {
    return _askToSave(tr("You have unsaved changes. Would you like to save them?"));
}

bool QCVornalix::_askToSave(const QString& text) {
    if (!isModified())
        return true;
    // Yes is the default, which loses nothing; Escape answers Cancel: closing the box must never throw the
    // work away.
    const QMessageBox::StandardButton answer =
        m_dialogs.message(this, QMessageBox::Warning, tr("Warning"), text,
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
    // Said where every command's outcome is kept, not only in the status bar, which clears it.
    const QString status = tr("The document was not saved; nothing else was done.");
    m_logView->slotAppendNavy(status);
    statusBar()->showMessage(status, 5000);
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

void QCVornalix::reportException(CException& exception, const QString& title) {
    _reportText(QString::fromStdString(exception.text()), title);
}

void QCVornalix::_reportText(const QString& text, const QString& title) {
    m_logView->slotAppendNavy(text);
    std::cerr << text.toStdString() << std::endl;
    m_dialogs.message(this, QMessageBox::Critical, title, text, QMessageBox::Ok);
}

// ---- Document commands ----

void QCVornalix::_warn(const QString& text) {
    m_logView->slotAppendNavy(text);
    std::cerr << text.toStdString() << std::endl;
    m_dialogs.message(this, QMessageBox::Warning, tr("Warning"), text, QMessageBox::Ok);
}

void QCVornalix::_error(const QString& text) {
    m_dialogs.message(this, QMessageBox::Critical, tr("Error"), text, QMessageBox::Ok);
}

bool QCVornalix::_savePrompt() {
    return _askToSave(tr("You have unsaved changes. Would you like to save them first?"));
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
            _error(tr("Target spec '%1' is not valid.").arg(*chosen));
            return;
        }
        m_lastNewSpec = *chosen;
        m_document.create(chosen->toStdString());
        _showRoot();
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

bool QCVornalix::_readFile(const QString& name, size_t limit, std::string& content) {
    const int handle = sys::openRegularFile(QFile::encodeName(name).toStdString());
    if (handle < 0) {
        const int error = sys::lastError();
        _error(tr("Cannot open file %1 for reading: %2")
                   .arg(name, error != 0 ? QString::fromStdString(sys::errorText(error))
                                         : tr("Not a regular file")));
        return false;
    }
    const bool read = sys::readFile(handle, limit, content);
    const int error = sys::lastError();
    sys::closeFile(handle);
    if (!read) {
        _error(tr("Cannot read file %1: %2").arg(name, QString::fromStdString(sys::errorText(error))));
        return false;
    }
    return true;
}

void QCVornalix::_openDocument(const QString& name, bool askImport) {
    std::string content;
    if (!_readFile(name, std::numeric_limits<size_t>::max(), content))
        return;
    const CDocument::Opened opened = m_document.open(content, name.toStdString());
    if (opened.kind == CDocument::Opened::Kind::NotADocument) {
        if (!askImport) {
            importBootfile(name);
            return;
        }
        const QMessageBox::StandardButton answer =
            m_dialogs.message(this, QMessageBox::Critical, tr("Error"),
                              tr("This file cannot be opened as an ASCII definition file.\nWould you like to "
                                 "try to import it as a binary boot file?"),
                              QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes)
            importBootfile(name);
        return;
    }
    if (opened.kind == CDocument::Opened::Kind::UnknownSpec) {
        _error(tr("File uses unknown spec '%1'.").arg(QString::fromStdString(opened.spec)));
        return;
    }

    _showRoot();
    rebuildTree();
    setModified(false);
    _showTitle();
    if (opened.failure.empty()) {
        statusBar()->showMessage(tr("Loaded file %1").arg(name), 2000);
        return;
    }
    // The document holds what could be read, and the message is read over its tree.
    updateActions();
    _warn(QString::fromStdString(opened.failure));
    statusBar()->showMessage(tr("Loaded file %1 in part; lines not read: %2").arg(name).arg(opened.unread),
                             5000);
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
    if (!_confirmComplete(tr("Save anyway?")))
        return false;
    if (_overwritesOrigin() && !_confirmOverwrite())
        return false;

    // A target the temporary file cannot replace fails before anything is written.
    const QString name = fileName();
    if (QFileInfo(name).isDir()) {
        _error(tr("Cannot open file %1 for writing: %2").arg(name, tr("Filename refers to a directory")));
        return false;
    }
    const CFileReplacer::Result saved = m_document.save(name.toStdString());
    if (saved.step == CFileReplacer::Step::Access) {
        _error(tr("Cannot open file %1 for writing: %2").arg(name, tr("The existing file is not writable")));
        return false;
    }
    const QString reason = QString::fromStdString(sys::errorText(saved.error));
    // The save first makes a temporary file beside the target (or where a link leads): that failing, its
    // directory is named.
    if (saved.step == CFileReplacer::Step::Create) {
        const QString directory = QFile::decodeName(QByteArray::fromStdString(saved.directory));
        _error(tr("Cannot create a file in directory %1: %2")
                   .arg(QFileInfo(directory).absoluteFilePath(), reason));
        return false;
    }
    if (!saved.ok()) {
        _error(tr("Cannot write file %1: %2").arg(name, reason));
        return false;
    }
    setModified(false);
    statusBar()->showMessage(tr("Saved file %1 (%2 bytes)").arg(name).arg(saved.size), 5000);
    updateActions();
    return true;
}

bool QCVornalix::_overwritesOrigin() const {
    // Two names of one file (a link, "..") are one file; a name of no file overwrites nothing.
    return m_document.unreadLines() > 0 && QFileInfo::exists(fileName()) &&
           QFileInfo(fileName()) == QFileInfo(_origin());
}

bool QCVornalix::_confirmOverwrite() {
    const size_t unread = m_document.unreadLines();
    const QString text =
        unread == 1
            ? tr("Writing over %1, the file this document was read from in part, loses the line of it "
                 "that was not read.")
                  .arg(fileName())
            : tr("Writing over %1, the file this document was read from in part, loses the %2 lines of "
                 "it that were not read.")
                  .arg(fileName())
                  .arg(unread);
    return m_dialogs.message(this, QMessageBox::Warning, tr("Warning"),
                             text + QStringLiteral("\n\n") + tr("Write over it anyway?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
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
    // One byte more than a boot file may hold tells a file that is too long from one that fits.
    std::string bytes;
    if (!_readFile(fileName, kMaxBootfileSize, bytes))
        return;
    if (bytes.size() > kMaxBootfileSize) {
        _error(tr("File %1 is longer than %2 bytes and cannot be a boot file.")
                   .arg(fileName)
                   .arg(kMaxBootfileSize));
        return;
    }
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto length = static_cast<uint32_t>(bytes.size());

    const std::optional<QString> chosen = _chooseSpec(specGuess(data, length), fileName);
    if (!chosen)
        return;
    if (m_document.profileOf(chosen->toStdString()) == nullptr) {
        _error(tr("Target spec '%1' is not valid.").arg(*chosen));
        return;
    }
    // What the definitions cannot hold exactly is kept as bytes and noted; the user hears of it once,
    // after the tree is shown.
    const CBootfileImpl::ImportReport report =
        m_document.importBootfile(chosen->toStdString(), data, length, fileName.toStdString());
    _showRoot();
    rebuildTree();
    statusBar()->showMessage(report.partial() ? tr("Imported file %1 in part").arg(fileName)
                                              : tr("Imported file %1").arg(fileName),
                             2000);
    const QString message = _importMessage(report, fileName);
    // The document holds what could be read: a warning, not a failure.
    if (!message.isEmpty())
        _warn(message);
    setModified(false);
    _showTitle();
    updateActions();
}

QString QCVornalix::_importMessage(const CBootfileImpl::ImportReport& report, const QString& fileName) const {
    QString text;
    const COptionInputContext::Failures& failures = report.failures;
    const qsizetype count = static_cast<qsizetype>(failures.size());
    if (count > 0) {
        text = count == 1 ? tr("1 TLV of file %1 could not be read as defined:").arg(fileName)
                          : tr("%1 TLVs of file %2 could not be read as defined:").arg(count).arg(fileName);
        text += QLatin1Char('\n') + QString::fromStdString(CShortList::text(failures.size(), [&](size_t i) {
                    const COptionInputContext::Failure& failure = failures[i];
                    const QString path = failure.path.empty() ? tr("(top level)")
                                                              : QString::fromStdString(failure.path.string());
                    const QString reason = QString::fromStdString(failure.reason);
                    return (path + QLatin1String(": ") +
                            (failure.kept ? tr("kept as bytes: %1").arg(reason)
                                          : tr("not in the document: %1").arg(reason)))
                        .toStdString();
                }));
    }
    if (report.bytesAfterEnd != 0) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += report.bytesAfterEnd == 1
                    ? tr("1 byte other than a pad after the end-of-data marker of file %1 is not in the "
                         "document.")
                          .arg(fileName)
                    : tr("%1 bytes other than pads after the end-of-data marker of file %2 are not in the "
                         "document.")
                          .arg(report.bytesAfterEnd)
                          .arg(fileName);
    }
    return text;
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
    if (!_confirmComplete(tr("Create boot file anyway?")))
        return;
    if (!_confirmValues(tr("Create boot file anyway?")))
        return;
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
    QString status = tr("Generated boot file %1 (%2 bytes)").arg(name).arg(QFileInfo(name).size());
    // The generator writes its own integrity checks, markers and pads once; the document's copies of
    // them are not in the file, and the user should know why.
    if (!generated.leftOut.empty()) {
        QStringList names;
        for (const std::string& leftOut : generated.leftOut)
            names << QString::fromStdString(leftOut);
        status += tr("; left out what the generator writes itself: %1").arg(names.join(QLatin1String(", ")));
    }
    // The file holds what the document holds, which is not all of the file it was read from.
    if (m_document.unreadLines() > 0)
        status += tr("; the document was read in part from %1, lines not read: %2")
                      .arg(_origin())
                      .arg(m_document.unreadLines());
    if (!generated.silent.empty()) {
        QStringList names;
        for (const CDocumentRules::Offence& option : generated.silent)
            names << QString::fromStdString(option.path.string() + " " + option.name);
        status += QLatin1String("; ") +
                  tr("wrote no bytes for options without a value: %1").arg(names.join(QLatin1String(", ")));
    }
    // The status bar cuts a long line at the window's width and clears it after a while; the log keeps
    // all of it.
    m_logView->slotAppendNavy(status);
    statusBar()->showMessage(status, 5000);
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
    if (missing.empty())
        return true;
    QString text = tr("This document does not meet the minimal requirements for a %1 boot file.")
                       .arg(QString::fromStdString(m_document.specName())) +
                   QStringLiteral("\n") + tr("The missing properties are:") + QStringLiteral("\n\n");
    for (const CGeneralPtr<COptionAttributes>& definition : missing)
        text += QString::fromStdString(definition->tagPath().string() + ", " + definition->name()) +
                QStringLiteral("\n");
    text += QStringLiteral("\n") + question;
    return m_dialogs.message(this, QMessageBox::Warning, tr("Warning"), text,
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool QCVornalix::_confirmValues(const QString& question) {
    const std::vector<CDocumentRules::Offence> offences = m_document.offences();
    if (offences.empty())
        return true;
    // However many there are, the question and its buttons must stay on the screen.
    const std::string listed = CShortList::text(offences.size(), [&offences](size_t i) {
        const CDocumentRules::Offence& o = offences[i];
        return tr("%1, %2 = %3 (allowed: %4)")
            .arg(QString::fromStdString(o.path.string()), QString::fromStdString(o.name),
                 QString::fromStdString(o.value), QString::fromStdString(o.allowed))
            .toStdString();
    });
    const QString text = tr("These values are outside what their definitions allow:") +
                         QStringLiteral("\n\n") + QString::fromStdString(listed) + QStringLiteral("\n\n") +
                         question;
    return m_dialogs.message(this, QMessageBox::Warning, tr("Warning"), text,
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool QCVornalix::_refuseUnwritable() {
    const std::vector<CDocumentRules::Refusal> refusals = m_document.rules().refusals();
    if (refusals.empty())
        return true;
    const std::string listed = CShortList::text(refusals.size(), [&refusals](size_t i) {
        const CDocumentRules::Refusal& r = refusals[i];
        return tr("%1, %2 = %3: %4")
            .arg(QString::fromStdString(r.path.string()), QString::fromStdString(r.name),
                 QString::fromStdString(r.value), QString::fromStdString(r.reason))
            .toStdString();
    });
    _reportText(tr("No boot file can hold these values:") + QStringLiteral("\n\n") +
                    QString::fromStdString(listed),
                tr("Error"));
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
        statusBar()->showMessage(tr("Printed the document"), 5000);
    });
}

// ---- Editing commands ----

CGeneralPtr<COption> QCVornalix::_rowOption(QTreeWidgetItem* row) {
    const auto* item = dynamic_cast<const COptionInstanceItem*>(row);
    if (item == nullptr)
        return CGeneralPtr<COption>();
    return item->option();
}

bool QCVornalix::_isContainerRow(QTreeWidgetItem* row) {
    const auto* item = dynamic_cast<const COptionItem*>(row);
    return item != nullptr && item->isContainer();
}

std::unique_ptr<QMimeData> QCVornalix::_clipboardData(QTreeWidgetItem* row) {
    const CGeneralPtr<COption> option = _rowOption(row);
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
        QTreeWidgetItem* row = selectedItem();
        if (clipboard == nullptr || row == nullptr || row == m_rootItem)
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
        QTreeWidgetItem* row = selectedItem();
        if (clipboard == nullptr || row == nullptr || row == m_rootItem)
            return;
        // Paste brings the option back from the clipboard, so nothing is asked; an option whose
        // declaration Paste could not read is not cut, or it would be lost.
        std::unique_ptr<QMimeData> data = _clipboardData(row);
        if (data == nullptr ||
            !CDocument::readClipboard(data->data(QLatin1String(kDeclarationMimeType)).toStdString()))
            return;
        // The clipboard takes the option only once the document has let it go: a Cut the document
        // refuses changes nothing, and whatever the clipboard held, an option cut before included, still
        // pastes.
        QTreeWidgetItem* parentRow = row->parent();
        const CDocument::Change change = m_document.cut(_rowOption(parentRow), _rowOption(row));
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

QTreeWidgetItem* QCVornalix::_rowBelow(QTreeWidgetItem* from, const COption* option) const {
    if (from == nullptr || _rowOption(from).get() == option)
        return from;
    for (int i = 0; i < from->childCount(); ++i)
        if (QTreeWidgetItem* found = _rowBelow(from->child(i), option))
            return found;
    return nullptr;
}

QTreeWidgetItem* QCVornalix::_rowOf(const COption* option, QTreeWidgetItem* hint) const {
    if (hint != nullptr && _rowOption(hint).get() == option)
        return hint;
    return _rowBelow(m_rootItem, option);
}

QTreeWidgetItem* QCVornalix::_rowAt(const QPersistentModelIndex& index) const {
    return index.isValid() ? m_listOptions->itemFromIndex(index) : nullptr;
}

void QCVornalix::_showChange(const CDocument::Change& change, QTreeWidgetItem* hint) {
    using Kind = CDocument::Change::Event::Kind;
    // An event may take the hint's row out of the tree and free it (a follow step shows every row below
    // a container anew): held as the view holds its rows, it reads as none from then on, and the rows are
    // found from their options.
    const QPersistentModelIndex hinted =
        hint != nullptr ? QPersistentModelIndex(m_listOptions->indexFromItem(hint)) : QPersistentModelIndex();
    for (const CDocument::Change::Event& event : change.events) {
        QTreeWidgetItem* containerRow = _rowOf(event.container, _rowAt(hinted));
        if (containerRow == nullptr)
            continue;
        switch (event.kind) {
        case Kind::Added:
            addOptionItems(event.option, containerRow, event.index);
            if (event.expand && containerRow != m_rootItem)
                containerRow->setExpanded(true);
            break;
        case Kind::Removed:
            for (int i = 0; i < containerRow->childCount(); ++i)
                if (_rowOption(containerRow->child(i)).get() == event.option.get()) {
                    delete containerRow->child(i);
                    break;
                }
            _movePlaces(containerRow, event.index + 1, -1);
            break;
        case Kind::Followed:
            _showFollowed(containerRow, event);
            break;
        }
    }
    if (change.selected.isValid())
        if (QTreeWidgetItem* parentRow = _rowOf(change.selectedIn, _rowAt(hinted)))
            _selectOption(parentRow, change.selected.get());
    if (change.modified)
        setModified(true);
}

void QCVornalix::_showFollowed(QTreeWidgetItem* containerRow, const CDocument::Change::Event& event) {
    // The rows below the container show the options as they are now, open as after Open. The row the
    // commands act on (the selected one, else the current one) is selected and current again, so that
    // the keys and the next command go on from it.
    const QList<QTreeWidgetItem*> selectedRows = m_listOptions->selectedItems();
    const CGeneralPtr<COption> selected =
        _rowOption(!selectedRows.isEmpty() ? selectedRows.first() : m_listOptions->currentItem());
    const bool expanded = containerRow->isExpanded();
    qDeleteAll(containerRow->takeChildren());
    _attachSorted(containerRow, _childRows(event.container->storage<std::vector<CGeneralPtr<COption>>>()));
    for (int child = 0; child < containerRow->childCount(); ++child)
        expandRows(containerRow->child(child));
    containerRow->setExpanded(expanded);
    if (QTreeWidgetItem* row = selected.isValid() ? _rowBelow(containerRow, selected.get()) : nullptr)
        m_listOptions->setCurrentItem(row);
    _fitColumnsTo(containerRow);
    const QString path = QString::fromStdString(COption::tagPath(event.container).string());
    QStringList notes;
    if (!event.vendor.kept.empty())
        notes << tr("Kept as bytes, no longer defined under the vendor of %1: %2")
                     .arg(path, _pathList(event.vendor.kept));
    if (!event.vendor.read.empty())
        notes << tr("Read as defined under the vendor of %1: %2").arg(path, _pathList(event.vendor.read));
    for (const QString& note : notes)
        m_logView->slotAppendNavy(note);
    statusBar()->showMessage(notes.join(QLatin1String("; ")), 5000);
}

QString QCVornalix::_pathList(const std::vector<CTagPath>& paths) {
    // Each tag path once, in the order it first comes, with how many options stand at it.
    std::vector<std::pair<std::string, size_t>> counted;
    std::unordered_map<std::string, size_t> places;
    for (const CTagPath& path : paths) {
        const auto [place, fresh] = places.try_emplace(path.string(), counted.size());
        if (fresh)
            counted.emplace_back(path.string(), 0);
        ++counted[place->second].second;
    }
    const std::string listed = CShortList::text(counted.size(), [&counted](size_t i) {
        const auto& [path, count] = counted[i];
        const QString text = QString::fromStdString(path);
        return (count == 1 ? text : tr("%1 (%2 options)").arg(text).arg(count)).toStdString();
    });
    // A note is one line, in the status bar as in the log: the entries the shared list puts one a line
    // stand side by side here.
    return QString::fromStdString(listed).replace(QLatin1Char('\n'), QLatin1String(", "));
}

QTreeWidgetItem* QCVornalix::_pasteTarget(const CDocument::Pasted& pasted) const {
    if (m_rootItem == nullptr)
        return nullptr;
    QTreeWidgetItem* selected = selectedItem();
    QTreeWidgetItem* parent = selected != m_rootItem ? selected->parent() : nullptr;
    const CGeneralPtr<COption> target =
        m_document.pasteTarget(_rowOption(selected), _rowOption(parent), pasted);
    if (!target.isValid())
        return nullptr;
    return target.get() == _rowOption(selected).get() ? selected : parent;
}

void QCVornalix::editPaste() {
    _command(tr("Error"), [this] {
        const std::optional<CDocument::Pasted> pasted = _clipboardOption();
        QTreeWidgetItem* target = pasted ? _pasteTarget(*pasted) : nullptr;
        if (target == nullptr)
            return;
        const CDocument::Change change =
            m_document.paste(_rowOption(target), _clipboardDeclaration().toStdString());
        _showChange(change, target);
        if (!change.failure.empty())
            _reportText(QString::fromStdString(change.failure), tr("Error"));
    });
    updateActions();
}

void QCVornalix::_selectOption(QTreeWidgetItem* parent, const COption* option) {
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* row = parent->child(i);
        if (_rowOption(row).get() != option)
            continue;
        // A pasted container shows what it holds, as an opened one does.
        expandRows(row);
        m_listOptions->setCurrentItem(row);
        m_listOptions->scrollToItem(row);
        _fitColumnsTo(row);
        return;
    }
}

void QCVornalix::editDelete() {
    _command(tr("Error"), [this] {
        QTreeWidgetItem* row = selectedItem();
        if (row == nullptr || row == m_rootItem)
            return;
        // What goes with the container is every option inside it, at every depth.
        const CGeneralPtr<COption> option = _rowOption(row);
        const size_t inside =
            _isContainerRow(row) && option.isValid() ? CDocument::optionsInside(*option.get()) : 0;
        const QString question =
            inside == 1 ? tr("Delete %1 %2 and the option inside it?").arg(row->text(0), row->text(1))
                        : tr("Delete %1 %2 and the %3 options inside it?")
                              .arg(row->text(0), row->text(1))
                              .arg(inside);
        if (inside > 0 &&
            m_dialogs.message(this, QMessageBox::Question, tr("Delete"), question,
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return;
        QTreeWidgetItem* parentRow = row->parent();
        _showChange(m_document.remove(_rowOption(parentRow), option.get()), parentRow);
    });
    updateActions();
}

void QCVornalix::editValue() {
    QTreeWidgetItem* row = selectedItem();
    if (row != nullptr && !_isContainerRow(row))
        slotEditOption(row, 0);
}

void QCVornalix::slotEditOption(QTreeWidgetItem* item, int /*column*/) {
    if (item == nullptr || _isContainerRow(item))
        return;
    _command(tr("Error"), [this, item] {
        const CGeneralPtr<COption> option = _rowOption(item);
        if (!option.isValid())
            return;
        QTreeWidgetItem* parentRow = item->parent();
        // The editor offers what the definition of the option's tag takes, an expression included.
        const CGeneralPtr<COptionAttributes> tagDefinition =
            m_document.definitionOf(_rowOption(parentRow).get(), *option.get());
        const COptionAttributes& definition = *tagDefinition.get();
        // A refused text comes back in the editor as the user typed it, until it is taken or cancelled.
        QString typed = item->text(2);
        for (;;) {
            QString newText;
            if (!m_dialogs.valueEditor(this, definition, typed, newText))
                return;
            typed = newText;
            CDocument::Change change;
            try {
                change = m_document.setValue(_rowOption(parentRow).get(), option, newText.toStdString());
            } catch (CException& e) {
                _refuseValue(e, definition);
                continue;
            }
            // The option's own text: a string shows with its quotes, as after Open. Nothing is shown anew
            // yet, so the row is still the one the user edited.
            item->setText(2, QString::fromStdString(option->string()));
            if (!change.modified)
                return;
            // The change may take the row out and free it: a new option in its place, or the follow step
            // of a vendor identifier that shows every row of its container anew from the options. Either
            // way the new row was fitted where it was shown; the row is fitted here only while it stands.
            const QPersistentModelIndex edited(m_listOptions->indexFromItem(item));
            _showChange(change, parentRow);
            if (QTreeWidgetItem* row = _rowAt(edited))
                _fitColumnsTo(row);
            return;
        }
    });
    updateActions();
}

void QCVornalix::_refuseValue(CException& failure, const COptionAttributes& definition) {
    // A reader's refusal says in its message that it cannot set the option's text, naming the option,
    // and why in its reason. The heading names the option already: for the edited option itself only why
    // follows, as Open lists a line of that value (the message where there is no reason). Any other
    // refusal (a value outside the definition, a rule of the document) is said whole.
    std::string reason = failure.text();
    const auto* named = dynamic_cast<const COptionTextException*>(&failure);
    if (named != nullptr &&
        (named->option() == definition.name() || named->option() == definition.tagPath().string()))
        reason = failure.reason().text().empty() ? failure.message().text() : failure.reason().text();
    _reportText(tr("Cannot set the value of %1 (%2): %3")
                    .arg(QString::fromStdString(definition.name()),
                         QString::fromStdString(definition.tagPath().string()),
                         QString::fromStdString(reason)),
                tr("Error"));
}

void QCVornalix::insertProperty() {
    _command(tr("Error"), [this] {
        QTreeWidgetItem* row = selectedItem();
        if (row == nullptr)
            return;
        // The selector offers and counts what this very container may take.
        QCOptionSelector selector(this, _profile(), _rowOption(row), rootOption());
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
        const bool container = definition.type().isContainer();
        // A refused text comes back in the editor as the user typed it, until it is taken or cancelled.
        QString typed;
        for (;;) {
            QString newText;
            if (!container && !m_dialogs.valueEditor(this, definition, typed, newText))
                return;
            typed = newText;
            CDocument::Change change;
            try {
                change = m_document.insert(_rowOption(parent), definition, newText.toStdString());
            } catch (CException& e) {
                if (container) {
                    _reportText(QString::fromStdString(e.text()), tr("Error"));
                    return;
                }
                _refuseValue(e, definition);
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
        m_finder = new QCFind(this, m_listOptions);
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
        statusBar()->showMessage(tr("No option matches \"%1\".").arg(m_finder->searchText()), 5000);
}

void QCVornalix::slotDefinedContextMenu(QMenu* menu) {
    if (menu == nullptr)
        return;
    menu->addActions({m_insertPropertyAction, m_editValueAction, m_editCutAction, m_editCopyAction,
                      m_editPasteAction, m_editDeleteAction});
}

void QCVornalix::slotSelectedOption() {
    updateActions();
}

void QCVornalix::slotSelectedOption(QTreeWidgetItem* /*cur*/, QTreeWidgetItem* /*prev*/) {
    updateActions();
}

// ---- View and help ----

void QCVornalix::viewLogMessages(bool on) {
    m_logView->setVisible(on);
    m_logDock->setVisible(on);
}

void QCVornalix::viewLargerIcons() {
    QSize size = m_toolBar->iconSize();
    if (size.height() < kMaximumIconHeight)
        m_toolBar->setIconSize(size + QSize(1, 1));
    size = m_listOptions->iconSize();
    if (size.height() < kMaximumIconHeight)
        m_listOptions->setIconSize(size + QSize(1, 1));
}

void QCVornalix::viewSmallerIcons() {
    QSize size = m_toolBar->iconSize();
    if (size.height() >= kToolBarMinimumHeight)
        m_toolBar->setIconSize(size - QSize(1, 1));
    size = m_listOptions->iconSize();
    if (size.height() >= kTreeMinimumHeight)
        m_listOptions->setIconSize(size - QSize(1, 1));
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
