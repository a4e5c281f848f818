// QCMimeData.cpp - clipboard data that carries a text both as plain text and under a MIME type of its own.
#include "dhcp_ui/QCMimeData.h"

namespace tav {

QCMimeData::QCMimeData(const QString& text, const char* mimeType)
    : QCMimeData(text, QString::fromUtf8(mimeType)) {}

QCMimeData::QCMimeData(const QString& text, const QString& mimeType) {
    setText(text);
    setData(mimeType, text.toUtf8());
}

} // namespace tav
