// CProtocolContext.h - base of every protocol context: the application controller and a protocol name.
#pragma once

#include "standard/CProtocolFamily.h"

#include <string>

// The application controller lives in the global namespace, as every framework class does.
class CMasterController;

namespace tav {

/// What every protocol binding shares, whatever its wire format: the controller that owns the
/// application's services and the name under which the protocol (for a spec file, its name) is known.
class CProtocolContext {
public:
    /// The controller is not owned and may be null in tools that run without one.
    CProtocolContext(CMasterController* controller, const std::string& name);
    CProtocolContext(const CProtocolContext&) = delete;
    CProtocolContext& operator=(const CProtocolContext&) = delete;
    virtual ~CProtocolContext() = default;

    /// The unset family: only a context that knows its protocol's attributes can tell more.
    virtual CProtocolFamily protocolFamily() const;

    CMasterController* controller() const { return m_controller; }
    const std::string& name() const { return m_name; }

private:
    CMasterController* m_controller;
    std::string m_name;
};

} // namespace tav
