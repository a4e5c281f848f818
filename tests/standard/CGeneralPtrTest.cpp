// CGeneralPtrTest.cpp - counting, ownership, assignment and the null-pointee failure of CGeneralPtr.
#include "standard/CGeneralPtr.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace {

/// Counts its own destructions, so tests see exactly when a family deletes its object.
struct Tracked {
    // deaths points at a counter the test owns, so each destruction is still visible there after
    // the object is gone.
    explicit Tracked(int* deaths, int value = 0) : deaths(deaths), value(value) {}
    virtual ~Tracked() { ++*deaths; }
    int get() const { return value; }
    int* deaths;
    int value;
};

using Ptr = tav::CGeneralPtr<Tracked>;
using SharedPtr = tav::CGeneralPtr<Tracked, tav::CMTOwnerPolicy, tav::CMethodLockPolicy>;
using NotOwnerPtr = tav::CGeneralPtr<Tracked, tav::CMTNotOwnerPolicy, tav::CMethodLockPolicy>;

} // namespace

struct NullAccessCase {
    std::string name;
    std::function<void()> access;
    std::string origin;
    std::string className;
};

class CGeneralPtrNullAccess : public testing::TestWithParam<NullAccessCase> {};

// Each case makes the failing call twice: once to check the message and reason, and once to read
// where the failure was raised.
TEST_P(CGeneralPtrNullAccess, ThrowsNamingOperatorAndPointerType) {
    const NullAccessCase& c = GetParam();
    EXPECT_THROW_TEXT(c.access(), "Cannot dereference pointer.", "Pointee is null.");
    const tav::CException e = tav::test::catchException(c.access);
    EXPECT_EQ(e.origin(), c.origin);
    EXPECT_EQ(e.module(), "standard");
    EXPECT_EQ(e.className(), c.className);
}

// The const operators report the type of a pointer to const Ptr, so the two cases per operator
// show which overload threw.
const std::string kPtrType = tav::typeName<Ptr*>();
const std::string kConstPtrType = tav::typeName<const Ptr*>();

const NullAccessCase kNullAccessCases[] = {
    {"Dereference",
     [] {
         // A default-constructed pointer holds nothing, the same as one built from nullptr.
         Ptr p;
         Tracked& t = *p;
         (void)t;
     },
     "CGeneralPtr::operator*", kPtrType},
    {"ConstDereference",
     [] {
         const Ptr p(nullptr);
         const Tracked& t = *p;
         (void)t;
     },
     "CGeneralPtr::operator*", kConstPtrType},
    {"MemberAccess",
     [] {
         Ptr p;
         p->get();
     },
     "CGeneralPtr::operator->", kPtrType},
    {"ConstMemberAccess",
     [] {
         const Ptr p;
         p->get();
     },
     "CGeneralPtr::operator->", kConstPtrType},
    {"LockingMemberAccess",
     [] {
         // With the method lock policy, the arrow goes through an access proxy, and a null pointee
         // still fails with the same origin.
         SharedPtr p(nullptr);
         p->get();
     },
     "CGeneralPtr::operator->", tav::typeName<SharedPtr*>()},
};

INSTANTIATE_TEST_SUITE_P(Cases, CGeneralPtrNullAccess, testing::ValuesIn(kNullAccessCases),
                         tav::test::CaseName());

// An empty pointer counts 0 and is not unique: unique is true only while exactly one pointer holds
// an object.
TEST(CGeneralPtr, EmptyPointerHoldsNothing) {
    const Ptr empty;
    const Ptr fromNull(nullptr);
    EXPECT_FALSE(empty.isValid());
    EXPECT_EQ(fromNull.get(), nullptr);
    EXPECT_EQ(fromNull.count(), 0);
    EXPECT_FALSE(empty.isUnique());
}

