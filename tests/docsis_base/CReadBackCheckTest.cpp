// CReadBackCheckTest.cpp - Generate's check names the options its file's own import reads otherwise, at
// every depth of the containers, and nothing where the import reads the document as it is.
#include "docsis_base/CReadBackCheck.h"

#include "DocsisFixture.h"
#include "ImportFile.h"
#include "ShippedWorld.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tav::test {
namespace {

const char kDocsis30[] = "Generic DOCSIS 3.0";

/// The text of a byte sequence of count bytes 5A.
std::string bytes(size_t count) {
    std::string text = "5A";
    for (size_t i = 1; i < count; ++i)
        text += "-5A";
    return text;
}

/// The text, count times.
std::string repeatedText(const std::string& text, size_t count) {
    std::string all;
    for (size_t i = 0; i < count; ++i)
        all += text;
    return all;
}

/// A vendor's container of 00-00-09 whose value is 5 + (2 + first) + (2 + second) bytes, followed by one
/// of another vendor.
std::string twoVendors(size_t first, size_t second) {
    return "option VendorSpecific = { VendorIdentifier = 00-00-09 }, { 1 = " + bytes(first) +
           " }, { 2 = " + bytes(second) +
           " }\n"
           "option VendorSpecific = { VendorIdentifier = 00-00-0A }, { 1 = 01 }\n";
}

/// The check's list, one option a line: tag path, name, and how the reader parts from it.
std::string namedBy(const std::vector<CReadBackCheck::Parted>& parted) {
    std::string text;
    for (const CReadBackCheck::Parted& option : parted)
        text += option.path.string() + " " + option.name + (option.joined ? " joined" : "") +
                (option.split ? " split" : "") + "\n";
    return text;
}

struct ReadBackCase {
    std::string name;
    std::string spec;
    std::string document;
    /// What the check names (see namedBy), empty for nothing.
    std::string named;
};

void PrintTo(const ReadBackCase& c, std::ostream* out) {
    *out << c.name;
}

const ReadBackCase kCases[] = {
    // 508 bytes are two full pieces: the next container of the tag is read as a third.
    {"FullPiecesJoinTheNextOption", kDocsis30, twoVendors(250, 249), "43 VendorSpecific joined\n"},
    // 507 bytes end in a piece of 253: the reader stops there.
    {"APieceShortOfTheLargestEndsTheOption", kDocsis30, twoVendors(250, 248), ""},
    // The first piece of 254 bytes ends where a sub-option ends: it reads as a container of its own, and
    // the 11 bytes after it as another, without an identifier.
    {"ASplitWhereASubOptionEndsReadsAsTwo", kDocsis30,
     "option VendorSpecific = { VendorIdentifier = 00-00-09 }, { 1 = " + bytes(247) +
         " }, { 2 = " + bytes(9) + " }\n",
     "43 VendorSpecific split\n"},
    // One level down: the container around them is read as itself, its two L2VPN encodings as one.
    {"FullPiecesJoinTheNextOptionOneLevelDown", kDocsis30,
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { VPNIdentifier = " +
         bytes(250) + " }, { 9 = " + bytes(254) +
         " } }, { L2VPNEncoding = { VPNIdentifier = 01-02-03-04 } }\n",
     "43/5 L2VPNEncoding joined\n"},
    // Neighbours of another tag, and an option of the largest length followed by one of its tag that the
    // reader keeps apart, as the document has them.
    {"NeighboursTheReaderReadsAsTheyAre", kDocsis30,
     "option NetworkAccess = 1\n"
     "option DownstreamServiceFlow = { ServiceFlowReference = 3 }, { ServiceClassName = \"" +
         std::string(247, 'c') +
         "\" }\n"
         "option DownstreamServiceFlow = { ServiceFlowReference = 4 }\n"
         "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { VPNIdentifier = " +
         bytes(250) + " }, { 200 = " + bytes(6) + " } }\noption MaxCPE = 4\n",
     ""},
    // Bytes of no definition longer than one piece come back as a raw option per piece.
    {"ARawValueLongerThanAPieceReadsAsSeveral", kDocsis30,
     "option VendorSpecific = { VendorIdentifier = 00-00-09 }, { 1 = " + bytes(300) + " }\n",
     "43/1 1 split\n"},
    // A container longer than one piece holds its SNMP objects in their shortest form, and a file too large
    // for their long form holds every one so: the options around them are compared all the same.
    {"BesideSnmpObjectsInTheirShortestFormInAContainer", kDocsis30,
     "option EmbeddedRouter = { InitializationMode = 1 }" +
         repeatedText(", { SnmpMibObject = 1.3.6.1.2.1.1.5.0;string=" + std::string(40, 'r') + " }", 6) +
         ", { 200 = " + bytes(300) + " }\n",
     "202/200 200 split\n"},
    {"BesideSnmpObjectsInTheirShortestFormInAFile", "Generic PacketCable 1.5",
     shortSnmpObjects(3600) + "option 200 = " + bytes(300) + "\n", "200 200 split\n"},
};

class CReadBackCheckCases : public testing::TestWithParam<ReadBackCase> {
protected:
    CDocsisContext& context() { return ShippedWorld::instance().context(GetParam().spec); }
};

// The check names what the import of the generated file reads otherwise, and only that: the import gives
// the document back exactly where it names nothing.
TEST_P(CReadBackCheckCases, NamesWhatTheImportReadsOtherwise) {
    Document document(context(), GetParam().document);
    ASSERT_EQ(document.root->string(), GetParam().document);
    EXPECT_EQ(namedBy(CReadBackCheck(context()).parted(document.root)), GetParam().named);
    const std::string imported = importFile(context(), document.generate())->string();
    EXPECT_EQ(imported == GetParam().document, GetParam().named.empty()) << imported;
}

INSTANTIATE_TEST_SUITE_P(Documents, CReadBackCheckCases, testing::ValuesIn(kCases), CaseName());

// A document that cannot be generated is Generate's to refuse, with its own words: the check names nothing.
TEST(CReadBackCheck, NamesNothingInADocumentThatCannotBeGenerated) {
    DocsisWorld world;
    CDocsisContext& context = world.docsis();
    Document document(context, "option NetworkAccess = 1\noption GeneratorSetting = 1\n");
    EXPECT_THROW(document.generate(), CException);
    EXPECT_EQ(namedBy(CReadBackCheck(context).parted(document.root)), "");
}

} // namespace
} // namespace tav::test
