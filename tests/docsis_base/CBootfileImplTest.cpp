// CBootfileImplTest.cpp - golden DOCSIS and PacketCable files, their errors and the safe file writing.
#include "docsis_base/CBootfileImpl.h"
#include "docsis_base/CBootfileTags.h"

#include "DocsisFixture.h"
#include "ImportFile.h"
#include "ShippedWorld.h"
#include "dhcp_base/CFindHelper.h"
#include "dhcp_base/COptionOutputContext.h"
#include "security/CHMAC.h"
#include "security/CMD5.h"
#include "standard/Platform.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace tav::test {
namespace {

// Renders bytes as space-separated hex pairs, the form every expected file in these tests is
// written in, so a mismatch shows the differing bytes.
std::string hex(const CHexStore& bytes) {
    return hexText(bytes.data(), bytes.size(), " ");
}

/// The text of a byte sequence of count equal bytes, as a document line holds it.
std::string repeatedHex(const std::string& byte, size_t count) {
    std::string text = byte;
    // The loop starts at 1 because the first copy is already in the text, so a count of 0 still
    // yields one byte, as a count of 1 does.
    for (size_t i = 1; i < count; ++i)
        text += "-" + byte;
    return text;
}

std::string readFile(const std::string& path) {
    // Binary mode keeps the bytes as written; a file that cannot be opened reads as an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(CBootfileImplDocsis, WritesTheGoldenFileWithSplitOptionsAndRepeatedTypes) {
    DocsisWorld world;
    Document document(world.docsis(), "option NetworkAccess = 1\n"
                                      "option UpstreamClassifier = AA-BB\n"
                                      "option VendorSpecific = " +
                                          repeatedHex("5A", 260) +
                                          "\n"
                                          "option DownstreamFrequency = 305419896\n"
                                          "option UpstreamClassifier = CC\n"
                                          "option Notification = 01-02\n");
    // The 260 vendor bytes exceed a one-byte length, so tag 43 (2B) is written as 254 + 6 bytes.
    // 305419896 is 0x12345678. The options keep document order and are followed by CM MIC 06, CMTS
    // MIC 07 and end marker FF. Three zero pads round 321 bytes up to 324.
    const std::string expected = "03 01 01 16 02 AA BB 2B FE " +
                                 hexText(std::vector<uint8_t>(254, 0x5A).data(), 254, " ") +
                                 " 2B 06 5A 5A 5A 5A 5A 5A 01 04 12 34 56 78 16 01 CC 26 02 01 02"
                                 " 06 10 14 D2 C4 0B 81 59 95 B5 42 83 B5 6C F6 C7 5A B8"
                                 " 07 10 57 F9 B0 82 D1 15 17 BB 04 5A 30 3E D8 A3 D1 B8 FF 00 00 00";
    EXPECT_EQ(hex(document.generate()), expected);
}

TEST(CBootfileImplDocsis, FeedsTheCmtsMicTypeByTypeInFileOrder) {
    DocsisWorld world;
    Document document(world.docsis(), "option UpstreamClassifier = 01\n"
                                      "option Capabilities = 02\n"
                                      "option NetworkAccess = 7\n"
                                      "option UpstreamClassifier = 03\n"
                                      "option VendorSpecific = 04\n");
    const CHexStore file = document.generate();
    // 15 bytes of options, an 18-byte CM MIC, an 18-byte CMTS MIC and the end marker make 52
    // bytes, already a multiple of four, so no padding follows.
    ASSERT_EQ(file.size(), 52u);
    // 3, then 43, then the CM MIC, then both 22 in file order; 5 is written but not covered.
    std::vector<uint8_t> covered = hexBytes("03 01 07 2B 01 04");
    // Offsets 15 to 33 hold the whole CM MIC option, tag and length included, so the CMTS MIC
    // covers the digest exactly as the file carries it.
    covered.insert(covered.end(), file.data() + 15, file.data() + 33);
    for (uint8_t byte : hexBytes("16 01 01 16 01 03"))
        covered.push_back(byte);
    // The HMAC-MD5 is recomputed here over the covered bytes. It must equal the value the writer
    // placed after the 07 10 header at offset 33.
    CHMAC<CMD5> hmac(CHexStore("73-65-63-72-65-74", "-"));
    hmac.update(covered.data(), static_cast<uint32_t>(covered.size()));
    EXPECT_EQ(hexText(file.data() + 33, 18, " "), "07 10 " + hex(hmac.digest()));
    // Only the MIC's input is regrouped by type; the options themselves stay in document order,
    // the two 22s apart.
    EXPECT_EQ(hexText(file.data(), 15, " "), "16 01 01 05 01 02 03 01 07 16 01 03 2B 01 04");
}

TEST(CBootfileImplDocsis, CmtsMicCoversEnableTestModesLast) {
    DocsisWorld world;
    CDocsisContext& context =
        world.load("test-modes.spec",
                   specText("spec_name = Test Modes\nspec_generator = docsis-generic\n",
                            definitionRecords() + "\ntagpath = 40\nname = EnableTestModes\ntype = 8bit\n"));
    Document document(context,
                      "option EnableTestModes = 1\noption NetworkAccess = 1\noption Capabilities = 02\n");
    // The CM MIC is a plain MD5 over every option in file order, tag 5 included, with 40 first
    // because the document lists it first.
    const std::vector<uint8_t> options = hexBytes("28 01 01 03 01 01 05 01 02");
    CMD5 md5;
    md5.update(options.data(), static_cast<uint32_t>(options.size()));
    const CHexStore cmMic = md5.digest();
    // In the order of the type list: 3, the CM MIC, then 40; 5 is not covered.
    std::vector<uint8_t> covered = hexBytes("03 01 01 06 10");
    covered.insert(covered.end(), cmMic.data(), cmMic.data() + cmMic.size());
    for (uint8_t byte : hexBytes("28 01 01"))
        covered.push_back(byte);
    CHMAC<CMD5> hmac(CHexStore("73-65-63-72-65-74", "-"));
    hmac.update(covered.data(), static_cast<uint32_t>(covered.size()));
    // Nine option bytes, two 18-byte MICs and FF make 46 bytes, so two zero pads bring the file to
    // 48.
    EXPECT_EQ(hex(document.generate()), "28 01 01 03 01 01 05 01 02 06 10 " + hex(cmMic) + " 07 10 " +
                                            hex(hmac.digest()) + " FF 00 00");
}

TEST(CBootfileImplDocsis, EmptyKeyStillWritesTheCmtsMic) {
    DocsisWorld world;
    Document document(world.docsis(), "option NetworkAccess = 1\n");
    // 3 + 18 + 18 + 1 = 40 bytes, so there is no padding. The CM MIC bytes are the same for both
    // keys because it is unkeyed; only the CMTS MIC changes, and an empty key still produces one.
    EXPECT_EQ(hex(document.generate("")), "03 01 01 06 10 A3 AB 4E 90 09 B0 F6 5A 3F F9 16 99 98 53 A2 57"
                                          " 07 10 C5 6A A5 40 B2 59 71 FE 2D A8 72 01 A0 1A A9 E6 FF");
    EXPECT_EQ(hex(document.generate("secret")),
              "03 01 01 06 10 A3 AB 4E 90 09 B0 F6 5A 3F F9 16 99 98 53 A2 57"
              " 07 10 11 27 71 1D C2 AA 16 DE 79 47 E7 A5 98 E2 98 95 FF");
}

TEST(CBootfileImplDocsis, CmMicCoversTheOptionOrder) {
    DocsisWorld world;
    Document first(world.docsis(), "option NetworkAccess = 1\noption Capabilities = 02\n");
    Document second(*world.contexts.back(), "option Capabilities = 02\noption NetworkAccess = 1\n");
    // Both files hold the same six option bytes in swapped order, so bytes 6 to 24 are each file's
    // CM MIC option. They differ because the MD5 follows file order.
    EXPECT_NE(hexText(first.generate().data() + 6, 18), hexText(second.generate().data() + 6, 18));
}

// valueBytes is the length of one Capabilities value; pads is how many zero bytes must follow the
// end marker.
struct PaddingCase {
    std::string name;
    size_t valueBytes;
    size_t pads;
};

class CBootfileImplPadding : public testing::TestWithParam<PaddingCase> {};

TEST_P(CBootfileImplPadding, RoundsTheFileUpToFourBytes) {
    DocsisWorld world;
    Document document(world.docsis(), "option Capabilities = " + repeatedHex("11", GetParam().valueBytes));
    const CHexStore file = document.generate();
    // Tag and length (2), the value, and two 18-byte MICs (36) come before FF. For 2 value bytes
    // FF sits at 40, the file reaches 41 bytes, and 3 pads make 44.
    const size_t endMarker = 2 + GetParam().valueBytes + 36;
    ASSERT_EQ(file.size(), endMarker + 1 + GetParam().pads);
    EXPECT_EQ(file.data()[endMarker], 0xFF);
    for (size_t i = endMarker + 1; i < file.size(); ++i)
        EXPECT_EQ(file.data()[i], 0x00) << i;
}

// A 1-byte value gives 39 bytes plus FF, exactly 40. Each extra value byte shifts the count past a
// multiple of four, so the pads run 0, 3, 2, 1.
const PaddingCase kPaddingCases[] = {
    {"Aligned", 1, 0},
    {"OneOver", 2, 3},
    {"TwoOver", 3, 2},
    {"ThreeOver", 4, 1},
};
INSTANTIATE_TEST_SUITE_P(Cases, CBootfileImplPadding, testing::ValuesIn(kPaddingCases), CaseName());

TEST(CBootfileImplDocsis, RefusesATagThatDoesNotFitTheTypeByte) {
    DocsisWorld world;
    Document document(world.docsis(), "option NetworkAccess = 1\noption SuppressConfigHash = 1\n");
    // The message shows this spec gives SuppressConfigHash tag 0xffffffff. The DOCSIS writer
    // refuses it rather than cutting it to one byte.
    EXPECT_THROW_TEXT(document.generate(), "Cannot write option 0xffffffff to the boot file.",
                      "The tag does not fit the 1-byte type field.");
}

TEST(CBootfileImplDocsis, RefusesAnEmptyDocument) {
    DocsisWorld world;
    Document document(world.docsis());
    // A DOCSIS document with no options fails outright instead of writing MICs alone. An empty
    // PacketCable document, by contrast, is hashed and written.
    EXPECT_THROW_TEXT(document.generate(), "Failed to generate docsis config file for docsis-generic.",
                      "No data was generated.");
}

TEST(CBootfileImplDocsis, WritesAnOptionWithAnEmptyValueAsItsTagAndLengthZero) {
    DocsisWorld world;
    Document document(world.docsis(), "option Capabilities =\n");
    const CHexStore file = document.generate();
    ASSERT_GE(file.size(), 2u);
    // An empty value still produces its option: tag 5 and length 0, with no value bytes.
    EXPECT_EQ(hexText(file.data(), 2, " "), "05 00");
}

TEST(CBootfileImplDocsis, NeedsTheIntegrityDefinitions) {
    DocsisWorld world;
    CDocsisContext& context =
        world.load("bare.spec",
                   specText("spec_name = Bare\nspec_generator = docsis-generic\n",
                            "tagpath = 0\nname = P\ntype = control\n\ntagpath = 3\nname = A\ntype = 8bit\n"));
    Document document(context, "option A = 1\n");
    // This spec lacks tag 6, so generation fails when looking up the CM MIC option, before any
    // file is produced.
    EXPECT_THROW_TEXT(document.generate(), "Cannot find attributes for tag 6, vendor id 0.",
                      "No option with this tag/id exists.");
}

TEST(CBootfileImplDocsis, NeedsByteSequenceIntegrityOptions) {
    DocsisWorld world;
    CDocsisContext& context =
        world.load("odd.spec", specText("spec_name = Odd\nspec_generator = docsis-generic\n",
                                        "tagpath = 0\nname = P\ntype = control\n\ntagpath = 3\nname = "
                                        "A\ntype = 8bit\n\ntagpath = 6\nname = M\ntype = 8bit\n"));
    Document document(context, "option A = 1\n");
    // The value quoted is the same CM MIC digest the default spec yields for 03 01 01. The digest
    // is computed first, and inserting 16 bytes into an 8bit option fails.
    EXPECT_THROW_TEXT(
        document.generate(),
        "Cannot insert value 'A3-AB-4E-90-09-B0-F6-5A-3F-F9-16-99-98-53-A2-57' into option 6, type "
        "'8bit'.",
        "Type mismatch.");
}

TEST(CBootfileImpl, FindsGeneratorsByExactName) {
    DocsisWorld world;
    CDocsisContext& context =
        world.load("case.spec", specText("spec_name = Case\nspec_generator = Docsis-Generic\n"));
    Document document(context, "option NetworkAccess = 1\n");
    // Generator names are matched case for case, so a spec naming Docsis-Generic finds no
    // generator.
    EXPECT_THROW_TEXT(document.generate(),
                      "Cannot locate a docsis config file generator for 'Docsis-Generic'.",
                      "Unknown generator.");
}

/// The generations of the recording generator: the writer's capacity and form of SNMP objects for each.
std::vector<std::string> generations;

/// Writes the document's top-level options one after the other into a buffer of the writer's capacity,
/// as the shipped generators do, and notes each generation.
CHexStore recordingGenerator(CBootfileImpl& writer, CGeneralPtr<COption> root, CHexStore) {
    // Each generation is noted before anything is written, so a generation that fails while
    // writing still appears in the list.
    generations.push_back(std::to_string(writer.capacity()) +
                          (writer.shortestSnmpForms() ? " shortest" : " long"));
    // Each fullOutput gets only the space left between the position and the buffer's end, so the
    // writer's capacity bounds the whole file.
    std::vector<uint8_t> buffer(writer.capacity());
    COptionOutputContext context(root.get());
    // The output context takes the writer's choice of SNMP form, which is how a repeated
    // generation writes the shortest encodings.
    context.setShortestSnmpForms(writer.shortestSnmpForms());
    uint8_t* position = buffer.data();
    for (CGeneralPtr<COption>& child : root->storage<COptionChildren>())
        position = child->fullOutput(
            position, static_cast<uint32_t>(buffer.data() + buffer.size() - position), &context);
    // Only the bytes written are returned; no end marker, hash or padding is added. The Fits
    // case's size of 3 shows the writer adds nothing after them either.
    return CHexStore(buffer.data(), static_cast<size_t>(position - buffer.data()), "-");
}

struct GenerationsCase {
    std::string name;
    std::string document;
    /// The generations, joined by ", ".
    std::string generations;
    /// The size of the file, or the failure.
    size_t size;
    // An empty message means the case expects success and checks size; otherwise size is unused
    // and the message and reason must match the failure.
    std::string message;
    std::string reason;
};

// Only the name is printed; some cases hold documents of thousands of SNMP objects.
void PrintTo(const GenerationsCase& c, std::ostream* out) {
    *out << c.name;
}

class CBootfileImplGenerations : public testing::TestWithParam<GenerationsCase> {};

// A file that does not fit is written again with its SNMP objects in the shortest form, and measured in a
// large buffer only when that does not fit either; a value that cannot be written fails the first
// generation alone.
TEST_P(CBootfileImplGenerations, AreRepeatedOnlyWhenTheFileDidNotFit) {
    const GenerationsCase& c = GetParam();
    DocsisWorld world;
    Document document(world.packetCable(), c.document);
    // The recording generator replaces, for this writer only, the generator the PacketCable spec
    // names.
    document.writer.registerGenerator("packetcable-generic", &recordingGenerator);
    // generations is shared by all cases, so it is emptied before each generate.
    generations.clear();
    if (c.message.empty())
        EXPECT_EQ(document.generate().size(), c.size);
    else
        EXPECT_THROW_TEXT(document.generate(), c.message, c.reason);
    std::string joined;
    for (const std::string& generation : generations)
        joined += (joined.empty() ? "" : ", ") + generation;
    EXPECT_EQ(joined, c.generations);
    // Whether generation succeeded or failed, the writer ends at its default capacity and long
    // SNMP forms.
    EXPECT_EQ(document.writer.capacity(), CBootfileImpl::kBufferSize);
    EXPECT_FALSE(document.writer.shortestSnmpForms());
}

// 3800 objects at 17 bytes each make 64600 bytes, which fits 65535 only in the shortest form. 3900
// objects make 66300 bytes, 765 over, measured in the 16777216-byte buffer. A bad tag fails the
// generation it is met in, without a retry.
const GenerationsCase kGenerationsCases[] = {
    {"Fits", "option NetworkAccess = 1\n", "65535 long", 3, "", ""},
    {"FitsInTheShortestFormOnly", shortSnmpObjects(3800), "65535 long, 65535 shortest", 3800 * 17, "", ""},
    {"FitsInNoForm", shortSnmpObjects(3900), "65535 long, 65535 shortest, 16777216 shortest", 0,
     "Failed to generate docsis config file for packetcable-generic.",
     "The boot file would exceed 65,535 bytes by 765 bytes."},
    {"ValueThatCannotBeWritten", "option SuppressConfigHash = 1\n", "65535 long", 0,
     "Cannot write header for option 0xffffffff.", "Tag 4294967295 does not fit a tag field of 1 byte."},
    {"ValueThatCannotBeWrittenInAFileThatDoesNotFit",
     shortSnmpObjects(3800) + "option SuppressConfigHash = 1\n", "65535 long, 65535 shortest", 0,
     "Cannot write header for option 0xffffffff.", "Tag 4294967295 does not fit a tag field of 1 byte."},
};
INSTANTIATE_TEST_SUITE_P(Cases, CBootfileImplGenerations, testing::ValuesIn(kGenerationsCases), CaseName());

TEST(CBootfileImplPacketCable, FramesTheOptionsAndAddsTheHash) {
    DocsisWorld world;
    Document document(world.packetCable(), "option NetworkAccess = 5\noption GeneratorSetting = 1\n");
    EXPECT_EQ(hex(document.generate()),
              "FE 01 01 03 01 05 0B 2A 30 82 00 26 06 0E 2B 06 01 04 01 A3 0B 02 02 01 01 02 07 00"
              " 04 14 FD D9 28 23 2E 96 B7 97 01 D8 FB 5A 05 3A 5E 03 58 B7 E6 65 FE 01 FF");
}

TEST(CBootfileImplPacketCable, HashesAnEmptyDocument) {
    DocsisWorld world;
    Document document(world.packetCable());
    // An empty PacketCable document still gets the opening and closing delimiters and a hash over
    // them. That hash reappears in the type-mismatch message below.
    EXPECT_EQ(hex(document.generate("")),
              "FE 01 01 0B 2A 30 82 00 26 06 0E 2B 06 01 04 01 A3 0B 02 02 01 01 02 07 00"
              " 04 14 96 28 CA 1A 39 A3 1A 5F 3F E8 1D 33 1A B8 19 DD 8F 34 F8 2B FE 01 FF");
}

struct SuppressionCase {
    std::string name;
    std::string setting;
    bool hashed;
};

class CBootfileImplSuppression : public testing::TestWithParam<SuppressionCase> {};

// The first 20 characters reach the 0B of the hash option. An unhashed file goes straight from the
// options to FE 01 FF, and the setting itself is never written.
TEST_P(CBootfileImplSuppression, LeavesTheHashOutOnlyForANonZeroSetting) {
    DocsisWorld world;
    Document document(world.packetCable(), "option NetworkAccess = 5\n");
    if (!GetParam().setting.empty())
        document.add("option SuppressConfigHash = " + GetParam().setting + "\n");
    const std::string file = hex(document.generate());
    if (GetParam().hashed)
        EXPECT_EQ(file.substr(0, 20), "FE 01 01 03 01 05 0B");
    else
        EXPECT_EQ(file, "FE 01 01 03 01 05 FE 01 FF");
}

const SuppressionCase kSuppressionCases[] = {
    {"Absent", "", true},
    {"Zero", "0", true},
    {"One", "1", false},
    {"AnyOther", "7", false},
};
INSTANTIATE_TEST_SUITE_P(Cases, CBootfileImplSuppression, testing::ValuesIn(kSuppressionCases), CaseName());

TEST(CBootfileImplPacketCable, ReadsAWideSuppressionSettingWhole) {
    DocsisWorld world;
    // The spec defines only pad, 3, the SNMP object tag, the delimiter and a 16-bit suppression
    // tag, which is all the PacketCable writer needs here.
    CDocsisContext& context =
        world.load("wide.spec", specText("spec_name = Wide\nspec_generator = packetcable-generic\n",
                                         "tagpath = 0\nname = Pad\ntype = control\n\n"
                                         "tagpath = 3\nname = NetworkAccess\ntype = 8bit\n\n"
                                         "tagpath = 11\nname = SnmpMibObject\ntype = snmp_oid\n\n"
                                         "tagpath = 254\nname = Delimiter\ntype = 8bit\n\n"
                                         "tagpath = 4294967295\nname = SuppressConfigHash\ntype = 16bit\n"));
    // 256 has no bit in the low byte; it is still a value other than 0.
    Document document(context, "option NetworkAccess = 5\noption SuppressConfigHash = 256\n");
    EXPECT_EQ(hex(document.generate()), "FE 01 01 03 01 05 FE 01 FF");
}

TEST(CBootfileImplPacketCable, NeedsAnSnmpObjectHashOption) {
    DocsisWorld world;
    CDocsisContext& context =
        world.load("raw.spec", specText("spec_name = Raw\nspec_generator = packetcable-generic\n",
                                        "tagpath = 0\nname = Pad\ntype = control\n\n"
                                        "tagpath = 11\nname = Raw\ntype = byte_sequence\n\n"
                                        "tagpath = 254\nname = Delimiter\ntype = 8bit\n"));
    Document document(context);
    // With tag 11 defined as a byte sequence, the OID-and-value form of the hash object cannot be
    // inserted. The message shows the hash is computed before insertion.
    EXPECT_THROW_TEXT(document.generate(),
                      "Cannot insert value '1.3.6.1.4.1.4491.2.2.1.1.2.7.0;byte_sequence="
                      "96-28-CA-1A-39-A3-1A-5F-3F-E8-1D-33-1A-B8-19-DD-8F-34-F8-2B' into option 11, type "
                      "'byte_sequence'.",
                      "Type mismatch.");
    CDocsisContext& bare = world.load(
        "bare.spec",
        specText(
            "spec_name = Bare\nspec_generator = packetcable-generic\n",
            "tagpath = 0\nname = Pad\ntype = control\n\ntagpath = 254\nname = Delimiter\ntype = 8bit\n"));
    Document empty(bare);
    // Without any tag 11 definition the lookup fails before insertion is tried.
    EXPECT_THROW_TEXT(empty.generate(), "Cannot find attributes for tag 11, vendor id 0.",
                      "No option with this tag/id exists.");
}

struct RemovalCase {
    std::string name;
    bool packetCable;
    std::string document;
    std::string kept;
};

class CBootfileImplRemoval : public testing::TestWithParam<RemovalCase> {};

TEST_P(CBootfileImplRemoval, TakesOutWhatGeneratingMakesAfresh) {
    DocsisWorld world;
    CDocsisContext& context = GetParam().packetCable ? world.packetCable() : world.docsis();
    Document document(context, GetParam().document);
    // The document's TLVs as they stand, without what generating adds.
    std::vector<uint8_t> bytes(4096);
    // Writing the root's values directly produces the document's TLVs without the MICs, hash,
    // delimiters or padding that generating adds.
    const uint8_t* end =
        document.root->valueOutput(bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr);
    const CHexStore file(bytes.data(), static_cast<size_t>(end - bytes.data()), "-");
    EXPECT_EQ(importFile(context, file)->string(), GetParam().kept);
}

const std::string kUserObject = "option SnmpMibObject = 1.3.6.1.2.1.1.6.0;string=rack\n";
// This OID equals configHashOid, and kEuroHash's equals kEuroConfigHashOid.
const std::string kHash = "option SnmpMibObject = 1.3.6.1.4.1.4491.2.2.1.1.2.7.0;byte_sequence=01-02\n";
const std::string kEuroHash = "option SnmpMibObject = 1.3.6.1.4.1.7432.1.1.2.9.0;byte_sequence=03-04\n";
// The hash objects without their instance are other objects.
const std::string kNotAHash = "option SnmpMibObject = 1.3.6.1.4.1.7432.1.1.2.9;byte_sequence=05\n";

// Importing drops the CM and CMTS MICs from DOCSIS files but keeps hash objects there. In
// PacketCable files it drops delimiters and both hash objects, framed or not, and keeps other
// objects.
const RemovalCase kRemovalCases[] = {
    {"DocsisIntegrityChecks", false, "option NetworkAccess = 1\noption CmMic = 01\noption CmtsMic = 02\n",
     "option NetworkAccess = 1\n"},
    {"DocsisKeepsHashObjects", false, kHash + kEuroHash, kHash + kEuroHash},
    {"FramedHash", true, "option Delimiter = 1\n" + kUserObject + kHash + "option Delimiter = 255\n",
     kUserObject},
    {"FramedEuroHash", true, "option Delimiter = 1\n" + kEuroHash + kUserObject + "option Delimiter = 255\n",
     kUserObject},
    {"UnframedHashes", true, kHash + kUserObject + kEuroHash, kUserObject},
    {"OtherObjectsStay", true, kNotAHash + kUserObject, kNotAHash + kUserObject},
    // What else the bytes of a hash object's option hold stays, typed where it reads as defined.
    {"PacketCableHashObjectBeforeAnObjectAsBytes", true,
     "option 11 = 30-13-06-0E-2B-06-01-04-01-A3-0B-02-02-01-01-02-07-00-04-01-00-"
     "30-0D-06-08-2B-06-01-02-01-01-05-00-02-01-05\n",
     "option SnmpMibObject = 1.3.6.1.2.1.1.5.0;integer=5\n"},
    {"PacketCableHashObjectAfterBytesOfNoObject", true,
     "option 11 = AB-30-24-06-0C-2B-06-01-04-01-BA-08-01-01-02-09-00-04-01-00\n", "option 11 = AB\n"},
};
INSTANTIATE_TEST_SUITE_P(Cases, CBootfileImplRemoval, testing::ValuesIn(kRemovalCases), CaseName());

/// A vendor's container of 00-00-09 whose value is 5 + (2 + first) + (2 + second) bytes, followed by one
/// of another vendor.
std::string twoVendors(size_t first, size_t second) {
    // With 250 and 249 the value is 5 + 252 + 251 = 508 bytes, two full 254-byte pieces. With 250
    // and 248 it is 507, so the second piece holds 253.
    return "option VendorSpecific = { VendorIdentifier = 00-00-09 }, { 1 = " + repeatedHex("5A", first) +
           " }, { 2 = " + repeatedHex("5A", second) +
           " }\n"
           "option VendorSpecific = { VendorIdentifier = 00-00-0A }, { 1 = 01 }\n";
}

struct PiecesCase {
    std::string name;
    std::string document;
    /// The import's notes on TLVs of the largest length followed by one of their tag, one a line: the tag
    /// path and how many TLVs were read as one option (1: kept apart from the one after it).
    std::string notes;
};

void PrintTo(const PiecesCase& c, std::ostream* out) {
    *out << c.name;
}

class CBootfileImplPieces : public testing::TestWithParam<PiecesCase> {};

// The import says what it read TLVs of the largest length followed by one of their tag as, with their tag
// path; that is no loss, and the file generated again is the file read.
TEST_P(CBootfileImplPieces, TheImportSaysWhatItJoinedAndWhatItKeptApart) {
    // The shipped DOCSIS 3.0 spec is used instead of the fixture's, so its vendor and L2VPN
    // definitions apply.
    CDocsisContext& context = ShippedWorld::instance().context("Generic DOCSIS 3.0");
    const CHexStore file = Document(context, GetParam().document).generate();
    CBootfileImpl::ImportReport report;
    Document again(context);
    // The report collects each join decision as a tag path and TLV count, plus any failures.
    again.root = importFile(context, file, &report);
    std::string notes;
    for (const COptionInputContext::PieceNote& note : report.pieces)
        notes += note.path.string() + ": " + std::to_string(note.tlvs) + "\n";
    EXPECT_EQ(notes, GetParam().notes);
    EXPECT_TRUE(report.failures.empty());
    EXPECT_FALSE(report.partial());
    // The regenerated file must match the one read byte for byte, so joining or keeping pieces
    // apart loses nothing.
    EXPECT_EQ(hex(again.generate()), hex(file));
}

// In the split case 5 + 249 is exactly 254, so the first piece ends with sub-option 1 and the
// remaining 11 bytes stand alone.
const PiecesCase kPiecesCases[] = {
    // Two full pieces and the next container of the tag: one option.
    {"FullPiecesJoinTheNextOption", twoVendors(250, 249), "43: 3\n"},
    // A value in two pieces, the last shorter than the largest: its own pieces alone.
    {"APieceShortOfTheLargestEndsTheOption", twoVendors(250, 248), "43: 2\n"},
    // The first piece ends where a sub-option ends: it stands alone, and the rest is read apart.
    {"ASplitWhereASubOptionEndsIsKeptApart",
     "option VendorSpecific = { VendorIdentifier = 00-00-09 }, { 1 = " + repeatedHex("5A", 247) +
         " }, { 2 = " + repeatedHex("5A", 9) + " }\n",
     "43: 1\n"},
    // The container's own pieces, then, one level down, two encodings read as one.
    {"FullPiecesJoinTheNextOptionOneLevelDown",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { VPNIdentifier = " +
         repeatedHex("5A", 250) + " }, { 200 = " + repeatedHex("5A", 254) +
         " } }, { L2VPNEncoding = { VPNIdentifier = 01-02-03-04 } }\n",
     "43: 3\n43/5: 3\n"},
    // Nothing of the largest length: nothing to say.
    {"AFileWithoutLongValues",
     "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = 00-10-95 }, { 3 = 01 }\n"
     "option VendorSpecific = { VendorIdentifier = 00-10-95 }\n",
     ""},
};
INSTANTIATE_TEST_SUITE_P(Cases, CBootfileImplPieces, testing::ValuesIn(kPiecesCases), CaseName());

TEST(CBootfileImplFile, WritesTheBytesToTheTarget) {
    DocsisWorld world;
    Document document(world.packetCable());
    const std::string target = world.directory.path() + "/out.bin";
    // The empty CHexStore passes no key.
    document.writer.generateBootfile(document.root, target, CHexStore());
    const std::string written = readFile(target);
    EXPECT_EQ(hexText(reinterpret_cast<const uint8_t*>(written.data()), written.size(), " "),
              hex(document.generate()));
    // Two entries remain: the target and the one the fixture itself keeps. A leftover temporary
    // file would raise the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(world.directory.path()),
                            std::filesystem::directory_iterator()),
              2);
}

