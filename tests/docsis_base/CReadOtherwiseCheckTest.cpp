// CReadOtherwiseCheckTest.cpp - Generate's check names the options its file's own import reads otherwise, at
// every depth of the containers, and nothing where the import reads the document as it is.
#include "docsis_base/CReadOtherwiseCheck.h"

#include "DocsisFixture.h"
#include "ImportFile.h"
#include "ShippedWorld.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <utility>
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
std::string namedBy(const std::vector<CReadOtherwiseCheck::ReadOtherwise>& options) {
    std::string text;
    for (const CReadOtherwiseCheck::ReadOtherwise& option : options)
        text += option.path.string() + " " + option.name + (option.joined ? " joined" : "") +
                (option.split ? " split" : "") + "\n";
    return text;
}

struct ReadOtherwiseCase {
    std::string name;
    std::string spec;
    std::string document;
    /// What the check names (see namedBy), empty for nothing.
    std::string named;
};

void PrintTo(const ReadOtherwiseCase& c, std::ostream* out) {
    *out << c.name;
}

const ReadOtherwiseCase kCases[] = {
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
    // An option allowed once, of one whole piece, before bytes of its tag: joined, they are no option, and
    // the first piece stands as the document holds it.
    {"AContainerOfAWholePieceBeforeBytesOfItsTag", kDocsis30,
     "option ClassOfService = { 5 = 03 }, { 200 = " + bytes(249) + " }\noption 4 = 8E-31-CA\n", ""},
    {"BesideSnmpObjectsInTheirShortestFormInAFile", "Generic PacketCable 1.5",
     shortSnmpObjects(3600) + "option 200 = " + bytes(300) + "\n", "200 200 split\n"},
};

class CReadOtherwiseCheckCases : public testing::TestWithParam<ReadOtherwiseCase> {
protected:
    CDocsisContext& context() { return ShippedWorld::instance().context(GetParam().spec); }
};

