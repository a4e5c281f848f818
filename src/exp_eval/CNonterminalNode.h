// CNonterminalNode.h - a syntax-tree node with up to two children and an operator code.
#pragma once

#include "exp_eval/CNodeBase.h"
#include "exp_eval/COperator.h"

namespace tav {

/// A node with children. It owns them: deleting a root deletes its whole tree. A node with one
/// operand keeps it as the left child; either child may be missing when the postfix form lacked an
/// operand, which surfaces as a failure when the node is interpreted.
class CNonterminalNode : public CNodeBase {
public:
    CNonterminalNode() = default;
    CNonterminalNode(CNodeBase* left, CNodeBase* right, CExpEval* host)
        : CNodeBase(host), m_left(left), m_right(right) {
        _updateDepth();
    }
    CNonterminalNode(CNodeBase* left, CExpEval* host) : CNodeBase(host), m_left(left) { _updateDepth(); }
    ~CNonterminalNode() override;

    /// The child; a missing one throws "Left operand not defined." / "Parse fail.".
    CNodeBase* getLeft() const;
    /// The child; a missing one throws "Right operand not defined." / "Parse fail.".
    CNodeBase* getRight() const;
    /// Whether a right child is present, for the chain walk that must not throw at its end.
    bool hasRight() const { return m_right != nullptr; }

    /// Takes ownership of the child, deleting the one held before.
    void setLeft(CNodeBase* node);
    void setRight(CNodeBase* node);

    const COperator& op() const { return m_operator; }
    void setOperator(const COperator& op) { m_operator = op; }

protected:
    /// Interprets the left child, then the right one; false as soon as one of them fails.
    bool _interpretBoth();

private:
    void _updateDepth();

    CNodeBase* m_left = nullptr;
    CNodeBase* m_right = nullptr;
    COperator m_operator;
};

} // namespace tav
