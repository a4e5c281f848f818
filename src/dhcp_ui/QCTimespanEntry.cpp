// QCTimespanEntry.cpp - the entry of a time span: hours, minutes and seconds, or infinite.
#include "dhcp_ui/QCTimespanEntry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

#include <climits>

namespace tav {

QCTimespanEntry::QCTimespanEntry(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CTimespanEntry"));
    setWindowTitle(tr("Time Span"));
    setWhatsThis(tr("Specify a time span"));
    resize(269, 95);
    auto* layout = new QGridLayout(this);
    checkInfinite = new QCheckBox(tr("Infinite"), this);
    checkInfinite->setObjectName(QStringLiteral("checkInfinite"));
    layout->addWidget(checkInfinite, 0, 0);
    auto* fields = new QGridLayout();
    layout->addLayout(fields, 1, 0);
    // Creates one label over one spin box in the given column and writes both through the
    // references into the members, so later code reaches each widget by its member; every spin box
    // takes 0 to INT_MAX.
    auto makeField = [&](const char* labelName, const QString& text, const char* spinName, int column,
                         QLabel*& label, QSpinBox*& spin) {
        label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(labelName));
        spin = new QSpinBox(this);
        spin->setObjectName(QString::fromLatin1(spinName));
        spin->setRange(0, INT_MAX);
        fields->addWidget(label, 0, column);
        fields->addWidget(spin, 1, column);
    };
    makeField("labelHours", tr("Hours"), "spinHours", 0, labelHours, spinHours);
    makeField("labelMinutes", tr("Minutes"), "spinMinutes", 1, labelMinutes, spinMinutes);
    makeField("labelSeconds", tr("Seconds"), "spinSeconds", 2, labelSeconds, spinSeconds);
    // clicked fires only on the user's click, not on setChecked(), which is why setSeconds() calls
    // the slot itself.
    connect(checkInfinite, &QCheckBox::clicked, this, &QCTimespanEntry::_slotInfiniteChanged);
}

int64_t QCTimespanEntry::seconds() const {
    if (checkInfinite->isChecked())
        return -1;
    // Each value is widened before the multiply, so INT_MAX hours gives 7730941129200 plus the
    // rest instead of an int overflow; 1 h 2 min 3 s gives 3723.
    return int64_t{spinHours->value()} * 3600 + int64_t{spinMinutes->value()} * 60 + spinSeconds->value();
}

void QCTimespanEntry::setSeconds(int64_t seconds) {
    if (seconds < 0) {
        checkInfinite->setChecked(true);
        _slotInfiniteChanged(true);
        return;
    }
    checkInfinite->setChecked(false);
    // With false the slot only enables the fields and zeroes nothing, so the values set below
    // stand.
    _slotInfiniteChanged(false);
    // Hours take what does not fit in minutes and seconds; a span beyond the hours field is capped there.
    const int64_t hours = seconds / 3600;
    spinHours->setValue(hours > INT_MAX ? INT_MAX : static_cast<int>(hours));
    // For 3723: hours 1, minutes 3723 % 3600 / 60 = 2, seconds 3723 % 60 = 3; a capped hour count
    // still keeps the true minutes and seconds.
    spinMinutes->setValue(static_cast<int>(seconds % 3600 / 60));
    spinSeconds->setValue(static_cast<int>(seconds % 60));
}

void QCTimespanEntry::_slotInfiniteChanged(bool checked) {
    for (QWidget* widget : std::initializer_list<QWidget*>{labelHours, labelMinutes, labelSeconds, spinHours,
                                                           spinMinutes, spinSeconds})
        widget->setEnabled(!checked);
    if (!checked)
        return;
    // Zeroing leaves no old span behind the disabled fields, so unticking Infinite shows 0 until
    // new values are typed.
    spinHours->setValue(0);
    spinMinutes->setValue(0);
    spinSeconds->setValue(0);
}

} // namespace tav
