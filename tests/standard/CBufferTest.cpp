// CBufferTest.cpp - inline storage, doubling growth, ordering and the iterators of CBuffer.
#include "standard/CBuffer.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Bytes = tav::CBuffer<unsigned char, 64>;

namespace {

// Builds a buffer through append so each test starts from the given contents.
Bytes bytes(const std::vector<unsigned char>& values) {
    Bytes b;
    b.append(values.data(), values.size());
    return b;
}

// Copies the used part into a vector for readable comparisons.
std::vector<unsigned char> contents(const Bytes& b) {
    return {b.data(), b.data() + b.size()};
}

// The buffer counts as inline when data() points inside the object's own bytes rather than to
// separate storage.
bool usesInline(const Bytes& b) {
    const auto* self = reinterpret_cast<const unsigned char*>(&b);
    return b.data() >= self && b.data() < self + sizeof(Bytes);
}

} // namespace

TEST(CBuffer, SmallRequestUsesInlineStorage) {
    // A request up to the inline size of 64 keeps capacity 64 inline. A larger one, 100, gets
    // exactly that capacity elsewhere.
    const Bytes small(16);
    EXPECT_EQ(small.capacity(), 64u);
    EXPECT_TRUE(small.empty());
    EXPECT_TRUE(usesInline(small));

    const Bytes large(100);
    EXPECT_EQ(large.capacity(), 100u);
    EXPECT_FALSE(usesInline(large));
}

TEST(CBuffer, GrowsByDoublingFromCurrentCapacityKeepingElements) {
    Bytes b;
    for (int i = 0; i < 64; ++i)
        b.push_back(static_cast<unsigned char>(i));
    EXPECT_EQ(b.capacity(), 64u);
    // push_back returns the index of the new element. The 65th element doubles capacity from 64 to
    // 128 and moves the storage off the object.
    EXPECT_EQ(b.push_back(64), 64u);
    EXPECT_EQ(b.capacity(), 128u);
    EXPECT_FALSE(usesInline(b));
    for (unsigned i = 0; i < 65; ++i)
        ASSERT_EQ(*b.at(i), i);

    Bytes odd(100);
    // Growth doubles the current capacity until the request fits: 100, 200, 400, 800, 1600. A
    // smaller reserve never shrinks it.
    odd.reserve(1000);
    EXPECT_EQ(odd.capacity(), 1600u);
    odd.reserve(10);
    EXPECT_EQ(odd.capacity(), 1600u);
}

TEST(CBuffer, ClearZeroesWholeCapacityAndKeepsIt) {
    Bytes b;
    // Seventy elements push capacity from 64 to 128.
    b.append(static_cast<unsigned char>(0xAB), 70);
    ASSERT_EQ(b.capacity(), 128u);
    b.clear();
    EXPECT_EQ(b.size(), 0u);
    EXPECT_EQ(b.capacity(), 128u);
    // Reads through at() past the size to confirm the whole capacity was zeroed, not just the used
    // part.
    for (size_t i = 0; i < 128; ++i)
        ASSERT_EQ(*b.at(i), 0) << i;
}

TEST(CBuffer, PopBackAndAssignNeverShrink) {
    Bytes b;
    // pop_back on an empty buffer returns 0 and leaves it empty. On three elements it returns the
    // new size, 2.
    EXPECT_EQ(b.pop_back(), 0u);
    EXPECT_TRUE(b.empty());

    // Two hundred elements need two doublings, 64 to 128 to 256, and a later smaller assign keeps
    // 256.
    b.assign(200, 7);
    EXPECT_EQ(b.capacity(), 256u);
    b.assign(3, 9);
    EXPECT_EQ(contents(b), (std::vector<unsigned char>{9, 9, 9}));
    EXPECT_EQ(b.pop_back(), 2u);
    EXPECT_EQ(b.capacity(), 256u);
}

TEST(CBuffer, InsertMovesTailUp) {
    Bytes front = bytes({1, 2});
    front.insert(0, 0xEE);
    EXPECT_EQ(contents(front), (std::vector<unsigned char>{0xEE, 1, 2}));

    Bytes back = bytes({1, 2});
    back.insert(2, 0xEE);
    EXPECT_EQ(contents(back), (std::vector<unsigned char>{1, 2, 0xEE}));

    Bytes full;
    // Inserting into a full inline buffer grows it first. The element at index 1 moves up, and the
    // last 5 lands at index 64.
    full.append(static_cast<unsigned char>(5), 64);
    full.insert(1, 6);
    EXPECT_EQ(full.size(), 65u);
    EXPECT_EQ(*full.at(1), 6);
    EXPECT_EQ(*full.at(64), 5);

    // Inserting at the size is allowed, as back shows, but a position past it is refused, naming
    // both numbers.
    EXPECT_THROW_TEXT(back.insert(4, 0), "Cannot insert into buffer.", "Position 4 is beyond the size 3.");
}