// The copy raises the shared count to 2. Leaving its scope lowers the count back to 1 without
// deleting, and only the last holder's end deletes the object.
TEST(CGeneralPtr, CopiesShareOneCountAndLastOneDeletes) {
    int deaths = 0;
    {
        Ptr first(new Tracked(&deaths, 7));
        EXPECT_TRUE(first.isUnique());
        {
            const Ptr second(first);
            EXPECT_FALSE(first.isUnique());
            EXPECT_FALSE(second.isUnique());
            EXPECT_EQ(second.count(), 2);
            EXPECT_EQ(second->get(), 7);
            EXPECT_EQ(second.get(), first.get());
        }
        EXPECT_TRUE(first.isUnique());
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
}

// Assigning from a pointer of the same family, or from itself, leaves the count at 2. Assigning
// one empty pointer to another deletes nothing.
TEST(CGeneralPtr, AssignmentWithinOneFamilyChangesNoCount) {
    int deaths = 0;
    Ptr a(new Tracked(&deaths));
    Ptr b(a);
    a = b;
    const Ptr& itself = a;
    a = itself;
    EXPECT_EQ(a.count(), 2);

    Ptr e1, e2;
    e1 = e2;
    EXPECT_FALSE(e1.isValid());
    EXPECT_EQ(deaths, 0);
}

// Dropping the only holder deletes the object at once. Assigning a raw pointer then starts a new
// family that counts 1.
TEST(CGeneralPtr, AssigningEmptyReleasesOldObject) {
    int deaths = 0;
    Ptr p(new Tracked(&deaths));
    p = Ptr();
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(p.isValid());

    p = new Tracked(&deaths, 3);
    EXPECT_EQ(p.count(), 1);
    EXPECT_EQ(p->get(), 3);
}

// b leaves the shared family for a new object, so the first object stays with a alone. a = b then
// drops the last hold on object 1, deleting it, and object 2 is counted 2.
TEST(CGeneralPtr, AssigningNewObjectLeavesOldFamily) {
    int deaths = 0;
    Ptr a(new Tracked(&deaths, 1));
    Ptr b(a);
    b = new Tracked(&deaths, 2);
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(a.isUnique());
    EXPECT_TRUE(b.isUnique());
    EXPECT_EQ(a->get(), 1);
    EXPECT_EQ(b->get(), 2);
    a = b;
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(b.count(), 2);
}

// The raw pointer is the object p already holds. The count stays at 2 and nothing is deleted, so
// copy still reaches it.
TEST(CGeneralPtr, AssigningHeldRawPointerAgainKeepsObjectAlive) {
    int deaths = 0;
    Ptr p(new Tracked(&deaths, 5));
    const Ptr copy(p);
    p = p.get();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(p.count(), 2);
    EXPECT_EQ(copy->get(), 5);
}

// Both overloads of the dereference answer the object get() holds, so a write through one is seen
// through the other.
TEST(CGeneralPtr, DereferenceGivesThePointee) {
    int deaths = 0;
    Ptr p(new Tracked(&deaths, 4));
    Tracked& t = *p;
    t.value = 9;
    const Ptr& cp = p;
    EXPECT_EQ(static_cast<Tracked&>(*cp).value, 9);
    EXPECT_EQ(&static_cast<Tracked&>(*p), p.get());
}

// The not-owner policy still counts copies but deletes nothing when the last one goes, so the test
// deletes the object itself.
TEST(CGeneralPtr, NotOwnerFamilyNeverDeletes) {
    int deaths = 0;
    Tracked* object = new Tracked(&deaths);
    {
        NotOwnerPtr a(object);
        NotOwnerPtr b(a);
        EXPECT_FALSE(a.isUnique());
        EXPECT_EQ(a.count(), 2);
    }
    EXPECT_EQ(deaths, 0);
    delete object;
    EXPECT_EQ(deaths, 1);
}

// Three holders of one family under the shared owner and lock policies still delete the object
// exactly once.
TEST(CGeneralPtr, OwnerFamilyDeletesOnce) {
    int deaths = 0;
    {
        SharedPtr a(new Tracked(&deaths));
        SharedPtr b(a);
        SharedPtr c;
        c = b;
        EXPECT_EQ(a.count(), 3);
    }
    EXPECT_EQ(deaths, 1);
}

namespace {

/// A chain node that holds its successor, as option and syntax trees do.
template <template <class> class Owner, template <class> class Lock> struct Node {
    explicit Node(int* deaths, int value) : deaths(deaths), value(value) {}
    virtual ~Node() { ++*deaths; }
    int* deaths;
    int value;
    // The node owns its successor, so deleting a node releases its hold on the next one.
    tav::CGeneralPtr<Node, Owner, Lock> next;
};

/// Builds a chain 1 -> 2 -> 3 held only by its head, then walks it with `head = head->next`: each step
/// assigns a pointer that lives inside the object the head holds last. With a locking family, the access
/// proxy of `head->next` still holds the family's mutex when the assignment drops the family.
template <template <class> class Owner, template <class> class Lock = tav::CNoMethodLockPolicy>
void walkChainThroughOwnSuccessor() {
    using N = Node<Owner, Lock>;
    using NodePtr = tav::CGeneralPtr<N, Owner, Lock>;
    int deaths = 0;
    // Only head holds node 1, and only node 1 holds node 2.
    NodePtr head(new N(&deaths, 1));
    head->next = NodePtr(new N(&deaths, 2));
    head->next->next = NodePtr(new N(&deaths, 3));
    // The source head->next lives inside node 1, which this assignment releases. Node 2 has to be
    // taken over before node 1 and its next go, or it would be deleted with them. Afterwards head
    // alone holds node 2.
    head = head->next;
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(head->value, 2);
    EXPECT_EQ(head.count(), 1);
    head = head->next;
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(head->value, 3);
    // Node 3's next is empty, so head ends empty and all three nodes have been deleted.
    head = head->next;
    EXPECT_EQ(deaths, 3);
    EXPECT_FALSE(head.isValid());
}

} // namespace

// The same walk runs under three policy sets: a single-thread owner, a shared owner, and a shared
// owner with method locking.
TEST(CGeneralPtr, AssigningSuccessorHeldByOwnPointeeKeepsItAlive) {
    walkChainThroughOwnSuccessor<tav::CSTOwnerPolicy>();
}

TEST(CGeneralPtr, SharedFamilyAssigningSuccessorHeldByOwnPointeeKeepsItAlive) {
    walkChainThroughOwnSuccessor<tav::CMTOwnerPolicy>();
}

TEST(CGeneralPtr, LockingFamilyAssigningSuccessorHeldByOwnPointeeKeepsItsMutexForTheProxy) {
    walkChainThroughOwnSuccessor<tav::CMTOwnerPolicy, tav::CMethodLockPolicy>();
}

// a takes object 2's family, counted 1. b takes object 1's family, which a2 also holds, counted 2.
// Nothing is counted up or down, and nothing is deleted.
TEST(CGeneralPtr, SwapExchangesFamiliesWithoutCounting) {
    int deaths = 0;
    Ptr a(new Tracked(&deaths, 1));
    Ptr a2(a);
    Ptr b(new Tracked(&deaths, 2));
    a.swap(b);
    EXPECT_EQ(a->get(), 2);
    EXPECT_EQ(a.count(), 1);
    EXPECT_EQ(b.count(), 2);
    EXPECT_EQ(deaths, 0);
}

// Vectors of pointers (children, pools) move them when they grow only when the move cannot throw.
static_assert(std::is_nothrow_move_constructible_v<Ptr> && std::is_nothrow_move_assignable_v<Ptr>);

// Moving leaves a empty, and the count stays at 2, now held by shared and moved.
TEST(CGeneralPtr, MoveTakesTheFamilyOverWithoutCounting) {
    int deaths = 0;
    Ptr a(new Tracked(&deaths, 1));
    Ptr shared(a);
    Ptr moved(std::move(a));
    EXPECT_FALSE(a.isValid());
    EXPECT_EQ(moved->get(), 1);
    EXPECT_EQ(moved.count(), 2);

    // Move assignment deletes other's own object 2 at once and takes over moved's family, keeping
    // its count of 2. Clearing both holders then deletes object 1.
    Ptr other(new Tracked(&deaths, 2));
    other = std::move(moved); // the old family of other ends here
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(moved.isValid());
    EXPECT_EQ(other.count(), 2);
    shared = Ptr();
    other = Ptr();
    EXPECT_EQ(deaths, 2);
}

TEST(CGeneralPtr, MoveAssigningSuccessorHeldByOwnPointeeKeepsItAlive) {
    using N = Node<tav::CSTOwnerPolicy, tav::CNoMethodLockPolicy>;
    using NodePtr = tav::CGeneralPtr<N>;
    int deaths = 0;
    NodePtr head(new N(&deaths, 1));
    head->next = NodePtr(new N(&deaths, 2));
    // The source lives inside node 1. After the move, node 1 is deleted and head alone holds node
    // 2.
    head = std::move(head->next);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(head->value, 2);
    EXPECT_EQ(head.count(), 1);
}
