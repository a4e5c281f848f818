// QCIntegerEntry.cpp - a spin box for integers of any width up to 64 bits, signed or unsigned.
#include "dhcp_ui/QCIntegerEntry.h"

#include <QLineEdit>

#include <limits>

namespace tav {

QCIntegerEntry::QCIntegerEntry(QWidget* parent) : QAbstractSpinBox(parent) {
    _show(QStringLiteral("0"));
    setSignedRange(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

void QCIntegerEntry::setSignedRange(int64_t minimum, int64_t maximum) {
    m_signed = true;
    _setRange(CIntegerRange(Number::of(minimum), Number::of(maximum)));
}

void QCIntegerEntry::setUnsignedRange(uint64_t minimum, uint64_t maximum) {
    m_signed = false;
    _setRange(CIntegerRange(Number{false, minimum}, Number{false, maximum}));
}

void QCIntegerEntry::_setRange(const CIntegerRange& range) {
    m_range = range;
    // A number outside the new bounds is brought to the nearer one; a text that is no number stays, for
    // the dialog to refuse.
    const std::optional<Number> n = _number();
    if (n && *n < m_range.lowest())
        return _show(_print(m_range.lowest()));
    if (n && m_range.highest() < *n)
        return _show(_print(m_range.highest()));
    _show(cleanText());
}

QString QCIntegerEntry::minimumText() const {
    return _print(m_range.lowest());
}

QString QCIntegerEntry::maximumText() const {
    return _print(m_range.highest());
}

void QCIntegerEntry::setSuffix(const QString& suffix) {
    const QString number = cleanText();
    m_suffix = suffix;
    _show(number);
}

bool QCIntegerEntry::setValueText(const QString& text) {
    const std::optional<Number> n = _parse(text.trimmed());
    if (!n || !m_range.holds(*n))
        return false;
    _show(text.trimmed());
    return true;
}

QString QCIntegerEntry::cleanText() const {
    return _strip(lineEdit()->text());
}

QValidator::State QCIntegerEntry::validate(QString& input, int&) const {
    // Nothing typed is refused here: a refused keystroke would turn "0x10" into "010", another number.
    const std::optional<Number> n = _parse(_strip(input));
    return n && m_range.holds(*n) ? QValidator::Acceptable : QValidator::Intermediate;
}

void QCIntegerEntry::fixup(QString&) const {
    // The text stays as typed when the entry loses the focus: putting a number back would let OK take a
    // value the user cleared or never typed.
}

void QCIntegerEntry::stepBy(int steps) {
    // A typed value outside the range steps from the bound it lies beyond; a text that is no number
    // steps from 0, or from the bound 0 lies beyond.
    Number value = _number().value_or(Number{});
    if (value < m_range.lowest())
        value = m_range.lowest();
    if (m_range.highest() < value)
        value = m_range.highest();
    for (; steps > 0; --steps) {
        if (!(value < m_range.highest()))
            break;
        if (value.negative)
            value = value.magnitude == 1 ? Number{} : Number{true, value.magnitude - 1};
        else
            ++value.magnitude;
    }
    for (; steps < 0; ++steps) {
        if (!(m_range.lowest() < value))
            break;
        if (value.negative || value.magnitude == 0)
            value = Number{true, value.magnitude + 1};
        else
            --value.magnitude;
    }
    _show(_print(value));
}

QAbstractSpinBox::StepEnabled QCIntegerEntry::stepEnabled() const {
    const std::optional<Number> n = _number();
    if (!n)
        return StepUpEnabled | StepDownEnabled;
    StepEnabled enabled = StepNone;
    if (*n < m_range.highest())
        enabled |= StepUpEnabled;
    if (m_range.lowest() < *n)
        enabled |= StepDownEnabled;
    return enabled;
}

std::optional<QCIntegerEntry::Number> QCIntegerEntry::_number() const {
    return _parse(cleanText());
}

std::optional<QCIntegerEntry::Number> QCIntegerEntry::_parse(const QString& text) {
    Number n;
    if (CIntegerRange::read(text.toStdString(), n) != CIntegerRange::Reading::Number)
        return std::nullopt;
    return n;
}

QString QCIntegerEntry::_print(const Number& n) {
    return QString::fromStdString(n.string());
}

QString QCIntegerEntry::_strip(const QString& input) const {
    QString number = input;
    if (!m_suffix.isEmpty() && number.endsWith(m_suffix))
        number.chop(m_suffix.size());
    return number.trimmed();
}

void QCIntegerEntry::_show(const QString& number) {
    // An empty field stays empty; the unit alone would read as a value.
    lineEdit()->setText(number.isEmpty() ? QString() : number + m_suffix);
}

} // namespace tav
