// COptionTest.cpp - the option node: typed storage access, value assignment, reset, output filter.
#include "dhcp_base/COption.h"

#include "FakeProtocol.h"
#include "dhcp_base/COptionKinds.h"
#include "dhcp_base/COptionOutputContext.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tav {
namespace {

using test::FakeContext;
using test::makeOption;

// Builds a definition record for a top-level option named after its tag; record(3, "8bit") gives
// "tagpath=3\ntype=8bit\nname=O3".
std::string record(uint32_t tag, const std::string& type) {
    return "tagpath=" + std::to_string(tag) + "\ntype=" + type + "\nname=O" + std::to_string(tag);
}

// A 24-bit option stores vector<unsigned int> and a control option vector<unsigned char>; 70000
// needs more than 16 bits and is kept and printed as is, while asking the 24-bit option for
// vector<unsigned short> throws.
TEST(COption, KindsSharingAValueTypeShareTheAccess) {
    FakeContext context;
    CGeneralPtr<COption> bits24 = makeOption<C24bitOption>(&context, record(2, "24bit"));
    CGeneralPtr<COption> control = makeOption<CControlOption>(&context, record(0, "control"));

    bits24->storage<std::vector<unsigned int>>().push_back(70000);
    control->storage<std::vector<unsigned char>>().push_back(1);

    EXPECT_EQ(bits24->string(), "70000");
    EXPECT_EQ(control->size(), 1u);
    EXPECT_THROW_TEXT(bits24->storage<std::vector<unsigned short>>(), "Cannot access storage for option 2.",
                      "Option is not of the implied type.");
}

// assignValues works between kinds whose storage types match: 24-bit to 32-bit, and 8-bit to
// control, where the two values arrive as two entries.
TEST(COption, AssignValuesCopiesBetweenKindsOfOneValueType) {
    FakeContext context;
    CGeneralPtr<COption> bits24 = makeOption<C24bitOption>(&context, record(2, "24bit"));
    CGeneralPtr<COption> bits32 = makeOption<C32bitOption>(&context, record(3, "32bit"));
    CGeneralPtr<COption> byte = makeOption<C8bitOption>(&context, record(1, "8bit"));
    CGeneralPtr<COption> control = makeOption<CControlOption>(&context, record(0, "control"));
    bits24->string("70000");
    byte->string("7, 8");

    bits32->assignValues(*bits24.get());
    control->assignValues(*byte.get());

    EXPECT_EQ(bits32->string(), "70000");
    EXPECT_EQ(control->size(), 2u);
}

// The error names option 16, the source whose storage could not be read as the target's type, and
// the target keeps its value 5.
TEST(COption, AssignValuesFromAnotherValueTypeNamesTheSourceAndKeepsTheTarget) {
    FakeContext context;
    CGeneralPtr<COption> source = makeOption<C16bitOption>(&context, record(16, "16bit"));
    CGeneralPtr<COption> target = makeOption<C8bitOption>(&context, record(8, "8bit"));
    source->string("1");
    target->string("5");

    EXPECT_THROW_TEXT(target->assignValues(*source.get()), "Cannot access storage for option 16.",
                      "Option is not of the implied type.");
    EXPECT_EQ(target->string(), "5");
}

// reset clears the values and turns the tag path and type into 0xffffffff and unknown, but keeps
// the name O3 and the context.
TEST(COption, ResetLeavesNoValuesAndAnUnknownDefinition) {
    FakeContext context;
    CGeneralPtr<COption> option = makeOption<C8bitOption>(&context, record(3, "8bit"));
    option->string("1, 2");

    option->reset();

    EXPECT_EQ(option->size(), 0u);
    EXPECT_EQ(option->attributes().tagPath().string(), "0xffffffff");
    EXPECT_EQ(option->attributes().type().string(), "unknown");
    EXPECT_EQ(option->attributes().name(), "O3");
    EXPECT_EQ(option->context(), &context);
}

// The option reads a definition owned by the shared pointer; reset must leave that shared object
// as it was and give the option a definition of its own with the reset values.
TEST(COption, ResetOfASharedDefinitionLeavesTheSharedOneUntouched) {
    FakeContext context;
    CGeneralPtr<COptionAttributes> shared(new COptionAttributes());
    shared->string(record(3, "8bit"));
    C8bitOption option(&context, 3);
    option.shareDefinition(shared);
    option.string("1");

    option.reset();

    const C8bitOption& reader = option;
    EXPECT_EQ(reader.size(), 0u);
    EXPECT_EQ(reader.attributes().tagPath().string(), "0xffffffff");
    EXPECT_EQ(reader.attributes().type().string(), "unknown");
    EXPECT_EQ(reader.attributes().name(), "O3");
    EXPECT_NE(&reader.attributes(), shared.get());
    EXPECT_EQ(shared->tagPath().string(), "3");
    EXPECT_EQ(shared->type().string(), "8bit");

    // A second reset right after the first, followed by sharing again, must leave the option
    // reading the shared definition itself, not a copy of it.
    option.reset(); // a second reset before any read
    option.shareDefinition(shared);
    EXPECT_EQ(&reader.attributes(), shared.get()) << "a new shared definition is read as it is";
}

// A kind built from only a context and a tag has its own type, the tag as its path, no parent, no
// length and an empty store name.
TEST(COption, NewKindHasItsTypeAndTheOneTagPath) {
    FakeContext context;
    C32bitOption option(&context, 7);

    EXPECT_EQ(option.attributes().type().type(), OPTION_32BIT);
    EXPECT_EQ(COption::tagPath(&option).string(), "7");
    EXPECT_EQ(option.parent(), nullptr);
    EXPECT_EQ(option.length(), 0u);
    EXPECT_EQ(option.storeName(), "");
}

// The 32-bit and string kinds hold at least five values before growing, while the varbind and byte
// sequence kinds hold exactly one.
TEST(COption, NewKindHasRoomForFiveSmallValuesOrOneLargeOne) {
    FakeContext context;
    // Pools hold thousands of options: room for five SNMP bindings in each cost more than the option.
    EXPECT_GE(C32bitOption(&context, 7).capacity(), 5u);
    EXPECT_GE(CStringOption(&context, 7).capacity(), 5u);
    EXPECT_EQ(CVarbindOption(&context, 11).capacity(), 1u);
    EXPECT_EQ(CByteSequenceOption(&context, 7).capacity(), 1u);
}

// inner is created with outer as parent, so its tag path joins both tags; isSubContainer follows
// the definition's type subencoded even though outer is a C8bitOption.
TEST(COption, TagPathFollowsTheParents) {
    FakeContext context;
    CGeneralPtr<COption> outer = makeOption<C8bitOption>(&context, "tagpath=43\ntype=subencoded\nname=V");
    CGeneralPtr<COption> inner =
        makeOption<C8bitOption>(&context, "tagpath=43/5\ntype=8bit\nname=I", outer.get());

    EXPECT_EQ(COption::tagPath(inner.get()).string(), "43/5");
    EXPECT_TRUE(outer->isSubContainer());
    EXPECT_FALSE(inner->isSubContainer());
}

// For the excluded tag 11 both fullOutput and valueOutput return the buffer start, so nothing is
// written.
TEST(COption, OutputContextLeavesOutExcludedTagsAndServerControlOptions) {
    FakeContext context;
    CGeneralPtr<COption> excluded = makeOption<C8bitOption>(&context, record(11, "8bit"));
    CGeneralPtr<COption> server = makeOption<C8bitOption>(&context, record(1500, "8bit"));
    excluded->string("1");
    server->string("1");
    COptionOutputContext output;
    output.exclude(11);
    uint8_t buffer[8] = {};

    EXPECT_EQ(excluded->fullOutput(buffer, 8, &output), buffer);
    EXPECT_EQ(excluded->valueOutput(buffer, 8, &output), buffer);

    // Tag 1500 does not fit a 1-byte tag field: it is written only when server control options are.
    EXPECT_THROW(server->fullOutput(buffer, 8, &output), CPktIOException);
    // With server control options left out, tag 1500 is skipped and nothing is written, so there
    // is no throw.
    output.setIncludeServerControl(false);
    EXPECT_EQ(server->fullOutput(buffer, 8, &output), buffer);
}

// Leaving server control options out makes each option ask whether it is one, which needs the
// protocol family; this context's family is unknown, so the write fails.
TEST(COption, ServerControlTestNeedsAKnownFamily) {
    FakeContext context(1);
    CGeneralPtr<COption> option = makeOption<C8bitOption>(&context, record(3, "8bit"));
    option->string("1");
    COptionOutputContext output;
    output.setIncludeServerControl(false);
    uint8_t buffer[8] = {};

    EXPECT_THROW_TEXT(option->fullOutput(buffer, 8, &output),
                      "Cannot determine if option 3 is a server control option.", "Unknown protocol family.");
}

// Assignment replaces the target's definition, name O4 becoming O3, as well as its value.
TEST(COption, OperatorAssignmentCopiesDefinitionAndValues) {
    FakeContext context;
    CGeneralPtr<COption> source = makeOption<C8bitOption>(&context, record(3, "8bit"));
    CGeneralPtr<COption> target = makeOption<C8bitOption>(&context, record(4, "8bit"));
    source->string("9");

    *target.get() = *source.get();

    EXPECT_EQ(target->attributes().name(), "O3");
    EXPECT_EQ(target->string(), "9");
}

// A 32-bit option has no children, so defined, find, erase and append by path all throw.
TEST(COption, PathOperationsOfValueKindsAreRefused) {
    FakeContext context;
    CGeneralPtr<COption> option = makeOption<C32bitOption>(&context, record(3, "32bit"));
    CGeneralPtr<COption> out;

    EXPECT_THROW_TEXT(option->defined(CTagPath(1), OPTION_UNKNOWN, 0), "Invalid call.",
                      "Method is not valid for this option type.");
    EXPECT_THROW_TEXT(option->find(CTagPath(1), out, OPTION_UNKNOWN, 0), "Invalid call.",
                      "Method is not valid for this option type.");
    EXPECT_THROW_TEXT(option->erase(CTagPath(1), 0), "Invalid call.",
                      "Method is not valid for this option type.");
    EXPECT_THROW_TEXT(option->append(out, CTagPath()), "Invalid call.",
                      "Method is not valid for this option type.");
}

/// Pointers of the option model are compiled into every library above it; their failures still name it.
TEST(COption, EmptyPointersOfTheOptionModelNameIt) {
    // Each lambda dereferences an empty pointer; catchException returns what was thrown, and both
    // exceptions and their messages must carry the dhcp_base module.
    for (CException e :
         {test::catchException([] { CGeneralPtr<COption>()->reset(); }),
          test::catchException([] { static_cast<void>(CGeneralPtr<COptionAttributes>()->tag()); })}) {
        EXPECT_EQ(e.message().text(), "Cannot dereference pointer.");
        EXPECT_EQ(e.reason().text(), "Pointee is null.");
        EXPECT_EQ(e.module(), "dhcp_base");
        EXPECT_EQ(e.message().module(), "dhcp_base");
    }
}

} // namespace
} // namespace tav
