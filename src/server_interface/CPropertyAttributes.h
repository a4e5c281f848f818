// CPropertyAttributes.h - what a value editor needs to know of a property: kind, texts, unit, bounds, flags.
#pragma once

#include "server_interface/CPropertyType.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <string>

namespace tav {

/// The editor attributes of one property, built from an option definition each time a value is edited.
/// The 32-bit bounds cannot hold the range of a 64-bit option, nor an unsigned 32-bit maximum except as
/// its bit pattern; the wide bounds carry the full range of such types, so that no value of the type is
/// cut or turned into 0 by its editor.
class CPropertyAttributes {
public:
    /// The flag bits; only `FLAG_MULTIPLE` (several values allowed) changes what an editor does.
    enum EFlag : uint64_t {
        FLAG_0 = 1,
        FLAG_1 = 2,
        FLAG_MULTIPLE = 4,
        FLAG_3 = 8,
        FLAG_4 = 16,
        FLAG_5 = 32,
    };

    CPropertyAttributes();
    /// Unit empty, bounds INT_MIN and INT_MAX.
    CPropertyAttributes(const CPropertyType& type, const std::string& name, const std::string& caption,
                        const std::string& description, const std::string& defaultValue, uint64_t flags,
                        int32_t extraCode);
    CPropertyAttributes(const CPropertyAttributes& other) = default;
    CPropertyAttributes& operator=(const CPropertyAttributes& other) = default;
    virtual ~CPropertyAttributes() = default;

    CPropertyType& type() { return m_type; }
    const CPropertyType& type() const { return m_type; }
    const std::string& name() const { return m_name; }
    const std::string& caption() const { return m_caption; }
    const std::string& description() const { return m_description; }
    const std::string& defaultValue() const { return m_defaultValue; }
    const std::string& unit() const { return m_unit; }
    int32_t minimum() const { return m_minimum; }
    /// For an unsigned type this is the bit pattern of an unsigned maximum: -1 stands for 4294967295.
    int32_t maximum() const { return m_maximum; }
    uint64_t flags() const { return m_flags; }
    int32_t extraCode() const { return m_extraCode; }
    bool multiple() const { return flag(FLAG_MULTIPLE); }
    bool flag(EFlag bit) const { return (m_flags & bit) != 0; }

    void setDefaultValue(const std::string& value) { m_defaultValue = value; }
    void setUnit(const std::string& unit) { m_unit = unit; }
    void setMinimum(int32_t minimum) { m_minimum = minimum; }
    void setMaximum(int32_t maximum) { m_maximum = maximum; }
    void setExtraCode(int32_t code) { m_extraCode = code; }
    void setMultiple(bool on) { setFlag(FLAG_MULTIPLE, on); }
    /// Sets the bit for true and clears it for false, leaving the other bits.
    void setFlag(EFlag bit, bool on);

    /// Bounds of a signed integer type wider than 32 bits; they take the place of minimum() and maximum().
    void setSignedBounds(int64_t minimum, int64_t maximum);
    /// Bounds of an unsigned integer type; they take the place of minimum() and maximum().
    void setUnsignedBounds(uint64_t minimum, uint64_t maximum);
    /// The lower and upper bound of a signed entry: the wide signed bounds when set, else the 32-bit ones.
    int64_t signedMinimum() const;
    int64_t signedMaximum() const;
    /// The bounds of an unsigned entry: the wide unsigned bounds when set, else the 32-bit ones, the
    /// maximum read as an unsigned 32-bit number and a negative minimum as 0.
    uint64_t unsignedMinimum() const;
    uint64_t unsignedMaximum() const;

private:
    CPropertyType m_type;
    std::string m_name;
    std::string m_caption;
    std::string m_description;
    std::string m_defaultValue;
    std::string m_unit;
    int32_t m_minimum = INT_MIN;
    int32_t m_maximum = INT_MAX;
    uint64_t m_flags = 0;
    int32_t m_extraCode = 0;
    std::optional<std::pair<int64_t, int64_t>> m_signedBounds;
    std::optional<std::pair<uint64_t, uint64_t>> m_unsignedBounds;
};

} // namespace tav