TEST(CBootfileImplFile, KeepsThePreviousFileWhenGenerationFails) {
    DocsisWorld world;
    Document document(world.docsis());
    const std::string target = world.directory.write("old.bin", "previous");
    EXPECT_THROW_TEXT(document.writer.generateBootfile(document.root, target, CHexStore()),
                      "Failed to generate docsis config file for docsis-generic.", "No data was generated.");
    // Generation fails before the target is touched, so its old contents survive.
    EXPECT_EQ(readFile(target), "previous");
}

TEST(CBootfileImplFile, ReportsATargetThatCannotBeCreated) {
    DocsisWorld world;
    Document document(world.packetCable());
    // The parent directory does not exist, so the file cannot be created there.
    const std::string target = world.directory.path() + "/missing/out.bin";
    CException failure =
        catchException([&] { document.writer.generateBootfile(document.root, target, CHexStore()); });
    EXPECT_EQ(failure.message().text(),
              "Cannot create a file in directory '" + world.directory.path() + "/missing'.");
    // The operating system's reason is appended to the message, not replacing it.
    EXPECT_NE(failure.text().find("No such file or directory."), std::string::npos) << failure.text();
}

// The kernel's own directory refuses new files to every user, root too: the reason reported is the
// refusal, not the "no such file" of any later look at the name.
TEST(CBootfileImplFile, ReportsWhyTheDirectoryRefusedTheFile) {
    // Without /sys there is no directory that refuses new files to root, so the case is skipped.
    if (!tav::sys::fileStatus("/sys").isDirectory)
        GTEST_SKIP() << "no /sys on this system";
    DocsisWorld world;
    Document document(world.packetCable());
    CException failure = catchException(
        [&] { document.writer.generateBootfile(document.root, "/sys/vornalix-test.bin", CHexStore()); });
    EXPECT_EQ(failure.text(), "Cannot create a file in directory '/sys'. (Permission denied.)");
}

