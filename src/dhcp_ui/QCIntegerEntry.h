// QCIntegerEntry.h - a spin box for integers of any width up to 64 bits, signed or unsigned.
#pragma once

#include <QAbstractSpinBox>
#include <QString>

#include <cstdint>
#include <optional>

namespace tav {

/// QSpinBox holds an int, so the unsigned 32-bit and the 64-bit option values would be cut or turned
/// into 0; this entry keeps its value as a decimal text checked against bounds of the option's own width
/// and signedness, so every value of the type edits and saves unchanged.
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

    /// Sets the value from a decimal text; false, changing nothing, when the text is not a number in range.
    bool setValueText(const QString& text);
    /// The value in decimal, without the suffix.
    QString cleanText() const;

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    /// A number as a sign and a magnitude, so the signed and the unsigned 64-bit ranges both fit.
    struct Number {
        bool negative = false;
        uint64_t magnitude = 0;
    };

    static std::optional<Number> _parse(const QString& text);
    static QString _print(const Number& n);
    static bool _less(const Number& a, const Number& b);
    bool _inRange(const Number& n) const;
    QString _strip(const QString& input) const;
    void _show();

    bool m_signed = true;
    Number m_minimum;
    Number m_maximum;
    Number m_value;
    QString m_suffix;
};

} // namespace tav
