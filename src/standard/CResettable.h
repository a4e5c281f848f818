// CResettable.h - an object that a pool can hand out again after returning it to a blank state.
#pragma once

namespace tav {

/// What CGeneralPtrPool needs of its objects: the option model's options implement it, clearing their
/// values and forgetting their definition, so a recycled object looks newly made.
class CResettable {
public:
    virtual ~CResettable() = default;

    /// Returns the object to a blank state; the pool calls it on every object it hands out.
    virtual void reset() = 0;
};

} // namespace tav
