// CIExceptionFacade.h - interface of a thread's exception stack, onto which CException::push goes.
#pragma once

#include "standard/CException.h"
#include "standard/CGeneralPtr.h"
#include "standard/CIExceptionSink.h"

#include <cstddef>
#include <list>
#include <memory>
#include <string>

namespace tav {

/// A record of the exception stack: a heap copy of an exception, shared between threads safely.
using CExceptionPtr = CGeneralPtr<CException, CMTOwnerPolicy, CNoMethodLockPolicy>;

/// The records of an exception stack; the front is the most recently pushed.
using CExceptionList = std::list<CExceptionPtr>;

/// A thread's exception stack: the layers of the system push the exceptions that should stay visible
/// when they throw a new one with more context, and the stack writes them to the log when it is
/// flushed or grows too long. The application framework implements it.
class CIExceptionFacade : public CIExceptionSink {
public:
    ~CIExceptionFacade() override = default;

    /// Wraps the copy into a record and pushes it. The record owns the copy only once it exists; until
    /// then a failure must not leak the copy.
    void adopt(std::unique_ptr<CException> copy) final {
        CExceptionPtr record(copy.get());
        copy.release();
        push(record);
    }

    /// Adds a record at the front.
    virtual void push(CExceptionPtr record) = 0;
    /// Drops every record.
    virtual void clear() = 0;
    /// The severity of the earliest record; throws on an empty stack.
    virtual int32_t severity() const = 0;
    /// The texts of all records, newest first, joined with " / ".
    virtual std::string text(const std::string& locale) const = 0;
    /// The newest record's message with the earliest record's reason; "<No data>" when empty.
    virtual std::string summary(const std::string& locale) const = 0;
    /// Writes every record to the log, then drops them.
    virtual void flush() = 0;
    virtual size_t size() const = 0;
    /// The most recently pushed record; throws on an empty stack.
    virtual const CException& inner() const = 0;
    /// The earliest pushed record; throws on an empty stack.
    virtual const CException& outer() const = 0;
    virtual CExceptionList& list() = 0;
    virtual const CExceptionList& list() const = 0;
};

} // namespace tav
