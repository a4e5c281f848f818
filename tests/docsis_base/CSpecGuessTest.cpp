// CSpecGuessTest.cpp - the profile proposed for imported files under the shipped profiles: the oldest of
// the family that defines every TLV, nested and split ones included, else the newest.
#include "docsis_base/CSpecGuess.h"

#include "DocsisFixture.h"
#include "ShippedWorld.h"
#include "support/CaseName.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tav::test {
namespace {

std::string propose(const std::vector<uint8_t>& file, const CSpecGuess::Profiles& profiles) {
    return CSpecGuess::propose(file.data(), file.size(), profiles);
}

struct GuessCase {
    std::string name;
    std::string bytes;
    std::string spec;
};

class CSpecGuessShipped : public testing::TestWithParam<GuessCase> {};

TEST_P(CSpecGuessShipped, ProposesTheOldestProfileThatDefinesEveryTlv) {
    EXPECT_EQ(propose(hexBytes(GetParam().bytes), ShippedWorld::instance().profiles), GetParam().spec);
}

const GuessCase kGuessCases[] = {
    {"ClassOfServiceFile", "03 01 01 04 03 01 01 01 06 00 FF", "Generic DOCSIS 1.0"},
    {"ServiceFlow", "03 01 01 18 04 01 02 00 01", "Generic DOCSIS 1.1"},
    {"DocsisTwoEnable", "03 01 01 27 01 01", "Generic DOCSIS 2.0"},
    // The files the guess by top-level types sent to 1.0 and 1.1, losing these trees.
    {"EmbeddedRouter", "03 01 01 18 04 01 02 00 01 CA 00", "Generic DOCSIS 3.0"},
    {"GeneralExtensionL2vpn", "03 01 01 2B 07 08 03 FF FF FF 05 00", "Generic DOCSIS 3.0"},
    {"PtpAddress", "03 01 01 66 00", "Generic DOCSIS 3.0"},
    {"NewerSubOptionOfAnOlderContainer", "03 01 01 18 06 01 02 00 01 23 00", "Generic DOCSIS 3.0"},
    // Another vendor's sub-options belong to that vendor, whatever the general extension defines.
    {"ForeignVendorSubOptionsCountForNone", "03 01 01 2B 09 08 03 00 10 95 05 02 AB CD",
     "Generic DOCSIS 1.0"},
    {"VendorIdentifierAfterItsSubOptions", "03 01 01 2B 09 05 02 AB CD 08 03 00 10 95", "Generic DOCSIS 1.0"},
    {"UndefinedEverywhereGivesTheNewest", "03 01 01 39 01 00", "Generic DOCSIS 3.0"},
    {"UndefinedSubOptionGivesTheNewest", "04 03 63 01 00", "Generic DOCSIS 3.0"},
    // A container that no profile can read is kept as its bytes by each of them.
    {"MalformedContainerCountsAsItsTag", "03 01 01 04 02 01 05", "Generic DOCSIS 1.0"},
    {"OverrunInsideAContainer", "04 03 01 05 01 FF", "Generic DOCSIS 1.0"},
    {"ReadableContainerBeforeAMalformedOne", "04 03 01 05 01 18 04 01 02 00 01 FF", "Generic DOCSIS 1.1"},
    // Pads and the end-of-data tag exist only at the top level of a cable modem file.
    {"PadTagInsideAContainerIsASubOption", "04 06 00 01 01 01 01 01", "Generic DOCSIS 3.0"},
    {"PadsAtTheTopLevel", "03 01 01 00 0E 06 00 11 22 33 44 55 04 03 01 01 01 12 01 FE FF",
     "Generic DOCSIS 1.0"},
    {"DelimiterInACableModemFile", "03 01 01 FE 01 01 FF", "Generic DOCSIS 3.0"},
    // Only same-tag pieces join: a TLV of another tag after a full piece is read on its own (joined, its
    // two bytes would end the class name that the piece leaves short).
    {"FullPieceBeforeAnotherTag",
     "03 01 01 18 FE 01 02 00 01 04 FA " + hexText(std::vector<uint8_t>(248, 0x67).data(), 248, " ") +
         " 19 02 23 00",
     "Generic DOCSIS 3.0"},
    {"MalformedTopLevelEndsTheWalk", "03 01 01 18 FF 01", "Generic DOCSIS 1.0"},
    {"EndOfDataEndsTheWalk", "03 01 01 FF 18 01 00", "Generic DOCSIS 1.0"},
    {"LoneTypeAtTheEnd", "03 01 01 27", "Generic DOCSIS 1.0"},
    {"EmptyFile", "", "Generic DOCSIS 1.0"},
    {"PacketCable10", "FE 01 01 0B 00 2B 05 08 03 00 10 95 FE 01 FF", "Generic PacketCable 1.0"},
    {"NotificationReceiver", "FE 01 01 26 04 02 02 00 A2 FE 01 FF", "Generic PacketCable 1.5"},
    {"Ipv6NotificationReceiver",
     "FE 01 01 26 12 08 10 20 01 0D B8 00 00 00 00 00 00 00 00 00 00 00 01 FE 01 FF",
     "Generic PacketCable 2.0"},
    {"DocsisOptionInAPacketCableFile", "FE 01 01 03 01 01 FE 01 FF", "Generic PacketCable 2.0"},
    {"EndTagInAPacketCableFile", "FE 01 01 FF 02 AB CD 0B 00 FE 01 FF", "Generic PacketCable 2.0"},
    // Read with a one-byte length, the 57-byte value of TLV 64 would end at once and its zeros would
    // start an option that no profile defines. Every PacketCable profile reads it with two bytes.
    {"LongSnmpObjectHasATwoByteLength",
     "FE 01 01 40 00 39 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
     "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 FE 01 FF",
     "Generic PacketCable 1.0"},
};
INSTANTIATE_TEST_SUITE_P(Files, CSpecGuessShipped, testing::ValuesIn(kGuessCases), CaseName());

TEST(CSpecGuess, JoinsTheSplitPiecesOfAContainer) {
    CDocsisContext& docsis11 = ShippedWorld::instance().context("Generic DOCSIS 1.1");
    // The class name makes the service flow longer than one length field: written in two pieces, the
    // first of which does not read whole on its own.
    Document document(docsis11,
                      "option NetworkAccess = 1\noption UpstreamServiceFlow = { ServiceFlowReference "
                      "= 1 }, { ServiceClassName = \"" +
                          std::string(300, 'g') + "\" }\n");
    const CHexStore file = document.generate("secret");
    ASSERT_EQ(hexText(file.data() + 3, 2, " "), "18 FE");
    EXPECT_EQ(CSpecGuess::propose(file.data(), file.size(), ShippedWorld::instance().profiles),
              "Generic DOCSIS 1.1");
}

TEST(CSpecGuess, OnlyLoadedProfilesAreProposed) {
    CSpecGuess::Profiles profiles = ShippedWorld::instance().profiles;
    const std::vector<uint8_t> docsis10 = hexBytes("03 01 01");
    const std::vector<uint8_t> undefined = hexBytes("03 01 01 39 01 00");
    profiles.erase("Generic DOCSIS 1.0");
    EXPECT_EQ(propose(docsis10, profiles), "Generic DOCSIS 1.1");
    profiles.erase("Generic DOCSIS 3.0");
    EXPECT_EQ(propose(undefined, profiles), "Generic DOCSIS 2.0");
    EXPECT_EQ(propose(undefined, CSpecGuess::Profiles()), "Generic DOCSIS 3.0");
    EXPECT_EQ(propose(hexBytes("FE 01 01"), CSpecGuess::Profiles()), "Generic PacketCable 2.0");
}

TEST(CSpecGuess, APacketCableFileStartsWithItsStartDelimiter) {
    const auto isPacketCable = [](const std::string& hex) {
        const std::vector<uint8_t> file = hexBytes(hex);
        return CSpecGuess::isPacketCable(file.data(), file.size());
    };
    EXPECT_TRUE(isPacketCable("FE 01 01"));
    EXPECT_TRUE(isPacketCable("FE 01 01 0B 00 FE 01 FF"));
    EXPECT_FALSE(isPacketCable("FE 01 FF"));
    EXPECT_FALSE(isPacketCable("FE 01"));
    EXPECT_FALSE(isPacketCable("03 01 01 FE 01 01 FE 01 FF"));
    EXPECT_FALSE(isPacketCable("00 FE 01 01"));
    EXPECT_FALSE(isPacketCable(""));
}

} // namespace
} // namespace tav::test
