// DocsisFixture.h - spec files of the tests, their contexts and documents read from their text form.
#pragma once

#include "dhcp_base/COption.h"
#include "dhcp_base/COptionFactory.h"
#include "docsis_base/CBootfileImpl.h"
#include "docsis_base/CDocsisAttributes.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocsisController.h"
#include "docsis_base/CDocsisMediator.h"
#include "docsis_base/CDocument.h"
#include "support/TempDir.h"

#include <memory>
#include <string>
#include <vector>

namespace tav::test {

/// The definitions every test spec carries: the generators' own options and a few of each kind.
inline std::string definitionRecords() {
    return "tagpath = 0\nname = Pad\ntype = control\n\n"
           "tagpath = 1\nname = DownstreamFrequency\ntype = 32bit\n\n"
           "tagpath = 3\nname = NetworkAccess\ntype = 8bit\n\n"
           "tagpath = 5\nname = Capabilities\ntype = byte_sequence\n\n"
           "tagpath = 6\nname = CmMic\ntype = byte_sequence\n\n"
           "tagpath = 7\nname = CmtsMic\ntype = byte_sequence\n\n"
           "tagpath = 11\nname = SnmpMibObject\ntype = snmp_oid\n\n"
           "tagpath = 22\nname = UpstreamClassifier\ntype = byte_sequence\n\n"
           "tagpath = 38\nname = Notification\ntype = byte_sequence\n\n"
           "tagpath = 43\nname = VendorSpecific\ntype = byte_sequence\n\n"
           "tagpath = 254\nname = Delimiter\ntype = 8bit\n\n"
           "tagpath = 255\nname = EndOfData\ntype = control\n\n"
           "tagpath = 70000\nname = GeneratorSetting\ntype = 8bit\n\n"
           "tagpath = 4294967295\nname = SuppressConfigHash\ntype = 8bit\n";
}

/// A spec file's text: the header lines, an empty line, then the records.
inline std::string specText(const std::string& header, const std::string& records = definitionRecords()) {
    return header + "\n" + records;
}

/// Document lines of count SNMP objects, each 17 bytes in a file in the shortest BER form, 19 in the long.
inline std::string shortSnmpObjects(size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += "option SnmpMibObject = 1.3.6.1.2.1.1.5.0;integer=5\n";
    return text;
}

/// A controller, the shared attributes and a spec directory with the contexts made from it.
class DocsisWorld {
public:
    DocsisWorld() : controller("vornalix", "1.1", "test") {}

    /// Writes the spec file and makes its context.
    CDocsisContext& load(const std::string& fileName, const std::string& text) {
        directory.write(fileName, text);
        contexts.push_back(
            std::make_unique<CDocsisContext>(&controller, &attributes, fileName, directory.path()));
        return *contexts.back();
    }

    CDocsisContext& docsis() {
        return load("docsis.spec", specText("spec_name = Test DOCSIS\nspec_generator = docsis-generic\n"));
    }
    CDocsisContext& packetCable() {
        return load("pktc.spec",
                    specText("spec_name = Test PacketCable\nspec_generator = packetcable-generic\n"
                             "requires_secret = false\n"));
    }

    CDocsisController controller;
    CDocsisAttributes attributes;
    TempDir directory{"docsis"};
    std::vector<std::unique_ptr<CDocsisContext>> contexts;
};

/// A document as the program holds one: the option store of the context's factory, read from its text
/// form, one line "option <Name> = <value>" per top-level option.
class Document {
public:
    explicit Document(CDocsisContext& context, const std::string& text = std::string())
        : writer(&context), root(context.mediator()->optionFactory()->createStore(CDocument::kStoreName,
                                                                                  CDocument::kStorePrefix)) {
        root->string(text);
    }

    /// Appends the options of more lines.
    Document& add(const std::string& text) {
        root->string(text);
        return *this;
    }

    CHexStore generate(const std::string& key = "secret") {
        return writer.generateBootfile(root, CHexStore(key.data(), key.size(), "-"));
    }

    CBootfileImpl writer;
    CGeneralPtr<COption> root;
};

} // namespace tav::test
