// CVornalixForm.h - the widgets and actions of the main window, made as a designer form makes them.
#pragma once

#include <QCoreApplication>
#include <QKeySequence>
#include <QSize>
#include <QString>

#include <cstdint>

class QAction;
class QDockWidget;
class QFrame;
class QLabel;
class QMainWindow;
class QToolBar;

namespace tav {

class QCETextView;
class QCETreeWidget;

/// What the main window shows, apart from what it does: its actions with their texts, shortcuts, icons
/// and status tips, the menus and the tool bar that offer them, the option tree, the log dock and the
/// status bar's profile label. The window connects them to its commands; every widget and action is a
/// child of the window, which owns them, and keeps the object name the saved window state and the
/// tests know it by.
class CVornalixForm {
    Q_DECLARE_TR_FUNCTIONS(CVornalixForm)

public:
    /// The icon sizes of a window without settings; a stored size under the minimum heights counts as
    /// unset, and Smaller Icons stops one pixel under them.
    static constexpr QSize kToolBarIconSize{32, 32};
    static constexpr QSize kTreeIconSize{22, 22};
    static constexpr int kToolBarMinimumHeight = 20;
    static constexpr int kTreeMinimumHeight = 10;

    /// Fills the window: actions, menus, tool bar, the tree as its central widget (hidden until the first
    /// document), the log dock and the status bar's label.
    explicit CVornalixForm(QMainWindow& window);

    QAction* helpAboutAction = nullptr;
    QAction* viewLogAction = nullptr;
    QAction* insertPropertyAction = nullptr;
    QAction* editValueAction = nullptr;
    QAction* editCutAction = nullptr;
    QAction* editCopyAction = nullptr;
    QAction* editPasteAction = nullptr;
    QAction* editDeleteAction = nullptr;
    QAction* editFindAction = nullptr;
    QAction* fileNewAction = nullptr;
    QAction* fileOpenAction = nullptr;
    QAction* fileSaveAction = nullptr;
    QAction* fileSaveAsAction = nullptr;
    QAction* fileExportAction = nullptr;
    QAction* fileImportAction = nullptr;
    QAction* filePrintAction = nullptr;
    QAction* fileExitAction = nullptr;
    QAction* viewLargerIconsAction = nullptr;
    QAction* viewSmallerIconsAction = nullptr;
    QAction* viewExpandAllAction = nullptr;
    QAction* viewCollapseAllAction = nullptr;
    /// The window's own actions: they act on their shortcuts while the window is active, in no menu.
    QAction* findNextAction = nullptr;
    QAction* debugOutputAction = nullptr;
    QFrame* listFrame = nullptr;
    /// The option tree. The commands on its selected row (insert, value, cut, copy, paste, delete) act on
    /// their keys only while it has the focus; their menu and tool-bar entries act wherever the focus is.
    QCETreeWidget* listOptions = nullptr;
    QToolBar* toolBar = nullptr;
    QCETextView* logView = nullptr;
    QDockWidget* logDock = nullptr;
    /// The profile of the open document, shown in the status bar.
    QLabel* profileLabel = nullptr;

private:
    void _createActions();
    void _createMenus();
    void _createToolBar();
    void _createTree();
    void _createLogDock();
    /// A form action: its object name, translated text, shortcut, icon and status tip.
    QAction* _action(const char* objectName, const QString& text, const QKeySequence& shortcut,
                     const QString& iconName, const QString& statusTip);

    QMainWindow& m_window;
};

} // namespace tav
