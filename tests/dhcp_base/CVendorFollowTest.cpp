// CVendorFollowTest.cpp - the vendor follow step: the children of a vendor container read again under the
// vendor its identifier names now, what it keeps as bytes and reads again, and what its memories bring back.
#include "dhcp_base/CVendorFollow.h"

#include "RulesFixture.h"
#include "dhcp_base/CDocumentRules.h"
#include "dhcp_base/COptionInputContext.h"
#include "dhcp_base/COptionStore.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tav {
namespace {

struct StrandCase {
    const char* name;
    const char* document;
    /// What happens to the first vendor container: its identifier (child 0) gets this text, or goes when
    /// the text is null.
    const char* identifier;
    const char* kept;
    const char* read;
    const char* after;
    /// Definitions the case adds to the fixture's, one record each.
    std::vector<const char*> spec = {};
};

/// Edits of a vendor container's identifier, with the children following.
class CVendorFollowTest : public test::RulesFixture {
protected:
    /// Gives the identifier of the first vendor container the text, or takes it out for null, and lets
    /// the children follow; the tag paths kept and read, each list joined by blanks.
    std::pair<std::string, std::string> change(const CGeneralPtr<COption>& root, const char* identifier,
                                               CVendorFollow::Remembered* remembered = nullptr) {
        COption* vendor = child(root, 0);
        auto& children = vendor->storage<std::vector<CGeneralPtr<COption>>>();
        if (identifier == nullptr) {
            children.erase(children.begin());
        } else {
            children[0]->clear();
            children[0]->string(identifier);
        }
        const CDocumentRules r = rules(root);
        const CVendorFollow::VendorChange change = CVendorFollow(r, remembered).follow(vendor);
        // The document keeps the memories of the step, as the document does once its edit stands.
        if (remembered != nullptr) {
            for (const COption* raw : change.forget)
                remembered->erase(raw);
            for (const CVendorFollow::Memory& memory : change.remember)
                (*remembered)[memory.raw.get()] = memory;
        }
        return {joined(change.kept), joined(change.read)};
    }
    static std::string joined(const std::vector<CTagPath>& paths) {
        std::string out;
        for (const CTagPath& path : paths)
            out += (out.empty() ? "" : " ") + path.string();
        return out;
    }
    /// The document as a decoder reads the bytes it writes.
    std::string readBack(COption& root) {
        std::vector<uint8_t> bytes(65535);
        const uint8_t* end = root.valueOutput(bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr);
        CGeneralPtr<COption> store(new COptionStore(&context, "docsis-options", "option "));
        COptionInputContext input(bytes.data(), store.get());
        input.setFramedTopLevel(false);
        store->valueInput(bytes.data(), static_cast<uint32_t>(end - bytes.data()), &input);
        return store->string();
    }
};

/// A second vendor's definitions of the fixture's tags: the same name of another type, and a container
/// that both vendors define, holding a child that only one of them defines and one that both do.
const std::vector<const char*> kOtherVendorSpec = {
    "tagpath=43/1\ntype=24bit\nname=Policy\nvendor_id=4491",
    "tagpath=43/5\ntype=subencoded\nname=Group\nvendor_id=0xffffff",
    "tagpath=43/5\ntype=subencoded\nname=Group\nvendor_id=4491",
    "tagpath=43/5/1\ntype=8bit\nname=Item\nvendor_id=0xffffff",
    "tagpath=43/5/2\ntype=8bit\nname=Count\nvendor_id=0xffffff",
    "tagpath=43/5/2\ntype=8bit\nname=Count\nvendor_id=4491",
};

class CVendorFollowStrand : public CVendorFollowTest, public testing::WithParamInterface<StrandCase> {};

TEST_P(CVendorFollowStrand, ChildrenFollowTheVendorNowInForce) {
    const StrandCase& c = GetParam();
    for (const char* record : c.spec)
        context.define(record);
    const CGeneralPtr<COption> root = document(c.document);
    const auto [kept, read] = change(root, c.identifier);
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(read, c.read);
    EXPECT_EQ(root->string(), c.after);
    // What the edit left reads back as it is.
    EXPECT_EQ(document(root->string())->string(), c.after);
}

const StrandCase kStrandCases[] = {
    {"AnotherVendor", "option Vendor = { VendorId = FF-FF-FF }, { Policy = 7 }, { Level = 2 }\n", "00-10-95",
     "43/1 43/2", "", "option Vendor = { VendorId = 00-10-95 }, { 1 = 00-00-00-07 }, { 2 = 02 }\n"},
    {"TheSameVendor", "option Vendor = { VendorId = FF-FF-FF }, { Policy = 7 }\n", "FF-FF-FF", "", "",
     "option Vendor = { VendorId = FF-FF-FF }, { Policy = 7 }\n"},
    {"IdentifierDeleted", "option Vendor = { VendorId = FF-FF-FF }, { Policy = 7 }\n", nullptr, "43/1", "",
     "option Vendor = { 1 = 00-00-00-07 }\n"},
    {"RawOfAnotherVendorReadAgain", "option Vendor = { VendorId = 00-10-95 }, { 1 = 00-00-00-07 }\n",
     "FF-FF-FF", "", "43/1", "option Vendor = { VendorId = FF-FF-FF }, { Policy = 7 }\n"},
    {"RawContainerReadAgain", "option Vendor = { VendorId = 00-10-95 }, { 6 = 01-01-05 }\n", "FF-FF-FF", "",
     "43/6", "option Vendor = { VendorId = FF-FF-FF }, { Box = { Alpha = 5 } }\n"},
    {"RawTheDefinitionDoesNotHoldStays", "option Vendor = { VendorId = 00-10-95 }, { 1 = 00-07 }\n",
     "FF-FF-FF", "", "", "option Vendor = { VendorId = FF-FF-FF }, { 1 = 00-07 }\n"},
    {"RawTheDefinitionWouldWriteOtherwiseStays", "option Vendor = { VendorId = 00-10-95 }, { 3 = 61-62 }\n",
     "FF-FF-FF", "", "", "option Vendor = { VendorId = FF-FF-FF }, { 3 = 61-62 }\n"},
    {"RawTheDefinitionWritesAsItIsReadAgain", "option Vendor = { VendorId = 00-10-95 }, { 3 = 61-62-00 }\n",
     "FF-FF-FF", "", "43/3", "option Vendor = { VendorId = FF-FF-FF }, { Note = \"ab\" }\n"},
    {"RawOfAnUndefinedTagStays", "option Vendor = { VendorId = 00-10-95 }, { 5 = 01 }\n", "FF-FF-FF", "", "",
     "option Vendor = { VendorId = FF-FF-FF }, { 5 = 01 }\n"},
    {"RawOfTheVendorInForceStays", "option Vendor = { VendorId = FF-FF-FF }, { 1 = 00-00-00-07 }\n",
     "FF-FF-FF", "", "", "option Vendor = { VendorId = FF-FF-FF }, { 1 = 00-00-00-07 }\n"},
    {"ReadAsTheOtherVendorsDefinition",
     "option Vendor = { VendorId = FF-FF-FF }, { Policy = 7 }, { Level = 2 }\n", "00-11-8B", "43/1", "43/2",
     "option Vendor = { VendorId = 00-11-8B }, { 1 = 00-00-00-07 }, { Grade = 2 }\n"},
    // Of the same name and another type, of another name, or a container both vendors define: only
    // what the vendor now in force does not hold as it is becomes bytes, at every depth.
    {"AtEveryDepthOnlyWhatNoLongerFits",
     "option Vendor = { VendorId = FF-FF-FF }, { Policy = 7 }, { Level = 2 }, "
     "{ Group = { Item = 3 }, { Count = 4 } }\n",
     "00-11-8B", "43/1 43/5/1", "43/2",
     "option Vendor = { VendorId = 00-11-8B }, { 1 = 00-00-00-07 }, { Grade = 2 }, "
     "{ Group = { 1 = 03 }, { Count = 4 } }\n",
     kOtherVendorSpec},
    {"AtEveryDepthBack",
     "option Vendor = { VendorId = 00-11-8B }, { Policy = 7 }, { Grade = 2 }, "
     "{ Group = { 1 = 03 }, { Count = 4 } }\n",
     "FF-FF-FF", "43/1", "43/2 43/5/1",
     "option Vendor = { VendorId = FF-FF-FF }, { 1 = 00-00-07 }, { Level = 2 }, "
     "{ Group = { Item = 3 }, { Count = 4 } }\n",
     kOtherVendorSpec},
};
INSTANTIATE_TEST_SUITE_P(Edits, CVendorFollowStrand, testing::ValuesIn(kStrandCases), test::CaseName());

struct RoundTripCase {
    const char* name;
    const char* document;
    const char* other;
};

class CVendorFollowRoundTrip : public CVendorFollowTest, public testing::WithParamInterface<RoundTripCase> {};

TEST_P(CVendorFollowRoundTrip, AnIdentifierEditedAndEditedBackGivesTheDocumentBack) {
    const RoundTripCase& c = GetParam();
    const CGeneralPtr<COption> root = document(c.document);
    const std::string identifier =
        child(root, 0)->storage<std::vector<CGeneralPtr<COption>>>().at(0)->string();
    change(root, c.other);
    // Under the other vendor the document is what a decoder reads from its bytes.
    EXPECT_EQ(readBack(*root.get()), root->string());
    change(root, identifier.c_str());
    EXPECT_EQ(root->string(), c.document);
}

const RoundTripCase kRoundTrips[] = {
    {"Values", "option Vendor = { VendorId = FF-FF-FF }, { Policy = 7 }, { Level = 2 }\n", "00-10-95"},
    {"AContainer", "option Vendor = { VendorId = FF-FF-FF }, { Box = { Alpha = 1 } }, { Policy = 7 }\n",
     "00-10-95"},
    {"ThroughAnotherDefinition", "option Vendor = { VendorId = FF-FF-FF }, { Policy = 7 }, { Level = 2 }\n",
     "00-11-8B"},
    {"BytesNoDefinitionHolds",
     "option Vendor = { VendorId = FF-FF-FF }, { Policy = 7 }, { 2 = 01-02 }, { 7 = 05 }\n", "00-10-95"},
    {"TheOtherWay", "option Vendor = { VendorId = 00-11-8B }, { Other = 1 }, { Grade = 2 }\n", "FF-FF-FF"},
};
INSTANTIATE_TEST_SUITE_P(Edits, CVendorFollowRoundTrip, testing::ValuesIn(kRoundTrips), test::CaseName());

struct RememberedCase {
    const char* name;
    const char* document;
    /// The identifier's texts one after the other, the options made bytes on the way remembered.
    std::vector<const char*> identifiers;
    const char* after;
};

class CVendorFollowRemembered : public CVendorFollowTest,
                                public testing::WithParamInterface<RememberedCase> {};

TEST_P(CVendorFollowRemembered, AnOptionMadeBytesComesBackOnlyWhereItMeansTheSame) {
    const RememberedCase& c = GetParam();
    const CGeneralPtr<COption> root = document(c.document);
    CVendorFollow::Remembered remembered;
    for (const char* identifier : c.identifiers)
        change(root, identifier, &remembered);
    EXPECT_EQ(root->string(), c.after);
}

const RememberedCase kRemembered[] = {
    {"UnderItsVendorAsTyped",
     "option Vendor = { VendorId = FF-FF-FF }, { Level = [1+1] }\n",
     {"00-10-95", "FF-FF-FF"},
     "option Vendor = { VendorId = FF-FF-FF }, { Level = [1+1] }\n"},
    // The same tag and bytes name another option there: read by that vendor's definition.
    {"UnderAThirdVendorAsItsDefinitionReadsIt",
     "option Vendor = { VendorId = FF-FF-FF }, { Level = [1+1] }\n",
     {"00-10-95", "00-11-8B"},
     "option Vendor = { VendorId = 00-11-8B }, { Grade = 2 }\n"},
};
INSTANTIATE_TEST_SUITE_P(Edits, CVendorFollowRemembered, testing::ValuesIn(kRemembered), test::CaseName());

// The option a memory brings back stands in the container its bytes stand in now, not in the one it was
// typed in: its writer sizes its fields by that container, and the other one may be gone.
TEST_F(CVendorFollowTest, AnOptionBroughtBackStandsInTheContainerOfItsBytes) {
    const CGeneralPtr<COption> root =
        document("option Vendor = { VendorId = FF-FF-FF }, { Level = [1+1] }\n");
    CVendorFollow::Remembered remembered;
    change(root, "00-10-95", &remembered);
    ASSERT_EQ(remembered.size(), 1u);
    // The typed option was made in a container that is no longer the one its bytes stand in.
    const CGeneralPtr<COption> elsewhere = document("option Vendor = { VendorId = FF-FF-FF }\n");
    remembered.begin()->second.typed->setParent(child(elsewhere, 0));
    change(root, "FF-FF-FF", &remembered);
    EXPECT_EQ(root->string(), "option Vendor = { VendorId = FF-FF-FF }, { Level = [1+1] }\n");
    const COption* vendor = child(root, 0);
    EXPECT_EQ(vendor->storage<std::vector<CGeneralPtr<COption>>>().at(1)->parent(), vendor);
}

} // namespace
} // namespace tav
