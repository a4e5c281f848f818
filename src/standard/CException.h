// CException.h - the one exception type of the system: what failed, why, where, and how severe.
#pragma once

#include "standard/CIExceptionSink.h"
#include "standard/CIMessageTranslator.h"
#include "standard/CMessage.h"
#include "standard/CModuleName.h"

#include <cstdint>
#include <string>

namespace tav {

/// Severity bits; an exception carries one, sets of them are masks.
enum ESeverity : int32_t {
    SEVERITY_INFO = 1,
    SEVERITY_WARNING = 2,
    SEVERITY_ERROR = 4,
    SEVERITY_DEBUG = 8,
    SEVERITY_AUDIT = 16,
    SEVERITY_VERBOSE = 32,
};

/// Every failure is reported by filling a CException and throwing it by value (see raise() in
/// CThrowSite.h). The text users see is the message followed by the reason in parentheses, or by the
/// system's error text when there is no reason but an error code.
class CException {
public:
    CException();
    /// Copies every field but the pushed flag: a copy has not been pushed onto any exception stack.
    CException(const CException& other) = default;
    CException& operator=(const CException& other) = default;
    virtual ~CException() = default;

    /// Puts a heap copy of this exception onto a thread's exception stack, so that it stays visible
    /// after a layer above throws a new exception with more context. An exception object is pushed at
    /// most once, and a null facade takes nothing; a copy (such as the one a throw makes) may be pushed
    /// again.
    virtual void push(CIExceptionSink* facade);

    /// A new heap copy, owned by the caller; derived classes with fields of their own override it.
    virtual CException* clone() const;

    void setClassName(const std::string& name) { m_className = name; }
    void setFile(const std::string& file) { m_file = file; }
    void setOrigin(const std::string& origin) { m_origin = origin; }
    void setLine(int32_t line) { m_line = line; }
    void setMessage(const CMessage& message) { m_message = message; }
    void setReason(const CMessage& reason) { m_reason = reason; }
    void setModule(const std::string& module) { m_module = module; }
    void setErrorCode(int32_t code) { m_errorCode = code; }
    void setSeverity(int32_t severity) { m_severity = severity; }
    void setObject(void* object) { m_object = object; }

    const std::string& className() const { return m_className; }
    const std::string& file() const { return m_file; }
    int32_t line() const { return m_line; }
    CMessage& message() { return m_message; }
    const CMessage& message() const { return m_message; }
    /// The reason; with an empty reason and a non-zero error code it is first filled with the system's
    /// text for the code, and keeps it.
    CMessage& reason();
    const std::string& module() const { return m_module; }
    const std::string& origin() const { return m_origin; }
    int32_t errorCode() const { return m_errorCode; }
    int32_t severity() const { return m_severity; }
    int64_t time() const { return m_time; }
    void* object() const { return m_object; }
    bool isPushed() const { return m_pushed.value; }

    /// The message, a blank and the reason in parentheses (the message alone without a reason). With a
    /// translator (the message catalogue), the message, and a reason that does not come from the system,
    /// are translated first.
    std::string text(const CIMessageTranslator* store = nullptr, const std::string& locale = "en_US");

    /// The class name, the file and the line, joined by ", ".
    std::string where() const;

    /// The system's text for an error code: "" for 0, "Unknown error code N." when it has none.
    static std::string systemErrorText(int32_t code);

    /// A comma list of severity names ("error", "warning", "info", "audit", "debug", "verbose", "*",
    /// "all") to a mask; throws on any other name.
    static int32_t severityMask(std::string text);

    /// The names of the bits set in a mask, in a fixed order, joined by ",".
    static std::string severityNames(int32_t mask);

protected:
    void setPushed(bool pushed) { m_pushed.value = pushed; }

private:
    std::string m_className;
    int32_t m_line = 0;
    std::string m_file;
    CMessage m_message;
    CMessage m_reason;
    std::string m_module;
    std::string m_origin;
    int32_t m_errorCode = 0;
    int32_t m_severity = 0;
    int64_t m_time = 0;
    void* m_object = nullptr;
    /// The pushed flag belongs to one object: copying or assigning an exception gives false.
    struct PushedFlag {
        PushedFlag() = default;
        PushedFlag(const PushedFlag&) {}
        PushedFlag& operator=(const PushedFlag&) {
            value = false;
            return *this;
        }
        bool value = false;
    };
    PushedFlag m_pushed;
};

/// The exception records of the per-thread exception stack are held and reported by the extended module.
template <> struct CModuleName<CException> { static constexpr const char* value = "extended"; };

} // namespace tav
