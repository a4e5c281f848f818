// CMultiVariant.cpp - an ordered list of variants: the argument and result lists of the expression evaluator.
#include "standard/CMultiVariant.h"

namespace tav {

void CMultiVariant::pop_back() {
    if (!m_values.empty())
        m_values.pop_back();
}

CMultiVariant& CMultiVariant::append(const CMultiVariant& other) {
    // Copied first, so a list can be appended to itself.
    const Values copies(other.m_values);
    m_values.insert(m_values.end(), copies.begin(), copies.end());
    return *this;
}

std::string CMultiVariant::string() const {
    std::string text;
    for (const CVariant& value : m_values) {
        if (!text.empty())
            text += ',';
        text += value.string();
    }
    return text;
}

} // namespace tav
