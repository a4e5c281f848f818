// COptionTextException.h - refusal of an option's text or JSON form, with the name of the option refused.
#pragma once

#include "standard/CException.h"

#include <string>

namespace tav {

/// Every failure to read an option's text or JSON form leaves the option as one of these, so that the
/// option it names can be told apart from the reason: a document's reader lists a refused line as the
/// option and the reason, and the option is the innermost one whose value was refused (a sub-option's,
/// not its container's). CAbstractIO::refuseText makes them.
class COptionTextException : public CException {
public:
    COptionTextException() = default;
    /// Every field of the failure; the option is set apart.
    explicit COptionTextException(const CException& failure) : CException(failure) {}
    COptionTextException(const COptionTextException& other) = default;
    COptionTextException& operator=(const COptionTextException& other) = default;
    ~COptionTextException() override = default;

    CException* clone() const override { return new COptionTextException(*this); }

    /// The refused option as its refusal names it: its definition's name, else its tag path.
    const std::string& option() const { return m_option; }
    void setOption(const std::string& option) { m_option = option; }

private:
    std::string m_option;
};

} // namespace tav
