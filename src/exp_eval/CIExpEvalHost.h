// CIExpEvalHost.h - what the expression evaluator needs of the application that made it.
#pragma once

#include "standard/CHexStore.h"
#include "standard/CIExceptionFacade.h"
#include "standard/CMessage.h"

#include <cstdint>

namespace tav {

/// The controller services that the evaluator, its expression values and its built-in functions use.
/// The application framework's controller implements it; the evaluator never links the framework, so
/// that the module graph stays free of cycles.
class CIExpEvalHost {
public:
    virtual ~CIExpEvalHost() = default;

    /// The calling thread's exception stack: a failed compilation or execution is pushed onto it before
    /// the evaluator throws its own, wider failure.
    virtual CIExceptionFacade* exceptionFacade() = 0;

    /// Writes one message to the application's log at a level (info 1, warning 2, error 4, debug 8,
    /// audit 0x10, verbose 0x20); a non-zero error code appends the system's text for it.
    virtual void logMessage(int32_t level, const CMessage& message, int32_t errorCode) = 0;

    /// The configured shared server key that keys the evaluator's cipher.
    virtual const CHexStore& sharedKey() = 0;
};

} // namespace tav
