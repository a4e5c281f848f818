// QCArtwork.cpp - registers the widget library's icons under ":/artwork/" for the life of the program.
#include "dhcp_ui/QCArtwork.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerDhcpUiResources() {
    Q_INIT_RESOURCE(dhcp_ui);
}

static void unregisterDhcpUiResources() {
    Q_CLEANUP_RESOURCE(dhcp_ui);
}

namespace tav {

void QCArtwork::registerResources() {
    registerDhcpUiResources();
}

void QCArtwork::unregisterResources() {
    unregisterDhcpUiResources();
}

QIcon QCArtwork::icon(const QString& name) {
    return QIcon(QStringLiteral(":/artwork/") + name + QStringLiteral(".png"));
}

} // namespace tav
