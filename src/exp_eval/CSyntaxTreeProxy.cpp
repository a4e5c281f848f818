// CSyntaxTreeProxy.cpp - a compiled expression: its roots, its postfix form and the factory that built it.
#include "exp_eval/CSyntaxTreeProxy.h"

#include "standard/CThrowSite.h"

namespace tav {

CSyntaxTreeProxy::CSyntaxTreeProxy(const FactoryPtr& factory, const CTokenList& postfix)
    : m_factory(factory), m_postfix(postfix) {
    CNodeBaseFactory& builder = *m_factory.get();
    int32_t index = 0;
    for (CNodeBase* node : builder.stack())
        m_roots[index++] = NodePtr(node);
    builder.release();
}

CSyntaxTreeProxy::~CSyntaxTreeProxy() {
    // The factory's stack still points to the roots: they go first, the factory after them.
    m_roots.clear();
}

CSyntaxTreeProxy::NodePtr CSyntaxTreeProxy::_find(int32_t index) const {
    const auto it = m_roots.find(index);
    if (it == m_roots.end())
        raise(TAV_SITE("CExpEval::_find"), CMessage("Unable to find parse element with index %1.") << index,
              CMessage("Element does not exist."));
    return it->second;
}

void CSyntaxTreeProxy::results(CMultiVariant& values) const {
    m_factory.get()->collectValues(values);
}

} // namespace tav