TEST(CBuffer, AppendFromItselfSurvivesGrowth) {
    Bytes b;
    b.append(static_cast<unsigned char>(3), 60);
    // The source is the buffer's own storage, which growth from 64 to 128 replaces, yet all 120
    // bytes must still read 3.
    b.append(b.data(), b.size());
    EXPECT_EQ(b.size(), 120u);
    EXPECT_EQ(b.capacity(), 128u);
    for (size_t i = 0; i < 120; ++i)
        ASSERT_EQ(*b.at(i), 3) << i;
}

TEST(CBuffer, RefusesSizesItCouldNeverHold) {
    Bytes b = bytes({1});
    // SIZE_MAX elements could never fit, so the append is refused and the size stays 1.
    EXPECT_EQ(tav::test::catchException([&] { b.append(static_cast<unsigned char>(0), SIZE_MAX); })
                  .message()
                  .text(),
              "Cannot grow buffer.");
    EXPECT_EQ(b.size(), 1u);
}

TEST(CBuffer, CopyTakesSourceCapacity) {
    Bytes big;
    big.append(static_cast<unsigned char>(1), 70);
    big.pop_back();

    Bytes copy;
    copy = big;
    // Assignment takes the source's capacity of 128 though only 69 elements are used, and keeps
    // 128 when a two-element buffer is assigned later.
    EXPECT_EQ(copy.capacity(), 128u);
    EXPECT_EQ(copy, big);

    const Bytes constructed(big);
    EXPECT_EQ(constructed.size(), 69u);
    EXPECT_EQ(constructed, big);

    Bytes small = bytes({4, 5});
    copy = small;
    EXPECT_EQ(copy.capacity(), 128u);
    EXPECT_EQ(contents(copy), (std::vector<unsigned char>{4, 5}));
}

struct OrderCase {
    std::string name;
    std::vector<unsigned char> left;
    std::vector<unsigned char> right;
    int order; // -1 less, 0 equal, 1 greater
};

class CBufferOrder : public testing::TestWithParam<OrderCase> {};

// All six comparison operators must agree with the one expected order.
TEST_P(CBufferOrder, ComparesBytesThenLength) {
    const OrderCase& c = GetParam();
    const Bytes l = bytes(c.left);
    const Bytes r = bytes(c.right);
    EXPECT_EQ(l < r, c.order < 0);
    EXPECT_EQ(l > r, c.order > 0);
    EXPECT_EQ(l <= r, c.order <= 0);
    EXPECT_EQ(l >= r, c.order >= 0);
    EXPECT_EQ(l == r, c.order == 0);
    EXPECT_EQ(l != r, c.order != 0);
}

// Bytes are compared as unsigned values first, so 0x42 against 0x43 decides at index 1 despite the
// extra length. Only when one run is a prefix of the other does the shorter come first.
const OrderCase kOrderCases[] = {
    {"PrefixIsLess", {0x41, 0x42}, {0x41, 0x42, 0x43}, -1},
    {"LongerWithSmallerByteIsLess", {0x41, 0x42, 0x43}, {0x41, 0x43}, -1},
    {"EmptyIsLess", {}, {0x00}, -1},
    {"BothEmptyAreEqual", {}, {}, 0},
    {"EqualBytes", {1, 2, 3}, {1, 2, 3}, 0},
    {"HighBytesAreUnsigned", {0xFF}, {0x01}, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, CBufferOrder, testing::ValuesIn(kOrderCases), tav::test::CaseName());

TEST(CBufferIterator, EmptyBufferBeginsAtEnd) {
    Bytes b;
    EXPECT_TRUE(b.begin() == b.end());
    EXPECT_TRUE(b.rbegin() == b.rend());
    const Bytes& cb = b;
    EXPECT_TRUE(cb.begin() == cb.end());
}

TEST(CBufferIterator, RunningOffEqualsSharedEnd) {
    Bytes b = bytes({0x7F});
    auto it = b.begin();
    EXPECT_FALSE(it == b.end());
    EXPECT_EQ(*it, 0x7F);
    ++it;
    EXPECT_TRUE(it == b.end());
    // end() returns a reference to one end object shared by buffers of this type: b and a
    // temporary give the same address. An iterator that runs off compares equal to it.
    EXPECT_EQ(&b.end(), &Bytes().end());
}

TEST(CBufferIterator, PostfixReturnsOldIndex) {
    Bytes b = bytes({1, 2, 3});
    auto it = b.begin();
    // Postfix increment hands back a copy at the old index 0 while the iterator moves to 1, and
    // dereferencing gives a writable element.
    const auto old = it++;
    EXPECT_EQ(old.index(), 0u);
    EXPECT_EQ(it.index(), 1u);
    *it = 9;
    EXPECT_EQ(*b.at(1), 9);
}

TEST(CBufferIterator, WalksForwardAndBackward) {
    const Bytes b = bytes({1, 2, 3});
    std::vector<unsigned char> forward;
    for (auto it = b.begin(); it != b.end(); ++it)
        forward.push_back(*it);
    EXPECT_EQ(forward, (std::vector<unsigned char>{1, 2, 3}));

    std::vector<unsigned char> backward;
    for (auto it = b.rbegin(); it != b.rend(); ++it)
        backward.push_back(*it);
    EXPECT_EQ(backward, (std::vector<unsigned char>{3, 2, 1}));
}
