// QCIntegerEntry.h - a spin box for integers of any width up to 64 bits, signed or unsigned.
#pragma once

#include "dhcp_base/CIntegerRange.h"

#include <QAbstractSpinBox>
#include <QString>

#include <cstdint>
#include <optional>

namespace tav {

/// QSpinBox holds an int, so the unsigned 32-bit and the 64-bit option values would be cut or turned
/// into 0; this entry keeps its value as the text the user typed, read with the one integer reader
/// (CIntegerRange) and held against bounds of the option's own range, so every value of the type edits
/// and saves unchanged. Every keystroke stays: "0x10" stays "0x10", a number of 23 digits keeps its 23
/// digits, an empty field stays empty; the dialog's OK refuses what is no value of the range, naming it,
/// where dropping or mending keystrokes would put another value in the option without a word.
class QCIntegerEntry : public QAbstractSpinBox {
    Q_OBJECT

public:
    explicit QCIntegerEntry(QWidget* parent = nullptr);

    /// Bounds of a signed type; the value is brought into them.
    void setSignedRange(int64_t minimum, int64_t maximum);
    /// Bounds of an unsigned type; the value is brought into them.
    void setUnsignedRange(uint64_t minimum, uint64_t maximum);
    bool isSigned() const { return m_signed; }
    QString minimumText() const;
    QString maximumText() const;

    void setSuffix(const QString& suffix);
    const QString& suffix() const { return m_suffix; }

    /// Shows the text; false, changing nothing, when it is not a number in range.
    bool setValueText(const QString& text);
    /// The text as typed, without the suffix and the blanks around it.
    QString cleanText() const;

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    using Number = CIntegerRange::Number;

    /// The number the text holds; nothing for a text that is no number.
    std::optional<Number> _number() const;
    static std::optional<Number> _parse(const QString& text);
    static QString _print(const Number& n);
    QString _strip(const QString& input) const;
    void _setRange(const CIntegerRange& range);
    void _show(const QString& number);

    bool m_signed = true;
    CIntegerRange m_range;
    QString m_suffix;
};

} // namespace tav
