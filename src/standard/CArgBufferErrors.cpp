// CArgBufferErrors.cpp - the throwers that report failures of a message's argument buffer.
#include "standard/CArgBufferErrors.h"

#include "standard/CException.h"
#include "standard/CThrowSite.h"

namespace tav {

// Each thrower pairs a heading that says which operation failed with a reason. The origin is the
// CArgBuffer method name passed in, so the report names the method that gave up.
void CArgBufferErrors::throwTooManyArguments(const char* origin) {
    raise(TAV_STATIC_SITE(origin), CMessage("Cannot process argument."), CMessage("Too many arguments."));
}

void CArgBufferErrors::throwNoBufferSpace(const char* origin) {
    raise(TAV_STATIC_SITE(origin), CMessage("Cannot process argument."),
          CMessage("Not enough buffer space."));
}

void CArgBufferErrors::throwNoMemory(const char* origin) {
    raise(TAV_STATIC_SITE(origin), CMessage("Cannot push string argument."), CMessage("Not enough memory."));
}

void CArgBufferErrors::throwInvalidPointer(const char* origin) {
    raise(TAV_STATIC_SITE(origin), CMessage("Cannot push string argument."), CMessage("Invalid pointer."));
}

// The index is pushed as the heading's %1 argument, so the report shows the index that was asked
// for.
void CArgBufferErrors::throwOutOfBounds(const char* origin, size_t index) {
    raise(TAV_STATIC_SITE(origin), CMessage("Cannot access argument %1.") << index,
          CMessage("Out of bounds."));
}

} // namespace tav
