// CCountCells.cpp - the count cells of single-thread smart pointers, handed out from blocks of many.
#include "standard/CCountCells.h"

#include <cstddef>
#include <mutex>
#include <vector>

namespace tav {

namespace {

/// A cell counts while it is handed out and links the free list while it is not.
union Cell {
    int32_t count;
    Cell* next;
};

constexpr size_t kCellsPerBlock = 1024;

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
        while (last->next != nullptr)
            last = last->next;
        Shared& cells = shared();
        const std::lock_guard<std::mutex> lock(cells.mutex);
        last->next = cells.spare;
        cells.spare = tFree;
        tFree = nullptr;
    }
};

} // namespace

int32_t* CCountCells::take() {
    if (tFree == nullptr)
        _refill();
    Cell* cell = tFree;
    tFree = cell->next;
    cell->count = 0;
    return &cell->count;
}

void CCountCells::give(int32_t* cell) noexcept {
    Cell* freed = reinterpret_cast<Cell*>(cell);
    freed->next = tFree;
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
        block[i].next = &block[i + 1];
    block[kCellsPerBlock - 1].next = nullptr;
    tFree = block;
}

} // namespace tav
