// CIExceptionLog.h - what the per-thread exception stack needs of the application's log.
#pragma once

#include "standard/CIExceptionFacade.h"
#include "standard/CMessage.h"

/// The two writes of the application's synchronous log that the exception stack uses; the log
/// interface of the application framework extends it.
class CIExceptionLog {
public:
    virtual ~CIExceptionLog() = default;

    /// Writes one message at a level (one severity bit) when the log's level mask passes it; a
    /// non-zero error code appends the system's text for it.
    virtual void log(int level, const tav::CMessage& message, int errorCode) = 0;

    /// Writes the records of an exception stack, front (newest) to back, each at its own severity when
    /// the level mask passes it. A log target that fails may push onto the calling thread's stack and
    /// flush it while this runs; the list handed in is not that stack's own list, so it stays intact.
    virtual void logExceptions(const tav::CExceptionList& records) = 0;
};
