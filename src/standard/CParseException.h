// CParseException.h - the exception type of parse failures, caught like any CException.
#pragma once

#include "standard/CException.h"

namespace tav {

/// Thrown by readers of structured text (the JSON reader, the option store's JSON form) so that a caller
/// can tell a parse failure apart; it has no fields of its own, so its clone is a plain CException.
class CParseException : public CException {
public:
    CParseException() = default;
    /// Takes every field of the exception; like any copy, it has not been pushed.
    explicit CParseException(const CException& other) : CException(other) {}
    CParseException(const CParseException&) = default;
    CParseException& operator=(const CParseException&) = default;
    ~CParseException() override = default;
};

} // namespace tav
