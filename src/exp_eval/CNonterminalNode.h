// CNonterminalNode.h - a syntax-tree node with up to two children and an operator code.
#pragma once

#include "exp_eval/CNodeBase.h"
#include "exp_eval/COperator.h"

#include <cstdint>

namespace tav {

/// A node with children. It owns them: deleting a root deletes its whole tree. A node with one
/// operand keeps it as the left child; either child may be missing when the postfix form lacked an
/// operand, which surfaces as a failure when the node is interpreted.
///
/// Expressions come from documents, so a tree can be as deep as the tree builder allows, and on
/// whatever thread the evaluator runs. Interpreting and deleting therefore walk the tree with a stack
/// of their own instead of recursing: the machine stack they use does not grow with the depth.
class CNonterminalNode : public CNodeBase {
public:
    CNonterminalNode() = default;
    CNonterminalNode(CNodeBase* left, CNodeBase* right, CExpEval* host)
        : CNodeBase(host), m_left(left), m_right(right) {
        _updateDepth();
    }
    CNonterminalNode(CNodeBase* left, CExpEval* host) : CNodeBase(host), m_left(left) { _updateDepth(); }
    ~CNonterminalNode() override;

    /// Interprets the subtree below this node and then the node, one step of a node at a time.
    bool interpret() final;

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
    /// What one step of a node's interpretation asks for: a child to interpret before the node's next
    /// step, or (child null) the end of the node's interpretation with its success.
    struct Step {
        CNodeBase* child;
        bool done;
    };
    static Step visit(CNodeBase* child) { return {child, false}; }
    static Step finish(bool done) { return {nullptr, done}; }

    /// One step of this node's interpretation. The stage counts the node's steps taken before (0 at
    /// the first); childDone is the success of the child that the previous step asked for (true at
    /// the first step). A child to visit is never null: a missing one throws through getLeft/getRight.
    virtual Step _step(int32_t stage, bool childDone) = 0;

    /// The steps of a node that needs both children: the left one, then the right one, ending the
    /// node with false as soon as one of them fails. For the stages 0 and 1 and any failed child.
    Step _stepBoth(int32_t stage, bool childDone) const;

private:
    void _updateDepth();
    /// Deletes a subtree with a constant amount of machine stack.
    static void _destroy(CNodeBase* node);

    CNodeBase* m_left = nullptr;
    CNodeBase* m_right = nullptr;
    COperator m_operator;
};

} // namespace tav
