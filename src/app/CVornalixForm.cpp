// CVornalixForm.cpp - the widgets and actions of the main window, made as a designer form makes them.
#include "app/CVornalixForm.h"

#include "app/QCProgramArtwork.h"
#include "dhcp_ui/QCETextView.h"
#include "dhcp_ui/QCETreeWidget.h"

#include <QAction>
#include <QDockWidget>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace tav {

namespace {

const uint32_t kLogCharacterLimit = 1000000;

} // namespace

CVornalixForm::CVornalixForm(QMainWindow& window) : m_window(window) {
    _createActions();
    _createMenus();
    _createToolBar();
    _createTree();
    _createLogDock();
}

QAction* CVornalixForm::_action(const char* objectName, const QString& text, const QKeySequence& shortcut,
                                const QString& iconName, const QString& statusTip) {
    auto* action = new QAction(text, &m_window);
    action->setObjectName(QLatin1String(objectName));
    action->setShortcut(shortcut);
    action->setStatusTip(statusTip);
    if (!iconName.isEmpty())
        action->setIcon(QCProgramArtwork::actionIcon(iconName));
    return action;
}

void CVornalixForm::_createActions() {
    helpAboutAction = _action("helpAboutAction", tr("&About"), {}, {}, tr("Show the program's version"));
    viewLogAction = _action("viewLogAction", tr("&Log Messages"), {}, QStringLiteral("terminal"),
                            tr("Show or hide the log messages"));
    viewLogAction->setCheckable(true);
    viewLogAction->setChecked(true);
    insertPropertyAction =
        _action("insertPropertyAction", tr("&Property (TLV)"), QKeySequence(tr("Ctrl+I")),
                QStringLiteral("option"), tr("Insert a new option below the selected one"));
    editValueAction = _action("editValueAction", tr("&Value"), QKeySequence(tr("F2")), {},
                              tr("Edit the value of the selected option"));
    // Enter edits too, as it does in other tree views; the menu shows F2.
    editValueAction->setShortcuts(
        {QKeySequence(tr("F2")), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    editCutAction = _action("editCutAction", tr("Cu&t"), QKeySequence(tr("Ctrl+X")),
                            QStringLiteral("edit-cut"), tr("Move the selected option to the clipboard"));
    editCopyAction = _action("editCopyAction", tr("&Copy"), QKeySequence(tr("Ctrl+C")),
                             QStringLiteral("edit-copy"), tr("Copy the selected option to the clipboard"));
    editPasteAction = _action("editPasteAction", tr("&Paste"), QKeySequence(tr("Ctrl+V")),
                              QStringLiteral("edit-paste"), tr("Insert the option on the clipboard"));
    editDeleteAction = _action("editDeleteAction", tr("&Delete"), QKeySequence(QKeySequence::Delete),
                               QStringLiteral("edit-delete"), tr("Delete the selected option"));
    editFindAction = _action("editFindAction", tr("&Find..."), QKeySequence(QKeySequence::Find),
                             QStringLiteral("edit-find"), tr("Find an option by its text"));
    fileNewAction = _action("fileNewAction", tr("&New..."), QKeySequence(tr("Ctrl+N")),
                            QStringLiteral("file-new"), tr("Create a new configuration document"));
    fileOpenAction = _action("fileOpenAction", tr("&Open..."), QKeySequence(tr("Ctrl+O")),
                             QStringLiteral("file-open"), tr("Open a configuration file"));
    fileSaveAction = _action("fileSaveAction", tr("&Save"), QKeySequence(tr("Ctrl+S")),
                             QStringLiteral("file-save"), tr("Save the configuration file"));
    fileSaveAsAction = _action("fileSaveAsAction", tr("Save &As..."), {}, QStringLiteral("file-save-as"),
                               tr("Save the configuration under a new name"));
    fileExportAction = _action("fileExportAction", tr("&Generate Config File..."), {},
                               QStringLiteral("file-export"), tr("Write the document as a binary boot file"));
    fileImportAction =
        _action("fileImportAction", tr("&Import Config File..."), {}, QStringLiteral("file-import"),
                tr("Read a binary boot file into a new document"));
    filePrintAction = _action("filePrintAction", tr("&Print..."), {}, {}, tr("Print the document"));
    fileExitAction = _action("fileExitAction", tr("&Exit"), QKeySequence(tr("Ctrl+Q")),
                             QStringLiteral("file-quit"), tr("Leave the program"));
    viewLargerIconsAction = _action("viewLargerIconsAction", tr("La&rger Icons"), QKeySequence(tr("Ctrl++")),
                                    {}, tr("Make the icons one pixel larger"));
    viewSmallerIconsAction = _action("viewSmallerIconsAction", tr("&Smaller Icons"),
                                     QKeySequence(tr("Ctrl+-")), {}, tr("Make the icons one pixel smaller"));

    // The window's own actions act on their shortcuts while the window is active; no menu shows them.
    findNextAction =
        _action("findNextAction", tr("Find Next"), QKeySequence(QKeySequence::FindNext), {}, tr("Find Next"));
    findNextAction->setWhatsThis(tr("Find Next"));
    findNextAction->setEnabled(false);
    m_window.addAction(findNextAction);
    debugOutputAction = _action("debugOutputAction", tr("Debug Output"), QKeySequence(tr("F12")), {},
                                tr("Write the document to standard output"));
    m_window.addAction(debugOutputAction);
}

void CVornalixForm::_createMenus() {
    QMenuBar* bar = m_window.menuBar();
    bar->setObjectName(QStringLiteral("menubar"));

    QMenu* file = bar->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("menu_File"));
    file->addActions({fileNewAction, fileOpenAction, fileSaveAction, fileSaveAsAction});
    file->addSeparator();
    file->addActions({fileExportAction, fileImportAction});
    file->addSeparator();
    file->addAction(filePrintAction);
    file->addSeparator();
    file->addAction(fileExitAction);

    QMenu* edit = bar->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("menu_Edit"));
    edit->addActions({editValueAction, editCutAction, editCopyAction, editPasteAction, editDeleteAction});
    edit->addSeparator();
    edit->addAction(editFindAction);

    QMenu* insert = bar->addMenu(tr("&Insert"));
    insert->setObjectName(QStringLiteral("menu_Insert"));
    insert->addAction(insertPropertyAction);

    QMenu* view = bar->addMenu(tr("&View"));
    view->setObjectName(QStringLiteral("menu_View"));
    view->addActions({viewLogAction, viewLargerIconsAction, viewSmallerIconsAction});

    QMenu* help = bar->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("menu_Help"));
    help->addAction(helpAboutAction);

    m_window.statusBar()->setObjectName(QStringLiteral("statusbar"));
    profileLabel = new QLabel(m_window.statusBar());
    profileLabel->setObjectName(QStringLiteral("profileLabel"));
    profileLabel->setToolTip(tr("The profile of the open document"));
    m_window.statusBar()->addPermanentWidget(profileLabel);
}

