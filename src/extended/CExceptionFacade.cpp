// CExceptionFacade.cpp - a thread's exception stack, written through the application's log.
#include "extended/CExceptionFacade.h"

#include "standard/CThrowSite.h"

CExceptionFacade::~CExceptionFacade() {
    clear();
}

void CExceptionFacade::push(tav::CExceptionPtr record) {
    m_entries.push_front(record);
    if (m_entries.size() <= kLimit)
        return;
    m_host->log().log(tav::SEVERITY_ERROR,
                      tav::CMessage("The exception stack is exhausted. The next %1 message(s) are from the "
                                    "exception stack.")
                          << m_entries.size(),
                      0);
    flush();
}

void CExceptionFacade::clear() {
    m_entries.clear();
}

int32_t CExceptionFacade::severity() const {
    if (m_entries.empty())
        tav::raise(TAV_SITE("CExceptionFacade::severity"),
                   tav::CMessage("Cannot compute exception severity."),
                   tav::CMessage("Exception stack is empty."));
    return m_entries.back()->severity();
}

std::string CExceptionFacade::text(const std::string& locale) const {
    std::string result;
    for (const tav::CExceptionPtr& record : m_entries) {
        if (!result.empty())
            result += " / ";
        tav::CException copy(*record.get());
        result += copy.text(&m_host->messageStore(), locale);
    }
    return result;
}

std::string CExceptionFacade::summary(const std::string& locale) const {
    if (m_entries.empty())
        return "<No data>";
    tav::CException newest(*m_entries.front().get());
    tav::CException earliest(*m_entries.back().get());
    newest.setReason(earliest.reason());
    return newest.text(&m_host->messageStore(), locale);
}

void CExceptionFacade::flush() {
    // The log may push onto this very stack while it writes (a failing log target reports itself so)
    // and flush again; it must not walk a list that changes under it, so it gets the records on their
    // own. Whatever it pushes meanwhile is written by that nested flush or the next one.
    tav::CExceptionList records;
    records.swap(m_entries);
    try {
        m_host->log().logExceptions(records);
    } catch (...) {
        // Not written: the records stay, behind anything pushed meanwhile, which is newer.
        m_entries.splice(m_entries.end(), records);
        throw;
    }
}

const tav::CException& CExceptionFacade::inner() const {
    if (m_entries.empty())
        tav::raise(TAV_SITE("CExceptionFacade::inner"), tav::CMessage("Cannot retrieve inner exception."),
                   tav::CMessage("Exception stack is empty."));
    return *m_entries.front().get();
}

const tav::CException& CExceptionFacade::outer() const {
    if (m_entries.empty())
        tav::raise(TAV_SITE("CExceptionFacade::outer"), tav::CMessage("Cannot retrieve outer exception."),
                   tav::CMessage("Exception stack is empty."));
    return *m_entries.back().get();
}
