// QCIntegerEntry.cpp - a spin box for integers of any width up to 64 bits, signed or unsigned.
#include "dhcp_ui/QCIntegerEntry.h"

#include <QLineEdit>

#include <limits>

namespace tav {

namespace {

constexpr uint64_t kMaxMagnitude = std::numeric_limits<uint64_t>::max();

} // namespace

QCIntegerEntry::QCIntegerEntry(QWidget* parent) : QAbstractSpinBox(parent) {
    setSignedRange(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    // What is typed is taken as it is, in range or not: the dialog's OK refuses a value outside the
    // range with a message, where dropping keystrokes would silently turn 30 into 0.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (const std::optional<Number> n = _parse(_strip(text)))
            m_value = *n;
    });
}

void QCIntegerEntry::setSignedRange(int64_t minimum, int64_t maximum) {
    m_signed = true;
    auto toNumber = [](int64_t v) {
        return v < 0 ? Number{true, uint64_t{0} - static_cast<uint64_t>(v)}
                     : Number{false, static_cast<uint64_t>(v)};
    };
    m_minimum = toNumber(minimum);
    m_maximum = toNumber(maximum);
    if (_less(m_value, m_minimum))
        m_value = m_minimum;
    if (_less(m_maximum, m_value))
        m_value = m_maximum;
    _show();
}

void QCIntegerEntry::setUnsignedRange(uint64_t minimum, uint64_t maximum) {
    m_signed = false;
    m_minimum = Number{false, minimum};
    m_maximum = Number{false, maximum};
    if (_less(m_value, m_minimum))
        m_value = m_minimum;
    if (_less(m_maximum, m_value))
        m_value = m_maximum;
    _show();
}

QString QCIntegerEntry::minimumText() const {
    return _print(m_minimum);
}

QString QCIntegerEntry::maximumText() const {
    return _print(m_maximum);
}

void QCIntegerEntry::setSuffix(const QString& suffix) {
    m_suffix = suffix;
    _show();
}

bool QCIntegerEntry::setValueText(const QString& text) {
    const std::optional<Number> n = _parse(text.trimmed());
    if (!n || !_inRange(*n))
        return false;
    m_value = *n;
    _show();
    return true;
}

QString QCIntegerEntry::cleanText() const {
    return _print(m_value);
}

QValidator::State QCIntegerEntry::validate(QString& input, int&) const {
    const QString number = _strip(input);
    if (number.isEmpty() || number == QLatin1String("-") || number == QLatin1String("+"))
        return QValidator::Intermediate;
    return _parse(number) ? QValidator::Acceptable : QValidator::Invalid;
}

void QCIntegerEntry::fixup(QString& input) const {
    input = _print(m_value) + m_suffix;
}

void QCIntegerEntry::stepBy(int steps) {
    // A typed value outside the range steps from the bound it lies beyond.
    if (_less(m_value, m_minimum))
        m_value = m_minimum;
    if (_less(m_maximum, m_value))
        m_value = m_maximum;
    for (; steps > 0; --steps) {
        if (!_less(m_value, m_maximum))
            break;
        if (m_value.negative)
            m_value = m_value.magnitude == 1 ? Number{} : Number{true, m_value.magnitude - 1};
        else
            ++m_value.magnitude;
    }
    for (; steps < 0; ++steps) {
        if (!_less(m_minimum, m_value))
            break;
        if (m_value.negative || m_value.magnitude == 0)
            m_value = Number{true, m_value.magnitude + 1};
        else
            --m_value.magnitude;
    }
    _show();
}

QAbstractSpinBox::StepEnabled QCIntegerEntry::stepEnabled() const {
    StepEnabled enabled = StepNone;
    if (_less(m_value, m_maximum))
        enabled |= StepUpEnabled;
    if (_less(m_minimum, m_value))
        enabled |= StepDownEnabled;
    return enabled;
}

std::optional<QCIntegerEntry::Number> QCIntegerEntry::_parse(const QString& text) {
    Number n;
    qsizetype i = 0;
    if (text.startsWith(QLatin1Char('-'))) {
        n.negative = true;
        i = 1;
    } else if (text.startsWith(QLatin1Char('+'))) {
        i = 1;
    }
    if (i >= text.size())
        return std::nullopt;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        const uint64_t digit = static_cast<uint64_t>(c.unicode() - '0');
        if (n.magnitude > (kMaxMagnitude - digit) / 10)
            return std::nullopt;
        n.magnitude = n.magnitude * 10 + digit;
    }
    if (n.magnitude == 0)
        n.negative = false;
    return n;
}

QString QCIntegerEntry::_print(const Number& n) {
    return (n.negative ? QStringLiteral("-") : QString()) + QString::number(n.magnitude);
}

bool QCIntegerEntry::_less(const Number& a, const Number& b) {
    if (a.negative != b.negative)
        return a.negative;
    return a.negative ? a.magnitude > b.magnitude : a.magnitude < b.magnitude;
}

bool QCIntegerEntry::_inRange(const Number& n) const {
    return !_less(n, m_minimum) && !_less(m_maximum, n);
}

QString QCIntegerEntry::_strip(const QString& input) const {
    QString number = input;
    if (!m_suffix.isEmpty() && number.endsWith(m_suffix))
        number.chop(m_suffix.size());
    return number.trimmed();
}

void QCIntegerEntry::_show() {
    lineEdit()->setText(_print(m_value) + m_suffix);
}

} // namespace tav
