// CMultiPtrTest.cpp - the per-thread value map: one entry per thread, failures, pop and destruction.
#include "standard/CMultiPtr.h"

#include "standard/CNRMutex.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

using tav::CMultiPtr;
using tav::CNRMutex;

// Entries are keyed by the calling thread. insert returns the new entry count, and get and
// contains look only at the caller's entry. So a second thread sees no entry until it inserts its
// own, and the first thread still gets its own value afterwards.
TEST(CMultiPtr, EachThreadReachesOnlyItsOwnEntry) {
    CMultiPtr<int*, CNRMutex> map;
    int mine = 1;
    int theirs = 2;
    EXPECT_TRUE(map.empty());
    EXPECT_FALSE(map.contains());
    EXPECT_EQ(map.insert(&mine), 1u);
    EXPECT_TRUE(map.contains());
    EXPECT_EQ(map.get(), &mine);

    size_t inserted = 0;
    bool hadEntry = true;
    std::thread([&] {
        hadEntry = map.contains();
        inserted = map.insert(&theirs);
        EXPECT_EQ(map.get(), &theirs);
    }).join();
    EXPECT_FALSE(hadEntry);
    EXPECT_EQ(inserted, 2u);
    EXPECT_EQ(map.get(), &mine);
}

// get throws when the calling thread has no entry. A second insert from the same thread throws
// with that thread's id in the text and keeps the first value in place.
TEST(CMultiPtr, MissingAndDoubleEntriesFail) {
    CMultiPtr<int*, CNRMutex> map;
    EXPECT_THROW_TEXT(map.get(), "Failed to find in a multi-pointer object.", "No Thread Local Storage.");
    int value = 0;
    map.insert(&value);
    int other = 0;
    EXPECT_THROW_TEXT(map.insert(&other),
                      "Failed to insert in a multi-pointer object for thread id " +
                          std::to_string(tav::sys::currentThreadId()) + ".",
                      "Thread Local Storage already exists.");
    EXPECT_EQ(map.get(), &value);
}

// pop removes entries in ascending thread-id order, so the two ids come out smallest first.
// Popping an empty map yields 0 here rather than throwing.
TEST(CMultiPtr, PopTakesTheSmallestThreadIdFirst) {
    CMultiPtr<uint32_t, CNRMutex> map;
    map.insert(tav::sys::currentThreadId());
    std::thread([&] { map.insert(tav::sys::currentThreadId()); }).join();
    const uint32_t first = map.pop();
    const uint32_t second = map.pop();
    EXPECT_LT(first, second);
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.pop(), 0u);
}

// The map holds raw pointers and deletes none of them. After it is destroyed, the shared_ptr still
// holds 7 and its use count is one.
TEST(CMultiPtr, DestructionLeavesTheValuesAlone) {
    auto value = std::make_shared<int>(7);
    {
        CMultiPtr<std::shared_ptr<int>*, CNRMutex> map;
        map.insert(&value);
    }
    EXPECT_EQ(*value, 7);
    EXPECT_EQ(value.use_count(), 1);
}
