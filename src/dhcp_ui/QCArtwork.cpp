// QCArtwork.cpp - registers the widget library's icons under ":/artwork/" for the life of the program.
#include "dhcp_ui/QCArtwork.h"

#include <QHash>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerDhcpUiResources() {
    Q_INIT_RESOURCE(dhcp_ui);
}

static void unregisterDhcpUiResources() {
    Q_CLEANUP_RESOURCE(dhcp_ui);
}

namespace tav {

namespace {

/// Copies of one QIcon share its engine and so its decoded images; an icon made anew for every row of a
/// large tree decoded the same file once per row. The cache is never destroyed at exit, where images
/// must not outlive the application object; unregistering the files empties it.
QHash<QString, QIcon>& iconCache() {
    static auto* icons = new QHash<QString, QIcon>;
    return *icons;
}

} // namespace

void QCArtwork::registerResources() {
    registerDhcpUiResources();
}

void QCArtwork::unregisterResources() {
    iconCache().clear();
    unregisterDhcpUiResources();
}

QIcon QCArtwork::icon(const QString& name) {
    QHash<QString, QIcon>& icons = iconCache();
    const auto found = icons.constFind(name);
    if (found != icons.constEnd())
        return *found;
    return *icons.insert(name, QIcon(QStringLiteral(":/artwork/") + name + QStringLiteral(".png")));
}

} // namespace tav
