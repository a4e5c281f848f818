// CCountCellsTest.cpp - count cells: distinct and zero when taken, reused when given back, passed on by
// threads that end.
#include "standard/CCountCells.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace {

using tav::CCountCells;

TEST(CCountCells, CellsTakenAcrossBlocksAreDistinctAndZero) {
    std::vector<int32_t*> cells;
    std::set<int32_t*> distinct;
    for (int i = 0; i < 5000; ++i) {
        int32_t* cell = CCountCells::take();
        EXPECT_EQ(*cell, 0);
        *cell = i + 1;
        cells.push_back(cell);
        distinct.insert(cell);
    }
    EXPECT_EQ(distinct.size(), cells.size());
    for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(*cells[i], static_cast<int32_t>(i) + 1) << "a cell taken later overwrote cell " << i;
    for (int32_t* cell : cells)
        CCountCells::give(cell);
}

TEST(CCountCells, GivenCellComesBackAtZero) {
    int32_t* cell = CCountCells::take();
    *cell = 7;
    CCountCells::give(cell);
    int32_t* again = CCountCells::take();
    EXPECT_EQ(again, cell);
    EXPECT_EQ(*again, 0);
    CCountCells::give(again);
}

#if defined(__SANITIZE_ADDRESS__)
// A pointer that went on counting in a cell it gave back would corrupt another family's count; the
// sanitizer build reports it as it would a freed heap cell.
TEST(CCountCellsDeathTest, CountingInAGivenBackCellIsReported) {
    int32_t* cell = CCountCells::take();
    CCountCells::give(cell);
    EXPECT_DEATH(*static_cast<volatile int32_t*>(cell) = 1, "use-after-poison");
    EXPECT_EQ(CCountCells::take(), cell);
    CCountCells::give(cell);
}
#endif

TEST(CCountCells, FreeCellsOfAnEndedThreadServeTheNextThread) {
    int32_t* fromEnded = nullptr;
    std::thread([&fromEnded] {
        fromEnded = CCountCells::take();
        CCountCells::give(fromEnded);
    }).join();
    int32_t* inNext = nullptr;
    std::thread([&inNext] {
        inNext = CCountCells::take();
        CCountCells::give(inNext);
    }).join();
    EXPECT_EQ(inNext, fromEnded);
}

TEST(CCountCells, CellGivenBackInAnotherThreadIsTakenThere) {
    int32_t* cell = CCountCells::take();
    int32_t* taken = nullptr;
    std::thread([cell, &taken] {
        CCountCells::give(cell);
        taken = CCountCells::take();
        CCountCells::give(taken);
    }).join();
    EXPECT_EQ(taken, cell);
}

} // namespace
