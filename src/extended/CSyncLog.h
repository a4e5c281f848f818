// CSyncLog.h - the synchronous log: every line is translated and written before the call returns.
#pragma once

#include "extended/CLog.h"
#include "extended/CLogTLS.h"
#include "standard/CMutex.h"

#include <memory>
#include <string>

class CMasterController;

/// The framework's log. Which targets exist, which levels pass and which syslog facility the lines carry
/// comes from the controller's configuration ("system.log.targets", "system.log.levels",
/// "system.log.facility" and "system.log.target.<name>") each time the log is configured. A target that
/// fails is disabled and its failure written to the other targets; logging itself never fails.
class CSyncLog : public CLog {
public:
    CSyncLog(CMasterController* controller, const std::string& programName);
    CSyncLog(const CSyncLog&) = delete;
    CSyncLog& operator=(const CSyncLog&) = delete;
    /// Deletes the targets the log made; registered targets stay their registrant's.
    ~CSyncLog() override;

    int32_t configure() override;
    tav::CStringMap describeTargets() override;
    void logExceptions(const tav::CExceptionList& records) override;
    void log(int level, const tav::CMessage& message, int errorCode) override;
    bool isVerbose() override { return m_verbose; }
    bool isDebug() override { return m_debug; }
    std::string programName() override { return m_programName; }
    void registerTarget(tav::CLogTarget* target) override;
    void deregisterTarget(tav::CLogTarget* target) override;
    bool isSynchronous() override { return true; }
    void flush() override {}

    CMasterController* controller() const { return m_controller; }
    const CLogTLS& registry() const { return *m_registry; }

protected:
    /// A new target for a name of the targets setting, or null for a name the log does not know.
    virtual tav::CLogTarget* _createTarget(const std::string& name);

private:
    /// Disables a target that failed and writes its failure through the calling thread's exception
    /// stack to the targets still enabled.
    void _targetFailed(tav::CLogTarget* target, const tav::CException& failure);

    CMasterController* m_controller;
    std::unique_ptr<CLogTLS> m_registry;
    bool m_verbose = false;
    bool m_debug = false;
    std::string m_programName;
    tav::CMutex m_mutex;
};
