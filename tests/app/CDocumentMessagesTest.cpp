// CDocumentMessagesTest.cpp - the texts the window shows about the document: a refused value named once,
// the Delete question, Generate's status and its questions, each list cut as every list of a message is,
// and what became of its files.
#include "app/CDocumentMessages.h"

#include "SpecFixture.h"
#include "dhcp_base/COptionTextException.h"
#include "dhcp_base/CTypedTextRefusal.h"
#include "standard/CThrowSite.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using tav::CDocument;
using tav::CDocumentMessages;
using tav::CDocumentRules;
using tav::CException;
using tav::CGeneralPtr;
using tav::CMessage;
using tav::COption;
using tav::COptionAttributes;
using tav::COptionTextException;
using tav::CTagPath;
using tav::CTypedTextRefusal;

/// A failure of the message and reason; a reader's refusal names its option apart.
template <class E> E failure(const std::string& message, const std::string& reason) {
    E e;
    tav::fillException(e, TAV_STATIC_SITE("CDocumentMessagesTest"), CMessage("%1") << message,
                       reason.empty() ? CMessage() : CMessage("%1") << reason);
    return e;
}

COptionTextException refusalOf(const std::string& option, const std::string& message,
                               const std::string& reason) {
    COptionTextException e = failure<COptionTextException>(message, reason);
    e.setOption(option);
    return e;
}

/// The window's text of the failure of the road of a text typed for the option of the name at the path,
/// thrown as the kind it is.
template <class E> QString refused(const E& failure, const std::string& name, const CTagPath& path) {
    try {
        CTypedTextRefusal::ofText(name, path, [&failure] { throw failure; });
    } catch (CTypedTextRefusal& refusal) {
        return CDocumentMessages::refusedText(refusal);
    }
    return "not refused";
}

/// The same for a failure of a Paste that is not of its text.
QString refusedWhole(const CException& failure) {
    try {
        CTypedTextRefusal::saidWhole([&failure] { throw failure; });
    } catch (CTypedTextRefusal& refusal) {
        return CDocumentMessages::refusedText(refusal);
    }
    return "not refused";
}

/// The entries "name0", "name1", ... of a list of `count`.
std::vector<std::string> names(size_t count) {
    std::vector<std::string> list;
    for (size_t i = 0; i < count; ++i)
        list.push_back("Name" + std::to_string(i));
    return list;
}

std::vector<CGeneralPtr<COptionAttributes>> definitions(size_t count) {
    std::vector<CGeneralPtr<COptionAttributes>> list;
    for (size_t i = 0; i < count; ++i) {
        CGeneralPtr<COptionAttributes> definition(new COptionAttributes());
        definition->setTagPath(CTagPath(static_cast<uint32_t>(i + 1)));
        definition->setName("Name" + std::to_string(i));
        list.push_back(definition);
    }
    return list;
}

std::vector<CDocumentRules::Offence> offences(size_t count) {
    std::vector<CDocumentRules::Offence> list;
    for (size_t i = 0; i < count; ++i)
        list.push_back(
            {CTagPath(static_cast<uint32_t>(i + 1)), "Name" + std::to_string(i), "300", "0 to 255"});
    return list;
}

CDocument::Generated generated(size_t leftOut, size_t silent) {
    CDocument::Generated made;
    made.leftOut = names(leftOut);
    made.silent = offences(silent);
    return made;
}

/// The options of the editing spec a case reads; made once.
tav::test::SpecWorld& world() {
    static tav::test::SpecWorld shared;
    return shared;
}

/// The first top-level option of the text form.
CGeneralPtr<COption> first(const std::string& text) {
    static std::vector<CGeneralPtr<COption>> roots;
    roots.push_back(world().document(text));
    return roots.back()->storage<std::vector<CGeneralPtr<COption>>>().front();
}

/// The line, count times.
std::string repeatedLine(const std::string& line, size_t count) {
    std::string lines;
    for (size_t i = 0; i < count; ++i)
        lines += line;
    return lines;
}

