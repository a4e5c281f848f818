// CDocumentFileTest.cpp - the text configuration file: header and body apart, the text written back, and
// the road from a document file to a boot file of every shipped profile without a window.
#include "docsis_base/CDocumentFile.h"

#include "ShippedWorld.h"
#include "dhcp_base/CDocumentRules.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/COptionFactory.h"
#include "dhcp_base/COptionLookup.h"
#include "dhcp_base/COptionType.h"
#include "dhcp_base/CUserDefinable.h"
#include "docsis_base/CBootfileImpl.h"
#include "docsis_base/CBootfileTags.h"
#include "docsis_base/CDocsisMediator.h"
#include "docsis_base/CDocument.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tav::test {
namespace {

struct ParseCase {
    std::string name;
    std::string content;
    bool document;
    std::string specName;
    std::string body;
    uint32_t firstBodyLine;
};

class CDocumentFileParse : public testing::TestWithParam<ParseCase> {};

TEST_P(CDocumentFileParse, SplitsHeaderAndBody) {
    const ParseCase& c = GetParam();
    const CDocumentFile file = CDocumentFile::parse(c.content);
    EXPECT_EQ(file.isDocument(), c.document);
    EXPECT_EQ(file.header().get("spec_name"), c.specName);
    EXPECT_EQ(file.body(), c.body);
    EXPECT_EQ(file.firstBodyLine(), c.firstBodyLine);
}

const ParseCase kParseCases[] = {
    {"HeaderBlankLineAndBody", "generator = g\nspec_name = S\n\noption A = 1\noption B = 2\n", true, "S",
     "option A = 1\noption B = 2\n", 4},
    {"CarriageReturnsAndBlanksAroundTheValue", "spec_name =  S \r\ngenerator=g\r\n  \r\noption A = 1\r\n",
     true, "S", "option A = 1\n", 4},
    {"LastLineWithoutLineEnd", "spec_name=S\ngenerator=g\n\noption A = 1", true, "S", "option A = 1\n", 4},
    {"HeaderAndFinalLineEndOnly", "spec_name=S\ngenerator=g\n", true, "S", "", 4},
    {"HeaderWithoutAnEnd", "spec_name=S\ngenerator=g", false, "", "", 0},
    {"FirstLineEmpty", "\nspec_name=S\ngenerator=g\n", false, "", "spec_name=S\ngenerator=g\n", 2},
    {"KeyInCapitals", "SPEC_NAME=S\ngenerator=g\n\n", false, "", "", 4},
    {"ByteOrderMarkFirst", "\xEF\xBB\xBFgenerator = g\nspec_name = S\n\noption A = 1\n", true, "S",
     "option A = 1\n", 4},
    {"BinaryContent", std::string("\x03\x01\x01\xFF", 4), false, "", "", 0},
    {"SpecNameWithoutGenerator", "spec_name=S\n\noption A = 1\n", false, "S", "option A = 1\n", 3},
    // Spaces are trimmed when the header's end is looked for, tabs are not: a line of a tab is a header
    // line, which names nothing.
    {"LineOfATabInTheHeader", "spec_name=S\n\t\ngenerator=g\n\noption A = 1\n", true, "S", "option A = 1\n",
     5},
};
INSTANTIATE_TEST_SUITE_P(Contents, CDocumentFileParse, testing::ValuesIn(kParseCases), CaseName());

/// The shipped profiles, each with its own documents.
class CDocumentFileShipped : public testing::Test {
protected:
    CDocsisContext& context(const std::string& spec) { return ShippedWorld::instance().context(spec); }
    static CGeneralPtr<COption> emptyDocument(CDocsisContext& context) {
        return context.docsisMediator()->optionFactory()->createStore(CDocument::kStoreName,
                                                                      CDocument::kStorePrefix);
    }
    static CGeneralPtr<COption> document(CDocsisContext& context, const std::string& body) {
        CGeneralPtr<COption> root = emptyDocument(context);
        CDocumentFile::parse(header(context) + "\n" + body).readBody(*root.get());
        return root;
    }
    static std::string header(CDocsisContext& context) {
        return "generator=" + context.specGenerator() + "\nspec_name=" + context.specName() + "\n";
    }
    static CDocumentRules rules(CDocsisContext& context, const CGeneralPtr<COption>& root) {
        return CDocumentRules(*context.docsisMediator()->optionLookup().get(), root.get());
    }
    static std::vector<std::string> paths(const std::vector<CGeneralPtr<COptionAttributes>>& definitions) {
        std::vector<std::string> out;
        for (const auto& definition : definitions)
            out.push_back(definition->tagPath().string() + " " + definition->name());
        return out;
    }
};

TEST_F(CDocumentFileShipped, TextWrittenIsTheTextRead) {
    CDocsisContext& docsis = context(CBootfileImpl::genericDocsis30SpecName());
    const std::string body = "option NetworkAccess = 1\n"
                             "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { 3 = 00-00-00-07 }\n";
    CStringMap header;
    header.parse(CDocumentFileShipped::header(docsis));
    const std::string text = CDocumentFile::text(header, document(docsis, body).get());
    // The option lines end with a line end, and the file with one more.
    EXPECT_EQ(text, header.string() + "\n" + body + "\n");

    const CDocumentFile file = CDocumentFile::parse(text);
    CGeneralPtr<COption> reopened = emptyDocument(docsis);
    file.readBody(*reopened.get());
    EXPECT_EQ(CDocumentFile::text(file.header(), reopened.get()), text);
}

TEST_F(CDocumentFileShipped, ABadLineIsNamedByItsLineOfTheFile) {
    CDocsisContext& docsis = context(CBootfileImpl::genericDocsis30SpecName());
    const CDocumentFile file =
        CDocumentFile::parse(header(docsis) + "\noption NetworkAccess = 1\noption NoSuchOption = 1\n");
    CGeneralPtr<COption> root = emptyDocument(docsis);
    EXPECT_THROW_TEXT(
        file.readBody(*root.get()),
        "Cannot read 1 line of the document:\nLine 5: 'NoSuchOption': No option with this name/id "
        "exists.",
        "");
    EXPECT_EQ(root->string(), "option NetworkAccess = 1\n");
}

// The count first, then one refused line a line, each with the file's line, the option refused (a
// sub-option's own name) and the reason; a NUL byte is named with its column in the file's line.
TEST_F(CDocumentFileShipped, TheBadLinesListedAreNamedByTheirLinesOfTheFile) {
    CDocsisContext& docsis = context(CBootfileImpl::genericDocsis30SpecName());
    const CDocumentFile file = CDocumentFile::parse(
        header(docsis) +
        "\noption NetworkAccess = 1\noption One = 1\n\noption Two = 2\n"
        "option SwUpgradeServer = 10.0.0.300\n"
        "option SnmpV3NotificationReceiver = { ReceiverIpAddress = 10.0.0.1 }, { Timeout = 3x }\n" +
        std::string("  option MaxCPE = 3\0x\n", 22) + "option MaxCPE = 2\n");
    CGeneralPtr<COption> root = emptyDocument(docsis);
    size_t unread = 0;
    EXPECT_THROW_TEXT(file.readBody(*root.get(), &unread),
                      "Cannot read 5 lines of the document:\n"
                      "Line 5: 'One': No option with this name/id exists.\n"
                      "Line 7: 'Two': No option with this name/id exists.\n"
                      "Line 8: SwUpgradeServer: Text '10.0.0.300' is not a valid IP address.\n"
                      "Line 9: Timeout: '3x' is not a number.\n"
                      "Line 10: MaxCPE: The line holds a NUL byte (0x00) at column 20.",
                      "");
    EXPECT_EQ(unread, 5u);
    EXPECT_EQ(root->string(), "option NetworkAccess = 1\noption MaxCPE = 2\n");
}

/// The vendor of the general extension, and how its identifier is written.
const CVendorID kGeneralVendor(0xffffff);
const char* const kGeneralIdentifier = "FF-FF-FF";

/// The text that puts a raw option at the path of a definition of the vendor (the option of the name,
/// where one is given): each container on the way named by its definition, a vendor container given the
/// vendor's identifier first. Empty when a container on the way has no definition.
std::string rawAt(COptionLookup& lookup, const CTagPath& path, const CVendorID& vendor,
                  const std::string& bytes, const std::string& name = std::string()) {
    std::string text = (name.empty() ? std::to_string(path.back()) : name) + " = " + bytes;
    for (size_t depth = path.size() - 1; depth > 0; --depth) {
        const CTagPath outerPath(path.data(), depth);
        const CGeneralPtr<COptionAttributes>* outer = lookup.find(outerPath, vendor);
        if (outer == nullptr)
            outer = lookup.find(outerPath, CVendorID(0));
        if (outer == nullptr)
            return std::string();
        std::string inner = "{ " + text + " }";
        if (vendor != CVendorID(0) && (*outer)->vendorId() == CVendorID(0) &&
            !(*outer)->contextVendorId().empty()) {
            CTagPath identifierPath = outerPath;
            identifierPath.push_back(8);
            const CGeneralPtr<COptionAttributes>* identifier = lookup.find(identifierPath, CVendorID(0));
            if (identifier == nullptr)
                return std::string();
            inner = "{ " + (*identifier)->name() + " = " + kGeneralIdentifier + " }, " + inner;
        }
        text = (*outer)->name() + " = " + inner;
    }
    return "option " + text + "\n";
}

TEST_F(CDocumentFileShipped, ARawOptionAtEveryContainerTagSavesOpensAndGenerates) {
    size_t tried = 0;
    for (const auto& [name, profile] : ShippedWorld::instance().profiles) {
        CDocsisContext& spec = *profile;
        COptionLookup& lookup = *spec.docsisMediator()->optionLookup().get();
        const CHexStore key = spec.requiresSecret() ? CHexStore("01-02-03") : CHexStore();
        for (const auto& [where, definition] : lookup) {
            const int32_t type = definition->type().type();
            const CVendorID vendor = definition->vendorId();
            if ((type != OPTION_SUBENCODED && type != OPTION_FIXED_OFFSET) ||
                (vendor != CVendorID(0) && vendor != kGeneralVendor))
                continue;
            const std::string text = rawAt(lookup, definition->tagPath(), vendor, "01-01-05");
            if (text.empty())
                continue;
            SCOPED_TRACE(name + ": " + text);
            ++tried;
            CGeneralPtr<COption> root;
            ASSERT_NO_THROW(root = document(spec, text));
            ASSERT_EQ(root->string(), text);
            // The checks before Save and Generate take the raw option as a leaf.
            EXPECT_NO_THROW(rules(spec, root).missing());
            EXPECT_NO_THROW(rules(spec, root).offences());
            EXPECT_NO_THROW(rules(spec, root).silent());
            // Nothing lies below it for the path operations either.
            CTagPath below = definition->tagPath();
            below.push_back(1);
            EXPECT_FALSE(root->defined(below, OPTION_UNKNOWN, 0));
            CStringMap header;
            header.parse(CDocumentFileShipped::header(spec));
            const CDocumentFile saved = CDocumentFile::parse(CDocumentFile::text(header, root.get()));
            CGeneralPtr<COption> reopened = emptyDocument(spec);
            ASSERT_NO_THROW(saved.readBody(*reopened.get()));
            EXPECT_EQ(reopened->string(), text);
            CBootfileImpl writer(&spec);
            EXPECT_NO_THROW(writer.generateBootfile(reopened, key));
        }
    }
    // Every profile's containers, the general extension's own among them.
    EXPECT_GT(tried, 300u);
}

/// Each offence as "path name = value (allowed)".
std::vector<std::string> offenceTexts(const std::vector<CDocumentRules::Offence>& offences) {
    std::vector<std::string> out;
    for (const CDocumentRules::Offence& o : offences)
        out.push_back(o.path.string() + " " + o.name + " = " + o.value + " (" + o.allowed + ")");
    return out;
}

/// Whether the path is the vendor identifier of a vendor container.
bool namesVendor(COptionLookup& lookup, const CTagPath& path, const CVendorID& vendor) {
    if (path.size() < 2 || path.back() != CBootfileTags::kVendorIdentifier)
        return false;
    const CTagPath containerPath(path.data(), path.size() - 1);
    const CGeneralPtr<COptionAttributes>* container = lookup.find(containerPath, vendor);
    if (container == nullptr)
        container = lookup.find(containerPath, CVendorID(0));
    return container != nullptr && !(*container)->contextVendorId().empty();
}

// An empty TLV the import reads holds one value of no bytes; its line, saved and opened, holds no value.
// Both are the same value: the document opens with the offences and the requirements it was saved with,
// and generates the same bytes.
TEST_F(CDocumentFileShipped, AnEmptyValueImportedKeepsItsOffencesThroughSaveAndOpen) {
    size_t tried = 0;
    size_t ownOffences = 0;
    for (const auto& [name, profile] : ShippedWorld::instance().profiles) {
        CDocsisContext& spec = *profile;
        COptionLookup& lookup = *spec.docsisMediator()->optionLookup().get();
        const CHexStore key = spec.requiresSecret() ? CHexStore("01-02-03") : CHexStore();
        CStringMap header;
        header.parse(CDocumentFileShipped::header(spec));
        for (const auto& entry : lookup) {
            // Named, not bound: a lambda below takes it.
            const auto& definition = entry.second;
            const CTagPath& path = definition->tagPath();
            const CVendorID vendor = definition->vendorId();
            // Generator settings beyond the tag byte never reach a file; an empty vendor identifier is kept
            // as bytes, as no vendor can be read from it.
            if ((vendor != CVendorID(0) && vendor != kGeneralVendor) || path.empty() ||
                path[0] > CBootfileTags::kEndOfData ||
                definition->userDefinable().state() == CUserDefinable::DISALLOWED ||
                namesVendor(lookup, path, vendor))
                continue;
            const std::string text = rawAt(lookup, path, vendor, "");
            if (text.empty())
                continue;
            SCOPED_TRACE(name + ": " + path.string() + " " + definition->name());
            ++tried;
            // The empty TLV in its place, as the generator writes it of raw bytes.
            CHexStore file;
            ASSERT_NO_THROW(file = CBootfileImpl(&spec).generateBootfile(document(spec, text), key));
            CGeneralPtr<COption> imported = emptyDocument(spec);
            CBootfileImpl(&spec).importBootfile(imported, file.data(), static_cast<uint32_t>(file.size()));
            const std::string saved = CDocumentFile::text(header, imported.get());
            CGeneralPtr<COption> opened = emptyDocument(spec);
            ASSERT_NO_THROW(CDocumentFile::parse(saved).readBody(*opened.get()));
            ASSERT_EQ(CDocumentFile::text(header, opened.get()), saved);

            const std::vector<std::string> offences = offenceTexts(rules(spec, imported).offences());
            EXPECT_EQ(offenceTexts(rules(spec, opened).offences()), offences);
            EXPECT_EQ(paths(rules(spec, opened).missing()), paths(rules(spec, imported).missing()));
            ownOffences += std::any_of(offences.begin(), offences.end(), [&](const std::string& o) {
                return o.rfind(path.string() + " " + definition->name() + " = ", 0) == 0;
            });
            CHexStore again;
            ASSERT_NO_THROW(again = CBootfileImpl(&spec).generateBootfile(opened, key));
            EXPECT_EQ(again.string(), CBootfileImpl(&spec).generateBootfile(imported, key).string());
        }
    }
    EXPECT_GT(tried, 1800u);
    // Every byte sequence that takes some bytes, SubscriberMgmtControl (3 bytes) among them.
    EXPECT_GT(ownOffences, 380u);
}

// A string whose definition gives its length, one byte beyond it or below it as the file holds it (with
// its closing zero byte where it has one): the editor's check refuses it, Open and Import take it with its
// offence, which Save and Open keep, and Generate writes it as typed once asked. One of the longest and of
// the shortest length has none.
TEST_F(CDocumentFileShipped, EveryStringOfALimitedLengthIsMeasuredAsTheFileHoldsIt) {
    size_t tried = 0;
    for (const auto& [name, profile] : ShippedWorld::instance().profiles) {
        CDocsisContext& spec = *profile;
        COptionLookup& lookup = *spec.docsisMediator()->optionLookup().get();
        const CHexStore key = spec.requiresSecret() ? CHexStore("01-02-03") : CHexStore();
        CStringMap header;
        header.parse(CDocumentFileShipped::header(spec));
        for (const auto& entry : lookup) {
            // Named, not bound: a lambda below takes it.
            const auto& definition = entry.second;
            const CVendorID vendor = definition->vendorId();
            const std::string allowed = CDocumentRules::allowed(*definition.get());
            if (definition->type().type() != OPTION_STRING || allowed.empty() ||
                (vendor != CVendorID(0) && vendor != kGeneralVendor))
                continue;
            const CElementAttributes& element = definition->elementAttributes();
            ASSERT_NE(element.maxValue(), CElementAttributes::kNoMaximum);
            const int32_t zero = element.nullTerminated() ? 1 : 0;
            const auto quoted = [](int32_t characters) { return "\"" + std::string(characters, 'a') + "\""; };
            const auto at = [&](const std::string& value) {
                return rawAt(lookup, definition->tagPath(), vendor, value, definition->name());
            };
            SCOPED_TRACE(name + ": " + definition->tagPath().string() + " " + definition->name());
            ++tried;
            for (const int32_t fits : {element.maxValue() - zero, element.minValue() - zero}) {
                EXPECT_NO_THROW(CDocumentRules::checkText(*definition.get(), quoted(fits)));
                EXPECT_EQ(offenceTexts(rules(spec, document(spec, at(quoted(fits)))).offences()),
                          std::vector<std::string>());
            }
            // A byte beyond the longest, and a byte short of the shortest where a string can be.
            for (const int32_t bytes : {element.maxValue() + 1, element.minValue() - 1}) {
                if (bytes < zero)
                    continue;
                const std::string value = quoted(bytes - zero);
                EXPECT_THROW_TEXT(CDocumentRules::checkText(*definition.get(), value),
                                  "Value " + value + " has " + std::to_string(bytes) +
                                      (bytes == 1 ? " byte" : " bytes") + ", which " + definition->name() +
                                      " does not take.",
                                  definition->name() + " takes " + allowed + ".");
                CGeneralPtr<COption> opened;
                ASSERT_NO_THROW(opened = document(spec, at(value)));
                const std::vector<std::string> offence = {definition->tagPath().string() + " " +
                                                          definition->name() + " = " + value + " (" +
                                                          allowed + ")"};
                EXPECT_EQ(offenceTexts(rules(spec, opened).offences()), offence);
                CGeneralPtr<COption> reopened = emptyDocument(spec);
                CDocumentFile::parse(CDocumentFile::text(header, opened.get())).readBody(*reopened.get());
                EXPECT_EQ(offenceTexts(rules(spec, reopened).offences()), offence);
                CHexStore file;
                ASSERT_NO_THROW(file = CBootfileImpl(&spec).generateBootfile(reopened, key));
                CGeneralPtr<COption> imported = emptyDocument(spec);
                CBootfileImpl(&spec).importBootfile(imported, file.data(),
                                                    static_cast<uint32_t>(file.size()));
                EXPECT_EQ(offenceTexts(rules(spec, imported).offences()), offence);
            }
        }
    }
    // ServiceClassName and its kin, in every profile that defines them.
    EXPECT_GT(tried, 90u);
}

TEST_F(CDocumentFileShipped, AnImportedRawClassOfServiceLeavesTheRequirementsToItsBytes) {
    for (const std::string& spec :
         {CBootfileImpl::genericDocsis10SpecName(), CBootfileImpl::genericDocsis30SpecName()}) {
        SCOPED_TRACE(spec);
        CDocsisContext& docsis = context(spec);
        const uint8_t file[] = {0x03, 0x01, 0x01, 0x04, 0x03, 0x01, 0x05, 0x01, 0xFF};
        CGeneralPtr<COption> root = emptyDocument(docsis);
        const CBootfileImpl::ImportReport report =
            CBootfileImpl(&docsis).importBootfile(root, file, sizeof file);
        ASSERT_EQ(report.failures.size(), 1u);
        ASSERT_EQ(root->string(), "option NetworkAccess = 1\noption 4 = 01-05-01\n");
        EXPECT_EQ(paths(rules(docsis, root).missing()), std::vector<std::string>());
        EXPECT_NO_THROW(CBootfileImpl(&docsis).generateBootfile(root, CHexStore()));
    }
}

struct LineCase {
    std::string name;
    std::string spec;
    std::string line;
    /// Empty when the line opens and is written back as read.
    std::string refusal;
};

class CDocumentFileLine : public CDocumentFileShipped, public testing::WithParamInterface<LineCase> {};

// An expression ends at the ']' that closes it: a sub-option after it, where a comma is missing, is
// refused as the same line without expressions is, never taken into the expression.
TEST_P(CDocumentFileLine, OpensOrIsRefusedNamingWhere) {
    const LineCase& c = GetParam();
    CDocsisContext& docsis = context(c.spec);
    const CDocumentFile file = CDocumentFile::parse(header(docsis) + "\n" + c.line);
    CGeneralPtr<COption> root = emptyDocument(docsis);
    if (c.refusal.empty()) {
        ASSERT_NO_THROW(file.readBody(*root.get()));
        EXPECT_EQ(root->string(), c.line);
        return;
    }
    EXPECT_THROW_TEXT(file.readBody(*root.get()), "Cannot read 1 line of the document:\nLine 4: " + c.refusal,
                      "");
    EXPECT_EQ(root->string(), "");
}

const LineCase kLineCases[] = {
    {"ExpressionsBeforeAMissingComma", CBootfileImpl::genericDocsis11SpecName(),
     "option UpstreamPacketClassifier = { IEEE8021PQClassifier = { VlanID = [1+1] } } "
     "{ ServiceFlowId = [2+2] }, { ServiceFlowReference = 2 }\n",
     "UpstreamPacketClassifier: Missing a comma between '{ IEEE8021PQClassifier = { VlanID = [1+1] } }' and "
     "'{ ServiceFlowId = [2+2] }'."},
    {"NumbersBeforeAMissingComma", CBootfileImpl::genericDocsis11SpecName(),
     "option UpstreamPacketClassifier = { IEEE8021PQClassifier = { VlanID = 5 } } { ServiceFlowId = 4 }, "
     "{ ServiceFlowReference = 2 }\n",
     "UpstreamPacketClassifier: Missing a comma between '{ IEEE8021PQClassifier = { VlanID = 5 } }' and '{ "
     "ServiceFlowId = 4 }'."},
    {"ExpressionsWithTheirCommas", CBootfileImpl::genericDocsis11SpecName(),
     "option UpstreamPacketClassifier = { IEEE8021PQClassifier = { VlanID = [1+1] } }, { ServiceFlowId = "
     "[2+2] }, { ServiceFlowReference = 2 }\n",
     ""},
    // The vendor of the sub-options is needed as the line is read, before any expression is worked out.
    {"VendorIdentifierAsAnExpression", CBootfileImpl::genericDocsis30SpecName(),
     "option VendorSpecific = { VendorIdentifier = [0xFFFFFF] }, { CMLoadBalancingPolicyID = 7 }\n",
     "VendorSpecific: VendorIdentifier is needed when the line is read, to know the vendor of the options "
     "beside it; an expression is worked out only later."},
    // Nor as a list: the file holds all its values, and a reader would not find the vendor of the first.
    {"VendorIdentifierAsAList", CBootfileImpl::genericDocsis30SpecName(),
     "option VendorSpecific = { VendorIdentifier = FF-FF, FF }, { CMLoadBalancingPolicyID = 7 }\n",
     "VendorSpecific: VendorIdentifier names the vendor of the options beside it by one value; of a list "
     "only the first would name it, while the file holds them all."},
    {"VendorIdentifierAloneAsAList", CBootfileImpl::genericDocsis30SpecName(),
     "option VendorSpecific = { VendorIdentifier = FF-FF, FF }\n",
     "VendorSpecific: VendorIdentifier names the vendor of the options beside it by one value; of a list "
     "only the first would name it, while the file holds them all."},
    {"RawVendorIdentifierAsAList", CBootfileImpl::genericDocsis30SpecName(),
     "option VendorSpecific = { 8 = FF-FF, FF }\n",
     "VendorSpecific: 8 names the vendor of the options beside it by one value; of a list only the first "
     "would name it, while the file holds them all."},
    {"VendorIdentifierBeforeAMissingComma", CBootfileImpl::genericDocsis30SpecName(),
     "option VendorSpecific = { VendorIdentifier = [0xFFFFFF] } { CMLoadBalancingPolicyID = [7] }\n",
     "VendorSpecific: Missing a comma between '{ VendorIdentifier = [0xFFFFFF] }' and '{ "
     "CMLoadBalancingPolicyID = [7] }'."},
    // A sub-option group is one brace pair: a string does not take in the group after a missing comma,
    // nor what follows a brace too many; in double quotes braces are the string's.
    {"StringBeforeAMissingComma", CBootfileImpl::genericDocsis11SpecName(),
     "option UpstreamServiceFlow = { ServiceClassName = ab } { ServiceFlowReference = 1 }\n",
     "UpstreamServiceFlow: Missing a comma between '{ ServiceClassName = ab }' and '{ ServiceFlowReference = "
     "1 }'."},
    {"StringBeforeABraceTooMany", CBootfileImpl::genericDocsis11SpecName(),
     "option UpstreamServiceFlow = { ServiceClassName = ab } } { { ServiceFlowReference = 1 }\n",
     "UpstreamServiceFlow: Missing an opening brace before '} { { ServiceFlowReference = 1 }'."},
    {"StringBeforeABraceTooManyAtTheEnd", CBootfileImpl::genericDocsis11SpecName(),
     "option UpstreamServiceFlow = { ServiceClassName = ab } }\n",
     "UpstreamServiceFlow: Missing an opening brace before '}' after '{ ServiceClassName = ab }'."},
    // Braces inside an expression are the expression's, inside a container as at the top level.
    {"BraceInAnExpressionOfASubOption", CBootfileImpl::genericDocsis11SpecName(),
     "option UpstreamPacketClassifier = { ServiceFlowId = ['}'] }, { ServiceFlowReference = 2 }\n", ""},
    {"BraceInAnExpressionAtTheTopLevel", CBootfileImpl::genericDocsis11SpecName(), "option MaxCPE = ['}']\n",
     ""},
    {"BracesInAQuotedString", CBootfileImpl::genericDocsis11SpecName(),
     "option UpstreamServiceFlow = { ServiceClassName = \"ab } { ServiceFlowReference = 1\" }, "
     "{ ServiceFlowReference = 2 }\n",
     ""},
    {"TwoExpressionsOfOneOption", CBootfileImpl::genericDocsis11SpecName(), "option MaxCPE = [1] + [2]\n",
     "MaxCPE: The expression [1] ends at the ']' that closes it, before '+ [2]'."},
    {"BracketsAndBracesInQuotes", CBootfileImpl::genericDocsis11SpecName(),
     "option UpstreamPacketClassifier = { ServiceFlowId = [$LEN(\"a]}, {\") + $LEN('[')] }\n", ""},
};
INSTANTIATE_TEST_SUITE_P(Lines, CDocumentFileLine, testing::ValuesIn(kLineCases), CaseName());

struct MissingCase {
    std::string name;
    std::string spec;
    std::string body;
    std::vector<std::string> missing;
    std::vector<std::string> silent;
};

class CDocumentFileMissing : public CDocumentFileShipped, public testing::WithParamInterface<MissingCase> {};

TEST_P(CDocumentFileMissing, AnOptionThatWritesNoBytesIsMissing) {
    CDocsisContext& docsis = context(GetParam().spec);
    const CGeneralPtr<COption> root = document(docsis, GetParam().body);
    EXPECT_EQ(paths(rules(docsis, root).missing()), GetParam().missing);
    std::vector<std::string> silent;
    for (const CDocumentRules::Offence& o : rules(docsis, root).silent())
        silent.push_back(o.path.string() + " " + o.name);
    EXPECT_EQ(silent, GetParam().silent);
}

const MissingCase kMissingCases[] = {
    {"NetworkAccessWithoutValue",
     CBootfileImpl::genericDocsis30SpecName(),
     "option NetworkAccess =\noption MaxCPE = 3\n",
     {"3 NetworkAccess"},
     {"3 NetworkAccess"}},
    {"NetworkAccessGiven", CBootfileImpl::genericDocsis30SpecName(), "option NetworkAccess = 1\n", {}, {}},
    {"EmptyClassId",
     CBootfileImpl::genericDocsis10SpecName(),
     "option NetworkAccess = 1\noption ClassOfService = { ClassId = }\n",
     {"4 ClassOfService", "4/1 ClassId"},
     {"4/1 ClassId"}},
    // An empty string still writes its empty TLV; an empty number writes nothing.
    {"EmptyStringWritesItsTlv",
     CBootfileImpl::genericDocsis10SpecName(),
     "option NetworkAccess = 1\noption ClassOfService = { ClassId = 1 }\noption SwUpgradeFilename =\n"
     "option MaxCPE =\n",
     {},
     {"18 MaxCPE"}},
    {"ClassIdGiven",
     CBootfileImpl::genericDocsis10SpecName(),
     "option NetworkAccess = 1\noption ClassOfService = { ClassId = 1 }\n",
     {},
     {}},
    // A class of service typed as bytes holds its ClassId where the check cannot see.
    {"RawClassOfService",
     CBootfileImpl::genericDocsis10SpecName(),
     "option NetworkAccess = 1\noption 4 = 01-01-01\n",
     {},
     {}},
    {"ClassIdUnderAnOptionalClassOfService",
     CBootfileImpl::genericDocsis30SpecName(),
     "option NetworkAccess = 1\noption ClassOfService = { ClassId = }\n",
     {"4/1 ClassId"},
     {"4/1 ClassId"}},
};
INSTANTIATE_TEST_SUITE_P(Documents, CDocumentFileMissing, testing::ValuesIn(kMissingCases), CaseName());

struct ShapeCase {
    std::string name;
    std::string body;
    /// "path name (allowed)" of each offence.
    std::vector<std::string> offences;
};

class CDocumentFileShape : public CDocumentFileShipped, public testing::WithParamInterface<ShapeCase> {};

TEST_P(CDocumentFileShape, ADefinitionThatIsNotArrayedTakesOneValue) {
    CDocsisContext& docsis = context(CBootfileImpl::genericDocsis30SpecName());
    const CGeneralPtr<COption> root = document(docsis, "option NetworkAccess = 1\n" + GetParam().body);
    std::vector<std::string> found;
    for (const CDocumentRules::Offence& o : rules(docsis, root).offences())
        found.push_back(o.path.string() + " " + o.name + " (" + o.allowed + ")");
    EXPECT_EQ(found, GetParam().offences);
}

const ShapeCase kShapeCases[] = {
    {"TwoMaxCpe", "option MaxCPE = 3, 4\n", {"18 MaxCPE (one value)"}},
    {"OneMaxCpe", "option MaxCPE = 3\n", {}},
    {"TwoServers", "option SwUpgradeServer = 10.0.0.1, 10.0.0.2\n", {"21 SwUpgradeServer (one value)"}},
    {"TwoSnmpObjects",
     "option SnmpMibObject = 1.3.6.1.2.1.1.5.0;string=a, 1.3.6.1.2.1.1.6.0;string=b\n",
     {"11 SnmpMibObject (one value)"}},
    {"IdentifierFirst",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingGroupID = 7 }\n",
     {}},
    {"IdentifierAfterASubOption",
     "option VendorSpecific = { CMLoadBalancingGroupID = 7 }, { VendorIdentifier = FF-FF-FF }\n",
     {"43 VendorSpecific (VendorIdentifier as the first sub-option)"}},
    {"TwoValuesOfAnArrayedDefinition", "option UpstreamDropClassifierGroupId = 1, 2\n", {}},
};
INSTANTIATE_TEST_SUITE_P(Documents, CDocumentFileShape, testing::ValuesIn(kShapeCases), CaseName());

} // namespace
} // namespace tav::test
