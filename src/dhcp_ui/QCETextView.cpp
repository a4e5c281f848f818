// QCETextView.cpp - the read-only log view that appends each line in a colour and keeps the end in sight.
#include "dhcp_ui/QCETextView.h"

#include <QScrollBar>

namespace tav {

QCETextView::QCETextView(QWidget* parent, uint32_t characterLimit)
    : QTextEdit(parent), m_characterLimit(characterLimit) {
    setReadOnly(true);
    setLineWrapMode(QTextEdit::NoWrap);
}

void QCETextView::slotAppendMaroon(const QString& text) {
    _append(text, QStringLiteral("maroon"));
}

void QCETextView::slotAppendIn(const QString& text) {
    _append(text, QStringLiteral("maroon"));
}

void QCETextView::slotAppendNavy(const QString& text) {
    _append(text, QStringLiteral("navy"));
}

void QCETextView::slotAppendOut(const QString& text) {
    _append(text, QStringLiteral("navy"));
}

void QCETextView::_append(const QString& text, const QString& colour) {
    // The document counts one more character than its plain text: the final paragraph end.
    const uint32_t held = static_cast<uint32_t>(document()->characterCount() - 1);
    if (held > m_characterLimit)
        emit charLimit(held);
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    append(QStringLiteral("<font color=%1>").arg(colour) + html + QStringLiteral("</font>"));
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    update();
    viewport()->update();
    emit idle();
}

} // namespace tav
