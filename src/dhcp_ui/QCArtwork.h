// QCArtwork.h - registers the widget library's icons under ":/artwork/" for the life of the program.
#pragma once

#include <QIcon>
#include <QString>

namespace tav {

/// The icons live in a static library, whose resources the linker keeps only when something names their
/// registration; the program registers them once at start and unregisters them at its end.
class QCArtwork {
public:
    static void registerResources();
    static void unregisterResources();
    /// The icon ":/artwork/<name>.png", for example icon("edit-find"): one shared icon per name, made on
    /// first use, so that its image is decoded once however many widgets show it.
    static QIcon icon(const QString& name);
};

} // namespace tav
