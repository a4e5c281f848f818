// CIExceptionHost.h - what the per-thread exception stack needs of the application's controller.
#pragma once

#include "extended/CIExceptionLog.h"
#include "standard/CMessageStore.h"

/// The controller services that an exception stack reports to: the log that writes its records and
/// the message catalogue that translates their texts. The application framework's controller
/// implements it.
class CIExceptionHost {
public:
    virtual ~CIExceptionHost() = default;

    /// The application's log.
    virtual CIExceptionLog& log() = 0;

    /// The application's message catalogue.
    virtual const tav::CMessageStore& messageStore() const = 0;
};
