// CExceptionFacade.h - a thread's exception stack, written through the application's log.
#pragma once

#include "extended/CIExceptionHost.h"
#include "standard/CIExceptionFacade.h"

/// The exception stack of one thread. Records pushed with CException::push accumulate, newest at the
/// front, until somebody flushes the stack or a push makes it longer than 25 entries, which writes a
/// notice and flushes. A facade takes no lock: only its own thread uses it. Copies share the records
/// and report to the same host.
class CExceptionFacade : public tav::CIExceptionFacade {
public:
    /// The most records a stack holds before a push writes them out.
    static constexpr size_t kLimit = 25;

    explicit CExceptionFacade(CIExceptionHost& host) : m_host(&host) {}
    CExceptionFacade(const CExceptionFacade&) = default;
    CExceptionFacade& operator=(const CExceptionFacade&) = default;
    ~CExceptionFacade() override;

    void push(tav::CExceptionPtr record) override;
    void clear() override;
    int32_t severity() const override;
    std::string text(const std::string& locale) const override;
    std::string summary(const std::string& locale) const override;
    void flush() override;
    size_t size() const override { return m_entries.size(); }
    const tav::CException& inner() const override;
    const tav::CException& outer() const override;
    tav::CExceptionList& list() override { return m_entries; }
    const tav::CExceptionList& list() const override { return m_entries; }

private:
    CIExceptionHost* m_host;
    tav::CExceptionList m_entries;
};
