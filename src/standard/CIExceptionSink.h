// CIExceptionSink.h - the one operation an exception needs of an exception stack: take a copy of it.
#pragma once

#include <memory>

namespace tav {

class CException;

/// Lets an exception put a copy of itself onto a thread's exception stack without knowing how the stack
/// holds its records, so that exceptions stay below the shared pointers the stack is built from.
class CIExceptionSink {
public:
    virtual ~CIExceptionSink() = default;

    /// Takes ownership of a heap copy of an exception and adds it at the front.
    virtual void adopt(std::unique_ptr<CException> copy) = 0;
};

} // namespace tav
