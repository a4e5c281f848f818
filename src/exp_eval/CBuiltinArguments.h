// CBuiltinArguments.h - how a built-in function takes its arguments and reports a wrong count.
#pragma once

#include "standard/CMessage.h"
#include "standard/CMultiVariant.h"
#include "standard/CTimeT.h"

#include <string>

namespace tav {

/// The argument list of a built-in holds the arguments last-first; this takes them from the back, so
/// they come in source order, and fails with the function's own message ("Failed to execute function
/// $INT().") and origin ("CExpEval::_int"), thrower "static".
class CBuiltinArguments {
public:
    /// name: the function's name as its messages show it (two names sharing a body show one).
    CBuiltinArguments(CMultiVariant& list, const char* name, const char* origin);

    bool empty() const { return m_list.empty(); }

    /// The next argument, removed from the list; "Not enough arguments." when there is none.
    CVariant take();
    std::string takeText();
    long long takeInteger();
    CTimeT takeTime();

    /// "Too many arguments." when any argument is left.
    void finish() const;

    /// Throws the function's message with the given reason.
    [[noreturn]] void fail(const CMessage& reason, int32_t errorCode = 0) const;

    /// "Failed to execute function $NAME()."
    CMessage message() const;

private:
    CMultiVariant& m_list;
    const char* m_name;
    const char* m_origin;
};

} // namespace tav
