// CGeneralPtrPoolTest.cpp - hand-out order, recycling, reordering and cache misses of CGeneralPtrPool.

#include "standard/CGeneralPtrPool.h"

#include "standard/CGeneralPtr.h"
#include "standard/Platform.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Item : tav::CResettable {
    explicit Item(std::string name) : name(std::move(name)) {}
    void reset() override { ++resets; }
    std::string name;
    int resets = 0;
};

using ItemPtr = tav::CGeneralPtr<Item>;
using Pool = tav::CGeneralPtrPool<ItemPtr>;

/// A pool filled so that the names stand front to back as given; returns the pointers too.
std::vector<ItemPtr> fill(Pool& pool, const std::vector<std::string>& frontToBack) {
    std::vector<ItemPtr> pointers(frontToBack.size());
    for (size_t i = frontToBack.size(); i-- > 0;) {
        pointers[i] = ItemPtr(new Item(frontToBack[i]));
        pool.push(pointers[i]);
    }
    return pointers;
}

} // namespace

TEST(CGeneralPtrPool, EmptyPoolMissesAtDebugSeverity) {
    Pool pool("options", "dhcp_base"); // the option model uses the pool
    EXPECT_THROW(pool.top(), tav::CGeneralPtrPoolSizeException);
    const tav::CException e = tav::test::catchException([&] { pool.top(); });
    EXPECT_THROW_TEXT(pool.top(), "Cache miss in smart pointer pool.", "Cache 'options' is empty.");
    EXPECT_EQ(e.severity(), tav::SEVERITY_DEBUG);
    EXPECT_EQ(e.module(), "dhcp_base");
    EXPECT_EQ(e.origin(), "CGeneralPtrPool::top");
    EXPECT_EQ(e.object(), &pool);
    EXPECT_EQ(pool.size(), 0u);
}

TEST(CGeneralPtrPool, HandsOutFrontAndMovesItToBack) {
    Pool pool("p");
    std::vector<ItemPtr> items = fill(pool, {"A", "B", "C"});
    items.clear(); // the pool's copies are the only ones: all free

    ItemPtr a = pool.top();
    EXPECT_EQ(a->name, "A");
    EXPECT_EQ(a->resets, 1);
    ItemPtr b = pool.top();
    EXPECT_EQ(b->name, "B");
    ItemPtr c = pool.top();
    EXPECT_EQ(c->name, "C");
    EXPECT_EQ(pool.size(), 3u);
    EXPECT_EQ(pool.lastUser(), tav::sys::currentThreadId());

    EXPECT_THROW_TEXT(pool.top(), "Cache miss in smart pointer pool.", "Cache 'p' with size 3 is too small.");

    b = ItemPtr(); // giving B back needs no call to the pool
    ItemPtr again = pool.top();
    EXPECT_EQ(again->name, "B");
    EXPECT_EQ(again->resets, 2);
}

TEST(CGeneralPtrPool, ReorderBringsFreePointersForwardInOrder) {
    Pool pool("p");
    std::vector<ItemPtr> items = fill(pool, {"A", "B", "C", "D"});
    ItemPtr a = items[0];
    ItemPtr c = items[2];
    items.clear(); // A and C in use, B and D free

    // Reordering gives B, D, C, A; top hands out B and leaves D, C, A, B.
    ItemPtr b = pool.top();
    EXPECT_EQ(b->name, "B");
    ItemPtr d = pool.top();
    EXPECT_EQ(d->name, "D");
    EXPECT_THROW_TEXT(pool.top(), "Cache miss in smart pointer pool.", "Cache 'p' with size 4 is too small.");

    // C, A, B, D now; free A and B: reordering gives A, B, C, D (A before B).
    a = ItemPtr();
    b = ItemPtr();
    EXPECT_EQ(pool.top()->name, "A");
    EXPECT_EQ(pool.top()->name, "B");
}

TEST(CGeneralPtrPool, TakeAnswersAMissWithFalseInsteadOfThrowing) {
    Pool pool("p");
    ItemPtr out(new Item("kept"));
    EXPECT_FALSE(pool.take(out)) << "an empty pool";
    EXPECT_EQ(out->name, "kept");

    std::vector<ItemPtr> items = fill(pool, {"A", "B"});
    ItemPtr a = items[0];
    items.clear(); // A in use, B free
    ASSERT_TRUE(pool.take(out));
    EXPECT_EQ(out->name, "B");
    EXPECT_EQ(out->resets, 1);
    EXPECT_EQ(out.count(), 2) << "the pool keeps its copy";

    ItemPtr none;
    EXPECT_FALSE(pool.take(none)) << "every pointer in use";
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(pool.size(), 2u);
}

TEST(CGeneralPtrPool, PushedPointerIsHandedOutFirst) {
    Pool pool("p");
    std::vector<ItemPtr> items = fill(pool, {"old"}); // kept: in use
    pool.push(ItemPtr(new Item("new")));
    EXPECT_EQ(pool.top()->name, "new");
    EXPECT_EQ(pool.size(), 2u);
}

TEST(CGeneralPtrPool, DestroyingPoolLeavesObjectsInUseAlive) {
    ItemPtr kept;
    {
        Pool pool("p");
        fill(pool, {"A", "B"});
        kept = pool.top();
    }
    EXPECT_TRUE(kept.isUnique());
    EXPECT_EQ(kept->name, "A");
}

TEST(CGeneralPtrPool, HasNoTextForm) {
    Pool pool("named");
    EXPECT_EQ(pool.name(), "named");
    EXPECT_TRUE(pool.string("anything"));
    EXPECT_EQ(pool.string(), "");
}
