// LargeDocumentTest.cpp - documents as large as a boot file allows survive generate and import whole.
#include "DocsisFixture.h"
#include "ImportFile.h"
#include "dhcp_base/COptionInputContext.h"
#include "dhcp_base/COptionStore.h"
#include "docsis_base/CReadOtherwiseCheck.h"
#include "standard/CVarbind.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tav::test {
namespace {

const std::string kDefinitions = std::string(VORNALIX_SOURCE_DIR) + "/definitions";

/// Lines of a document: the lines given, taken in turn until there are count of them.
std::string repeated(const std::vector<std::string>& lines, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += lines[static_cast<size_t>(i) % lines.size()];
    return text;
}

struct LargeCase {
    std::string name;
    std::string specFile;
    std::string document;
    uint32_t options;
};

/// A shipped profile with the factory and pools its mediator makes for every run of the program.
class LargeDocuments : public testing::TestWithParam<LargeCase> {
protected:
    LargeDocuments()
        : controller("vornalix", "1.1", "test"),
          context(&controller, &attributes, GetParam().specFile, kDefinitions) {}

    CGeneralPtr<COption> import(const CHexStore& file) { return importFile(context, file); }

    CHexStore generate(Document& document) {
        return document.generate(context.requiresSecret() ? "secret" : "");
    }

    CDocsisController controller;
    CDocsisAttributes attributes;
    CDocsisContext context;
};

TEST_P(LargeDocuments, GenerateAndImportKeepEveryOption) {
    Document document(context, GetParam().document);
    ASSERT_EQ(document.root->size(), GetParam().options);
    const CHexStore file = generate(document);

    CGeneralPtr<COption> imported = import(file);
    EXPECT_EQ(imported->size(), GetParam().options);
    EXPECT_EQ(imported->string(), GetParam().document);

    // A copy of the whole document (as on the clipboard) lives beside it while it is generated again.
    CGeneralPtr<COption> copy = imported->clone(&context, nullptr);
    Document again(context);
    again.root = imported;
    EXPECT_EQ(generate(again).string(), file.string());
    EXPECT_EQ(copy->size(), GetParam().options);
}

// The check before Generate writes and reads the whole document: of the largest size it names nothing in a
// document the import reads as it is.
TEST_P(LargeDocuments, TheCheckBeforeGenerateNamesNothing) {
    Document document(context, GetParam().document);
    EXPECT_TRUE(CReadOtherwiseCheck(context).readOtherwise(document.root).empty());
}

const std::vector<std::string> kSnmpObjects = {
    "option SnmpMibObject = 1.3.6.1.2.1.69.1.3.8.0;integer=2\n",
    "option SnmpMibObject = 1.3.6.1.2.1.1.6.0;string=Lab rack 4\n",
    "option SnmpMibObject = 1.3.6.1.4.1.4491.2.2.1.1.3.7.0;ipaddress=10.0.0.5\n",
    "option SnmpMibObject = 1.3.6.1.4.1.4491.2.2.1.1.3.9.0;byte_sequence=01-02-FF\n"};

const LargeCase kLargeCases[] = {
    {"ThousandSnmpObjects", "generic-docsis-3.0.spec", repeated(kSnmpObjects, 1000), 1000},
    // With its integrity checks about 64 KiB: the size of the largest boot file.
    {"TwentyThousandOptions", "generic-docsis-3.0.spec",
     repeated({"option NetworkAccess = 1\n"}, 19000) +
         repeated({"option SnmpWriteControl = 01-02-03-04-05-06\n"}, 1000),
     20000},
    {"PacketCableFourHundredObjects", "generic-packetcable-2.0.spec", repeated(kSnmpObjects, 400), 400},
    // In their long BER form these would make a file 2,915 bytes beyond the limit; in the shortest the file
    // holds them.
    {"PacketCableThirtySixHundredShortObjects", "generic-packetcable-1.5.spec", shortSnmpObjects(3600), 3600},
};
INSTANTIATE_TEST_SUITE_P(Profiles, LargeDocuments, testing::ValuesIn(kLargeCases), CaseName());

} // namespace
} // namespace tav::test
