// COptionFactoryTest.cpp - option creation from definitions, the pools and their growth, values, copies.
#include "dhcp_base/COptionFactory.h"

#include "FactoryProtocol.h"
#include "extended/TestController.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tav {
namespace {

using test::childTags;
using test::defines;
using test::FactoryContext;

// The last flag of create and optionType: kThrow makes a missing definition throw, while false
// returns an empty pointer or OPTION_UNKNOWN.
constexpr bool kThrow = true;

// Top-level definitions, children under 24 and 43, and tag 9 under vendor 4491 only. The tests
// expect each definition to be named "O" followed by its tag, such as "O3".
FactoryContext standardContext() {
    return FactoryContext({defines("3", "8bit"), defines("4", "16bit"), defines("5", "32bit"),
                           defines("6", "string"), defines("7", "ipaddress"), defines("8", "8bit"),
                           defines("24", "subencoded"), defines("24/3", "8bit"), defines("24/4", "24bit"),
                           defines("43", "topencoded"), defines("43/5", "8bit"),
                           defines("9", "8bit", "vendor_id=4491")});
}

TEST(COptionFactory, StartsWithALimitNoDocumentReachesAndStepTwenty) {
    FactoryContext context({});
    // The default limit is 1048576 (2^20) pooled options, and the first batch is 20.
    EXPECT_EQ(context.factory().maxPoolSize(), 1048576u);
    EXPECT_EQ(context.factory().growthStep(), 20u);
    EXPECT_EQ(context.factory().context(), &context);
}

TEST(COptionFactory, FirstValueOptionFillsItsPoolAndGetsItsDefinition) {
    FactoryContext context = standardContext();
    // Creating the first 8-bit option fills that kind's pool with one batch of 20. The option
    // comes out empty, with no parent, holding the context and the definition found for tag 3.
    CGeneralPtr<COption> option = context.factory().create(3, CVendorID(0), nullptr, kThrow);

    EXPECT_EQ(context.pool(OPTION_8BIT).size(), 20u);
    EXPECT_EQ(context.pool(OPTION_8BIT).name(), "8 bit options");
    EXPECT_EQ(option->attributes().name(), "O3");
    EXPECT_EQ(option->attributes().tagPath().string(), "3");
    EXPECT_EQ(option->attributes().type().string(), "8bit");
    EXPECT_EQ(option->parent(), nullptr);
    EXPECT_EQ(option->context(), &context);
    EXPECT_EQ(option->size(), 0u);
}

TEST(COptionFactory, ChildIsDefinedUnderItsParentsPath) {
    FactoryContext context = standardContext();
    CGeneralPtr<COption> parent = context.factory().create(24, CVendorID(0), nullptr, kThrow);
    // Given a parent, tag 4 is looked up under the parent's path, giving 24/4 and 24bit.
    // optionType below shows the same tag without a parent is 16bit.
    CGeneralPtr<COption> child = context.factory().create(4, CVendorID(0), parent.get(), kThrow);

    EXPECT_EQ(child->attributes().tagPath().string(), "24/4");
    EXPECT_EQ(child->attributes().type().string(), "24bit");
    EXPECT_EQ(child->parent(), parent.get());
    EXPECT_EQ(COption::tagPath(child.get()).string(), "24/4");
    EXPECT_EQ(context.factory().optionType(4, CVendorID(0), parent.get(), kThrow), OPTION_24BIT);
    EXPECT_EQ(context.factory().optionType(4, CVendorID(0), nullptr, kThrow), OPTION_16BIT);
}

TEST(COptionFactory, OptionsReadTheLookupsDefinitionAndChangeOnlyTheirOwnCopy) {
    FactoryContext context = standardContext();
    CGeneralPtr<COption> first = context.factory().create(3, CVendorID(0), nullptr, kThrow);
    CGeneralPtr<COption> second = context.factory().create(3, CVendorID(0), nullptr, kThrow);
    const COptionAttributes* shared =
        context.mediator()->optionLookup()->locate(CTagPath(3), CVendorID(0), true).get();
    // definition() reads the lookup's shared record, while attributes() gives the option its own
    // copy. So renaming first changes neither second nor the shared record.
    EXPECT_EQ(&first->definition(), shared) << "reading never copies the definition";

    first->attributes().setName("Changed");
    EXPECT_EQ(first->definition().name(), "Changed");
    EXPECT_EQ(second->definition().name(), "O3");
    EXPECT_EQ(shared->name(), "O3");

    // duplicate copies the changed definition, which later renames of first do not reach.
    // Assigning from second then makes the copy read the shared record again.
    CGeneralPtr<COption> copy = context.factory().duplicate(first);
    EXPECT_EQ(copy->definition().name(), "Changed") << "a copy takes the changed definition";
    first->attributes().setName("Again");
    EXPECT_EQ(copy->definition().name(), "Changed");
    *copy.get() = *second.get();
    EXPECT_EQ(copy->definition().name(), "O3");
    EXPECT_EQ(&copy->definition(), shared);
}

TEST(COptionFactory, PoolGrowsInDoublingBatches) {
    FactoryContext context = standardContext();
    std::vector<CGeneralPtr<COption>> alive;
    std::vector<size_t> sizes;
    // The pool grows only when every pooled option is held. The 21st create adds 40 to reach 60,
    // the 61st adds 80 to reach 140, then 141, 301, 621 and 1261 add 160, 320, 640 and 1280,
    // reaching 2540.
    for (size_t count = 1; count <= 1300; ++count) {
        alive.push_back(context.factory().create(3, CVendorID(0), nullptr, kThrow));
        if (count == 20 || count == 21 || count == 60 || count == 61 || count == 140 || count == 141 ||
            count == 300 || count == 301 || count == 620 || count == 621 || count == 1261)
            sizes.push_back(context.pool(OPTION_8BIT).size());
    }
    // The batches double without a cap: 20, 40, 80, 160, 320, 640, 1280.
    EXPECT_EQ(sizes, (std::vector<size_t>{20, 60, 60, 140, 140, 300, 300, 620, 620, 1260, 2540}));
    EXPECT_EQ(context.mediator()->optionPtrPool()->growth(OPTION_8BIT), 1280u);
}

TEST(COptionFactory, PoolRefusesToGrowBeyondItsLimit) {
    FactoryContext context = standardContext();
    // With the limit at 200, holding all 300 pooled options means the next create must grow the
    // pool, and that growth is refused.
    context.factory().setMaxPoolSize(200);
    std::vector<CGeneralPtr<COption>> alive;
    for (size_t count = 1; count <= 300; ++count)
        alive.push_back(context.factory().create(3, CVendorID(0), nullptr, kThrow));
    EXPECT_EQ(context.pool(OPTION_8BIT).size(), 300u);

    EXPECT_THROW_TEXT(context.factory().create(3, CVendorID(0), nullptr, kThrow),
                      "Cannot expand smart pointer pool '8 bit options' to requested size '300'.",
                      "Maximum pool size is 200.");

    // Releasing one option returns it to the pool, so the next create reuses it without growing.
    alive.pop_back();
    EXPECT_NO_THROW(alive.push_back(context.factory().create(3, CVendorID(0), nullptr, kThrow)));
}

TEST(COptionFactory, PoolGrowsWithoutLoggingItsMisses) {
    test::TestController controller;
    controller.attachRecorder();
    // The recorder sees every line the controller logs, so an empty list after growing to 620
    // shows that no growth was logged.
    FactoryContext context({defines("3", "8bit")}, true, &controller);
    std::vector<CGeneralPtr<COption>> alive;
    for (int i = 0; i < 301; ++i)
        alive.push_back(context.factory().create(3, CVendorID(0), nullptr, kThrow));

    EXPECT_EQ(context.pool(OPTION_8BIT).size(), 620u);
    EXPECT_TRUE(controller.recorder.lines.empty());
}

TEST(COptionFactory, ReleasedOptionIsHandedOutAgainResetWithItsNewDefinition) {
    FactoryContext context = standardContext();
    CGeneralPtr<COption> parent = context.factory().create(24, CVendorID(0), nullptr, kThrow);
    CGeneralPtr<COption> first = context.factory().create(8, CVendorID(0), nullptr, kThrow);
    first->string("1, 2");
    const COption* recycled = first.get();
    // The released option goes back behind the 19 pooled options never handed out, so those 19
    // come first.
    first = CGeneralPtr<COption>();

    // Every other pooled option is still new and comes first; take them all to reach the recycled one.
    std::vector<CGeneralPtr<COption>> fresh;
    for (int i = 0; i < 19; ++i)
        fresh.push_back(context.factory().create(8, CVendorID(0), nullptr, kThrow));
    // A different tag under a parent still takes the recycled 8-bit object, now emptied of "1, 2",
    // defined as 24/3 and attached to the parent. The pool stays at 20.
    CGeneralPtr<COption> again = context.factory().create(3, CVendorID(0), parent.get(), kThrow);

    EXPECT_EQ(again.get(), recycled);
    EXPECT_EQ(again->size(), 0u);
    EXPECT_EQ(again->attributes().tagPath().string(), "24/3");
    EXPECT_EQ(again->parent(), parent.get());
    EXPECT_EQ(context.pool(OPTION_8BIT).size(), 20u);
}

TEST(COptionFactory, ContainersAreNeverTakenFromAPool) {
    FactoryContext context = standardContext();
    CGeneralPtr<COption> sub = context.factory().create(24, CVendorID(0), nullptr, kThrow);
    CGeneralPtr<COption> top = context.factory().create(43, CVendorID(0), nullptr, kThrow);

    EXPECT_EQ(sub->attributes().type().string(), "subencoded");
    EXPECT_EQ(top->attributes().type().string(), "topencoded");
    // Both pools stay at size 0, since containers are made fresh each time.
    EXPECT_EQ(context.pool(OPTION_SUBENCODED).size(), 0u);
    EXPECT_EQ(context.pool(OPTION_TOPENCODED).size(), 0u);
}

TEST(COptionFactory, WithoutPoolsEveryOptionIsFresh) {
    FactoryContext context = standardContext();
    // With pools off, optionPtrPool() gives null, yet the option is still made with its
    // definition.
    context.m_mediator.m_withPools = false;
    CGeneralPtr<COption> option = context.factory().create(3, CVendorID(0), nullptr, kThrow);

    EXPECT_EQ(option->attributes().name(), "O3");
    EXPECT_EQ(context.m_mediator.optionPtrPool(), nullptr);
}

TEST(COptionFactory, ValueOptionsNeedThePadDefinitionContainersDoNot) {
    // The false argument leaves out the pad definition for tag 0. Value options look it up and
    // fail, while a container does not need it.
    FactoryContext context({defines("3", "8bit"), defines("24", "subencoded")}, false);

    EXPECT_THROW_TEXT(context.factory().create(3, CVendorID(0), nullptr, kThrow),
                      "Cannot find attributes for tag 0, vendor id 0.", "No option with this tag/id exists.");
    EXPECT_EQ(context.factory().create(24, CVendorID(0), nullptr, kThrow)->attributes().name(), "O24");
}

TEST(COptionFactory, MissingDefinitionGivesAnEmptyPointerOrTheLookupFailure) {
    FactoryContext context = standardContext();
    CGeneralPtr<COption> parent = context.factory().create(24, CVendorID(0), nullptr, kThrow);

    // 24/5 is not defined. With the flag false the result is an empty pointer; with kThrow the
    // message names the full path 24/5.
    EXPECT_EQ(context.factory().create(5, CVendorID(0), parent.get(), false).get(), nullptr);
    EXPECT_THROW_TEXT(context.factory().create(5, CVendorID(0), parent.get(), kThrow),
                      "Cannot find attributes for tag 24/5, vendor id 0.",
                      "No option with this tag/id exists.");
    // The vendor is part of the key: no fallback to vendor 0, nor from it.
    EXPECT_THROW_TEXT(context.factory().create(3, CVendorID(4491), nullptr, kThrow),
                      "Cannot find attributes for tag 3, vendor id 4491.",
                      "No option with this tag/id exists.");
    // Tag 9 is defined only for vendor 4491, so under vendor 0 its type is OPTION_UNKNOWN.
    EXPECT_EQ(context.factory().optionType(9, CVendorID(0), nullptr, false), OPTION_UNKNOWN);
    EXPECT_EQ(context.factory().create(9, CVendorID(4491), nullptr, kThrow)->attributes().name(), "O9");
}

/// Counts the live objects of a container kind, to see that a failed creation frees what it made.
class CountedContainer : public test::CSubencodedStandIn {
public:
    // live counts constructions minus destructions across every instance, so it shows whether a
    // made object was freed.
    CountedContainer(CDHCPContext* context, uint32_t tag) : test::CSubencodedStandIn(context, tag) { ++live; }
    ~CountedContainer() override { --live; }
    static int live;
};
int CountedContainer::live = 0;

TEST(COptionFactory, FailedLookupFreesTheNewOption) {
    FactoryContext context = standardContext();
    // setKindMaker swaps in the counting class for every subencoded option this factory makes.
    context.factory().setKindMaker(OPTION_SUBENCODED, &makeOptionKind<CountedContainer>);

    // Tag 44 has no definition, so the lookup fails. live back at 0 shows that the object made for
    // it was destroyed.
    EXPECT_THROW_TEXT(context.factory().create(44, CVendorID(0), OPTION_SUBENCODED, nullptr),
                      "Cannot find attributes for tag 44, vendor id 0.",
                      "No option with this tag/id exists.");
    EXPECT_EQ(CountedContainer::live, 0);

    CGeneralPtr<COption> made = context.factory().create(24, CVendorID(0), OPTION_SUBENCODED, nullptr);
    EXPECT_EQ(CountedContainer::live, 1);
}

struct TypeCase {
    std::string name;
    int32_t type;
    std::string message;
    std::string reason;
};

class COptionFactoryTypes : public testing::TestWithParam<TypeCase> {};

TEST_P(COptionFactoryTypes, RefusesTypesWithoutAKind) {
    const TypeCase& c = GetParam();
    FactoryContext context = standardContext();
    // With the string maker removed, OPTION_STRING is a known type that has no kind, which gives a
    // different reason than a type outside the known set.
    context.factory().setKindMaker(OPTION_STRING, nullptr);
    EXPECT_THROW_TEXT(context.factory().create(3, CVendorID(0), c.type, nullptr), c.message, c.reason);
}

// OPTION_128BIT, OPTION_UNKNOWN, 25 and -1 are all named 'unknown' in the message. Only the string
// row names its type.
const TypeCase kTypeCases[] = {
    {"Bits128", OPTION_128BIT, "Cannot create an option having type 'unknown'.",
     "Invalid type specification."},
    {"Unknown", OPTION_UNKNOWN, "Cannot create an option having type 'unknown'.",
     "Invalid type specification."},
    {"Beyond", 25, "Cannot create an option having type 'unknown'.", "Invalid type specification."},
    {"Negative", -1, "Cannot create an option having type 'unknown'.", "Invalid type specification."},
    {"KindNotAvailable", OPTION_STRING, "Cannot create an option having type 'string'.",
     "No option kind stores this type."},
};
INSTANTIATE_TEST_SUITE_P(Types, COptionFactoryTypes, testing::ValuesIn(kTypeCases), test::CaseName());

// One value row: the tag whose definition is looked up, the variant given, and the type and text
// the option must end with.
struct ValueCase {
    std::string name;
    uint32_t tag;
    CVariant value;
    std::string type;
    std::string text;
};

class COptionFactoryValues : public testing::TestWithParam<ValueCase> {};

TEST_P(COptionFactoryValues, OptionTakesTheValueAndItsType) {
    const ValueCase& c = GetParam();
    FactoryContext context = standardContext();
    CGeneralPtr<COption> option = context.factory().create(c.tag, CVendorID(0), c.value, nullptr);

    EXPECT_EQ(option->attributes().type().string(), c.type);
    EXPECT_EQ(option->attributes().name(), "O" + std::to_string(c.tag));
    EXPECT_EQ(option->string(), c.text);
}

// An integer keeps only the low bits of the definition's width. 300 is 0x12C, which leaves 0x2C =
// 44. 70000 is 0x11170, which leaves 0x1170 = 4464. -1 in 32 bits is 4294967295. Boolean and byte
// variants make their own type even though tag 8 is 8bit. A text is parsed as the definition's
// type.
const ValueCase kValueCases[] = {
    {"IntegerKeepsTheLowEightBits", 3, CVariant(300LL), "8bit", "44"},
    {"IntegerKeepsTheLowSixteenBits", 4, CVariant(70000LL), "16bit", "4464"},
    {"NegativeIntegerInThirtyTwoBits", 5, CVariant(-1LL), "32bit", "4294967295"},
    {"BooleanWhateverTheDefinition", 8, CVariant(true), "boolean", "true"},
    {"BytesWhateverTheDefinition", 8, CVariant(CHexStore("01-0A")), "byte_sequence", "01-0A"},
    {"TextParsedAsTheDefinitionsType", 3, CVariant(CVariantType::String, "7, 200"), "8bit", "7, 200"},
};
INSTANTIATE_TEST_SUITE_P(Values, COptionFactoryValues, testing::ValuesIn(kValueCases), test::CaseName());

TEST(COptionFactory, TextValueOfAStringDefinitionIsKeptWhole) {
    FactoryContext context = standardContext();
    const std::string text = "a, \"b\" \\n";
    CGeneralPtr<COption> option =
        context.factory().create(6, CVendorID(0), CVariant(CVariantType::String, text), nullptr);

    const auto& strings = option->storage<std::vector<std::string>>();
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0], text);
}

