// CNodeBase.h - base of every syntax-tree node: its value and the evaluator that built it.
#pragma once

#include "standard/CModuleName.h"
#include "standard/CVariant.h"

#include <cstdint>

namespace tav {

class CNodeBase;

/// Failures of the pointers that own the nodes of a syntax tree carry this module's name.
template <> struct CModuleName<CNodeBase> { static constexpr const char* value = "exp_eval"; };

class CExpEval;

/// A node of a compiled expression. Interpreting a node computes its value; an operator node's value
/// is replaced at each interpretation, so a tree can be run again and gives fresh values.
class CNodeBase {
public:
    CNodeBase() = default;
    explicit CNodeBase(CExpEval* host) : m_host(host) {}
    CNodeBase(const CNodeBase&) = delete;
    CNodeBase& operator=(const CNodeBase&) = delete;
    virtual ~CNodeBase() = default;

    /// Computes the value; true when the node has it. Failures that carry a message are exceptions.
    virtual bool interpret() = 0;

    /// The value is reset to unknown, then takes a copy of the given one.
    void setValue(const CVariant& value) {
        m_value.clear();
        m_value = value;
    }
    const CVariant& value() const { return m_value; }
    CVariant& value() { return m_value; }

    CExpEval* host() const { return m_host; }
    void setHost(CExpEval* host) { m_host = host; }

    /// The number of nodes on the longest path down from this one (1 for a leaf); the tree builder
    /// refuses trees deeper than its limit.
    int32_t depth() const { return m_depth; }

protected:
    void setDepth(int32_t depth) { m_depth = depth; }

private:
    CVariant m_value;
    CExpEval* m_host = nullptr;
    int32_t m_depth = 1;
};

} // namespace tav
