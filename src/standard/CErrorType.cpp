// CErrorType.cpp - which socket errors allow a datagram to be sent once more.
#include "standard/CErrorType.h"

#include <cerrno>

bool CErrorType::isRetryable(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == ETIMEDOUT;
}