// The check names what the import of the generated file reads otherwise, and only that: the import gives
// the document back exactly where it names nothing.
TEST_P(CReadOtherwiseCheckCases, NamesWhatTheImportReadsOtherwise) {
    Document document(context(), GetParam().document);
    ASSERT_EQ(document.root->string(), GetParam().document);
    EXPECT_EQ(namedBy(CReadOtherwiseCheck(context()).readOtherwise(document.root)), GetParam().named);
    const CHexStore generated = document.generate();
    Document read(context());
    read.root = importFile(context(), generated);
    EXPECT_EQ(read.root->string() == GetParam().document, GetParam().named.empty()) << read.root->string();
    // Read as the document has it, it gives back the file's bytes too.
    if (GetParam().named.empty()) {
        EXPECT_EQ(read.generate().string(), generated.string());
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, CReadOtherwiseCheckCases, testing::ValuesIn(kCases), CaseName());

/// An SNMP object whose value is the pieces, each of the largest length: 19 bytes of sequence, identifier
/// and string header around its string.
std::string snmpOfWholePieces(size_t pieces) {
    return "option SnmpMibObject = 1.3.6.1.4.1.99.1.1.0;string=" + std::string(254 * pieces - 19, 'x') + "\n";
}

const std::string kShortSnmp = "option SnmpMibObject = 1.3.6.1.4.1.99.1.1.0;string=xxx\n";

/// The sub-options of a vendor's container of two whole pieces: 5 + 252 + 251 bytes.
const std::string kVendorOfWholePieces =
    "{ VendorIdentifier = 00-00-09 }, { 1 = " + bytes(250) + " }, { 2 = " + bytes(249) + " }";
const std::string kTopVendorOfWholePieces = "option VendorSpecific = " + kVendorOfWholePieces + "\n";
const std::string kShortVendor = "option VendorSpecific = { VendorIdentifier = 00-00-0A }, { 1 = 01 }\n";

/// A value of whole pieces (or one longer than a piece, where it has no definition) and where it stands:
/// the document is `before`, the option after it, and `after`.
struct Subject {
    std::string name;
    std::string before;
    std::string after;
    /// An option of its tag after it, and one of another tag.
    std::string same;
    std::string other;
    /// What the check names where an option of its tag follows it, and where none does.
    std::string joined;
    std::string apart;
    /// Only the DOCSIS profiles from 1.1 on have packet classifiers.
    bool classifiers = false;
};

const Subject kSubjects[] = {
    // An SNMP object of whole pieces and the one after it, joined, write other forms than the file holds:
    // the reader joins the pieces of the first alone, as the document has them. So too before the hash
    // object of a PacketCable file.
    {"SnmpOfTwoPieces", snmpOfWholePieces(2), "", kShortSnmp, kShortVendor, "", ""},
    {"SnmpOfThreePieces", snmpOfWholePieces(3), "", kShortSnmp, kShortVendor, "", ""},
    {"VendorOfTwoPieces", kTopVendorOfWholePieces, "", kShortVendor, kShortSnmp, "43 VendorSpecific joined\n",
     ""},
    // A value without a definition is never joined: each piece comes back as an option of its own.
    {"RawOfTwoPieces", "option 200 = " + bytes(508) + "\n", "", "option 200 = 01\n", kShortSnmp,
     "200 200 split\n", "200 200 split\n"},
    {"RawOfTwoPiecesInAVendor",
     "option VendorSpecific = { VendorIdentifier = 00-00-09 }, { 1 = " + bytes(300) + " }", "\n",
     ", { 1 = 01 }", ", { 2 = 01 }", "43/1 1 split\n", "43/1 1 split\n"},
    {"VendorOfTwoPiecesInAClassifier",
     "option UpstreamPacketClassifier = { ClassifierReference = 1 }, { VendorSpecific = " +
         kVendorOfWholePieces + " }",
     "\n", ", { VendorSpecific = { VendorIdentifier = 00-00-0A }, { 1 = 01 } }", ", { RulePriority = 5 }",
     "22/43 VendorSpecific joined\n", "", true},
};

/// A shape of the table: the document and what the check names in it.
struct Shape {
    std::string name;
    std::string document;
    std::string named;
    bool classifiers = false;
};

/// Each subject followed by nothing, by an option of its tag, by another; then options read otherwise one
/// after the other, in a file too large for the long forms of SNMP objects, after SNMP objects of whole
/// pieces, and after a pair of them that the reader joins.
std::vector<Shape> shapes() {
    std::vector<Shape> all;
    for (const Subject& s : kSubjects) {
        all.push_back({s.name + "Alone", s.before + s.after, s.apart, s.classifiers});
        all.push_back({s.name + "BeforeItsTag", s.before + s.same + s.after, s.joined, s.classifiers});
        all.push_back({s.name + "BeforeAnother", s.before + s.other + s.after, s.apart, s.classifiers});
    }
    const std::string both = "11 SnmpMibObject joined\n43 VendorSpecific joined\n";
    all.push_back(
        {"InAFileTooLargeForLongSnmpForms",
         shortSnmpObjects(3600) + snmpOfWholePieces(2) + kShortSnmp + kTopVendorOfWholePieces + kShortVendor,
         both});
    // Objects that each end in a whole piece, one after the other: every one is read as it stands, however
    // many pieces the reader tries to join before it finds the first object's end.
    const std::string onePiece =
        "option SnmpMibObject = 1.3.6.1.4.1.99.1.1.0;string=" + std::string(236, 'x') + "\n";
    all.push_back(
        {"SnmpObjectsOfWholePiecesInARow", snmpOfWholePieces(2) + onePiece + onePiece + kShortSnmp, ""});
    all.push_back({"AfterSnmpObjectsOfWholePieces",
                   snmpOfWholePieces(2) + kShortSnmp + kTopVendorOfWholePieces + kShortVendor,
                   "43 VendorSpecific joined\n"});
    // Read as one option, in a PacketCable file with the hash object too.
    all.push_back(
        {"PairOfWholePieces", snmpOfWholePieces(2) + snmpOfWholePieces(2), "11 SnmpMibObject joined\n"});
    all.push_back({"AfterAPairOfWholePieces",
                   snmpOfWholePieces(2) + snmpOfWholePieces(2) + kTopVendorOfWholePieces + kShortVendor,
                   both});
    return all;
}

/// The shipped profiles, and whether each has packet classifiers.
const std::pair<const char*, bool> kProfiles[] = {
    {"Generic DOCSIS 1.0", false},      {"Generic DOCSIS 1.1", true},
    {"Generic DOCSIS 2.0", true},       {"Generic DOCSIS 3.0", true},
    {"Generic PacketCable 1.0", false}, {"Generic PacketCable 1.5", false},
    {"Generic PacketCable 2.0", false},
};

/// Every shape on every shipped profile that defines what it holds, named after both.
std::vector<ReadOtherwiseCase> wholePieceCases() {
    std::vector<ReadOtherwiseCase> cases;
    for (const auto& [profile, classifiers] : kProfiles) {
        std::string prefix;
        for (const char* c = profile; *c != '\0'; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                prefix += *c;
        for (const Shape& shape : shapes())
            if (!shape.classifiers || classifiers)
                cases.push_back({prefix + shape.name, profile, shape.document, shape.named});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(WholePieces, CReadOtherwiseCheckCases, testing::ValuesIn(wholePieceCases()),
                         CaseName());

// A document that cannot be generated is Generate's to refuse, with its own words: the check names nothing.
TEST(CReadOtherwiseCheck, NamesNothingInADocumentThatCannotBeGenerated) {
    DocsisWorld world;
    CDocsisContext& context = world.docsis();
    Document document(context, "option NetworkAccess = 1\noption GeneratorSetting = 1\n");
    EXPECT_THROW(document.generate(), CException);
    EXPECT_EQ(namedBy(CReadOtherwiseCheck(context).readOtherwise(document.root)), "");
}

} // namespace
} // namespace tav::test
