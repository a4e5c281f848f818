// QCProgramArtwork.cpp - the program's own icons under ":/artwork/", next to those of the widget library.
#include "app/QCProgramArtwork.h"

#include "dhcp_ui/QCArtwork.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerAppResources() {
    Q_INIT_RESOURCE(app);
}

static void unregisterAppResources() {
    Q_CLEANUP_RESOURCE(app);
}

namespace tav {

void QCProgramArtwork::registerResources() {
    QCArtwork::registerResources();
    registerAppResources();
}

void QCProgramArtwork::unregisterResources() {
    unregisterAppResources();
    QCArtwork::unregisterResources();
}

QIcon QCProgramArtwork::icon(const QString& name) {
    return QCArtwork::icon(name);
}

} // namespace tav
