// FakeExceptionHost.h - a controller and log for exception-stack tests: the log keeps its lines.
#pragma once

#include "extended/CExceptionFacade.h"
#include "extended/CIExceptionHost.h"
#include "standard/CMultiPtr.h"
#include "standard/CNRMutex.h"
#include "standard/Platform.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace tav::test {

/// One written log line.
struct LogLine {
    int level;
    std::string module;
    uint32_t threadId;
    std::string text;

    bool operator==(const LogLine&) const = default;
};

/// Writes lines into memory the way the synchronous log does: under its mutex, filtered by a level
/// mask, exception records as their text translated through the host's catalogue.
class FakeExceptionLog : public CIExceptionLog {
public:
    explicit FakeExceptionLog(const CMessageStore& store) : m_store(store) {}

    int mask = -1;
    /// Runs after each exception record is written, as a failing log target's report would.
    std::function<void()> afterRecord;
    /// Thrown by logExceptions before it writes anything, when set.
    bool failExceptions = false;

    void log(int level, const CMessage& message, int errorCode) override {
        std::lock_guard<std::recursive_mutex> guard(m_mutex);
        if ((level & mask) == 0)
            return;
        CMessage copy(message);
        m_store.translate(copy, m_store.defaultLocale());
        std::string text = copy.text();
        if (errorCode != 0)
            text += " (" + sys::errorText(errorCode) + ").";
        m_lines.push_back({level, copy.module(), sys::currentThreadId(), text});
    }

    void logExceptions(const CExceptionList& records) override {
        std::lock_guard<std::recursive_mutex> guard(m_mutex);
        if (failExceptions)
            throw CException();
        for (const CExceptionPtr& record : records) {
            if ((record->severity() & mask) == 0)
                continue;
            CException copy(*record.get());
            m_lines.push_back({copy.severity(), copy.message().module(), sys::currentThreadId(),
                               copy.text(&m_store, m_store.defaultLocale())});
            if (afterRecord)
                afterRecord();
        }
    }

    std::vector<LogLine> lines() const {
        std::lock_guard<std::recursive_mutex> guard(m_mutex);
        return m_lines;
    }

private:
    const CMessageStore& m_store;
    mutable std::recursive_mutex m_mutex;
    std::vector<LogLine> m_lines;
};

/// The controller's part in the exception stack: the log, the catalogue, and one facade per thread,
/// made on the thread's first request and deleted with the host.
class FakeExceptionHost : public CIExceptionHost {
public:
    FakeExceptionHost() : fakeLog(store) {}
    ~FakeExceptionHost() override {
        while (!m_facades.empty())
            delete m_facades.pop();
    }

    CIExceptionLog& log() override { return fakeLog; }
    const CMessageStore& messageStore() const override { return store; }

    CExceptionFacade& exceptionFacade() {
        if (!m_facades.contains())
            m_facades.insert(new CExceptionFacade(*this));
        return *m_facades.get();
    }

    CMessageStore store;
    FakeExceptionLog fakeLog;

private:
    CMultiPtr<CExceptionFacade*, CNRMutex> m_facades;
};

} // namespace tav::test
