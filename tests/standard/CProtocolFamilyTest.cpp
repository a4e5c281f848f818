// CProtocolFamilyTest.cpp - protocol family values, their text form and the socket family mappings.
#include "standard/CProtocolFamily.h"
#include "standard/Platform.h"

#include "support/ExpectException.h"

#include <gtest/gtest.h>

// Value 0 prints as empty text and 1 as "none"; a digit string such as "6" sets that number and
// prints back unchanged, and empty text returns the value to 0.
TEST(CProtocolFamily, TextFormRoundTrips) {
    CProtocolFamily family;
    EXPECT_EQ(family.value(), 0);
    EXPECT_EQ(family.string(), "");
    family.string("none");
    EXPECT_EQ(family.value(), 1);
    EXPECT_EQ(family.string(), "none");
    family.string("6");
    EXPECT_TRUE(family == 6);
    EXPECT_EQ(family.string(), "6");
    family.string("");
    EXPECT_EQ(family.value(), 0);
}

TEST(CProtocolFamily, RejectsOtherTextsAndKeepsValue) {
    CProtocolFamily family(4);
    // Text must match exactly: another letter case, names such as "IPv4" and surrounding blanks
    // are refused, and every refusal leaves 4 in place.
    for (const char* text : {"None", "IPv4", " 4", "4 "}) {
        SCOPED_TRACE(text);
        EXPECT_THROW_TEXT(family.string(text), std::string("Cannot set protocol family '") + text + "'.",
                          "Unknown protocol family.");
    }
    EXPECT_EQ(family.value(), 4);
}

// 2, 3, 5 and 255 throw from the constructor and from assignment alike, with the number in the
// inner message, and a failed assignment keeps 6.
TEST(CProtocolFamily, RejectsUnknownValues) {
    EXPECT_THROW_TEXT(CProtocolFamily(5), "Cannot set protocol family.", "Unknown protocol family '5'.");
    EXPECT_THROW_TEXT(CProtocolFamily(2), "Cannot set protocol family.", "Unknown protocol family '2'.");
    EXPECT_THROW_TEXT(CProtocolFamily(static_cast<unsigned char>(255)), "Cannot set protocol family.",
                      "Unknown protocol family '255'.");
    CProtocolFamily family(6);
    EXPECT_THROW_TEXT(family = static_cast<unsigned char>(3), "Cannot set protocol family.",
                      "Unknown protocol family '3'.");
    EXPECT_EQ(family.value(), 6);
    EXPECT_NO_THROW(CProtocolFamily(0));
}

// pf_inet maps 4 and 6 to the system's IPv4 and IPv6 socket families and 0 to 0, but 1 has no
// mapping; proto maps back and refuses a negative family.
TEST(CProtocolFamily, MapsToSocketFamilies) {
    EXPECT_EQ(CProtocolFamily(0).pf_inet(), 0);
    EXPECT_EQ(CProtocolFamily(4).pf_inet(), tav::sys::kAfInet);
    EXPECT_EQ(CProtocolFamily(6).pf_inet(), tav::sys::kAfInet6);
    EXPECT_THROW_TEXT(CProtocolFamily(1).pf_inet(), "Cannot map protocol family 'none'.",
                      "Unknown protocol family.");

    EXPECT_EQ(CProtocolFamily::proto(0), 0);
    EXPECT_EQ(CProtocolFamily::proto(tav::sys::kAfInet), 4);
    EXPECT_EQ(CProtocolFamily::proto(tav::sys::kAfInet6), 6);
    EXPECT_THROW_TEXT(CProtocolFamily::proto(-3), "Cannot map protocol family '-3'.",
                      "Invalid protocol family.");
}

// Either a family value or a system socket family gives 4 bytes for IPv4 and 16 for IPv6; families
// 0 and 1 have no size.
TEST(CProtocolFamily, AddressSizes) {
    EXPECT_EQ(CProtocolFamily::addressSize(CProtocolFamily(4)), 4);
    EXPECT_EQ(CProtocolFamily::addressSize(CProtocolFamily(6)), 16);
    EXPECT_EQ(CProtocolFamily::addressSize(tav::sys::kAfInet), 4);
    EXPECT_EQ(CProtocolFamily::addressSize(tav::sys::kAfInet6), 16);
    EXPECT_THROW_TEXT(CProtocolFamily::addressSize(CProtocolFamily(1)), "Cannot determine address size.",
                      "Invalid or unknown protocol type '1'.");
    EXPECT_THROW_TEXT(CProtocolFamily::addressSize(CProtocolFamily(0)), "Cannot determine address size.",
                      "Invalid or unknown protocol type '0'.");
    // A bare int is taken as a system socket family, and 4 is refused as one rather than read as
    // IPv4.
    EXPECT_THROW_TEXT(CProtocolFamily::addressSize(4), "Cannot determine address size.",
                      "Unknown protocol family '4'.");
}