struct MessageCase {
    std::string name;
    std::function<QString()> text;
    std::string expected;
};

/// The lines "tag, NameN" of the first ten entries of a list of definitions.
std::string definitionLines() {
    std::string lines;
    for (size_t i = 0; i < 10; ++i)
        lines += std::to_string(i + 1) + ", Name" + std::to_string(i) + "\n";
    return lines;
}

const MessageCase kCases[] = {
    // A reader's refusal of the option the heading names says only why, as Open lists a line of it.
    {"RefusalOfTheOptionSaysWhy",
     [] {
         return refused(refusalOf("Lease", "Cannot set value of option Lease.", "'soon' is not a number."),
                        "Lease", CTagPath(15));
     },
     "Cannot set the value of Lease (15): 'soon' is not a number."},
    {"RefusalOfARawOptionNamedByItsPath",
     [] {
         return refused(
             refusalOf("99", "Cannot set value 'zz' for option 99.", "Invalid hexadecimal character 'z'."),
             "Raw", CTagPath(99));
     },
     "Cannot set the value of Raw (99): Invalid hexadecimal character 'z'."},
    {"RefusalWithoutAReasonGivesItsMessage",
     [] { return refused(refusalOf("Label", "A double quote is not closed.", ""), "Label", CTagPath(12)); },
     "Cannot set the value of Label (12): A double quote is not closed."},
    // The refused option is one inside the one the heading names: said whole.
    {"RefusalOfAnOptionInsideIsSaidWhole",
     [] {
         return refused(refusalOf("Count", "Cannot set value 'x' for option Count.", "'x' is not a number."),
                        "Box", CTagPath(20));
     },
     "Cannot set the value of Box (20): Cannot set value 'x' for option Count. ('x' is not a number.)"},
    // A rule's refusal, not a reader's, is said whole.
    {"RefusalOfARuleIsSaidWhole",
     [] {
         return refused(failure<CException>("Value 30 is out of range for NetworkAccess.",
                                            "NetworkAccess takes 0 to 1."),
                        "NetworkAccess", CTagPath(3));
     },
     "Cannot set the value of NetworkAccess (3): Value 30 is out of range for NetworkAccess. (NetworkAccess "
     "takes 0 to 1.)"},
    // A Paste refused where its text is not in question (where it goes) is said whole, without the heading.
    {"RefusalOfAPlaceIsSaidWholeWithoutTheHeading",
     [] {
         return refusedWhole(failure<CException>("Cannot paste MaxCPE into VendorSpecific.",
                                                 "MaxCPE goes at the top level."));
     },
     "Cannot paste MaxCPE into VendorSpecific. (MaxCPE goes at the top level.)"},
    // One byte after the end-of-data marker is told as such, not lost among no failures.
    {"ImportOfOneByteAfterTheEnd",
     [] {
         tav::CBootfileImpl::ImportReport report;
         report.bytesAfterEnd = 1;
         return CDocumentMessages::importReport(report, "/tmp/a.bin");
     },
     "1 byte other than a pad after the end-of-data marker of file /tmp/a.bin is not in the document."},
    {"ImportOfBytesAfterTheEnd",
     [] {
         tav::CBootfileImpl::ImportReport report;
         report.bytesAfterEnd = 3;
         return CDocumentMessages::importReport(report, "/tmp/a.bin");
     },
     "3 bytes other than pads after the end-of-data marker of file /tmp/a.bin are not in the document."},
    // What TLVs that may be pieces of one option or options of their own were read as is said after what
    // was not read; it is no loss.
    {"ImportOfPiecesJoinedAndKeptApart",
     [] {
         tav::CBootfileImpl::ImportReport report;
         report.bytesAfterEnd = 1;
         report.pieces = {{CTagPath(43), 3}, {CTagPath(std::string("43/5")), 1}};
         return CDocumentMessages::importReport(report, "/tmp/a.bin");
     },
     "1 byte other than a pad after the end-of-data marker of file /tmp/a.bin is not in the document.\n"
     "In file /tmp/a.bin a TLV of the largest length directly followed by a TLV of its tag may be a piece of "
     "one long option or an option of its own; read as:\n43: one option of 3 TLVs\n43/5: an option of its "
     "own, apart from the TLV after it"},
    {"ImportOfManyPiecesListsTheFirstTen",
     [] {
         tav::CBootfileImpl::ImportReport report;
         report.pieces.assign(12, {CTagPath(11), 2});
         return CDocumentMessages::importReport(report, "/tmp/a.bin");
     },
     "In file /tmp/a.bin a TLV of the largest length directly followed by a TLV of its tag may be a piece of "
     "one long option or an option of its own; read as:\n" +
         repeatedLine("11: one option of 2 TLVs\n", 10) + "... and 2 more."},
    // The question before Generate names each option the import of the file would read otherwise, and how.
    {"ReadOtherwise",
     [] {
         return CDocumentMessages::readOtherwise(
             {{CTagPath(43), "VendorSpecific", true, false},
              {CTagPath(std::string("43/5")), "L2VPNEncoding", false, true},
              {CTagPath(24), "UpstreamFlow", true, true}},
             CDocumentMessages::generateAnyway());
     },
     "The import of the boot file would not read these options as the document has them:\n\n"
     "43, VendorSpecific: joined with the option after it\n"
     "43/5, L2VPNEncoding: read as several options\n"
     "24, UpstreamFlow: read as several options, the last joined with the option after it\n\n"
     "Create boot file anyway?"},
    {"DeleteAContainerOfOne",
     [] { return CDocumentMessages::deleteQuestion(*first("UpstreamFlow = { Reference = 1 }").get(), 1); },
     "Delete 24 UpstreamFlow and the option inside it?"},
    {"DeleteAContainerOfMany",
     [] {
         return CDocumentMessages::deleteQuestion(
             *first("UpstreamFlow = { Reference = 1 }, { FlowId = 2 }").get(), 2);
     },
     "Delete 24 UpstreamFlow and the 2 options inside it?"},
    {"GeneratedAlone",
     [] { return CDocumentMessages::generated("/tmp/a.bin", 42, generated(0, 0), QString(), 0); },
     "Generated boot file /tmp/a.bin (42 bytes)"},
    {"GeneratedWithEverythingToSay",
     [] { return CDocumentMessages::generated("/tmp/a.bin", 42, generated(2, 1), "/tmp/a.cfg", 3); },
     "Generated boot file /tmp/a.bin (42 bytes); left out what the generator writes itself: Name0, Name1; "
     "the "
     "document was read in part from /tmp/a.cfg, lines not read: 3; wrote no bytes for options without a "
     "value: 1 Name0"},
    {"GeneratedListsAreCut",
     [] { return CDocumentMessages::generated("/tmp/a.bin", 42, generated(12, 11), QString(), 0); },
     "Generated boot file /tmp/a.bin (42 bytes); left out what the generator writes itself: Name0, Name1, "
     "Name2, Name3, Name4, Name5, Name6, Name7, Name8, Name9, ... and 2 more.; wrote no bytes for options "
     "without a value: 1 Name0, 2 Name1, 3 Name2, 4 Name3, 5 Name4, 6 Name5, 7 Name6, 8 Name7, 9 Name8, 10 "
     "Name9, ... and 1 more."},
    {"MissingOfTen", [] { return CDocumentMessages::missing("DOCSIS 3.0", definitions(10), "Save anyway?"); },
     "This document does not meet the minimal requirements for a DOCSIS 3.0 boot file.\nThe missing "
     "properties are:\n\n" +
         definitionLines() + "\nSave anyway?"},
    {"MissingIsCut",
     [] { return CDocumentMessages::missing("DOCSIS 3.0", definitions(32), "Create boot file anyway?"); },
     "This document does not meet the minimal requirements for a DOCSIS 3.0 boot file.\nThe missing "
     "properties are:\n\n" +
         definitionLines() + "... and 22 more.\n\nCreate boot file anyway?"},
    {"OffencesAreCut", [] { return CDocumentMessages::offences(offences(11), "Save anyway?"); },
     "These values are outside what their definitions allow:\n\n1, Name0 = 300 (allowed: 0 to 255)\n2, Name1 "
     "= "
     "300 (allowed: 0 to 255)\n3, Name2 = 300 (allowed: 0 to 255)\n4, Name3 = 300 (allowed: 0 to 255)\n5, "
     "Name4 = 300 (allowed: 0 to 255)\n6, Name5 = 300 (allowed: 0 to 255)\n7, Name6 = 300 (allowed: 0 to "
     "255)\n8, Name7 = 300 (allowed: 0 to 255)\n9, Name8 = 300 (allowed: 0 to 255)\n10, Name9 = 300 "
     "(allowed: 0 to 255)\n... and 1 more.\n\nSave anyway?"},
    // The document's files and state, one wording for each fact.
    {"TitleOfTheFile", [] { return CDocumentMessages::title("/tmp/a.cfg", "/tmp/b.bin"); }, "a.cfg[*] - KTZ"},
    {"TitleOfAnImport", [] { return CDocumentMessages::title(QString(), "/tmp/b.bin"); },
     "Untitled (from b.bin)[*] - KTZ"},
    {"TitleOfANewDocument", [] { return CDocumentMessages::title(QString(), QString()); },
     "Untitled[*] - KTZ"},
    {"UnknownProfile", [] { return CDocumentMessages::unknownProfile("Nothing 9.9"); },
     "Unknown protocol standard 'Nothing 9.9'."},
    {"SaveBeforeClosing", [] { return CDocumentMessages::saveBeforeClosing(); },
     "You have unsaved changes. Would you like to save them?"},
    {"SaveFirst", [] { return CDocumentMessages::saveFirst(); },
     "You have unsaved changes. Would you like to save them first?"},
    {"NotSaved", [] { return CDocumentMessages::notSaved(); },
     "The document was not saved; nothing else was done."},
    {"NotADocument", [] { return CDocumentMessages::notADocument(); },
     "This file cannot be opened as an ASCII definition file.\nWould you like to try to import it as a "
     "binary "
     "boot file?"},
    {"LoadedWhole", [] { return CDocumentMessages::loaded("/tmp/a.cfg", 0); }, "Loaded file /tmp/a.cfg"},
    {"LoadedInPart", [] { return CDocumentMessages::loaded("/tmp/a.cfg", 2); },
     "Loaded file /tmp/a.cfg in part; lines not read: 2"},
    {"ImportedWhole", [] { return CDocumentMessages::imported("/tmp/a.bin", false); },
     "Imported file /tmp/a.bin"},
    {"ImportedInPart", [] { return CDocumentMessages::imported("/tmp/a.bin", true); },
     "Imported file /tmp/a.bin in part"},
    {"SaveAnyway", [] { return CDocumentMessages::saveAnyway(); }, "Save anyway?"},
    {"GenerateAnyway", [] { return CDocumentMessages::generateAnyway(); }, "Create boot file anyway?"},
    {"Saved", [] { return CDocumentMessages::saved("/tmp/a.cfg", 42); }, "Saved file /tmp/a.cfg (42 bytes)"},
    {"Printed", [] { return CDocumentMessages::printed(); }, "Printed the document"},
    {"NoMatch", [] { return CDocumentMessages::noMatch("Lease"); }, "No option matches \"Lease\"."},
};

/// A failing case is named by its name.
void PrintTo(const MessageCase& c, std::ostream* out) {
    *out << c.name;
}

class CDocumentMessagesText : public testing::TestWithParam<MessageCase> {};

TEST_P(CDocumentMessagesText, ReadsAsPinned) {
    EXPECT_EQ(GetParam().text().toStdString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Messages, CDocumentMessagesText, testing::ValuesIn(kCases), tav::test::CaseName());

} // namespace