TEST(CBootfileImplFile, RemovesThePartialFileWhenTheRenameFails) {
    DocsisWorld world;
    Document document(world.packetCable());
    // The target is a directory holding a file, so moving the written file onto that name fails.
    const std::string target = world.directory.mkdir("taken.bin");
    world.directory.write(std::string("taken.bin/inside"), "x");
    CException failure =
        catchException([&] { document.writer.generateBootfile(document.root, target, CHexStore()); });
    EXPECT_EQ(failure.message().text(), "Cannot write file '" + target + "'.");
    // The count is the same as after a successful write, so the file written before the failed
    // move is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(world.directory.path()),
                            std::filesystem::directory_iterator()),
              2);
}

TEST(CBootfileImpl, NamesTheProfilesAndTheHashObject) {
    EXPECT_EQ(CBootfileImpl::genericDocsis30SpecName(), "Generic DOCSIS 3.0");
    EXPECT_EQ(CBootfileImpl::genericPacketCable10SpecName(), "Generic PacketCable 1.0");
    EXPECT_EQ(CBootfileImpl::configHashOid(), "1.3.6.1.4.1.4491.2.2.1.1.2.7.0");
    // The tag constants and the accessor must agree on the hash object's OID.
    EXPECT_STREQ(CBootfileTags::kConfigHashOid, "1.3.6.1.4.1.4491.2.2.1.1.2.7.0");
    EXPECT_STREQ(CBootfileTags::kEuroConfigHashOid, "1.3.6.1.4.1.7432.1.1.2.9.0");
}

} // namespace
} // namespace tav::test
