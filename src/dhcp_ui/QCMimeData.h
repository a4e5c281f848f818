// QCMimeData.h - clipboard data that carries a text both as plain text and under a MIME type of its own.
#pragma once

#include <QMimeData>
#include <QString>

namespace tav {

/// Other programs paste the plain text; this program recognises its own data by the MIME type.
class QCMimeData : public QMimeData {
    Q_OBJECT

public:
    QCMimeData(const QString& text, const char* mimeType);
    QCMimeData(const QString& text, const QString& mimeType);
};

} // namespace tav
