// CObject.cpp - common base of the value classes that have a text form and can be set from text.
#include "standard/CObject.h"

#include "standard/CThrowSite.h"

namespace tav {

std::string CObject::className() const {
    return typeName<const CObject*>();
}

} // namespace tav