void CVornalixForm::_createToolBar() {
    toolBar = new QToolBar(tr("toolBar"), &m_window);
    // The object name keys the tool bar's place in the saved window state.
    toolBar->setObjectName(QStringLiteral("Toolbar"));
    toolBar->addActions({fileNewAction, fileOpenAction, fileSaveAction, editCutAction, editCopyAction,
                         editPasteAction, editDeleteAction, editFindAction});
    toolBar->setIconSize(kToolBarIconSize);
    m_window.addToolBar(Qt::TopToolBarArea, toolBar);
}

void CVornalixForm::_createTree() {
    listFrame = new QFrame(&m_window);
    listFrame->setObjectName(QStringLiteral("listFrame"));
    listFrame->setFrameShape(QFrame::NoFrame);
    listFrame->setFrameShadow(QFrame::Plain);
    auto* layout = new QGridLayout(listFrame);
    layout->setObjectName(QStringLiteral("gridLayout"));
    layout->setContentsMargins(0, 0, 0, 0);

    listOptions = new QCETreeWidget(listFrame);
    listOptions->setObjectName(QStringLiteral("m_listOptions"));
    layout->addWidget(listOptions, 0, 0);
    m_window.setCentralWidget(listFrame);

    // The first document shows the tree.
    listOptions->hide();
    listOptions->setIconSize(kTreeIconSize);
    listOptions->setRootIsDecorated(true);
    listOptions->header()->setSortIndicatorShown(true);
    listOptions->sortByColumn(0, Qt::AscendingOrder);
    listOptions->setSortingEnabled(true);
    listOptions->setSelectionMode(QAbstractItemView::SingleSelection);
    listOptions->setAllColumnsShowFocus(true);
    // Every row is one line of text beside an icon of one size: told so, the view takes the height of one
    // row for all, instead of laying out the text of every row to place them after each change.
    listOptions->setUniformRowHeights(true);
    listOptions->setHeaderLabels({tr("Tag"), tr("Name"), tr("Value")});
    listOptions->header()->setStretchLastSection(true);

    // The commands on the selected row act on their keys only while the tree has the focus: in the log view
    // the keys are the text's own (Ctrl+C copies its selection, Delete does nothing), never a silent edit
    // of an option the user is not looking at. The menus and the tool bar offer them wherever the focus is,
    // and the menus still show their keys.
    for (QAction* action : {insertPropertyAction, editValueAction, editCutAction, editCopyAction,
                            editPasteAction, editDeleteAction}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        listOptions->addAction(action);
    }

    // Opening or importing expands every container; the View menu folds and unfolds the tree as a whole.
    viewExpandAllAction = _action("viewExpandAllAction", tr("&Expand All"), {}, {},
                                  tr("Show the options inside every container"));
    viewCollapseAllAction =
        _action("viewCollapseAllAction", tr("&Collapse All"), {}, {}, tr("Show only the top-level options"));
    if (auto* view = m_window.menuBar()->findChild<QMenu*>(QStringLiteral("menu_View"))) {
        view->addSeparator();
        view->addActions({viewExpandAllAction, viewCollapseAllAction});
    }
}

void CVornalixForm::_createLogDock() {
    logView = new QCETextView(&m_window, kLogCharacterLimit);
    logView->setObjectName(QStringLiteral("editLog"));
    logView->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);

    logDock = new QDockWidget(tr("Log Messages"), &m_window);
    logDock->setObjectName(QStringLiteral("dockLog"));
    logDock->setWidget(logView);
    logDock->setFeatures(QDockWidget::DockWidgetMovable);
    logDock->setAllowedAreas(Qt::AllDockWidgetAreas);
    m_window.addDockWidget(Qt::BottomDockWidgetArea, logDock);
}

} // namespace tav
