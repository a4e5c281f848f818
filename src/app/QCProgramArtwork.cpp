// QCProgramArtwork.cpp - the program's own icons under ":/artwork/", next to those of the widget library.
#include "app/QCProgramArtwork.h"

#include "dhcp_ui/QCArtwork.h"

#include <QHash>
#include <QImage>
#include <QPixmap>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerAppResources() {
    Q_INIT_RESOURCE(app);
}

static void unregisterAppResources() {
    Q_CLEANUP_RESOURCE(app);
}

namespace tav {

namespace {

// How much of an icon's opacity its disabled copy keeps.
const int kDisabledOpacityPercent = 40;

/// The action icons, each made once: its disabled copy is computed from the full-size image. Never
/// destroyed at exit, where images must not outlive the application object; unregistering empties it.
QHash<QString, QIcon>& actionIconCache() {
    static auto* icons = new QHash<QString, QIcon>;
    return *icons;
}

} // namespace

void QCProgramArtwork::registerResources() {
    QCArtwork::registerResources();
    registerAppResources();
}

void QCProgramArtwork::unregisterResources() {
    actionIconCache().clear();
    unregisterAppResources();
    QCArtwork::unregisterResources();
}

QIcon QCProgramArtwork::icon(const QString& name) {
    return QCArtwork::icon(name);
}

QIcon QCProgramArtwork::actionIcon(const QString& name) {
    QHash<QString, QIcon>& icons = actionIconCache();
    const auto found = icons.constFind(name);
    if (found != icons.constEnd())
        return *found;
    QIcon result = icon(name);
    QImage image(QStringLiteral(":/artwork/") + name + QStringLiteral(".png"));
    if (image.isNull())
        return result;
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(line[x]);
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * kDisabledOpacityPercent / 100);
        }
    }
    // A copy of the shared icon of the name: the disabled image is added to this one only.
    result.addPixmap(QPixmap::fromImage(image), QIcon::Disabled);
    return *icons.insert(name, result);
}

} // namespace tav
