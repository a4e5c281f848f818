// CLog.h - the interface through which every part of the application logs.
#pragma once

#include "extended/CIExceptionLog.h"
#include "standard/CStringMap.h"

#include <cstdint>
#include <string>

namespace tav {
class CLogTarget;
}

/// The controller's log as its users see it. The framework's implementation is the synchronous log; an
/// application may supply another. The exception stack writes its records through the two operations
/// inherited from CIExceptionLog.
class CLog : public CIExceptionLog {
public:
    ~CLog() override = default;

    /// Rebuilds the targets, the level mask and the facility from the controller's configuration. The
    /// result is informational only.
    virtual int32_t configure() = 0;

    /// The names of the targets the log can make, each with a description.
    virtual tav::CStringMap describeTargets() = 0;

    void logExceptions(const tav::CExceptionList& records) override = 0;
    void log(int level, const tav::CMessage& message, int errorCode) override = 0;

    /// True when the level mask lets verbose lines through.
    virtual bool isVerbose() = 0;
    /// True when the level mask lets debug lines through.
    virtual bool isDebug() = 0;

    /// The program name the log was made with.
    virtual std::string programName() = 0;

    /// Adds a target that the caller keeps owning; a target registered earlier under the same name
    /// leaves the log.
    virtual void registerTarget(tav::CLogTarget* target) = 0;
    /// Removes a target that the caller registered.
    virtual void deregisterTarget(tav::CLogTarget* target) = 0;

    /// True when every write is complete when the call returns.
    virtual bool isSynchronous() = 0;
    /// Waits until every write made so far is complete.
    virtual void flush() = 0;
};
