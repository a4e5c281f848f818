// CNonterminalNode.cpp - a syntax-tree node with up to two children and an operator code.
#include "exp_eval/CNonterminalNode.h"

#include "standard/CThrowSite.h"

#include <algorithm>
#include <vector>

namespace tav {

CNonterminalNode::~CNonterminalNode() {
    _destroy(m_left);
    _destroy(m_right);
}

// A node without a left child is deleted after its right child has been taken as the next node; a
// node with one first turns it into its parent by a rotation (the child's right subtree becomes the
// node's left one), so each node is visited a bounded number of times and nothing recurses: the
// children of a node reaching its destructor have been taken away already.
void CNonterminalNode::_destroy(CNodeBase* node) {
    while (node != nullptr) {
        auto* inner = dynamic_cast<CNonterminalNode*>(node);
        if (inner == nullptr) {
            delete node;
            return;
        }
        CNodeBase* left = inner->m_left;
        if (left == nullptr) {
            node = inner->m_right;
            inner->m_right = nullptr;
            delete inner;
            continue;
        }
        auto* innerLeft = dynamic_cast<CNonterminalNode*>(left);
        if (innerLeft == nullptr) {
            inner->m_left = nullptr;
            delete left;
            continue;
        }
        inner->m_left = innerLeft->m_right;
        innerLeft->m_right = inner;
        node = innerLeft;
    }
}

CNodeBase* CNonterminalNode::getLeft() const {
    if (m_left == nullptr)
        raise(TAV_SITE("CNonterminalNode::getLeft"), CMessage("Left operand not defined."),
              CMessage("Parse fail."));
    return m_left;
}

CNodeBase* CNonterminalNode::getRight() const {
    if (m_right == nullptr)
        raise(TAV_SITE("CNonterminalNode::getRight"), CMessage("Right operand not defined."),
              CMessage("Parse fail."));
    return m_right;
}

void CNonterminalNode::setLeft(CNodeBase* node) {
    if (node == m_left)
        return;
    delete m_left;
    m_left = node;
    _updateDepth();
}

void CNonterminalNode::setRight(CNodeBase* node) {
    if (node == m_right)
        return;
    delete m_right;
    m_right = node;
    _updateDepth();
}

void CNonterminalNode::_updateDepth() {
    const int32_t left = m_left != nullptr ? m_left->depth() : 0;
    const int32_t right = m_right != nullptr ? m_right->depth() : 0;
    setDepth(1 + std::max(left, right));
}

bool CNonterminalNode::interpret() {
    struct Frame {
        CNonterminalNode* node;
        int32_t stage;
    };
    std::vector<Frame> frames{{this, 0}};
    bool childDone = true;
    while (!frames.empty()) {
        Frame& frame = frames.back();
        const Step step = frame.node->_step(frame.stage++, childDone);
        if (step.child == nullptr) {
            childDone = step.done;
            frames.pop_back();
            continue;
        }
        if (auto* inner = dynamic_cast<CNonterminalNode*>(step.child)) {
            frames.push_back({inner, 0});
            childDone = true;
            continue;
        }
        childDone = step.child->interpret();
    }
    return childDone;
}

CNonterminalNode::Step CNonterminalNode::_stepBoth(int32_t stage, bool childDone) const {
    if (!childDone)
        return finish(false);
    return visit(stage == 0 ? getLeft() : getRight());
}

} // namespace tav
