// CArgBufferErrors.h - the throwers that report failures of a message's argument buffer.
#pragma once

#include <cstddef>

namespace tav {

/// The five failures of CArgBuffer, each thrown as a CException of module "standard". They live out of
/// the template so that every instance of the buffer reports them the same way.
class CArgBufferErrors {
public:
    [[noreturn]] static void throwTooManyArguments(const char* origin);
    [[noreturn]] static void throwNoBufferSpace(const char* origin);
    [[noreturn]] static void throwNoMemory(const char* origin);
    [[noreturn]] static void throwInvalidPointer(const char* origin);
    [[noreturn]] static void throwOutOfBounds(const char* origin, size_t index);
};

} // namespace tav
