// CErrorType.h - which socket errors allow a datagram to be sent once more.
#pragma once

/// Classifies socket errors: a send that would block or timed out may succeed when tried again.
class CErrorType {
public:
    virtual ~CErrorType() = default;

    /// True for the system's would-block (EAGAIN, EWOULDBLOCK) and timed-out (ETIMEDOUT) errors.
    static bool isRetryable(int error);
};
