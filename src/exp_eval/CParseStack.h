// CParseStack.h - the node stack of the syntax-tree builder, its back being the top.
#pragma once

#include <deque>

namespace tav {

class CNodeBase;

/// The builder's working stack. It only points to the nodes; who owns them is the factory's business.
class CParseStack : public std::deque<CNodeBase*> {
public:
    virtual ~CParseStack() = default;
};

} // namespace tav
