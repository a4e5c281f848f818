// DocsisFixture.h - spec files of the tests, a document root that writes its children, and contexts.
#pragma once

#include "dhcp_base/CAbstractIO.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/COptionKinds.h"
#include "dhcp_base/COptionLookup.h"
#include "dhcp_base/CStorageOption.h"
#include "docsis_base/CBootfileImpl.h"
#include "docsis_base/CDocsisAttributes.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocsisController.h"
#include "docsis_base/CDocsisMediator.h"
#include "support/TempDir.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tav::test {

/// The document root as the generators see it: a vector of top-level options whose value bytes are
/// the children's TLVs, one after the other.
class RootIO : public CAbstractIO {
public:
    using Values = std::vector<CGeneralPtr<COption>>;
    explicit RootIO(CDHCPContext* context) : CAbstractIO(context) {}

    const uint8_t* fullInput(const uint8_t* source, uint32_t, uint32_t&, Values&, COption*,
                             COptionInputContext*) {
        return source;
    }
    const uint8_t* valueInput(const uint8_t* source, uint32_t, Values&, COption*, COptionInputContext*) {
        return source;
    }
    uint8_t* fullOutput(uint8_t* out, uint32_t available, uint32_t, Values& values, COption* option,
                        COptionOutputContext* context) {
        return valueOutput(out, available, values, option, context);
    }
    uint8_t* valueOutput(uint8_t* out, uint32_t available, Values& values, COption*,
                         COptionOutputContext* context) {
        uint8_t* position = out;
        for (CGeneralPtr<COption>& child : values)
            position =
                child->fullOutput(position, available - static_cast<uint32_t>(position - out), context);
        return position;
    }
    uint32_t valueLength(const Values&, const COption*) const { return 0; }
    std::string string(const Values&, const COption*, bool) const { return std::string(); }
    bool set(std::string, Values&, COption*, COptionInputContext*, bool) { return false; }
};

using TestRoot = CStorageOption<CGeneralPtr<COption>, RootIO, OPTION_TOPENCODED>;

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

/// A document root of the context, to which the tests append top-level options.
class Document {
public:
    explicit Document(CDocsisContext& context)
        : writer(&context), root(new TestRoot(&context, 0xFFFFFFFEu)), m_context(context) {}

    /// Appends an option of the tag with the given values. It is made from its definition as a read
    /// document holds it, outside the pools, so that documents of any size can be built.
    template <class T> Document& add(uint32_t tag, std::vector<T> values) {
        CGeneralPtr<COptionAttributes> definition =
            m_context.docsisMediator()->optionLookup()->locate(CTagPath(tag), CVendorID(0), true);
        CGeneralPtr<COption> option(optionKindMaker(definition->type().type())(&m_context, tag));
        option->attributes() = *definition.get();
        for (const T& value : values)
            option->storage<std::vector<T>>().push_back(value);
        root->storage<std::vector<CGeneralPtr<COption>>>().push_back(option);
        return *this;
    }
    Document& bytes(uint32_t tag, const std::string& raw) {
        return add<CHexStore>(tag, {CHexStore(raw.data(), raw.size(), "-", raw.size())});
    }
    Document& byte(uint32_t tag, unsigned char value) { return add<unsigned char>(tag, {value}); }

    CHexStore generate(const std::string& key = "secret") {
        return writer.generateBootfile(root, CHexStore(key.data(), key.size(), "-"));
    }

    CBootfileImpl writer;
    CGeneralPtr<COption> root;

private:
    CDocsisContext& m_context;
};

} // namespace tav::test
