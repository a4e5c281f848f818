// QCETextView.h - the read-only log view that appends each line in a colour and keeps the end in sight.
#pragma once

#include <QTextEdit>

#include <cstdint>

namespace tav {

/// The log view of the main window. Lines arrive as plain text from the log and from error reports, so
/// every character that means something in rich text is escaped: a log line can never change how the
/// view renders what follows.
class QCETextView : public QTextEdit {
    Q_OBJECT

public:
    QCETextView(QWidget* parent, uint32_t characterLimit);

    void setCharLimit(int limit) { m_characterLimit = static_cast<uint32_t>(limit); }
    uint32_t characterLimit() const { return m_characterLimit; }

signals:
    /// After every append.
    void idle();
    /// Before an append, when the text already held is longer than the limit; the owner may trim.
    void charLimit(uint32_t count);

public slots:
    void slotAppendMaroon(const QString& text);
    void slotAppendNavy(const QString& text);
    void slotAppendOut(const QString& text);
    void slotAppendIn(const QString& text);

private:
    void _append(const QString& text, const QString& colour);

    uint32_t m_characterLimit;
};

} // namespace tav
