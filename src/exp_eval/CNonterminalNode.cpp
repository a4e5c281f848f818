// CNonterminalNode.cpp - a syntax-tree node with up to two children and an operator code.
#include "exp_eval/CNonterminalNode.h"

#include "standard/CThrowSite.h"

#include <algorithm>

namespace tav {

CNonterminalNode::~CNonterminalNode() {
    delete m_left;
    delete m_right;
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

bool CNonterminalNode::_interpretBoth() {
    if (!getLeft()->interpret())
        return false;
    return getRight()->interpret();
}

} // namespace tav
