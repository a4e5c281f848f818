// DocumentGenerationTest.cpp - a document text read as a file's body and generated: the exact bytes, or the
// refusal that names the line or the option, never a file that loses or changes what the text says.
#include "DocsisFixture.h"
#include "FileChecks.h"
#include "ShippedWorld.h"
#include "dhcp_base/CDocumentRules.h"
#include "dhcp_base/COptionInputContext.h"
#include "dhcp_base/COptionStore.h"
#include "docsis_base/CBootfileTags.h"
#include "docsis_base/CDocument.h"
#include "security/CMD5.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tav::test {
namespace {

const std::string kDocsis10 = "Generic DOCSIS 1.0";
const std::string kDocsis11 = "Generic DOCSIS 1.1";
const std::string kDocsis30 = "Generic DOCSIS 3.0";
const std::string kPacketCable10 = "Generic PacketCable 1.0";
const std::string kPacketCable15 = "Generic PacketCable 1.5";

/// A PacketCable document without the configuration hash, so that its file is known byte for byte.
const std::string kNoHash = "option SuppressConfigHash = 1\n";

struct DocumentCase {
    std::string name;
    std::string profile;
    std::string text;
    /// The TLVs of the document as the file carries them: for DOCSIS those before the CM MIC, for
    /// PacketCable those between the delimiters. Empty when the text is refused.
    std::string options;
    /// The document's options the generator leaves out, joined by ", ".
    std::string leftOut;
    /// The refusal, when there is one.
    std::string message;
    std::string reason;
    /// Generate's check of the values, one line each as the window lists them.
    std::string offences = {};
    /// What Generate lists before it asks anything, as values no boot file can hold, one line each as the
    /// window lists them.
    std::string refusals = {};
};

class DocumentGeneration : public testing::TestWithParam<DocumentCase> {
protected:
    CDocsisContext& context() { return ShippedWorld::instance().context(GetParam().profile); }
};

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

/// The refusals of the rules, one line each as the window lists them.
std::string refusalLines(const CDocumentRules& rules) {
    std::string lines;
    for (const CDocumentRules::Refusal& r : rules.refusals())
        lines +=
            (lines.empty() ? "" : "\n") + r.path.string() + ", " + r.name + " = " + r.value + ": " + r.reason;
    return lines;
}

TEST_P(DocumentGeneration, GivesTheExactBytesOrARefusal) {
    const DocumentCase& c = GetParam();
    Document document(context());
    auto* store = dynamic_cast<COptionStore*>(document.root.get());
    ASSERT_NE(store, nullptr);
    const CDocumentRules rules(*context().docsisMediator()->optionLookup().get(), document.root.get());
    if (!c.message.empty()) {
        EXPECT_THROW_TEXT(
            {
                store->readDocument(c.text, 1);
                document.generate();
            },
            c.message, c.reason);
        // What the text could hold: what Generate refuses of it is listed before anything is asked.
        EXPECT_EQ(refusalLines(rules), c.refusals);
        return;
    }
    store->readDocument(c.text, 1);
    EXPECT_EQ(refusalLines(rules), c.refusals);
    std::string offences;
    for (const CDocumentRules::Offence& o : rules.offences())
        offences += (offences.empty() ? "" : "\n") + o.path.string() + ", " + o.name + " = " + o.value +
                    " (allowed: " + o.allowed + ")";
    EXPECT_EQ(offences, c.offences);
    const CHexStore file = document.generate();
    const std::string bytes = hexText(file.data(), file.size(), " ");
    EXPECT_EQ(joined(document.writer.leftOut()), c.leftOut);
    if (context().specGenerator() != CBootfileImpl::kDocsisGenerator) {
        EXPECT_EQ(bytes, "FE 01 01 " + c.options + " FE 01 FF");
        // Without the setting that leaves it out, the file carries its hash and verifies.
        ASSERT_EQ(c.text.rfind(kNoHash, 0), 0u);
        Document hashed(context(), c.text.substr(kNoHash.size()));
        EXPECT_EQ(verifyFile(hashed.generate(), FileLayout{true}, CHexStore()), "");
        return;
    }
    EXPECT_EQ(verifyFile(file, FileLayout{false}, CHexStore("secret", 6, "-")), "");
    // The options, the CM MIC over them, the CMTS MIC, the end marker and the pads: one of each.
    const std::vector<uint8_t> options = hexBytes(c.options);
    ASSERT_GE(file.size(), options.size() + 37);
    EXPECT_EQ(hexText(file.data(), options.size(), " "), c.options);
    CMD5 md5;
    md5.update(file.data(), options.size());
    const CHexStore cmMic = md5.digest();
    EXPECT_EQ(hexText(file.data() + options.size(), 18, " "), "06 10 " + hexText(cmMic.data(), 16, " "));
    EXPECT_EQ(hexText(file.data() + options.size() + 18, 2, " "), "07 10");
    const size_t end = options.size() + 36;
    EXPECT_EQ(file.data()[end], 0xFF);
    EXPECT_EQ(file.size(), (end + 1 + 3) / 4 * 4);
    for (size_t pad = end + 1; pad < file.size(); ++pad)
        EXPECT_EQ(file.data()[pad], 0x00);
}

/// A DOCSIS document's one required option, written first in every DOCSIS case.
const std::string kAccess = "option NetworkAccess = 1\n";

/// The contents of the two configuration hash identifiers, and digests of zeros and of ones, as hex bytes.
const std::string kHashOid = "2B-06-01-04-01-A3-0B-02-02-01-01-02-07-00";
const std::string kEuroHashOid = "2B-06-01-04-01-BA-08-01-01-02-09-00";
const std::string kZeros = "00-00-00-00-00-00-00-00-00-00-00-00-00-00-00-00-00-00-00-00";
const std::string kOnes = "FF-FF-FF-FF-FF-FF-FF-FF-FF-FF-FF-FF-FF-FF-FF-FF-FF-FF-FF-FF";

/// Hex text as hex bytes joined by blanks.
std::string spaced(std::string text) {
    std::replace(text.begin(), text.end(), '-', ' ');
    return text;
}

/// An SNMP object (sysName, the integer 5) in hex text and as hex bytes.
const std::string kIntegerObject = "30-0D-06-08-2B-06-01-02-01-01-05-00-02-01-05";
const std::string kIntegerObjectBytes = "30 0D 06 08 2B 06 01 02 01 01 05 00 02 01 05";

/// SEQUENCE headers of indefinite length, nested count deep and never closed, as hex pairs joined by the
/// separator.
std::string nestedOpen(size_t count, const std::string& separator) {
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += (i == 0 ? "30" : separator + "30") + separator + "80";
    return text;
}

/// An object identifier and its BER element.
const std::string kSysName = "1.3.6.1.2.1.1.5.0";
const std::string kSysNameBer = "06 08 2B 06 01 02 01 01 05 00";

std::string run(char c, size_t count) {
    return std::string(count, c);
}

/// The byte repeated count times as hex pairs joined by blanks.
std::string runHex(uint8_t byte, size_t count) {
    const std::vector<uint8_t> bytes(count, byte);
    return hexText(bytes.data(), bytes.size(), " ");
}

/// An object identifier of count arcs (two at least): 1.3 followed by 1s.
std::string arcs(size_t count) {
    std::string text = "1.3";
    for (size_t i = 2; i < count; ++i)
        text += ".1";
    return text;
}

/// The TLVs of shortSnmpObjects(count) in the shortest BER form, each followed by a blank.
std::string shortSnmpObjectsHex(size_t count) {
    std::string hex;
    for (size_t i = 0; i < count; ++i)
        hex += "0B 0F 30 0D " + kSysNameBer + " 02 01 05 ";
    return hex;
}

/// 260 raw options of 254 bytes: 66,560 bytes of options, 66,600 with the generator's own and the pads.
std::string oversized() {
    const std::string value = hexText(std::vector<uint8_t>(254, 0x5A).data(), 254, "-");
    std::string text;
    for (int i = 0; i < 260; ++i)
        text += "option 200 = " + value + "\n";
    return text;
}

const DocumentCase kDocumentCases[] = {
    // Raw tags are decimal or 0x hex, whatever their leading zeros; a tag beyond its field is refused.
    {"RawTagWithLeadingZerosIsDecimal", kDocsis10,
     kAccess + "option 0048 = AB\noption 010 = CD\noption 08 = EF", "03 01 01 30 01 AB 0A 01 CD 08 01 EF", "",
     "", ""},
    {"RawTagInHex", kDocsis10, kAccess + "option 0xC8 = AB", "03 01 01 C8 01 AB", "", "", ""},
    {"RawTagInHexWithAnUpperCasePrefix", kDocsis10, kAccess + "option 0X30 = 01", "03 01 01 30 01 01", "", "",
     ""},
    {"RawTagAtThirtyTwoBits", kDocsis10, kAccess + "option 4294967295 = 01", "", "",
     "Cannot read 1 line of the document:\nLine 2: 4294967295: Tag 4294967295 does not fit the 1-byte tag "
     "field.",
     ""},
    {"RawTagOneBeyondThirtyTwoBits", kDocsis10, kAccess + "option 4294967296 = 01", "", "",
     "Cannot read 1 line of the document:\nLine 2: 4294967296: A tag is at most 4294967295 (0xFFFFFFFF).",
     ""},
    {"RawTagBeyondThirtyTwoBits", kDocsis10, kAccess + "option 999999999999 = AB", "", "",
     "Cannot read 1 line of the document:\nLine 2: 999999999999: A tag is at most 4294967295 (0xFFFFFFFF).",
     ""},
    {"RawTagBeyondTheTagField", kDocsis10, kAccess + "option 256 = AB\noption 3 = 01", "", "",
     "Cannot read 1 line of the document:\nLine 2: 256: Tag 256 does not fit the 1-byte tag field.", ""},
    {"PacketCableTagAboveSixteenBits", kPacketCable10, kNoHash + "option 70000 = AB", "", "",
     "Cannot read 1 line of the document:\nLine 2: 70000: Tag 70000 does not fit the 1-byte tag field.", ""},

    // The generator's own TLVs, typed or raw, open as any option and are left out and named.
    {"RawPadAndEndMarker", kDocsis10, kAccess + "option 0 = AB\noption 255 = CD", "03 01 01", "0, 255", "",
     ""},
    {"TypedMicsEndMarkerAndPad", kDocsis10,
     "option CmMic = 01-02\noption 6 = 03\n" + kAccess + "option 7 = 00\noption EndOfData =\noption Pad =",
     "03 01 01", "CmMic, 6, 7, EndOfData, Pad", "", "", "6, CmMic = 01-02 (allowed: 16 bytes)"},
    {"PacketCableRawZeroAndEndTagAreOptions", kPacketCable10, kNoHash + "option 0 = AB\noption 255 = CD",
     "00 01 AB FF 01 CD", "", "", ""},
    // A lone pad byte would end a terminal adapter's reading of the options.
    {"PacketCablePad", kPacketCable15, kNoHash + "option Pad =\noption 0 = AB", "00 01 AB", "Pad", "", ""},
    {"PacketCableRawDelimiter", kPacketCable15, kNoHash + "option 254 = 01\noption 3 = 01", "03 01 01", "254",
     "", ""},
    // A hash object is the generator's in any BER length form, under either identifier, in TLV 11 or 64,
    // decoded or as bytes, damaged too; another object as bytes, and a byte after a hash object, are the
    // document's.
    {"HashObjectsAsBytes", kPacketCable15,
     kNoHash + "option 11 = 30-26-06-0E-" + kHashOid + "-04-14-" + kZeros + "\noption 11 = 30-81-26-06-0E-" +
         kHashOid + "-04-14-" + kZeros + "\noption 11 = 30-82-00-26-06-0E-" + kHashOid + "-04-14-" + kZeros +
         "\noption 64 = 30-24-06-0C-" + kEuroHashOid + "-04-14-" + kZeros + "\noption 11 = 30-24-06-0C-" +
         kEuroHashOid + "-04-14-" + kZeros + "\noption 64 = 30-26-06-0E-" + kHashOid + "-04-14-" + kZeros +
         "\noption 11 = 30-26-06-0E-" + kHashOid + "-04-14-" + kZeros + "-00\noption 11 = 30-03-02-01-05",
     "0B 01 00 0B 05 30 03 02 01 05", "11, 11, 11, 64, 11, 64, 11", "", ""},
    // Anywhere among other bytes, of indefinite length too: only the hash object is left out.
    {"HashObjectsAmongOtherBytes", kPacketCable15,
     kNoHash + "option 11 = " + kIntegerObject + "-30-26-06-0E-" + kHashOid + "-04-14-" + kZeros +
         "-00\noption 64 = 30-80-06-0E-" + kHashOid + "-04-14-" + kZeros +
         "-00-00\noption 11 = 30-80-06-0C-" + kEuroHashOid + "-04-14-" + kZeros + "-00-00-" + kIntegerObject +
         "\noption 11 = AA-30-24-06-0C-" + kEuroHashOid + "-04-14-" + kZeros +
         "\noption 11 = " + kIntegerObject + "-30-26-06-0E-" + kHashOid + "-04",
     "0B 10 " + kIntegerObjectBytes + " 00 0B 0F " + kIntegerObjectBytes + " 0B 01 AA 0B 0F " +
         kIntegerObjectBytes,
     "11, 64, 11, 11, 11", "", ""},
    // A hash object inside another object, or one that starts inside it, stays with that object, also after
    // a byte that forms no object: taken out alone, it would leave the object's header without its
    // contents.
    {"HashObjectsInsideOtherObjects", kPacketCable15,
     kNoHash + "option 11 = 30-28-30-26-06-0E-" + kHashOid + "-04-14-" + kZeros +
         "\noption 64 = 00-30-28-30-26-06-0E-" + kHashOid + "-04-14-" + kZeros +
         "\noption 11 = 04-05-AA-30-24-06-0C-" + kEuroHashOid + "-04-14-" + kZeros,
     "0B 2A 30 28 30 26 06 0E " + spaced(kHashOid) + " 04 14 " + spaced(kZeros) +
         " 40 00 2B 00 30 28 30 26 06 0E " + spaced(kHashOid) + " 04 14 " + spaced(kZeros) +
         " 0B 29 04 05 AA 30 24 06 0C " + spaced(kEuroHashOid) + " 04 14 " + spaced(kZeros),
     "", "", ""},
    // What the decoder reads as no element forms no object: a hash object behind a header of a high tag
    // number, or inside a SEQUENCE of indefinite length, is among bytes of no object and left out.
    {"HashObjectsBehindHeadersTheDecoderRefuses", kPacketCable15,
     kNoHash + "option 11 = 3F-30-26-06-0E-" + kHashOid + "-04-14-" + kZeros +
         "\noption 11 = 3F-05-30-26-06-0E-" + kHashOid + "-04-14-" + kZeros +
         "\noption 64 = 30-80-30-26-06-0E-" + kHashOid + "-04-14-" + kZeros + "-00-00",
     "0B 01 3F 0B 02 3F 05 40 00 04 30 80 00 00", "11, 11, 64", "", ""},
    // The bytes around a hash object that join into another one once it is out: a SEQUENCE of indefinite
    // length whose identifier the hash object splits. The SEQUENCE forms no object, and the hash object
    // behind its header is found.
    {"HashObjectAroundAHashObject", kPacketCable15,
     kNoHash + "option 64 = 30-80-06-0E-2B-06-01-04-01-30-26-06-0E-" + kHashOid + "-04-14-" + kOnes +
         "-A3-0B-02-02-01-01-02-07-00-04-14-" + kZeros + "-00-00\noption 3 = 01",
     "03 01 01", "64", "", ""},
    // Bytes that are no BER are kept whole, read no further than the value.
    {"BytesOfNoBerElement", kPacketCable15,
     kNoHash +
         "option 11 = 30-84-FF-FF-FF-FF\noption 11 = 1F-FF-FF-FF-FF-FF\noption 64 = " + nestedOpen(20, "-") +
         "\noption 11 = 30-80-30-80-02-01-05\noption 11 = 30-80-06-0E-" + kHashOid + "-04-14-" + kZeros,
     "0B 06 30 84 FF FF FF FF 0B 06 1F FF FF FF FF FF 40 00 28 " + nestedOpen(20, " ") +
         " 0B 07 30 80 30 80 02 01 05",
     "11", "", ""},
    // Lengths of three and four octets are BER too.
    {"HashObjectsOfLongLengthForms", kPacketCable15,
     kNoHash + "option 11 = 30-83-00-00-26-06-0E-" + kHashOid + "-04-14-" + kZeros +
         "\noption 64 = 30-84-00-00-00-24-06-0C-" + kEuroHashOid + "-04-14-" + kZeros + "\noption 3 = 01",
     "03 01 01", "11, 64", "", ""},
    // An identifier that only starts like a hash identifier, and a hash identifier in something that is no
    // SEQUENCE, are the document's.
    {"ObjectsLikeAHashObject", kPacketCable15,
     kNoHash + "option 11 = 30-27-06-0F-" + kHashOid + "-01-04-14-" + kZeros + "\noption 11 = 04-10-06-0E-" +
         kHashOid,
     "0B 29 30 27 06 0F " + spaced(kHashOid) + " 01 04 14 " + spaced(kZeros) + " 0B 12 04 10 06 0E " +
         spaced(kHashOid),
     "", "", ""},
    // A SEQUENCE is a hash object only by its own bytes: one that ends before the hash identifier after its
    // header is the document's, as is the identifier.
    {"SequenceEndingBeforeAHashIdentifier", kPacketCable15,
     kNoHash + "option 64 = 30-02-06-0E-" + kHashOid + "-04-01-00",
     "40 00 15 30 02 06 0E " + spaced(kHashOid) + " 04 01 00", "", "", ""},
    {"DecodedHashInTheLongObject", kPacketCable15,
     kNoHash + "option LongSnmpMibObject = 1.3.6.1.4.1.7432.1.1.2.9.0;byte_sequence=01\noption 3 = 01",
     "03 01 01", "LongSnmpMibObject", "", ""},
    {"TypedDelimiterAndHashes", kPacketCable10,
     kNoHash + "option MtaConfigDelimiter = 1\noption SnmpMibObject = 1.3.6.1.4.1.4491.2.2.1.1.2.7.0;"
               "byte_sequence=01-02\noption SnmpMibObject = 1.3.6.1.2.1.1.6.0;string=a, "
               "1.3.6.1.4.1.7432.1.1.2.9.0;byte_sequence=03",
     "0B 11 30 82 00 0D 06 08 2B 06 01 02 01 01 06 00 04 01 61",
     "MtaConfigDelimiter, SnmpMibObject, SnmpMibObject", "", "",
     "11, SnmpMibObject = 1.3.6.1.2.1.1.6.0;string=a, 1.3.6.1.4.1.7432.1.1.2.9.0;byte_sequence=03 (allowed: "
     "one value)"},

    // A raw option takes the header widths its tag has.
    {"RawLongSnmpObjectHasATwoByteLength", kPacketCable15, kNoHash + "option 64 = AB-CD", "40 00 02 AB CD",
     "", "", ""},
    {"RawLongSnmpObjectOfPacketCable10", kPacketCable10, kNoHash + "option 64 = AB-CD", "40 00 02 AB CD", "",
     "", ""},
    {"LongSnmpObjectOfPacketCable10", kPacketCable10,
     kNoHash + "option LongSnmpMibObject = 1.3.6.1.2.1.1.6.0;string=a",
     "40 00 11 30 82 00 0D 06 08 2B 06 01 02 01 01 06 00 04 01 61", "", "", ""},

    // An SNMP object that fits one TLV in shorter BER lengths is written so; only what fits in no form
    // is split, in the shortest form as well.
    {"SnmpObjectOf254Bytes", kDocsis10,
     kAccess + "option SnmpMibObject = " + kSysName + ";string=" + run('a', 238),
     "03 01 01 0B FE 30 81 FB " + kSysNameBer + " 04 81 EE " + runHex(0x61, 238), "", "", ""},
    {"SnmpObjectOf255Bytes", kDocsis10,
     kAccess + "option SnmpMibObject = " + kSysName + ";string=" + run('a', 239),
     "03 01 01 0B FE 30 81 FC " + kSysNameBer + " 04 81 EF " + runHex(0x61, 238) + " 0B 01 61", "", "", ""},
    {"PacketCableSnmpObjectOf254Bytes", kPacketCable15,
     kNoHash + "option SnmpMibObject = " + kSysName + ";string=" + run('a', 238),
     "0B FE 30 81 FB " + kSysNameBer + " 04 81 EE " + runHex(0x61, 238), "", "", ""},
    {"EmbeddedRouterSnmpObjectOf254Bytes", kDocsis30,
     kAccess + "option EmbeddedRouter = { SnmpMibObject = " + kSysName + ";string=" + run('a', 238) + " }",
     "03 01 01 CA FE 0B FE 30 81 FB " + kSysNameBer + " 04 81 EE " + runHex(0x61, 236) + " CA 02 61 61", "",
     "", ""},

    // Inside a container as well: the long form stays where the container fits one TLV with it, the
    // shortest is written where only that keeps the container whole, and where nothing does.
    {"EmbeddedRouterSnmpObjectsInTheLongForm", kDocsis30,
     kAccess + "option EmbeddedRouter = { SnmpMibObject = " + kSysName +
         ";string=a }, { SnmpMibObject = " + kSysName + ";string=" + run('a', 100) + " }",
     "03 01 01 CA 89 0B 11 30 82 00 0D " + kSysNameBer + " 04 01 61 0B 74 30 82 00 70 " + kSysNameBer +
         " 04 64 " + runHex(0x61, 100),
     "", "", ""},
    {"EmbeddedRouterSnmpObjectsSplit", kDocsis30,
     kAccess + "option EmbeddedRouter = { SnmpMibObject = " + kSysName +
         ";string=a }, { SnmpMibObject = " + kSysName + ";string=" + run('a', 239) + " }",
     "03 01 01 CA FE 0B 0F 30 0D " + kSysNameBer + " 04 01 61 0B FE 30 81 FC " + kSysNameBer + " 04 81 EF " +
         runHex(0x61, 219) + " CA 16 " + runHex(0x61, 19) + " 0B 01 61",
     "", "", ""},
    {"EmbeddedRouterSnmpObjectsInTheShortestForm", kDocsis30,
     kAccess + "option EmbeddedRouter = { SnmpMibObject = " + kSysName + ";string=" + run('a', 110) +
         " }, { SnmpMibObject = " + kSysName + ";string=" + run('a', 110) + " }",
     "03 01 01 CA FC 0B 7C 30 7A " + kSysNameBer + " 04 6E " + runHex(0x61, 110) + " 0B 7C 30 7A " +
         kSysNameBer + " 04 6E " + runHex(0x61, 110),
     "", "", ""},

    // The shortest lengths at their edges: contents of 128 bytes take two length octets, where the long
    // form would make the TLV longer than one piece, and so do contents of 255 bytes, where it would make
    // the file longer than its limit.
    {"SnmpObjectsOfContentsOf128And120Bytes", kDocsis10,
     kAccess + "option SnmpMibObject = " + kSysName + ";string=" + run('a', 116) + ", " + kSysName +
         ";string=" + run('a', 108),
     "03 01 01 0B FD 30 81 80 " + kSysNameBer + " 04 74 " + runHex(0x61, 116) + " 30 78 " + kSysNameBer +
         " 04 6C " + runHex(0x61, 108),
     "", "", "",
     "11, SnmpMibObject = " + kSysName + ";string=" + run('a', 116) + ", " + kSysName +
         ";string=" + run('a', 108) + " (allowed: one value)"},
    {"LongSnmpObjectOfContentsOf255Bytes", kPacketCable15,
     kNoHash + shortSnmpObjects(3500) + "option LongSnmpMibObject = " + kSysName + ";string=" + run('a', 242),
     shortSnmpObjectsHex(3500) + "40 01 02 30 81 FF " + kSysNameBer + " 04 81 F2 " + runHex(0x61, 242), "",
     "", ""},

    // Numbers are read whole and must fit their field; the notations of the text form stay.
    {"NumbersInTheirNotations", kPacketCable15,
     kNoHash + "option SnmpV3NotificationReceiver = { ReceiverUdpPort = 0xFFFF }, { Timeout = 010 }, "
               "{ Retries = -1 }",
     "26 0C 02 02 FF FF 04 02 00 08 05 02 FF FF", "", "", "", "38/5, Retries = -1 (allowed: 0 to 65535)"},
    {"PortBeyondSixteenBits", kPacketCable15,
     kNoHash + "option SnmpV3NotificationReceiver = { ReceiverUdpPort = 70000 }", "", "",
     "Cannot read 1 line of the document:\nLine 2: ReceiverUdpPort: Value '70000' does not fit the 2-byte "
     "field, which holds -32768 to 65535.",
     ""},
    // A number its field cannot hold is refused for the field, as cut to it it would be another number;
    // where the definition narrows the range, its own range follows. One the field holds opens, and the
    // check lists it.
    {"MaxCpeBeyondItsField", kDocsis10, kAccess + "option MaxCPE = 300", "", "",
     "Cannot read 1 line of the document:\nLine 2: MaxCPE: Value '300' does not fit the 1-byte field, which "
     "holds -128 to 255; MaxCPE takes 1 to 254.",
     ""},
    {"MaxCpeOneBeyondItsField", kDocsis10, kAccess + "option MaxCPE = 256", "", "",
     "Cannot read 1 line of the document:\nLine 2: MaxCPE: Value '256' does not fit the 1-byte field, which "
     "holds -128 to 255; MaxCPE takes 1 to 254.",
     ""},
    {"MaxCpeAtTheTopOfItsField", kDocsis10, kAccess + "option MaxCPE = 255", "03 01 01 12 01 FF", "", "", "",
     "18, MaxCPE = 255 (allowed: 1 to 254)"},
    // A negative number is written as its two's complement, as files rely on, and Generate's check lists
    // it as typed.
    {"NegativeNumbersInFieldsWithoutSign", kDocsis30,
     kAccess + "option MaxCPE = -128\noption UpstreamChannelId = -1\noption MaxClassifiers = -1\n"
               "option MaxCPE = -2",
     "03 01 01 12 01 80 02 01 FF 1C 02 FF FF 12 01 FE", "", "", "",
     "18, MaxCPE = 2 instances (allowed: at most 1 instance)\n18, MaxCPE = -128 (allowed: 1 to 254)\n"
     "2, UpstreamChannelId = -1 (allowed: 0 to 255)\n28, MaxClassifiers = -1 (allowed: 0 to 65535)\n"
     "18, MaxCPE = -2 (allowed: 1 to 254)"},
    // An expression's number is written when its field holds it, and listed by the check with its result
    // when its definition does not; one its field cannot hold is refused, not cut.
    {"ExpressionsInTheirFields", kDocsis10, kAccess + "option MaxCPE = [0]\noption UpstreamChannelId = [0-2]",
     "03 01 01 12 01 00 02 01 FE", "", "", "",
     "18, MaxCPE = [0] (0) (allowed: 1 to 254)\n2, UpstreamChannelId = [0-2] (-2) (allowed: 0 to 255)"},
    {"ExpressionBeyondItsField", kDocsis10, kAccess + "option MaxCPE = [300]", "", "",
     "Cannot evaluate expression '[300]' for option 18.",
     "Result 300 does not fit the 1-byte field, which holds -128 to 255; MaxCPE takes 1 to 254.", "",
     "18, MaxCPE = [300]: Result 300 does not fit the 1-byte field, which holds -128 to 255; MaxCPE takes 1 "
     "to 254."},
    {"ExpressionOneBeyondItsField", kDocsis10, kAccess + "option MaxCPE = [256]", "", "",
     "Cannot evaluate expression '[256]' for option 18.",
     "Result 256 does not fit the 1-byte field, which holds -128 to 255; MaxCPE takes 1 to 254.", "",
     "18, MaxCPE = [256]: Result 256 does not fit the 1-byte field, which holds -128 to 255; MaxCPE takes 1 "
     "to 254."},
    {"ExpressionBeyondSixteenBits", kDocsis30, kAccess + "option MaxClassifiers = [70000]", "", "",
     "Cannot evaluate expression '[70000]' for option 28.",
     "Result 70000 does not fit the 2-byte field, which holds -32768 to 65535; MaxClassifiers takes 0 to "
     "65535.",
     "",
     "28, MaxClassifiers = [70000]: Result 70000 does not fit the 2-byte field, which holds -32768 to "
     "65535; MaxClassifiers takes 0 to 65535."},
    {"ExpressionBeyondThirtyTwoBits", kDocsis10, kAccess + "option DownstreamFrequency = [5000000000]", "",
     "", "Cannot evaluate expression '[5000000000]' for option 1.",
     "Result 5000000000 does not fit the 4-byte field, which holds -2147483648 to 4294967295; "
     "DownstreamFrequency takes 88000000 to 1008000000 Hz.",
     "",
     "1, DownstreamFrequency = [5000000000]: Result 5000000000 does not fit the 4-byte field, which holds "
     "-2147483648 to 4294967295; DownstreamFrequency takes 88000000 to 1008000000 Hz."},
    // An expression's address is written in its own family, byte for byte as the same address typed, where
    // the definition takes that family; of another family it is refused before anything is written, named
    // with its result, as Open refuses it typed. The family is the result's, never the profile's.
    {"Ipv6AddressExpressionsWriteTheTypedBytes", kDocsis30,
     kAccess + "option SnmpV3NotificationReceiver = { ReceiverIpv6Address = [ \"::1\" ] }\n"
               "option SnmpV3NotificationReceiver = { ReceiverIpv6Address = ::1 }\n"
               "option SubscriberMgmtCpeIpv6Table = [\"2001:db8::1\", $IP(\"10.0.0.1\", 6)]\n"
               "option SubscriberMgmtCpeIpv6Table = 2001:db8::1, ::ffff:10.0.0.1",
     "03 01 01 26 12 08 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 "
     "26 12 08 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 "
     "43 20 20 01 0D B8 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 FF FF 0A 00 00 01 "
     "43 20 20 01 0D B8 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 FF FF 0A 00 00 01",
     "", "", "", "67, SubscriberMgmtCpeIpv6Table = 2 instances (allowed: at most 1 instance)"},
    {"AddressExpressionsOfEitherFamily", kDocsis30,
     kAccess + "option CmtsStaticMulticastSession = { CMTSStaticMulticastSessionGroup = [\"ff05::1\"] }, "
               "{ CMTSStaticMulticastSessionSource = [\"10.0.0.1\"] }\n"
               "option CmtsStaticMulticastSession = { CMTSStaticMulticastSessionGroup = ff05::1 }, "
               "{ CMTSStaticMulticastSessionSource = 10.0.0.1 }",
     "03 01 01 40 18 01 10 FF 05 00 00 00 00 00 00 00 00 00 00 00 00 00 01 02 04 0A 00 00 01 "
     "40 18 01 10 FF 05 00 00 00 00 00 00 00 00 00 00 00 00 00 01 02 04 0A 00 00 01",
     "", "", "", ""},
    {"Ipv4ResultForAnIpv6Address", kDocsis30,
     kAccess + "option SnmpV3NotificationReceiver = { ReceiverIpv6Address = [\"10.0.0.1\"] }", "", "",
     "Cannot evaluate expression '[\"10.0.0.1\"]' for option 38/8.",
     "Result 10.0.0.1 is an IPv4 address; ReceiverIpv6Address takes IPv6 addresses only.", "",
     "38/8, ReceiverIpv6Address = [\"10.0.0.1\"]: Result 10.0.0.1 is an IPv4 address; ReceiverIpv6Address "
     "takes IPv6 addresses only."},
    {"Ipv4AddressTypedForAnIpv6Address", kDocsis30,
     kAccess + "option SnmpV3NotificationReceiver = { ReceiverIpv6Address = 10.0.0.1 }", "", "",
     "Cannot read 1 line of the document:\nLine 2: ReceiverIpv6Address: The option takes IPv6 addresses "
     "only.",
     ""},
    {"Ipv6ResultForAnIpv4Address", kDocsis30, kAccess + "option SwUpgradeServer = [\"::1\"]", "", "",
     "Cannot evaluate expression '[\"::1\"]' for option 21.",
     "Result ::1 is an IPv6 address; SwUpgradeServer takes IPv4 addresses only.", "",
     "21, SwUpgradeServer = [\"::1\"]: Result ::1 is an IPv6 address; SwUpgradeServer takes IPv4 addresses "
     "only."},
    // An IPv4 address mapped into IPv6 is an IPv6 address, as typed; $IP(..., 4) maps it back.
    {"MappedIpv6ResultForAnIpv4Address", kDocsis30,
     kAccess + "option SwUpgradeServer = [\"::ffff:10.0.0.1\"]", "", "",
     "Cannot evaluate expression '[\"::ffff:10.0.0.1\"]' for option 21.",
     "Result ::ffff:10.0.0.1 is an IPv6 address; SwUpgradeServer takes IPv4 addresses only.", "",
     "21, SwUpgradeServer = [\"::ffff:10.0.0.1\"]: Result ::ffff:10.0.0.1 is an IPv6 address; "
     "SwUpgradeServer takes IPv4 addresses only."},
    {"MappedIpv4ResultForAnIpv4Address", kDocsis30,
     kAccess + "option ModemIpAddress = [$IP(\"::ffff:10.0.0.2\", 4)]", "03 01 01 0C 04 0A 00 00 02", "", "",
     ""},
    // A value whose length tells its family holds one address: a second result is refused, as typed.
    {"TwoResultsForOneAddressOfEitherFamily", kDocsis30,
     kAccess + "option CmtsStaticMulticastSession = { CMTSStaticMulticastSessionGroup = [\"10.0.0.1\", "
               "\"10.0.0.2\"] }",
     "", "", "Cannot evaluate expression '[\"10.0.0.1\", \"10.0.0.2\"]' for option 64/1.",
     "Result 10.0.0.2 is a second address; CMTSStaticMulticastSessionGroup takes one address, IPv4 or IPv6.",
     "",
     "64/1, CMTSStaticMulticastSessionGroup = [\"10.0.0.1\", \"10.0.0.2\"]: Result 10.0.0.2 is a second "
     "address; CMTSStaticMulticastSessionGroup takes one address, IPv4 or IPv6."},
    // A string whose definition gives its length opens and is written as typed; the check lists one of
    // another length, measured as the file holds it: with its closing zero byte where it has one.
    {"StringsOfTheirLengthAndOthers", kDocsis30,
     kAccess + "option UpstreamServiceFlow = { ServiceClassName = \"abcdefghijklmno\" }\n"
               "option DownstreamServiceFlow = { ServiceClassName = \"up_gold_premium_plus\" }\n"
               "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { SAVAuthorizationEncoding = "
               "{ SAVGroupName = \"abcdefghijklmno\" } }\n"
               "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { SAVAuthorizationEncoding = "
               "{ SAVGroupName = \"abcdefghijklmnop\" } }",
     "03 01 01 18 12 04 10 61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F 00 19 17 04 15 75 70 5F 67 6F 6C 64 "
     "5F "
     "70 72 65 6D 69 75 6D 5F 70 6C 75 73 00 2B 18 08 03 FF FF FF 07 11 01 0F 61 62 63 64 65 66 67 68 69 6A "
     "6B 6C 6D 6E 6F 2B 19 08 03 FF FF FF 07 12 01 10 61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F 70",
     "", "", "",
     "25/4, ServiceClassName = \"up_gold_premium_plus\" (allowed: 2 to 16 bytes, the closing zero byte "
     "included)\n43/7/1, SAVGroupName = \"abcdefghijklmnop\" (allowed: 1 to 15 bytes)"},
    // What an expression makes of a string or bytes is written as its conversion gives it, and measured
    // as those bytes: the check lists it with its result where the definition does not take its length.
    {"StringExpressionTooLong", kDocsis11,
     kAccess + "option UpstreamServiceFlow = { ServiceFlowReference = 1 }, { ServiceClassName = "
               "[\"up_gold_premium_plus\"] }",
     "03 01 01 18 1B 01 02 00 01 04 15 75 70 5F 67 6F 6C 64 5F 70 72 65 6D 69 75 6D 5F 70 6C 75 73 00", "",
     "", "",
     "24/4, ServiceClassName = [\"up_gold_premium_plus\"] (\"up_gold_premium_plus\") (allowed: 2 to 16 "
     "bytes, "
     "the closing zero byte included)"},
    {"StringExpressionOfItsLength", kDocsis11,
     kAccess + "option UpstreamServiceFlow = { ServiceClassName = [\"abcdefghijklmno\"] }",
     "03 01 01 18 12 04 10 61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F 00", "", "", "", ""},
    {"BytesExpressionTooLong", kDocsis30,
     kAccess +
         "option UpstreamPacketClassifier = { STagCTagFrameClassification = { STPID = [\"01-02-03\"] } }",
     "03 01 01 16 07 0E 05 01 03 01 02 03", "", "", "",
     "22/14/1, STPID = [\"01-02-03\"] (01-02-03) (allowed: 2 bytes)"},
    {"BytesExpressionTooShort", kDocsis30,
     kAccess + "option UpstreamPacketClassifier = { STagCTagFrameClassification = { SVID = [\"a\"] }, "
               "{ SPCP = [\"b\"] } }",
     "03 01 01 16 08 0E 06 02 01 61 03 01 62", "", "", "", "22/14/2, SVID = [\"a\"] (61) (allowed: 2 bytes)"},
    // A MAC address is bytes: a text that is no hex is its characters, and a radix-10 reader takes 0x... for
    // such a text; a number is the 8 bytes of an unsigned integer.
    {"MacAddressExpressionOfLetters", kDocsis30, kAccess + "option CpeMacAddress = [\"abcdefgh\"]",
     "03 01 01 0E 08 61 62 63 64 65 66 67 68", "", "", "",
     "14, CpeMacAddress = [\"abcdefgh\"] (61-62-63-64-65-66-67-68) (allowed: 6 bytes)"},
    {"MacAddressExpressionOfHexText", kDocsis30, kAccess + "option CpeMacAddress = [0x0102030405]",
     "03 01 01 0E 0C 30 78 30 31 30 32 30 33 30 34 30 35", "", "", "",
     "14, CpeMacAddress = [0x0102030405] (30-78-30-31-30-32-30-33-30-34-30-35) (allowed: 6 bytes)"},
    {"MacAddressExpressionOfANumber", kDocsis30, kAccess + "option CpeMacAddress = [1+2]",
     "03 01 01 0E 08 00 00 00 00 00 00 00 03", "", "", "",
     "14, CpeMacAddress = [1+2] (00-00-00-00-00-00-00-03) (allowed: 6 bytes)"},
    {"MacAddressExpressionOfItsLength", kDocsis30, kAccess + "option CpeMacAddress = [\"00-11-22-33-44-55\"]",
     "03 01 01 0E 06 00 11 22 33 44 55", "", "", "", ""},
    // The results of an expression are one value in the file, one after another: the check measures them
    // together, as the file's reader is given them, each string with its closing zero byte.
    {"StringExpressionOfTwoResultsTooLong", kDocsis11,
     kAccess + "option UpstreamServiceFlow = { ServiceFlowReference = 1 }, { ServiceClassName = "
               "[\"abcdefgh\", \"ijklmnop\"] }",
     "03 01 01 18 18 01 02 00 01 04 12 61 62 63 64 65 66 67 68 00 69 6A 6B 6C 6D 6E 6F 70 00", "", "", "",
     "24/4, ServiceClassName = [\"abcdefgh\", \"ijklmnop\"] (\"abcdefgh\", \"ijklmnop\") (allowed: 2 to 16 "
     "bytes, the closing zero byte included)"},
    {"StringExpressionOfTwoResultsTooLongUnderAVendor", kDocsis30,
     kAccess + "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { ServiceTypeIdentifier = "
               "[\"abcdefghij\", \"klmnopqrst\"] }",
     "03 01 01 2B 1B 08 03 FF FF FF 0B 14 61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F 70 71 72 73 74", "",
     "", "",
     "43/11, ServiceTypeIdentifier = [\"abcdefghij\", \"klmnopqrst\"] (\"abcdefghij\", \"klmnopqrst\") "
     "(allowed: 1 to 16 bytes)"},
    {"StringExpressionOfTwoResultsTooLongInAVendorContainer", kDocsis30,
     kAccess + "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { SAVAuthorizationEncoding = "
               "{ SAVGroupName = [\"abcdefgh\", \"abcdefgh\"] } }",
     "03 01 01 2B 19 08 03 FF FF FF 07 12 01 10 61 62 63 64 65 66 67 68 61 62 63 64 65 66 67 68", "", "", "",
     "43/7/1, SAVGroupName = [\"abcdefgh\", \"abcdefgh\"] (\"abcdefgh\", \"abcdefgh\") (allowed: 1 to 15 "
     "bytes)"},
    {"BytesExpressionOfTwoResultsTooLong", kDocsis30,
     kAccess + "option UpstreamPacketClassifier = { IpPacketClassifier = { IpTos = [\"abcd\", \"abc\"] } }",
     "03 01 01 16 0B 09 09 01 07 61 62 63 64 61 62 63", "", "", "",
     "22/9/1, IpTos = [\"abcd\", \"abc\"] (61-62-63-64, 61-62-63) (allowed: 3 bytes)"},
    // Results too short alone are no offence where together they are the value the definition takes; a
    // function written without its $ is a text and its argument, two results as any others.
    {"MacAddressExpressionOfTwoHalves", kDocsis30,
     kAccess + "option CpeMacAddress = [\"01-02-03\", \"04-05-06\"]", "03 01 01 0E 06 01 02 03 04 05 06", "",
     "", "", ""},
    {"MacAddressExpressionOfTwoTextsThatAreNoHex", kDocsis30,
     kAccess + "option CpeMacAddress = [\"zzz\", \"zzz\"]", "03 01 01 0E 06 7A 7A 7A 7A 7A 7A", "", "", "",
     ""},
    {"MacAddressExpressionOfAFunctionWithoutItsDollar", kDocsis30,
     kAccess + "option CpeMacAddress = [IP(\"10.0.0.1\")]", "03 01 01 0E 06 49 50 0A 00 00 01", "", "", "",
     ""},
    // Typed values are measured as the one value the file holds too: two halves of a MAC address are one
    // address of 6 bytes, two strings one of their bytes and closing zero bytes together.
    {"TypedValuesMeasuredAsTheOneValueTheFileHolds", kDocsis30,
     kAccess + "option CpeMacAddress = 01-02-03, 04-05-06\noption CpeMacAddress = 01-02-03-04, 05-06-07\n"
               "option UpstreamServiceFlow = { ServiceClassName = \"abcdefgh\", \"ijklmnop\" }",
     "03 01 01 0E 06 01 02 03 04 05 06 0E 07 01 02 03 04 05 06 07 "
     "18 14 04 12 61 62 63 64 65 66 67 68 00 69 6A 6B 6C 6D 6E 6F 70 00",
     "", "", "",
     "14, CpeMacAddress = 01-02-03-04, 05-06-07 (allowed: 6 bytes)\n24/4, ServiceClassName = \"abcdefgh\", "
     "\"ijklmnop\" (allowed: 2 to 16 bytes, the closing zero byte included)"},
    // Several results are several values in the file, one after another: the check counts them as the
    // import of the file reads them, and lists more than one where the definition takes one, with the
    // results, whatever the width of the number or the type of the value.
    {"NumberExpressionsOfSeveralResults", kDocsis11,
     kAccess + "option MaxCPE = [1, 5]\noption MaxClassifiers = [1, 2]\n"
               "option DownstreamFrequency = [100000000, 200000000]",
     "03 01 01 12 02 01 05 1C 04 00 01 00 02 01 08 05 F5 E1 00 0B EB C2 00", "", "", "",
     "18, MaxCPE = [1, 5] (1, 5) (allowed: one value)\n28, MaxClassifiers = [1, 2] (1, 2) (allowed: one "
     "value)\n1, DownstreamFrequency = [100000000, 200000000] (100000000, 200000000) (allowed: one value)"},
    {"NumberExpressionOfSeveralResultsUnderAVendor", kDocsis30,
     kAccess + "option UpstreamPacketClassifier = { VendorSpecific = { VendorIdentifier = FF-FF-FF }, "
               "{ L2VPNEncoding = { L2VPNDSID = [1, 2] } } }",
     "03 01 01 16 11 2B 0F 08 03 FF FF FF 05 08 1A 06 00 00 01 00 00 02", "", "", "",
     "22/43/5/26, L2VPNDSID = [1, 2] (1, 2) (allowed: one value)"},
    {"AddressExpressionOfSeveralResults", kDocsis11,
     kAccess + "option ModemIpAddress = [\"10.0.0.1\", \"10.0.0.2\"]",
     "03 01 01 0C 08 0A 00 00 01 0A 00 00 02", "", "", "",
     "12, ModemIpAddress = [\"10.0.0.1\", \"10.0.0.2\"] (10.0.0.1, 10.0.0.2) (allowed: one value)"},
    // An SNMP object's text may hold several objects in one result, as a typed one does.
    {"SnmpObjectExpressionsOfSeveralObjects", kDocsis11,
     kAccess + "option SnmpMibObject = [\"" + kSysName + ";string=a\", \"" + kSysName +
         ";string=b\"]\noption SnmpMibObject = [\"" + kSysName + ";string=a, " + kSysName + ";string=b\"]",
     "03 01 01 0B 22 30 82 00 0D " + kSysNameBer + " 04 01 61 30 82 00 0D " + kSysNameBer +
         " 04 01 62 0B 22 30 82 00 0D " + kSysNameBer + " 04 01 61 30 82 00 0D " + kSysNameBer + " 04 01 62",
     "", "", "",
     "11, SnmpMibObject = [\"" + kSysName + ";string=a\", \"" + kSysName + ";string=b\"] (" + kSysName +
         ";string=a, " + kSysName + ";string=b) (allowed: one value)\n11, SnmpMibObject = [\"" + kSysName +
         ";string=a, " + kSysName + ";string=b\"] (" + kSysName + ";string=a, " + kSysName +
         ";string=b) (allowed: one value)"},
    // An SNMP object an expression makes is written as the same object typed: in its long form while its
    // TLV fits one piece, else in the shortest form that keeps it whole.
    {"SnmpObjectExpressionWrittenAsTyped", kDocsis11,
     kAccess + "option SnmpMibObject = " + kSysName + ";string=" + run('x', 238) +
         "\noption SnmpMibObject = [\"" + kSysName + ";string=" + run('x', 238) +
         "\"]\noption SnmpMibObject = " + kSysName + ";string=" + run('x', 237) +
         "\noption SnmpMibObject = [\"" + kSysName + ";string=" + run('x', 237) + "\"]",
     "03 01 01 0B FE 30 81 FB " + kSysNameBer + " 04 81 EE " + runHex(0x78, 238) + " 0B FE 30 81 FB " +
         kSysNameBer + " 04 81 EE " + runHex(0x78, 238) + " 0B FE 30 82 00 FA " + kSysNameBer + " 04 81 ED " +
         runHex(0x78, 237) + " 0B FE 30 82 00 FA " + kSysNameBer + " 04 81 ED " + runHex(0x78, 237),
     "", "", ""},
    // A number outside the range is listed for its range, as the import's check lists it; one result, and
    // an arrayed definition, take what they hold.
    {"NumberExpressionOfSeveralResultsOutsideItsRange", kDocsis11, kAccess + "option MaxCPE = [255, 5]",
     "03 01 01 12 02 FF 05", "", "", "", "18, MaxCPE = [255, 5] (255, 5) (allowed: 1 to 254)"},
    {"ExpressionsOfOneValueOrOfAnArrayedDefinition", kDocsis11,
     kAccess + "option MaxCPE = [5]\noption SnmpMibObject = [\"" + kSysName +
         ";string=a\"]\noption SubscriberMgmtFilterGroups = [1, 2, 3, 4]\n"
         "option SubscriberMgmtCpeIpTable = [\"10.0.0.1\", \"10.0.0.2\"]",
     "03 01 01 12 01 05 0B 11 30 82 00 0D " + kSysNameBer +
         " 04 01 61 25 08 00 01 00 02 00 03 00 04 24 08 0A 00 00 01 0A 00 00 02",
     "", "", "", ""},
    // More options than a definition allows open and are written as typed; the check lists them, in
    // containers too.
    {"MoreInstancesThanAllowed", kDocsis10,
     "option NetworkAccess = 1\noption NetworkAccess = 1\noption NetworkAccess = 0\n"
     "option ClassOfService = { ClassId = 1 }, { ClassId = 2 }",
     "03 01 01 03 01 01 03 01 00 04 06 01 01 01 01 01 02", "", "", "",
     "3, NetworkAccess = 3 instances (allowed: at most 1 instance)\n"
     "4/1, ClassId = 2 instances (allowed: at most 1 instance)"},
    // One document, two notations on purpose: option values, tags' paths and object identifiers' arcs
    // read C's notation (010 is 8, 0x10 is 16), SNMP values read decimal as SNMP tools do (010 is 10,
    // 0x10 is no number), and a tag typed as a number is decimal (010 is 10).
    {"OptionValuesInCNotationSnmpValuesInDecimal", kDocsis30,
     kAccess + "option MaxClassifiers = 010\noption 010 = CD\n"
               "option SnmpMibObject = 1.3.6.1.2.1.1.010.0;integer=010",
     "03 01 01 1C 02 00 08 0A 01 CD 0B 11 30 82 00 0D 06 08 2B 06 01 02 01 01 08 00 02 01 0A", "", "", ""},
    {"HexInAnOptionValueNotInAnSnmpValue", kDocsis30,
     kAccess + "option MaxClassifiers = 0x10\noption SnmpMibObject = 1.3.6.1.2.1.1.1.0;integer=0x10", "", "",
     "Cannot read 1 line of the document:\nLine 3: SnmpMibObject: Value '0x10' is not a decimal number: SNMP "
     "values are read in decimal.",
     ""},
    {"HexOptionValue", kDocsis30, kAccess + "option MaxClassifiers = 0x10", "03 01 01 1C 02 00 10", "", "",
     ""},
    {"OctalNine", kPacketCable15, kNoHash + "option SnmpV3NotificationReceiver = { Timeout = 09 }", "", "",
     "Cannot read 1 line of the document:\nLine 2: Timeout: '09' is not a number: a leading 0 makes it "
     "octal.",
     ""},
    {"DigitsBeforeALetter", kPacketCable15, kNoHash + "option SnmpV3NotificationReceiver = { Timeout = 3x }",
     "", "", "Cannot read 1 line of the document:\nLine 2: Timeout: '3x' is not a number.", ""},
    {"SnmpIntegerBeyondThirtyTwoBits", kPacketCable10,
     kNoHash + "option SnmpMibObject = 1.3.6.1.2.1.1.1.0;integer=99999999999", "", "",
     "Cannot read 1 line of the document:\nLine 2: SnmpMibObject: Value 99999999999 does not fit SNMP type "
     "'integer', which holds -2147483648 to 2147483647.",
     ""},
    {"SnmpCounterBeyondThirtyTwoBits", kPacketCable10,
     kNoHash + "option SnmpMibObject = 1.3.6.1.2.1.1.1.0;counter=4294967296", "", "",
     "Cannot read 1 line of the document:\nLine 2: SnmpMibObject: Value 4294967296 does not fit SNMP type "
     "'counter', which holds 0 to 4294967295.",
     ""},
    {"SnmpGaugeBelowZero", kPacketCable10, kNoHash + "option SnmpMibObject = 1.3.6.1.2.1.1.1.0;gauge=-1", "",
     "",
     "Cannot read 1 line of the document:\nLine 2: SnmpMibObject: Value -1 does not fit SNMP type 'gauge', "
     "which holds 0 to 4294967295.",
     ""},
    {"SnmpTimeticksBeyondThirtyTwoBits", kPacketCable10,
     kNoHash + "option SnmpMibObject = 1.3.6.1.2.1.1.1.0;timeticks=4294967296", "", "",
     "Cannot read 1 line of the document:\nLine 2: SnmpMibObject: Value 4294967296 does not fit SNMP type "
     "'timeticks', which holds 0 to 4294967295.",
     ""},
    {"SnmpIntegerOneBelowItsRange", kPacketCable10,
     kNoHash + "option SnmpMibObject = 1.3.6.1.2.1.1.1.0;integer=-2147483649", "", "",
     "Cannot read 1 line of the document:\nLine 2: SnmpMibObject: Value -2147483649 does not fit SNMP type "
     "'integer', which holds -2147483648 to 2147483647.",
     ""},
    // A number beyond 64 bits is a number its type cannot hold, not a text that is none.
    {"SnmpIntegerBeyondSixtyFourBits", kPacketCable10,
     kNoHash +
         "option SnmpMibObject = 1.3.6.1.2.1.1.1.0;integer=18446744073709551616\noption SnmpMibObject = "
         "1.3.6.1.2.1.1.1.0;gauge=-99999999999999999999",
     "", "",
     "Cannot read 2 lines of the document:\nLine 2: SnmpMibObject: Value 18446744073709551616 does not fit "
     "SNMP type 'integer', which holds -2147483648 to 2147483647.\nLine 3: SnmpMibObject: Value "
     "-99999999999999999999 does not fit SNMP type 'gauge', which holds 0 to 4294967295.",
     ""},
    {"SnmpIntegerAtItsLimits", kPacketCable10,
     kNoHash +
         "option SnmpMibObject = 1.3.6.1.2.1.1.1.0;integer=-2147483648, 1.3.6.1.2.1.1.1.0;gauge=4294967295",
     "0B 29 30 82 00 10 06 08 2B 06 01 02 01 01 01 00 02 04 80 00 00 00 "
     "30 82 00 11 06 08 2B 06 01 02 01 01 01 00 42 05 00 FF FF FF FF",
     "", "", "",
     "11, SnmpMibObject = 1.3.6.1.2.1.1.1.0;integer=-2147483648, 1.3.6.1.2.1.1.1.0;gauge=4294967295 "
     "(allowed: "
     "one value)"},

    // A typed value is written as typed or refused with its line: object identifiers that BER cannot
    // write as stated, types the writer has no form for, escapes that are none, addresses of the other
    // family or with a scope, a bare value for a container.
    {"OidArcBeyondThirtyTwoBits", kDocsis10, kAccess + "option SnmpMibObject = 1.3.6.1.4294967296;integer=1",
     "", "",
     "Cannot read 1 line of the document:\nLine 2: SnmpMibObject: Arc 4294967296 of object identifier "
     "'1.3.6.1.4294967296' is beyond 4294967295.",
     ""},
    {"OidArcOfTwentyDigits", kDocsis10,
     kAccess + "option SnmpMibObject = 1.3.6.1.99999999999999999999;integer=1", "", "",
     "Cannot read 1 line of the document:\nLine 2: SnmpMibObject: Arc 99999999999999999999 of object "
     "identifier '1.3.6.1.99999999999999999999' is beyond 4294967295.",
     ""},
    {"OidNegativeArc", kDocsis10, kAccess + "option SnmpMibObject = 1.3.6.1.-1;integer=1", "", "",
     "Cannot read 1 line of the document:\nLine 2: SnmpMibObject: Arc '-1' of object identifier '1.3.6.1.-1' "
     "is not a number.",
     ""},
    {"OidNamedArc", kDocsis10, kAccess + "option SnmpMibObject = iso.3.6;integer=1", "", "",
     "Cannot read 1 line of the document:\nLine 2: SnmpMibObject: Arc 'iso' of object identifier 'iso.3.6' "
     "is not a number.",
     ""},
    {"OidEmpty", kDocsis10, kAccess + "option SnmpMibObject = ;integer=1", "", "",
     "Cannot read 1 line of the document:\nLine 2: SnmpMibObject: The object identifier is empty.", ""},
    {"OidOfOneArc", kDocsis10, kAccess + "option SnmpMibObject = 1;integer=1", "", "",
     "Cannot read 1 line of the document:\nLine 2: SnmpMibObject: Object identifier '1' has one arc; BER "
     "writes two at least.",
     ""},
    {"OidEmptyArc", kDocsis10, kAccess + "option SnmpMibObject = 1..3;integer=1", "", "",
     "Cannot read 1 line of the document:\nLine 2: SnmpMibObject: Object identifier '1..3' has an empty arc.",
     ""},
    {"OidValueBeyondThirtyTwoBits", kDocsis10,
     kAccess + "option SnmpMibObject = 1.3.6.1.2.1.1.2.0;object_id=1.3.6.4294967296", "", "",
     "Cannot read 1 line of the document:\nLine 2: SnmpMibObject: Arc 4294967296 of object identifier "
     "'1.3.6.4294967296' is beyond 4294967295.",
     ""},
    {"OidFirstArcBeyondTwo", kDocsis10, kAccess + "option SnmpMibObject = 3.1;integer=1", "", "",
     "Cannot read 1 line of the document:\nLine 2: SnmpMibObject: Object identifier '3.1' starts with arc 3; "
     "the first arc is 0, 1 or 2.",
     ""},
    {"OidSecondArcBeyondThirtyNine", kDocsis10, kAccess + "option SnmpMibObject = 1.40;integer=1", "", "",
     "Cannot read 1 line of the document:\nLine 2: SnmpMibObject: Object identifier '1.40' has arc 40 under "
     "arc 1, which takes 0 to 39.",
     ""},
    // The count of arcs BER writes at most, and one more: the reader's own reason, not the form's.
    {"OidOfAHundredArcs", kDocsis10, kAccess + "option SnmpMibObject = " + arcs(100) + ";integer=1",
     "03 01 01 0B 6C 30 82 00 68 06 63 2B " + runHex(0x01, 98) + " 02 01 01", "", "", ""},
    {"OidOfAHundredAndOneArcs", kDocsis10, kAccess + "option SnmpMibObject = " + arcs(101) + ";integer=1", "",
     "",
     "Cannot read 1 line of the document:\nLine 2: SnmpMibObject: Object identifier '" + arcs(101) +
         "' has 101 arcs; at most 100 are written.",
     ""},
    // A text without the parts of the form, or with a type that is none, is told the form.
    {"SnmpBindingWithoutAType", kDocsis10,
     kAccess + "option SnmpMibObject = 1.3.6.1.2.1.1.1.0=5\noption SnmpMibObject = 1.3.6.1.2.1.1.1.0;int=5",
     "", "",
     "Cannot read 2 lines of the document:\nLine 2: SnmpMibObject: Varbind is not valid; use the format "
     "'oid;type=value'.\nLine 3: SnmpMibObject: Varbind is not valid; use the format 'oid;type=value'.",
     ""},
    {"OidInItsNotationsIsWrittenExactly", kDocsis10,
     kAccess + "option SnmpMibObject = 1.3.6.1.4.1.0x10000.2;object_id=2.999.1",
     "03 01 01 0B 14 30 82 00 10 06 09 2B 06 01 04 01 84 80 00 02 06 03 88 37 01", "", "", ""},
    {"SnmpTypeCounter64", kPacketCable10, kNoHash + "option SnmpMibObject = 1.3.6.1.2.1.1.1.0;counter64=1",
     "", "",
     "Cannot read 1 line of the document:\nLine 2: SnmpMibObject: Cannot encode varbind. SNMP variable type "
     "'counter64' is not supported.",
     ""},
    // No value makes such a type writable: it is refused for its type before its value is looked at.
    {"SnmpTypeCounter64WhateverItsValue", kPacketCable10,
     kNoHash + "option SnmpMibObject = 1.3.6.1.2.1.1.1.0;counter64=-1\noption SnmpMibObject = "
               "1.3.6.1.2.1.1.1.0;counter64=18446744073709551616\noption SnmpMibObject = "
               "1.3.6.1.2.1.1.1.0;counter64=x",
     "", "",
     "Cannot read 3 lines of the document:\nLine 2: SnmpMibObject: Cannot encode varbind. SNMP variable type "
     "'counter64' is not supported.\nLine 3: SnmpMibObject: Cannot encode varbind. SNMP variable type "
     "'counter64' is not supported.\nLine 4: SnmpMibObject: Cannot encode varbind. SNMP variable type "
     "'counter64' is not supported.",
     ""},
    {"SnmpTypesWithoutAWrittenForm", kDocsis10,
     kAccess + "option SnmpMibObject = 1.3.6.1.2.1.1.1.0;opaque=01\noption SnmpMibObject = "
               "1.3.6.1.2.1.1.1.0;nsap=01\noption SnmpMibObject = 1.3.6.1.2.1.1.1.0;bit_string=01\n"
               "option SnmpMibObject = 1.3.6.1.2.1.1.1.0;null=",
     "", "",
     "Cannot read 4 lines of the document:\nLine 2: SnmpMibObject: Cannot encode varbind. SNMP variable type "
     "'opaque' is not supported.\nLine 3: SnmpMibObject: Cannot encode varbind. SNMP variable type 'nsap' is "
     "not supported.\nLine 4: SnmpMibObject: Cannot encode varbind. SNMP variable type 'bit_string' is not "
     "supported.\nLine 5: SnmpMibObject: Cannot encode varbind. SNMP variable type 'null' is not supported.",
     ""},
    // Named as typed: an alias of a tag or another letter case is the word the user looks for.
    {"SnmpTypesWithoutAWrittenFormTypedAsAliases", kDocsis10,
     kAccess + "option SnmpMibObject = 1.3.6.1.2.1.1.1.0;8bit=5\noption SnmpMibObject = "
               "1.3.6.1.2.1.1.1.0;long_len=01\noption SnmpMibObject = 1.3.6.1.2.1.1.1.0;Opaque=01",
     "", "",
     "Cannot read 3 lines of the document:\nLine 2: SnmpMibObject: Cannot encode varbind. SNMP variable type "
     "'8bit' is not supported.\nLine 3: SnmpMibObject: Cannot encode varbind. SNMP variable type 'long_len' "
     "is not supported.\nLine 4: SnmpMibObject: Cannot encode varbind. SNMP variable type 'Opaque' is not "
     "supported.",
     ""},
    {"SnmpStringWithAnEscapeThatIsNone", kDocsis10,
     kAccess + "option SnmpMibObject = \"1.3.6.1.2.1.1.5.0;string=a\\qb\"", "", "",
     "Cannot read 1 line of the document:\nLine 2: SnmpMibObject: Escape '\\q' is not valid; the escapes are "
     "\\\\, \\\", \\n, \\r and \\x with two hex digits.",
     ""},
    {"SnmpStringWithAnEscapeThatIsNoneInTheEmbeddedRouter", kDocsis30,
     kAccess + "option EmbeddedRouter = { SnmpMibObject = \"1.3.6.1.2.1.1.5.0;string=a\\qb\" }", "", "",
     "Cannot read 1 line of the document:\nLine 2: SnmpMibObject: Escape '\\q' is not valid; the escapes are "
     "\\\\, \\\", \\n, \\r and \\x with two hex digits.",
     ""},

    // An SNMP string is written byte for byte: a quoted binding has its escapes resolved once, a bare
    // one is taken as it stands; quotes, blanks and braces at either end are the string's.
    {"SnmpStringWithAnEscapedZeroByte", kDocsis30,
     kAccess + "option SnmpMibObject = \"" + kSysName + ";string=a\\x00b\"",
     "03 01 01 0B 13 30 82 00 0F " + kSysNameBer + " 04 03 61 00 62", "", "", ""},
    {"SnmpStringStartingWithAZeroByte", kDocsis30,
     kAccess + "option SnmpMibObject = \"" + kSysName + ";string=\\x00abc\"",
     "03 01 01 0B 14 30 82 00 10 " + kSysNameBer + " 04 04 00 61 62 63", "", "", ""},
    {"EmbeddedRouterSnmpStringWithAnEscapedZeroByte", kDocsis30,
     kAccess + "option EmbeddedRouter = { SnmpMibObject = \"" + kSysName + ";string=a\\x00b\" }",
     "03 01 01 CA 15 0B 13 30 82 00 0F " + kSysNameBer + " 04 03 61 00 62", "", "", ""},
    {"SnmpStringsWithQuotesAtTheirEnds", kPacketCable15,
     kNoHash + "option SnmpMibObject = " + kSysName + ";string=it'\noption SnmpMibObject = " + kSysName +
         ";string='a\noption SnmpMibObject = " + kSysName + ";string=''a''\noption SnmpMibObject = \"" +
         kSysName + ";string=5\\\"\"",
     "0B 13 30 82 00 0F " + kSysNameBer + " 04 03 69 74 27 0B 12 30 82 00 0E " + kSysNameBer +
         " 04 02 27 61 0B 15 30 82 00 11 " + kSysNameBer + " 04 05 27 27 61 27 27 0B 12 30 82 00 0E " +
         kSysNameBer + " 04 02 35 22",
     "", "", ""},
    {"SnmpStringsWithBackslashes", kDocsis30,
     kAccess + "option SnmpMibObject = " + kSysName + ";string=C:\\dir\noption SnmpMibObject = " + kSysName +
         ";string=a\\x41b\noption SnmpMibObject = \"" + kSysName + ";string=a\\x5Cnb\"",
     "03 01 01 0B 16 30 82 00 12 " + kSysNameBer + " 04 06 43 3A 5C 64 69 72 0B 16 30 82 00 12 " +
         kSysNameBer + " 04 06 61 5C 78 34 31 62 0B 14 30 82 00 10 " + kSysNameBer + " 04 04 61 5C 6E 62",
     "", "", ""},
    {"EmbeddedRouterSnmpStringsWithBraces", kDocsis30,
     kAccess + "option EmbeddedRouter = { SnmpMibObject = \"" + kSysName +
         ";string=}\" }, { SnmpMibObject = \"" + kSysName + ";string=x{y\" }",
     "03 01 01 CA 28 0B 11 30 82 00 0D " + kSysNameBer + " 04 01 7D 0B 13 30 82 00 0F " + kSysNameBer +
         " 04 03 78 7B 79",
     "", "", ""},
    {"SnmpIpAddressOfTheOtherFamily", kDocsis10,
     kAccess + "option SnmpMibObject = 1.3.6.1.2.1.1.5.0;ipaddress=10.0.0.1\noption SnmpMibObject = "
               "1.3.6.1.2.1.1.5.0;ipaddress=::ffff:10.0.0.1",
     "", "",
     "Cannot read 1 line of the document:\nLine 3: SnmpMibObject: SNMP type 'ipaddress' holds IPv4 addresses "
     "only; '::ffff:10.0.0.1' is an IPv6 address.",
     ""},
    {"IPv6InAnIPv4Field", kDocsis10, kAccess + "option ModemIpAddress = ::1", "", "",
     "Cannot read 1 line of the document:\nLine 2: ModemIpAddress: The option takes IPv4 addresses only.",
     ""},
    {"IPv6ServerInAnIPv4Field", kDocsis10, kAccess + "option SwUpgradeServer = 2001:db8::1", "", "",
     "Cannot read 1 line of the document:\nLine 2: SwUpgradeServer: The option takes IPv4 addresses only.",
     ""},
    {"AddressWithAScope", kDocsis30, kAccess + "option SwUpgradeServerIpv6 = fe80::1%eth0", "", "",
     "Cannot read 1 line of the document:\nLine 2: SwUpgradeServerIpv6: A file holds the address only; the "
     "scope '%eth0' names an interface of a host.",
     ""},
    // Every refusal names its option, the readers' that know none too (an address), a sub-option by its
    // own name.
    {"ServerAddressThatIsNone", kDocsis10, kAccess + "option SwUpgradeServer = 10.0.0.300", "", "",
     "Cannot read 1 line of the document:\nLine 2: SwUpgradeServer: Text '10.0.0.300' is not a valid IP "
     "address.",
     ""},
    {"ReceiverAddressThatIsNone", kPacketCable15,
     kNoHash + "option SnmpV3NotificationReceiver = { ReceiverIpAddress = 10.0.0.300 }", "", "",
     "Cannot read 1 line of the document:\nLine 2: ReceiverIpAddress: Text '10.0.0.300' is not a valid IP "
     "address.",
     ""},
    {"SubOptionNameThatIsNone", kDocsis10, kAccess + "option ModemCapabilities = { Nope = 1 }", "", "",
     "Cannot read 1 line of the document:\nLine 2: ModemCapabilities: No option named 'Nope' exists under "
     "tag path 5.",
     ""},
    {"ContainerGivenABareValue", kDocsis10, kAccess + "option ModemCapabilities = 5", "", "",
     "Cannot read 1 line of the document:\nLine 2: ModemCapabilities: '5' is no sub-option; a container "
     "holds sub-options written { name = value }.",
     ""},
    {"StringWithAHexEscapeThatIsNone", kDocsis10, kAccess + "option SwUpgradeFilename = \"a\\xZZb\"", "", "",
     "Cannot read 1 line of the document:\nLine 2: SwUpgradeFilename: Escape '\\xZZ' is not valid: \\x takes "
     "two hex digits.",
     ""},
    {"StringWithAnEscapeThatIsNone", kDocsis10, kAccess + "option SwUpgradeFilename = \"a\\qb\"", "", "",
     "Cannot read 1 line of the document:\nLine 2: SwUpgradeFilename: Escape '\\q' is not valid; the escapes "
     "are \\\\, \\\", \\n, \\r and \\x with two hex digits.",
     ""},
    // Hex bytes are two digits each: a digit left alone or a character that is none is named.
    {"RawHexDigitAlone", kDocsis10, kAccess + "option 1 = A", "", "",
     "Cannot read 1 line of the document:\nLine 2: 1: Hex digit 'A' at the end has no second digit; a byte "
     "is two hex digits.",
     ""},
    {"RawChildHexDigitAlone", kDocsis10, kAccess + "option ModemCapabilities = { 1 = 1 }", "", "",
     "Cannot read 1 line of the document:\nLine 2: 5/1: Hex digit '1' at the end has no second digit; a byte "
     "is two hex digits.",
     ""},
    {"RawChildLastHexDigitAlone", kDocsis10, kAccess + "option ModemCapabilities = { 1 = 01-0 }", "", "",
     "Cannot read 1 line of the document:\nLine 2: 5/1: Hex digit '0' at the end has no second digit; a byte "
     "is two hex digits.",
     ""},
    {"RawHexPrefix", kDocsis10, kAccess + "option 1 = 0x1", "", "",
     "Cannot read 1 line of the document:\nLine 2: 1: Invalid hexadecimal character 'x'.", ""},
    {"ByteSequenceLastHexDigitAlone", kDocsis10, kAccess + "option CmMic = 01-0", "", "",
     "Cannot read 1 line of the document:\nLine 2: CmMic: Hex digit '0' at the end has no second digit; a "
     "byte is two hex digits.",
     ""},
    // A message would cut its texts at a NUL byte: a line refused that holds one names the byte and its
    // column. A string takes the byte as any other.
    {"NulByteInANumber", kDocsis10, kAccess + std::string("option MaxCPE = 3\0x", 19), "", "",
     "Cannot read 1 line of the document:\nLine 2: MaxCPE: The line holds a NUL byte (0x00) at column 18.",
     ""},
    {"NulByteInAString", kDocsis10, kAccess + std::string("option SwUpgradeFilename = a\0b", 30),
     "03 01 01 09 03 61 00 62", "", "", ""},
    {"BareStringIsTakenLiterally", kDocsis10, kAccess + "option SwUpgradeFilename = C:\\new\\q\\",
     "03 01 01 09 09 43 3A 5C 6E 65 77 5C 71 5C", "", "", ""},

    // A bad line is named by its place in the body; the lines after it are read on.
    {"BadLineInTheMiddle", kDocsis10,
     kAccess + "option MaxCPE = 4\n\noption Nonsense = 1\noption MaxCPE = 5\n\n"
               "option 3 = 01\n",
     "", "", "Cannot read 1 line of the document:\nLine 4: 'Nonsense': No option with this name/id exists.",
     ""},

    // A file beyond the limit says by how much.
    {"BeyondTheSizeLimit", kDocsis10, kAccess + oversized(), "", "",
     "Failed to generate docsis config file for docsis-generic.",
     "The boot file would exceed 65,535 bytes by 1065 bytes."},
    // SNMP objects are measured in the shortest form, the one a file that does not fit is written in.
    {"BeyondTheSizeLimitInEveryForm", kDocsis10, kAccess + shortSnmpObjects(3900), "", "",
     "Failed to generate docsis config file for docsis-generic.",
     "The boot file would exceed 65,535 bytes by 805 bytes."},
};
INSTANTIATE_TEST_SUITE_P(Cases, DocumentGeneration, testing::ValuesIn(kDocumentCases), CaseName());

// Every line is read: the count comes first, then each bad line on a line of its own with its option and
// reason, up to ten, and the good ones stay.
TEST(DocumentGenerationLines, ListsEachBadLineUpToTenAndKeepsTheRest) {
    CDocsisContext& context = ShippedWorld::instance().context(kDocsis10);
    std::string text = kAccess;
    std::string listed;
    for (int i = 1; i <= 12; ++i) {
        text += "option Nonsense" + std::to_string(i) + " = 1\n";
        if (i <= 10)
            listed += "\nLine " + std::to_string(i + 1) + ": 'Nonsense" + std::to_string(i) +
                      "': No option with this name/id exists.";
    }
    text += "option MaxCPE = 4\n";
    Document document(context);
    auto* store = dynamic_cast<COptionStore*>(document.root.get());
    ASSERT_NE(store, nullptr);

    EXPECT_THROW_TEXT(store->readDocument(text, 1),
                      "Cannot read 12 lines of the document:" + listed + "\n... and 2 more.", "");
    const CHexStore file = document.generate();
    EXPECT_EQ(hexText(file.data(), 6, " "), "03 01 01 12 01 04");
}

// A raw option of 255 bytes is the one TLV it was read as: a split would bring it back as two options.
TEST(DocumentGenerationRaw, WritesAValueOfTwoHundredFiftyFiveBytesAsOneTlv) {
    CDocsisContext& context = ShippedWorld::instance().context(kPacketCable10);
    Document document(context,
                      kNoHash + "option 119 = " + hexText(std::vector<uint8_t>(255, 0xAB).data(), 255, "-") +
                          "\noption 120 = " + hexText(std::vector<uint8_t>(256, 0xCD).data(), 256, "-"));
    const CHexStore file = document.generate();
    const std::string bytes = hexText(file.data(), file.size(), " ");
    EXPECT_EQ(bytes.substr(0, 18), "FE 01 01 77 FF AB ");
    EXPECT_EQ(bytes.find("AB 77"), std::string::npos);
    // A longer value is split as every value is: 254 bytes, then the rest under the same tag.
    EXPECT_NE(bytes.find("AB 78 FE CD"), std::string::npos);
    EXPECT_NE(bytes.find("CD 78 02 CD CD FE 01 FF"), std::string::npos);
    EXPECT_EQ(file.size(), 3u + 257 + 256 + 4 + 3);
}

// A raw TLV 64 of PacketCable 1.5 carries the two-byte length of its tag: the file's own reader finds
// the objects after it, the hash and the end delimiter included.
TEST(DocumentGenerationRaw, KeepsWhatFollowsAWideLengthRawOptionReadable) {
    CDocsisContext& context = ShippedWorld::instance().context(kPacketCable15);
    Document document(context, "option 64 = AB-CD\noption SnmpMibObject = 1.3.6.1.2.1.1.6.0;string=a");
    const CHexStore file = document.generate();
    EXPECT_EQ(hexText(file.data(), 8, " "), "FE 01 01 40 00 02 AB CD");

    CGeneralPtr<COption> imported =
        context.mediator()->optionFactory()->createStore(CDocument::kStoreName, CDocument::kStorePrefix);
    COptionInputContext input(file.data(), imported.get());
    imported->valueInput(file.data(), static_cast<uint32_t>(file.size()), &input);
    const std::string text = imported->string();
    EXPECT_NE(text.find("option SnmpMibObject = 1.3.6.1.2.1.1.6.0;string=a\n"), std::string::npos);
    EXPECT_NE(text.find("option SnmpMibObject = " + std::string(CBootfileTags::kConfigHashOid) + ";"),
              std::string::npos);
    EXPECT_NE(text.find("option MtaConfigDelimiter = 255\n"), std::string::npos);
}

} // namespace
} // namespace tav::test
