// QCProgramArtwork.h - the program's own icons under ":/artwork/", next to those of the widget library.
#pragma once

#include <QIcon>
#include <QString>

namespace tav {

/// The program's icons live in its static library, whose resources the linker keeps only when something
/// names their registration; start-up registers them once, together with the widget library's.
class QCProgramArtwork {
public:
    /// Registers the widget library's icons and the program's.
    static void registerResources();
    static void unregisterResources();

    /// The icon ":/artwork/<name>.png" of either bundle, for example icon("file-save").
    static QIcon icon(const QString& name);
    /// The icon of an action: the image of icon(name), and for the disabled state a grey, faded copy of
    /// it, so that a disabled tool button looks disabled whatever the style draws.
    static QIcon actionIcon(const QString& name);
    /// The icon of every option row and of the option selector.
    static QIcon optionIcon() { return icon(QStringLiteral("option")); }
    /// The main window's icon.
    static QIcon programIcon() { return icon(QStringLiteral("vornalix")); }
    /// The log view's icon.
    static QIcon terminalIcon() { return icon(QStringLiteral("terminal")); }
};

} // namespace tav
