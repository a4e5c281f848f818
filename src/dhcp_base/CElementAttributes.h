// CElementAttributes.h - the per-element encoding settings of an option definition (widths, sign, bounds).
#pragma once

#include "standard/CObject.h"

#include <cstdint>
#include <limits>
#include <string>

namespace tav {

/// The settings a definition record gives its codec beside the type: whether values are arrayed, signed
/// or NUL-terminated, the widths of a length prefix and of the tag, length and type fields of encoded
/// sub-options (0: the protocol's own), a unit text, and value bounds that are kept and shown but never
/// enforced. The keys stand in the definition record itself.
class CElementAttributes : public CObject {
public:
    static constexpr int32_t kNoMinimum = std::numeric_limits<int32_t>::min();
    static constexpr int32_t kNoMaximum = std::numeric_limits<int32_t>::max();

    CElementAttributes() = default;
    CElementAttributes(const CElementAttributes& other);
    CElementAttributes& operator=(const CElementAttributes& other);
    using CObject::operator=;
    ~CElementAttributes() override = default;

    /// Reads the ten settings from a record's key=value lines, in the order arrayed, signed,
    /// null_terminated, the four widths, unit, min_value, max_value. A width that is not an unsigned
    /// 32-bit decimal number, or a bound that is not a signed one, throws the number conversion error;
    /// the settings read before it keep their new values.
    bool string(const std::string& text) override;

    /// The ten settings as key=value lines in key order; the open bounds print as empty values.
    std::string string() const override;

    void setNullTerminated(bool value) { m_nullTerminated = value; }
    bool nullTerminated() const { return m_nullTerminated; }
    void setUnit(const std::string& unit) { m_unit = unit; }
    const std::string& unit() const { return m_unit; }
    void setMinValue(int32_t value) { m_minValue = value; }
    int32_t minValue() const { return m_minValue; }
    void setMaxValue(int32_t value) { m_maxValue = value; }
    int32_t maxValue() const { return m_maxValue; }
    void setLenPrefixWidth(uint32_t width) { m_lenPrefixWidth = width; }
    uint32_t lenPrefixWidth() const { return m_lenPrefixWidth; }
    void setSigned(bool value) { m_signed = value; }
    bool isSigned() const { return m_signed; }
    void setArrayed(bool value) { m_arrayed = value; }
    bool isArrayed() const { return m_arrayed; }
    void setSubtagWidth(uint32_t width) { m_subtagWidth = width; }
    uint32_t subtagWidth() const { return m_subtagWidth; }
    void setSublenWidth(uint32_t width) { m_sublenWidth = width; }
    uint32_t sublenWidth() const { return m_sublenWidth; }
    void setSubtypeWidth(uint32_t width) { m_subtypeWidth = width; }
    uint32_t subtypeWidth() const { return m_subtypeWidth; }
    /// The header widths of the options inside: each width this container sets replaces the one given
    /// (the protocol's), which holds where it sets none. Reading and the profile guess both ask here.
    void applySubWidths(uint32_t& tag, uint32_t& length, uint32_t& type) const {
        if (m_subtagWidth != 0)
            tag = m_subtagWidth;
        if (m_sublenWidth != 0)
            length = m_sublenWidth;
        if (m_subtypeWidth != 0)
            type = m_subtypeWidth;
    }

    /// Copies all ten settings.
    void copy(const CElementAttributes& other);

    bool operator==(const CElementAttributes& other) const;

private:
    bool m_nullTerminated = false;
    std::string m_unit;
    int32_t m_minValue = kNoMinimum;
    int32_t m_maxValue = kNoMaximum;
    uint32_t m_lenPrefixWidth = 0;
    bool m_signed = false;
    bool m_arrayed = false;
    uint32_t m_subtagWidth = 0;
    uint32_t m_sublenWidth = 0;
    uint32_t m_subtypeWidth = 0;
};

} // namespace tav
