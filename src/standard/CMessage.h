// CMessage.h - a message text with typed arguments for %1..%n, an identifier and a module name.
#pragma once

#include "standard/CArgBuffer.h"

#include <cstdint>
#include <string>

#ifndef TAV_MODULE_NAME
#error "Every library and program defines TAV_MODULE_NAME, the module name its messages carry."
#endif

namespace tav {

/// What failed or why: every failure text and log line of the system is built as a CMessage. The format
/// text is always the English text of the code; translation replaces it on a copy just before rendering.
class CMessage {
public:
    using Arguments = CArgBuffer<100, 1024, 200>;

    /// An empty message of module "standard".
    CMessage();

    /// A message with the given format text. The default module argument is expanded where the message is
    /// built, so a message built in a .cpp file carries the name of the library whose code built it.
    /// Code in a header (templates, inline functions) always gives the module: it is compiled into every
    /// library that includes it, and the default would name whichever copy the linker kept.
    explicit CMessage(const std::string& text, const char* module = TAV_MODULE_NAME);

    CMessage(const CMessage&) = default;
    CMessage& operator=(const CMessage&) = default;
    virtual ~CMessage() = default;

    /// Pushes an argument; the first pushed is %1.
    template <class T> CMessage& operator<<(const T& value) {
        m_args.push(value);
        return *this;
    }

    /// The argument buffer, for pushes that need a kind of their own (pushx).
    Arguments& args() { return m_args; }
    const Arguments& args() const { return m_args; }

    /// Renders the format text with the arguments; the reference is valid until the next call.
    const std::string& text();

    const std::string& format() const { return m_format; }
    void setText(const std::string& text) { m_format = text; }

    int32_t id() const { return m_id; }
    void setId(int32_t id) { m_id = id; }

    const std::string& module() const { return m_module; }

    /// Empties the text and the arguments and forgets the identifier; the module stays.
    void clear();

private:
    Arguments m_args;
    std::string m_output;
    std::string m_format;
    int32_t m_id = -1;
    std::string m_module = "standard";
};

} // namespace tav
