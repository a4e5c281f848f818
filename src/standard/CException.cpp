// CException.cpp - the one exception type of the system: what failed, why, where, and how severe.
#include "standard/CException.h"

#include "standard/CThrowSite.h"
#include "standard/Platform.h"
#include "standard/tav_text.h"

#include <memory>

namespace tav {

// The time is taken once, at construction; copies and assignments keep the original's time.
CException::CException() : m_time(sys::currentTime()) {}

void CException::push(CIExceptionSink* facade) {
    // The thrown copy starts with the flag false (see PushedFlag), so it can be pushed even when
    // the object it was copied from already was.
    if (m_pushed.value || facade == nullptr)
        return;
    facade->adopt(std::unique_ptr<CException>(clone()));
    // The flag is set only after adopt returns, so an adopt that throws leaves this object free to
    // be pushed again.
    m_pushed.value = true;
}

CException* CException::clone() const {
    return new CException(*this);
}

CMessage& CException::reason() {
    // An error code fills the reason only while the reason's format is empty; a reason set by hand
    // always wins over the system text.
    if (m_reason.format().empty() && m_errorCode != 0)
        m_reason.setText(systemErrorText(m_errorCode));
    return m_reason;
}

std::string CException::text(const CIMessageTranslator* store, const std::string& locale) {
    // Translation works on copies, so the stored message is never rewritten by a text() call;
    // reason() may still fill m_reason.
    CMessage m = m_message;
    if (store != nullptr)
        store->translate(m, locale);
    CMessage r = reason();
    // A reason from the system, or one that goes with a system error code, is not the code's own text.
    if (store != nullptr && m_errorCode == 0)
        store->translate(r, locale);
    std::string result = m.text();
    const std::string& why = r.text();
    if (!why.empty())
        result += " (" + why + ")";
    return result;
}

std::string CException::where() const {
    return m_className + ", " + m_file + ", " + std::to_string(m_line);
}

std::string CException::systemErrorText(int32_t code) {
    if (code == 0)
        return std::string();
    return sys::errorText(code);
}

// The text is taken by value, so the caller's string is untouched by the tokenising.
int32_t CException::severityMask(std::string text) {
    int32_t mask = 0;
    std::string piece;
    while (next_token(text, ',', piece)) {
        trim_left(piece, ' ');
        trim_right(piece, ' ');
        // "*" or "all" sets every bit, so names before or after it add nothing; "error, warning"
        // gives 4 | 2 = 6.
        if (piece == "*" || piece == "all")
            mask = -1;
        else if (piece == "error")
            mask |= SEVERITY_ERROR;
        else if (piece == "warning")
            mask |= SEVERITY_WARNING;
        else if (piece == "info")
            mask |= SEVERITY_INFO;
        else if (piece == "audit")
            mask |= SEVERITY_AUDIT;
        else if (piece == "debug")
            mask |= SEVERITY_DEBUG;
        else if (piece == "verbose")
            mask |= SEVERITY_VERBOSE;
        else
            raise(TAV_STATIC_SITE("CException::severityMask"),
                  CMessage("Cannot parse severity mask '%1'.") << piece, CMessage("Invalid value."));
    }
    return mask;
}

std::string CException::severityNames(int32_t mask) {
    // The order here, not the bit values, decides the output: mask 6 gives "error,warning", mask 0
    // gives "".
    static const std::pair<int32_t, const char*> names[] = {
        {SEVERITY_ERROR, "error"}, {SEVERITY_WARNING, "warning"}, {SEVERITY_INFO, "info"},
        {SEVERITY_AUDIT, "audit"}, {SEVERITY_DEBUG, "debug"},     {SEVERITY_VERBOSE, "verbose"},
    };
    std::string result;
    for (const auto& [bit, name] : names) {
        if ((mask & bit) == 0)
            continue;
        if (!result.empty())
            result += ',';
        result += name;
    }
    return result;
}

} // namespace tav
