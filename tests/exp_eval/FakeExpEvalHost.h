// FakeExpEvalHost.h - an evaluator host for tests: keeps pushed exceptions and log lines, hands out a key.
#pragma once

#include "exp_eval/CIExpEvalHost.h"
#include "standard/CIExceptionFacade.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace tav::test {

/// An exception stack that only keeps what is pushed, newest first.
class FakeExceptionFacade : public CIExceptionFacade {
public:
    void push(CExceptionPtr record) override { m_list.push_front(record); }
    void clear() override { m_list.clear(); }
    int32_t severity() const override { return outer().severity(); }
    std::string text(const std::string&) const override { return std::string(); }
    std::string summary(const std::string&) const override { return std::string(); }
    void flush() override { m_list.clear(); }
    size_t size() const override { return m_list.size(); }
    const CException& inner() const override { return *m_list.front().get(); }
    const CException& outer() const override { return *m_list.back().get(); }
    CExceptionList& list() override { return m_list; }
    const CExceptionList& list() const override { return m_list; }

private:
    CExceptionList m_list;
};

/// One line handed to the host's log.
struct HostLogLine {
    int32_t level;
    std::string text;
    std::string module;
    int32_t errorCode;
};

/// The controller's part as the evaluator sees it. The key is empty until a test sets one.
class FakeExpEvalHost : public CIExpEvalHost {
public:
    CIExceptionFacade* exceptionFacade() override { return &facade; }

    void logMessage(int32_t level, const CMessage& message, int32_t errorCode) override {
        CMessage copy(message);
        lines.push_back({level, copy.text(), copy.module(), errorCode});
    }

    const CHexStore& sharedKey() override {
        ++keyReads;
        if (failKey)
            throw std::runtime_error("no configuration");
        return key;
    }

    FakeExceptionFacade facade;
    std::vector<HostLogLine> lines;
    CHexStore key;
    int keyReads = 0;
    bool failKey = false;
};

} // namespace tav::test
