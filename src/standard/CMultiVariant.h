// CMultiVariant.h - an ordered list of variants: the argument and result lists of the expression evaluator.
#pragma once

#include "standard/CVariant.h"

#include <cstddef>
#include <deque>
#include <string>

namespace tav {

/// An ordered list of CVariant values held by value. Functions of the expression evaluator read their
/// arguments from the back (the last value is the first argument) and push their results.
class CMultiVariant {
public:
    using Values = std::deque<CVariant>;
    using iterator = Values::iterator;
    using const_iterator = Values::const_iterator;
    using reverse_iterator = Values::reverse_iterator;
    using const_reverse_iterator = Values::const_reverse_iterator;

    CMultiVariant() = default;
    CMultiVariant(const CMultiVariant&) = default;
    CMultiVariant& operator=(const CMultiVariant&) = default;
    virtual ~CMultiVariant() = default;

    bool empty() const { return m_values.empty(); }
    size_t size() const { return m_values.size(); }

    /// The last value; the list must not be empty (callers test empty() first).
    CVariant& back() { return m_values.back(); }
    const CVariant& back() const { return m_values.back(); }

    /// Removes the last value; nothing happens on an empty list.
    void pop_back();
    void push_back(const CVariant& value) { m_values.push_back(value); }
    void push(const CVariant& value) { m_values.push_back(value); }
    void clear() { m_values.clear(); }

    iterator begin() { return m_values.begin(); }
    iterator end() { return m_values.end(); }
    const_iterator begin() const { return m_values.begin(); }
    const_iterator end() const { return m_values.end(); }
    reverse_iterator rbegin() { return m_values.rbegin(); }
    reverse_iterator rend() { return m_values.rend(); }
    const_reverse_iterator rbegin() const { return m_values.rbegin(); }
    const_reverse_iterator rend() const { return m_values.rend(); }

    /// Appends copies of the other list's values in their order.
    CMultiVariant& append(const CMultiVariant& other);

    /// The values' texts joined by ","; a comma is written only after a non-empty text so far, so empty
    /// texts at the start of the list leave none.
    std::string string() const;

private:
    Values m_values;
};

} // namespace tav