// Mapped to the protocol's family, an IPv6 address would be another address or none: the definition, not
// the protocol, says which families it takes.
TEST(COptionFactory, AddressValueKeepsItsOwnFamily) {
    FactoryContext context = standardContext();
    for (const char* text : {"10.1.2.3", "2001:db8::1", "::ffff:10.1.2.3"}) {
        const CIPAddress address(text);
        // Tag 3 is defined as 8bit, yet an address variant makes an ipaddress option. Each of an
        // IPv4 address, an IPv6 address and an IPv4-mapped IPv6 address keeps its own type and
        // text.
        CGeneralPtr<COption> option = context.factory().create(3, CVendorID(0), CVariant(address), nullptr);

        EXPECT_EQ(option->attributes().type().string(), "ipaddress");
        const auto& addresses = option->storage<std::vector<CIPAddress>>();
        ASSERT_EQ(addresses.size(), 1u);
        EXPECT_EQ(addresses[0].type(), address.type()) << text;
        EXPECT_EQ(addresses[0].string(), text);
    }
}

TEST(COptionFactory, ValuesWithoutAnOptionTypeAreRefused) {
    FactoryContext context = standardContext();
    COptionFactory& factory = context.factory();

    // An empty variant has no type. A signed integer cannot be stored under the string definition
    // of tag 6, an unsigned 64-bit integer is refused outright, and tag 99 fails at the lookup.
    EXPECT_THROW_TEXT(factory.create(3, CVendorID(0), CVariant(), nullptr),
                      "Cannot create an option of type 'unknown'.", "Invalid type specification.");
    EXPECT_THROW_TEXT(factory.create(6, CVendorID(0), CVariant(300LL), nullptr),
                      "Cannot create integer option.", "Unknown integer type.");
    EXPECT_THROW_TEXT(factory.create(3, CVendorID(0), CVariant(300ULL), nullptr), "Cannot create option.",
                      "Unknown type.");
    EXPECT_THROW_TEXT(factory.create(99, CVendorID(0), CVariant(300LL), nullptr),
                      "Cannot find attributes for tag 99, vendor id 0.",
                      "No option with this tag/id exists.");
}

