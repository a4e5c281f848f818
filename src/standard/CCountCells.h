// CCountCells.h - the count cells of single-thread smart pointers, handed out from blocks of many.
#pragma once

#include <cstdint>

namespace tav {

/// Every family of single-thread pointers counts in a cell of its own, and a document holds tens of
/// thousands of such families: a heap allocation per cell would cost a call into the allocator and a
/// block of its minimum size each. The cells come from blocks of many instead, each thread taking from
/// and giving back to a list of its own, so neither takes a lock; a thread that ends passes its free
/// cells on to the next thread that needs some. Blocks are never given back to the heap.
class CCountCells {
public:
    /// A cell holding 0; throws std::bad_alloc when no block can be made.
    static int32_t* take();
    /// Gives back a cell of take(), in any thread.
    static void give(int32_t* cell) noexcept;

private:
    static void _refill();
};

} // namespace tav
