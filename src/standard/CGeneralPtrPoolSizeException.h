// CGeneralPtrPoolSizeException.h - thrown when a pointer pool has no free object to hand out.
#pragma once

#include "standard/CException.h"

namespace tav {

/// A cache miss of CGeneralPtrPool, caught by its own type: the pool's filler adds more objects and
/// asks again. A clone is a plain CException.
class CGeneralPtrPoolSizeException : public CException {
public:
    CGeneralPtrPoolSizeException() = default;
    CGeneralPtrPoolSizeException(const CGeneralPtrPoolSizeException&) = default;
    CGeneralPtrPoolSizeException& operator=(const CGeneralPtrPoolSizeException&) = default;
    ~CGeneralPtrPoolSizeException() override = default;
};

} // namespace tav