TEST(COptionFactory, DuplicateSharesTheChildrenCloneCopiesThem) {
    FactoryContext context = standardContext();
    COptionFactory& factory = context.factory();
    CGeneralPtr<COption> sub = factory.create(24, CVendorID(0), nullptr, kThrow);
    CGeneralPtr<COption> child = factory.create(3, CVendorID(0), sub.get(), kThrow);
    child->string("9");
    sub->append(child, CTagPath());

    // duplicate makes a new container that holds the very same child pointer.
    CGeneralPtr<COption> duplicate = factory.duplicate(sub);
    EXPECT_NE(duplicate.get(), sub.get());
    EXPECT_EQ(duplicate->storage<test::Children>()[0].get(), child.get());

    // clone makes a new child with the same value and path, whose parent is the clone rather than
    // sub.
    CGeneralPtr<COption> clone = sub->clone(&context, nullptr);
    const auto& copies = clone->storage<test::Children>();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(copies[0].get(), child.get());
    EXPECT_EQ(copies[0]->parent(), clone.get());
    EXPECT_EQ(copies[0]->string(), "9");
    EXPECT_EQ(copies[0]->attributes().tagPath().string(), "24/3");
    EXPECT_EQ(clone->attributes().name(), "O24");
}

TEST(COptionFactory, CloneOfATopencodedContainerLeavesItsChildrenWithoutParent) {
    FactoryContext context = standardContext();
    COptionFactory& factory = context.factory();
    CGeneralPtr<COption> top = factory.create(43, CVendorID(0), nullptr, kThrow);
    top->append(factory.create(5, CVendorID(0), top.get(), kThrow), CTagPath());

    // The cloned topencoded container keeps its one child with tag 5, but that child has no
    // parent, unlike a subencoded clone.
    CGeneralPtr<COption> clone = top->clone(&context, nullptr);
    ASSERT_EQ(childTags(*clone.get()), "5");
    EXPECT_EQ(clone->storage<test::Children>()[0]->parent(), nullptr);
}

} // namespace
} // namespace tav
