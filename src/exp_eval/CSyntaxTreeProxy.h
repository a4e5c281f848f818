// CSyntaxTreeProxy.h - a compiled expression: its roots, its postfix form and the factory that built it.
#pragma once

#include "exp_eval/CNodeBase.h"
#include "exp_eval/CNodeBaseFactory.h"
#include "exp_eval/CToken.h"
#include "standard/CGeneralPtr.h"
#include "standard/CModuleName.h"
#include "standard/CMultiVariant.h"

#include <cstddef>
#include <cstdint>
#include <map>

namespace tav {

class CSyntaxTreeProxy;

/// Failures of the pointers that own a syntax tree carry this module's name.
template <> struct CModuleName<CSyntaxTreeProxy> { static constexpr const char* value = "exp_eval"; };

/// What CExpEval::compile makes and CExpEval::execute runs, any number of times. Copies share the roots
/// and the factory; the last holder frees the roots first, then the factory.
class CSyntaxTreeProxy {
public:
    using FactoryPtr = CGeneralPtr<CNodeBaseFactory>;
    using NodePtr = CGeneralPtr<CNodeBase>;

    /// Takes over every node left on the factory's stack as a root, bottom first under 0, 1, 2...
    CSyntaxTreeProxy(const FactoryPtr& factory, const CTokenList& postfix);
    CSyntaxTreeProxy(const CSyntaxTreeProxy&) = default;
    CSyntaxTreeProxy& operator=(const CSyntaxTreeProxy&) = default;
    virtual ~CSyntaxTreeProxy();

    /// The root under the index; an index that is not present throws.
    NodePtr _find(int32_t index) const;
    size_t size() const { return m_roots.size(); }
    /// The roots' values, bottom of the factory's stack first.
    void results(CMultiVariant& values) const;
    const CTokenList& postfix() const { return m_postfix; }

private:
    FactoryPtr m_factory;
    CTokenList m_postfix;
    std::map<int32_t, NodePtr> m_roots;
};

} // namespace tav
