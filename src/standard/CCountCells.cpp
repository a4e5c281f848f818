// CCountCells.cpp - the count cells of single-thread smart pointers, handed out from blocks of many.
#include "standard/CCountCells.h"

#include <cstddef>
#include <mutex>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VORNALIX_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORNALIX_ASAN 1
#endif
#endif
#ifdef VORNALIX_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace tav {

namespace {

/// A cell counts while it is handed out and links the free list while it is not.
union Cell {
    int32_t count;
    Cell* next;
};

constexpr size_t kCellsPerBlock = 1024;

// Under AddressSanitizer a free cell is poisoned, so that a pointer that counts in a cell it has already
// given back is reported as a use after free, as it would be with a cell of its own on the heap. Only
// the list code itself looks into a free cell, revealing it for that moment.
void hide(Cell* cell) {
#ifdef VORNALIX_ASAN
    ASAN_POISON_MEMORY_REGION(cell, sizeof(Cell));
#else
    (void)cell;
#endif
}

void reveal(Cell* cell) {
#ifdef VORNALIX_ASAN
    ASAN_UNPOISON_MEMORY_REGION(cell, sizeof(Cell));
#else
    (void)cell;
#endif
}

/// The cell after a free cell in its list.
Cell* nextOf(Cell* cell) {
    reveal(cell);
    Cell* next = cell->next;
    hide(cell);
    return next;
}

/// Links a free cell in front of a list.
void link(Cell* cell, Cell* next) {
    reveal(cell);
    cell->next = next;
    hide(cell);
}

/// Made once and never destroyed: pointers that outlive static destruction still give their cells back.
/// It holds every block (so that none counts as lost) and the free cells of threads that have ended.
struct Shared {
    std::mutex mutex;
    std::vector<Cell*> blocks;
    Cell* spare = nullptr;
};

Shared& shared() {
    static Shared* const instance = new Shared;
    return *instance;
}

thread_local Cell* tFree = nullptr;

/// Passes the free cells of an ending thread on to the shared spare list.
struct ThreadEnd {
    ~ThreadEnd() {
        if (tFree == nullptr)
            return;
        Cell* last = tFree;
        while (nextOf(last) != nullptr)
            last = nextOf(last);
        Shared& cells = shared();
        const std::lock_guard<std::mutex> lock(cells.mutex);
        link(last, cells.spare);
        cells.spare = tFree;
        tFree = nullptr;
    }
};

} // namespace

int32_t* CCountCells::take() {
    if (tFree == nullptr)
        _refill();
    Cell* cell = tFree;
    tFree = nextOf(cell);
    reveal(cell);
    cell->count = 0;
    return &cell->count;
}

void CCountCells::give(int32_t* cell) noexcept {
    Cell* freed = reinterpret_cast<Cell*>(cell);
    link(freed, tFree);
    tFree = freed;
}

void CCountCells::_refill() {
    static thread_local ThreadEnd threadEnd;
    (void)threadEnd;
    Shared& cells = shared();
    const std::lock_guard<std::mutex> lock(cells.mutex);
    if (cells.spare != nullptr) {
        tFree = cells.spare;
        cells.spare = nullptr;
        return;
    }
    cells.blocks.reserve(cells.blocks.size() + 1);
    Cell* block = new Cell[kCellsPerBlock];
    cells.blocks.push_back(block);
    for (size_t i = 0; i + 1 < kCellsPerBlock; ++i)
        link(&block[i], &block[i + 1]);
    link(&block[kCellsPerBlock - 1], nullptr);
    tFree = block;
}

} // namespace tav
