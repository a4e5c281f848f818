// QCTimespanEntry.h - the entry of a time span: hours, minutes and seconds, or infinite.
#pragma once

#include <QWidget>

#include <cstdint>

class QCheckBox;
class QLabel;
class QSpinBox;

namespace tav {

/// Each field takes up to 2147483647, so the total can exceed 32 bits; seconds() is 64-bit so that such
/// an entry reaches the value's parser, which refuses it, instead of wrapping to a wrong time.
class QCTimespanEntry : public QWidget {
    Q_OBJECT

public:
    explicit QCTimespanEntry(QWidget* parent = nullptr);

    /// -1 when infinite, else hours * 3600 + minutes * 60 + seconds.
    int64_t seconds() const;
    /// A negative span means infinite.
    void setSeconds(int64_t seconds);

    QCheckBox* checkInfinite;
    QLabel* labelHours;
    QLabel* labelMinutes;
    QLabel* labelSeconds;
    QSpinBox* spinHours;
    QSpinBox* spinMinutes;
    QSpinBox* spinSeconds;

private slots:
    void _slotInfiniteChanged(bool checked);
};

} // namespace tav
