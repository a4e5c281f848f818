// CPropertyAttributesTest.cpp - editor attributes: defaults, flags, and bounds wide enough for 64-bit types.
#include "server_interface/CPropertyAttributes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>

using tav::CPropertyAttributes;
using tav::CPropertyType;

// A default-constructed attribute set describes an unbounded string: both bounds sit at the int
// limits, and no flag is set.
TEST(CPropertyAttributes, DefaultsAreAStringWithoutBoundsOrFlags) {
    const CPropertyAttributes attributes;
    EXPECT_EQ(attributes.type().string(), "string");
    EXPECT_TRUE(attributes.name().empty() && attributes.caption().empty() &&
                attributes.description().empty() && attributes.defaultValue().empty() &&
                attributes.unit().empty());
    EXPECT_EQ(attributes.minimum(), INT_MIN);
    EXPECT_EQ(attributes.maximum(), INT_MAX);
    EXPECT_EQ(attributes.flags(), 0u);
    EXPECT_EQ(attributes.extraCode(), 0);
    EXPECT_FALSE(attributes.multiple());
}

TEST(CPropertyAttributes, ConstructorAndCopyKeepEveryField) {
    // The arguments after the type are name, caption, description, default value, flags and extra
    // code; flags 5 sets bit 1 (FLAG_0) and bit 4 (multiple).
    CPropertyAttributes attributes(CPropertyType(CPropertyType::Enumeration{{"x", "1"}}), "n", "c", "d", "7",
                                   5, 1);
    attributes.setUnit("ms");
    attributes.setMinimum(-3);
    attributes.setMaximum(9);
    CPropertyAttributes copy;
    // Assigns to a default-constructed object, so every field the checks read must be overwritten
    // by the copy.
    copy = attributes;
    EXPECT_EQ(copy.type().type(), CPropertyType::Enum);
    EXPECT_EQ(copy.type().enumeration().at("x"), "1");
    EXPECT_EQ(copy.name() + copy.caption() + copy.description() + copy.defaultValue() + copy.unit(),
              "ncd7ms");
    EXPECT_EQ(copy.minimum(), -3);
    EXPECT_EQ(copy.maximum(), 9);
    // multiple() reads bit 4 of the flags passed to the constructor.
    EXPECT_TRUE(copy.multiple());
    EXPECT_TRUE(copy.flag(CPropertyAttributes::FLAG_0));
    EXPECT_EQ(copy.extraCode(), 1);
}

// Starts from flags 1 | 8, that is 9.
TEST(CPropertyAttributes, FlagSettersLeaveTheOtherBits) {
    CPropertyAttributes attributes(CPropertyType(CPropertyType::Integer), "", "", "", "", 1 | 8, 0);
    attributes.setMultiple(true);
    // setMultiple(true) adds bit 4: 9 | 4 gives 13.
    EXPECT_EQ(attributes.flags(), 13u);
    attributes.setFlag(CPropertyAttributes::FLAG_0, false);
    attributes.setMultiple(false);
    // Clearing FLAG_0 (bit 1) and multiple (bit 4) leaves only 8, so each setter touches only its
    // own bit.
    EXPECT_EQ(attributes.flags(), 8u);
}

TEST(CPropertyAttributes, UnsignedMaximumIsReadFromItsBitPattern) {
    CPropertyAttributes attributes(CPropertyType(CPropertyType::UInteger), "", "", "", "", 1, 1);
    attributes.setMinimum(0);
    // -1 is stored in the 32-bit signed maximum.
    attributes.setMaximum(-1);
    EXPECT_EQ(attributes.unsignedMinimum(), 0u);
    EXPECT_EQ(attributes.unsignedMaximum(), 4294967295u);
    EXPECT_EQ(attributes.signedMinimum(), 0);
    EXPECT_EQ(attributes.signedMaximum(), -1);
}

// Once the 64-bit setters are used, the signed and unsigned getters return the full 64-bit limits
// rather than the 32-bit bounds.
TEST(CPropertyAttributes, WideBoundsTakeThePlaceOfThe32BitOnes) {
    CPropertyAttributes attributes;
    attributes.setUnsignedBounds(0, std::numeric_limits<uint64_t>::max());
    attributes.setSignedBounds(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(attributes.unsignedMaximum(), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(attributes.signedMinimum(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(attributes.signedMaximum(), std::numeric_limits<int64_t>::max());
    // The 32-bit minimum() still reads INT_MIN after the wide bounds are set.
    EXPECT_EQ(attributes.minimum(), INT_MIN);
}
