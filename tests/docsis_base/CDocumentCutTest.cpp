// CDocumentCutTest.cpp - a Paste refused after a Cut: the cut option goes back where the document without
// the Cut has it, into its container read anew or the bytes that stand for it, and stays on the clipboard,
// saying why, where its container was typed whole or deleted since.
#include "DocumentEditing.h"
#include "dhcp_base/COption.h"
#include "docsis_base/CDocument.h"
#include "docsis_base/CPendingCut.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace tav::test {
namespace {

const std::string kTwoEncodings = "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding "
                                  "= { VPNIdentifier = 01-02-03-04 }, "
                                  "{ IngressUserPriority = 9 } }\n"
                                  "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding "
                                  "= { VPNIdentifier = 05-06-07-08 } "
                                  "}\n";

/// The second VendorSpecific's L2VPNEncoding: where the cut IngressUserPriority is refused.
CDocument::Change pasteIntoSecondEncoding(CDocumentEditing& t, const std::string& clipboard) {
    return t.document.paste(t.line(1)->storage<Options>()[1], clipboard);
}

// A cut option is never lost: its container read anew or typed anew takes it back, bytes among bytes; it
// goes back where it stood among the siblings still there. Delete, Cut, value edits and Paste read a text
// as Open reads its line, and a value that would not open again is refused for that reason.
const EditCase kCutsComeBack[] = {
    {"ACutGoesBackAsBytesIntoItsContainerKeptAsBytes", kTwoEncodings,
     [](CDocumentEditing& t) {
         const std::string clipboard = t.cut("43/5/8");
         t.setValue("43/8", "00-00-01");
         EXPECT_EQ(CDocumentEditing::described(pasteIntoSecondEncoding(t, clipboard)),
                   "-43/5@1 | +43/5@1 | select 43/5 | modified | failure: Value 9 is out of range for "
                   "IngressUserPriority. "
                   "(IngressUserPriority takes 0 to 7.)");
         EXPECT_EQ(t.text(), "option VendorSpecific = { VendorIdentifier = 00-00-01 }, { 5 = "
                             "01-04-01-02-03-04-08-01-09 }\noption VendorSpecific = { VendorIdentifier = "
                             "FF-FF-FF }, { L2VPNEncoding = { VPNIdentifier = 05-06-07-08 } }\n");
         // The vendor it was typed under brings it back typed, as it was before the Cut.
         return t.setValue("43/8", "FF-FF-FF");
     },
     "=43/8@0 | 43: kept ; read 43/5 | modified", kTwoEncodings},
    {"ACutGoesBackIntoItsContainerReadAnew", kTwoEncodings,
     [](CDocumentEditing& t) {
         const std::string clipboard = t.cut("43/5/8");
         t.setValue("43/8", "00-00-01");
         t.setValue("43/8", "FF-FF-FF");
         return pasteIntoSecondEncoding(t, clipboard);
     },
     "+43/5/8@1 | select 43/5/8 | modified | failure: Value 9 is out of range for IngressUserPriority. "
     "(IngressUserPriority takes 0 to 7.)",
     kTwoEncodings},
    // Typed whole, the container holds what was typed: the option stays on the clipboard, every refused
    // Paste of it says so.
    {"ACutStaysOnTheClipboardWhereItsContainerWasTypedWhole", kTwoEncodings,
     [](CDocumentEditing& t) {
         const std::string clipboard = t.cut("43/5/8");
         t.setValue("43/5", "{ VPNIdentifier = 0A-0B-0C-0D }");
         CDocumentEditing::refused([&] { return pasteIntoSecondEncoding(t, clipboard); });
         return CDocumentEditing::refused([&] { return pasteIntoSecondEncoding(t, clipboard); });
     },
     "failure: refused: Value 9 is out of range for IngressUserPriority. (IngressUserPriority takes 0 to 7. "
     "The cut IngressUserPriority stays on the clipboard. Its container was typed anew since.)",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { VPNIdentifier = "
     "0A-0B-0C-0D } }\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { "
     "VPNIdentifier = 05-06-07-08 } }\n"},
    {"ACutGoesWithItsDeletedContainer", kTwoEncodings,
     [](CDocumentEditing& t) {
         const std::string clipboard = t.cut("43/5/8");
         t.remove("43/5");
         return CDocumentEditing::refused([&] { return pasteIntoSecondEncoding(t, clipboard); });
     },
     "failure: refused: Value 9 is out of range for IngressUserPriority. (IngressUserPriority takes 0 to 7. "
     "The cut IngressUserPriority stays on the clipboard. Its container was deleted since.)",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }\noption VendorSpecific = { VendorIdentifier = "
     "FF-FF-FF }, { L2VPNEncoding = { VPNIdentifier = 05-06-07-08 } }\n"},
    {"ACutIdentifierGoesBackFirst",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID = 7 }\n"
     "option NetworkAccess = 1\n",
     [](CDocumentEditing& t) {
         const std::string clipboard = t.cut("43/8");
         // Raw bytes of 43/2: under no vendor, CMLoadBalancingPriority is not defined there.
         t.paste("43", "43/2\n2\n03");
         t.remove("43/1");
         return t.paste("3", clipboard);
     },
     "+43/8@0 | select 43/8 | modified | failure: Cannot paste VendorIdentifier into "
     "NetworkAccess. (VendorIdentifier goes only into the option at 43.)",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { 2 = 03 }\noption NetworkAccess = 1\n"},
    {"ACutGoesBackAfterTheSiblingItStoodAfter",
     "option SnmpMibObject = 1.3.6.1.2.1.1.4.0;integer=4\noption SnmpMibObject = "
     "1.3.6.1.2.1.1.5.0;integer=5\n"
     "option SnmpMibObject = 1.3.6.1.2.1.1.6.0;integer=6\noption NetworkAccess = 1\n",
     [](CDocumentEditing& t) {
         const std::string clipboard = t.cutChild(t.document.root(), t.line(1));
         t.document.remove(t.document.root(), t.line(1).get());
         t.insert("18", "2");
         return t.paste("3", clipboard);
     },
     "+11@1 | select 11 | modified | failure: Cannot paste SnmpMibObject into NetworkAccess. (SnmpMibObject "
     "goes at the top level only.)",
     "option SnmpMibObject = 1.3.6.1.2.1.1.4.0;integer=4\noption SnmpMibObject = "
     "1.3.6.1.2.1.1.5.0;integer=5\n"
     "option NetworkAccess = 1\noption MaxCPE = 2\n"},
    {"ARefusedCutKeepsTheCutBefore",
     "option MaxCPE = 3\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID "
     "= "
     "[1/0] }\n",
     [](CDocumentEditing& t) {
         const std::string clipboard = t.cut("18");
         EXPECT_EQ(
             CDocumentEditing::described(CDocumentEditing::refused([&t] {
                 t.cut("43/8");
                 return CDocument::Change{};
             })),
             "failure: refused: The sub-options of VendorSpecific cannot follow the vendor now in force. "
             "(Cannot execute expression '[1/0]'. (Expression does not evaluate.))");
         return t.paste("43", clipboard);
     },
     "+18@0 | select 18 | modified | failure: Cannot paste MaxCPE into VendorSpecific. (MaxCPE goes at the "
     "top level only.)",
     "option MaxCPE = 3\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID "
     "= "
     "[1/0] }\n"},
    {"ACutThatRemovesNothingKeepsTheCutBefore", "option MaxCPE = 3\n" + kGeneralExtension,
     [](CDocumentEditing& t) {
         const std::string clipboard = t.cut("18");
         // NetworkAccess is no child of VendorSpecific: nothing is cut.
         EXPECT_EQ(CDocumentEditing::described(t.document.cut(t.at("43"), t.at("3"))), "");
         return t.paste("43", clipboard);
     },
     "+18@0 | select 18 | modified | failure: Cannot paste MaxCPE into VendorSpecific. (MaxCPE goes at the "
     "top level only.)",
     "option MaxCPE = 3\n" + kGeneralExtension},
    {"APastedTextIsReadWithoutItsBlanks", "option NetworkAccess = 1\n",
     [](CDocumentEditing& t) { return t.paste("", "18\nMaxCPE\n [2+3]"); }, "+18@1 | select 18 | modified",
     "option NetworkAccess = 1\noption MaxCPE = [2+3]\n"},
    {"APastedTextIsReadWithoutItsLineEnds", "option NetworkAccess = 1\n",
     [](CDocumentEditing& t) { return t.paste("", "18\r\nMaxCPE\r\n[2+3]\r\n"); },
     "+18@1 | select 18 | modified", "option NetworkAccess = 1\noption MaxCPE = [2+3]\n"},
    {"AValueIsReadWithoutItsCarriageReturn", "option MaxCPE = 3\n",
     [](CDocumentEditing& t) { return t.setValue("18", "[1+1]\r"); }, "-18@0 | +18@0 | select 18 | modified",
     "option MaxCPE = [1+1]\n"},
    {"AnInsertIsReadWithoutItsLineEnd", "option MaxCPE = 3\n",
     [](CDocumentEditing& t) { return t.insert("9", "[1+1] \r\n"); }, "+9@1 open | select 9 | modified",
     "option MaxCPE = 3\noption SwUpgradeFilename = [1+1]\n"},
    // Open takes a CR inside a line as part of it: so does the edit.
    {"ACarriageReturnInsideAValueIsTakenAsOpenTakesIt", "option MaxCPE = 3\n",
     [](CDocumentEditing& t) {
         const CDocument::Change change = t.setValue("18", "[1+\r1]");
         CDocument again(ShippedWorld::instance().profiles);
         again.open(t.document.text(), "again.cfg");
         EXPECT_EQ(again.text(), t.document.text());
         return change;
     },
     "-18@0 | +18@0 | select 18 | modified", "option MaxCPE = [1+\r1]\n"},
};
INSTANTIATE_TEST_SUITE_P(CutsComeBack, CDocumentEdits, testing::ValuesIn(kCutsComeBack), CaseName());

const std::string kSav =
    "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { SAVAuthorizationEncoding = "
    "{ SAVGroupName = g }, { SAVStaticPrefixRule = { SAVStaticPrefixLength = 8 } }, "
    "{ SAVStaticPrefixRule = { SAVStaticPrefixLength = 16 } } }\n"
    "option NetworkAccess = 1\n";
const std::string kEncodingsInOne =
    "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { VPNIdentifier = "
    "01-02-03-04 } "
    "}, { L2VPNEncoding = { VPNIdentifier = 05-06-07-08 }, { IngressUserPriority = 3 } }\n"
    "option NetworkAccess = 1\n";
const std::string kEncodingWithNetworkAccess = "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { "
                                               "L2VPNEncoding = { VPNIdentifier = 01-02-03-04 }, "
                                               "{ IngressUserPriority = 9 } }\n"
                                               "option NetworkAccess = 1\n";

/// Pastes the clipboard into NetworkAccess, which takes nothing: the refused Paste of a Cut.
CDocument::Change pasteIntoNetworkAccess(CDocumentEditing& t, const std::string& clipboard) {
    return CDocumentEditing::refused([&] { return t.paste("3", clipboard); });
}

// A refused Paste leaves the document as the same edits leave it without the Cut: what came in since the
// Cut went in after it, a vendor identifier first; a container typed anew with the option in it keeps no
// second copy; a container made anew takes the option back into the child it came from.
const EditCase kAsWithoutTheCut[] = {
    {"ACutGoesBackBeforeTheFirstOptionItStoodBefore",
     "option NetworkAccess = 1\noption MaxCPE = 3\noption SnmpMibObject = 1.3.6.1.2.1.1.5.0;integer=5\n",
     [](CDocumentEditing& t) {
         const std::string clipboard = t.cut("3");
         return CDocumentEditing::refused([&] { return t.paste("18", clipboard); });
     },
     "+3@0 | select 3 | modified | failure: Cannot paste NetworkAccess into MaxCPE. (NetworkAccess goes at "
     "the "
     "top level only.)",
     "option NetworkAccess = 1\noption MaxCPE = 3\noption SnmpMibObject = 1.3.6.1.2.1.1.5.0;integer=5\n"},
    {"AnIdentifierThatCameInSinceStaysFirst",
     "option VendorSpecific = { 1 = 00-00-00-07 }\noption NetworkAccess = 1\n",
     [](CDocumentEditing& t) {
         const std::string clipboard = t.cut("43/1");
         t.insert("43/8", "FF-FF-FF");
         const CDocument::Change change = pasteIntoNetworkAccess(t, clipboard);
         EXPECT_TRUE(t.document.offences().empty());
         return change;
     },
     "+43/1@1 | select 43/1 | modified | failure: Cannot paste 1 into NetworkAccess. "
     "(1 goes only into the option at 43.)",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID = 7 }\n"
     "option NetworkAccess = 1\n"},
    {"WhatCameInSinceGoesAfterTheCut",
     "option SnmpMibObject = 1.3.6.1.2.1.1.4.0;integer=4\noption SnmpMibObject = "
     "1.3.6.1.2.1.1.5.0;integer=5\n"
     "option NetworkAccess = 1\n",
     [](CDocumentEditing& t) {
         const std::string clipboard = t.cutChild(t.document.root(), t.line(1));
         t.document.remove(t.document.root(), t.line(0).get());
         t.remove("3");
         t.insert("11", "1.3.6.1.2.1.1.6.0;integer=6");
         t.insert("3", "0");
         return pasteIntoNetworkAccess(t, clipboard);
     },
     "+11@0 | select 11 | modified | failure: Cannot paste SnmpMibObject into NetworkAccess. (SnmpMibObject "
     "goes at the top level only.)",
     "option SnmpMibObject = 1.3.6.1.2.1.1.5.0;integer=5\noption SnmpMibObject = "
     "1.3.6.1.2.1.1.6.0;integer=6\n"
     "option NetworkAccess = 0\n"},
    {"AContainerTypedAgainWithTheCutOptionTakesNoSecondCopy", kSav,
     [](CDocumentEditing& t) {
         const std::string clipboard = t.cut("43/7/2");
         t.setValue("43/7",
                    "{ SAVStaticPrefixRule = { SAVStaticPrefixLength = 8 } }, { SAVStaticPrefixRule = { "
                    "SAVStaticPrefixLength = 24 } }");
         return pasteIntoNetworkAccess(t, clipboard);
     },
     "failure: refused: Cannot paste SAVStaticPrefixRule into NetworkAccess. (SAVStaticPrefixRule goes only "
     "into the option at 43/7. The cut SAVStaticPrefixRule stays on the clipboard. Its container was typed "
     "anew since.)",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { SAVAuthorizationEncoding = { "
     "SAVStaticPrefixRule "
     "= { SAVStaticPrefixLength = 8 } }, { SAVStaticPrefixRule = { SAVStaticPrefixLength = 24 } } }\n"
     "option NetworkAccess = 1\n"},
    {"AContainerTypedAgainOfOtherKindsHoldsWhatWasTyped", kSav,
     [](CDocumentEditing& t) {
         const std::string clipboard = t.cut("43/7/2");
         t.setValue("43/7", "{ SAVStaticPrefixRule = { SAVStaticPrefixLength = 24 } }, { SAVGroupName = h }");
         return pasteIntoNetworkAccess(t, clipboard);
     },
     "failure: refused: Cannot paste SAVStaticPrefixRule into NetworkAccess. (SAVStaticPrefixRule goes only "
     "into the option at 43/7. The cut SAVStaticPrefixRule stays on the clipboard. Its container was typed "
     "anew since.)",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { SAVAuthorizationEncoding = { "
     "SAVStaticPrefixRule = { SAVStaticPrefixLength = 24 } }, { SAVGroupName = \"h\" } }\noption "
     "NetworkAccess = 1\n"},
    // The rules typed the other way round: neither is the one the /24 stood in.
    {"RulesTypedInAnotherOrderTakeNothingBack",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { SAVAuthorizationEncoding = { "
     "SAVStaticPrefixRule = { SAVStaticPrefixAddress = 10.0.0.1 }, { SAVStaticPrefixLength = 24 } }, { "
     "SAVStaticPrefixRule = { SAVStaticPrefixAddress = 10.0.0.2 } } }\noption NetworkAccess = 1\n",
     [](CDocumentEditing& t) {
         const std::string clipboard = t.cut("43/7/2/2");
         t.setValue(
             "43/7",
             "{ SAVStaticPrefixRule = { SAVStaticPrefixAddress = 10.0.0.2 } }, { SAVStaticPrefixRule = "
             "{ SAVStaticPrefixAddress = 10.0.0.1 } }");
         return pasteIntoNetworkAccess(t, clipboard);
     },
     "failure: refused: Cannot paste SAVStaticPrefixLength into NetworkAccess. (SAVStaticPrefixLength goes "
     "only into the option at 43/7/2. The cut SAVStaticPrefixLength stays on the clipboard. Its container "
     "was typed anew since.)",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { SAVAuthorizationEncoding = { "
     "SAVStaticPrefixRule = { SAVStaticPrefixAddress = 10.0.0.2 } }, { SAVStaticPrefixRule = { "
     "SAVStaticPrefixAddress = 10.0.0.1 } } }\noption NetworkAccess = 1\n"},
    // A container around it typed whole holds what was typed, even where a child of it looks like the one
    // the option came from.
    {"ACutStaysOutOfAContainerTypedWholeAroundIt", kEncodingsInOne,
     [](CDocumentEditing& t) {
         const CGeneralPtr<COption> second = t.line(0)->storage<Options>()[2];
         const std::string clipboard = t.cutChild(second, second->storage<Options>()[1]);
         t.setValue("43",
                    "{ VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { VPNIdentifier = 0A-0B-0C-0D } }, "
                    "{ L2VPNEncoding = { VPNIdentifier = 05-06-07-08 } }");
         return pasteIntoNetworkAccess(t, clipboard);
     },
     "failure: refused: Cannot paste IngressUserPriority into NetworkAccess. (IngressUserPriority goes only "
     "into the option at 43/5. The cut IngressUserPriority stays on the clipboard. Its container was typed "
     "anew since.)",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { VPNIdentifier = "
     "0A-0B-0C-0D } }, { L2VPNEncoding = { VPNIdentifier = 05-06-07-08 } }\noption NetworkAccess = 1\n"},
    {"ACutOfAContainerTypedAgainAsAnotherKindGoesNowhere",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { VPNIdentifier = "
     "01-02-03-04 } "
     "}, { L2VPNEncoding = { VPNIdentifier = 05-06-07-08 }, { 99 = 01-02 } }\noption NetworkAccess = 1\n",
     [](CDocumentEditing& t) {
         const CGeneralPtr<COption> second = t.line(0)->storage<Options>()[2];
         const std::string clipboard = t.cutChild(second, second->storage<Options>()[1]);
         t.setValue("43",
                    "{ VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { VPNIdentifier = 01-02-03-04 } }, "
                    "{ SAVAuthorizationEncoding = { SAVGroupName = g } }");
         return pasteIntoNetworkAccess(t, clipboard);
     },
     "failure: refused: Cannot paste 99 into NetworkAccess. (99 goes only into the option at 43/5. The cut "
     "99 "
     "stays on the clipboard. Its container was typed anew since.)",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { VPNIdentifier = "
     "01-02-03-04 } }, "
     "{ SAVAuthorizationEncoding = { SAVGroupName = \"g\" } }\noption NetworkAccess = 1\n"},
    {"BytesEditedSinceKeepTheUsersBytes", kEncodingWithNetworkAccess,
     [](CDocumentEditing& t) {
         const std::string clipboard = t.cut("43/5/8");
         t.setValue("43/8", "00-00-01");
         t.setValue("43/5", "01-04-0A-0B-0C-0D");
         return pasteIntoNetworkAccess(t, clipboard);
     },
     "failure: refused: Cannot paste IngressUserPriority into NetworkAccess. (IngressUserPriority goes only "
     "into the option at 43/5. The cut IngressUserPriority stays on the clipboard. Its container was typed "
     "anew since.)",
     "option VendorSpecific = { VendorIdentifier = 00-00-01 }, { 5 = 01-04-0A-0B-0C-0D }\noption "
     "NetworkAccess = 1\n"},
    // Bytes typed are what the user typed, even where they are typed back as they were: without the Cut the
    // option would be gone with the bytes that held it.
    {"BytesEditedBackHoldWhatWasTyped", kEncodingWithNetworkAccess,
     [](CDocumentEditing& t) {
         const std::string clipboard = t.cut("43/5/8");
         t.setValue("43/8", "00-00-01");
         t.setValue("43/5", "01-04-0A-0B-0C-0D");
         pasteIntoNetworkAccess(t, clipboard);
         t.setValue("43/5", "01-04-01-02-03-04");
         EXPECT_EQ(
             CDocumentEditing::described(
                 CDocumentEditing::refused([&] { return pasteIntoNetworkAccess(t, clipboard); })),
             "failure: refused: Cannot paste IngressUserPriority into NetworkAccess. (IngressUserPriority "
             "goes only into the option at 43/5. The cut IngressUserPriority stays on the clipboard. Its "
             "container was typed anew since.)");
         return t.setValue("43/8", "FF-FF-FF");
     },
     "=43/8@0 | 43: kept ; read 43/5 | modified",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { VPNIdentifier = "
     "01-02-03-04 "
     "} }\noption NetworkAccess = 1\n"},
    {"BytesTypedAsTheyStandHoldWhatWasTyped", kEncodingWithNetworkAccess,
     [](CDocumentEditing& t) {
         const std::string clipboard = t.cut("43/5/8");
         t.setValue("43/8", "00-00-01");
         t.setValue("43/5", "01-04-01-02-03-04");
         return CDocumentEditing::refused([&] { return pasteIntoNetworkAccess(t, clipboard); });
     },
     "failure: refused: Cannot paste IngressUserPriority into NetworkAccess. (IngressUserPriority goes only "
     "into the option at 43/5. The cut IngressUserPriority stays on the clipboard. Its container was typed "
     "anew since.)",
     "option VendorSpecific = { VendorIdentifier = 00-00-01 }, { 5 = 01-04-01-02-03-04 }\noption "
     "NetworkAccess = 1\n"},
    {"AnExpressionPutBackIntoBytesComesBackAsTyped",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { ESafeDhcpSnooping = 01 }, "
     "{ "
     "IngressUserPriority = [2+3] } }\noption NetworkAccess = 1\n",
     [](CDocumentEditing& t) {
         const std::string clipboard = t.cut("43/5/3");
         t.setValue("43/8", "00-00-01");
         pasteIntoNetworkAccess(t, clipboard);
         return t.setValue("43/8", "FF-FF-FF");
     },
     "=43/8@0 | 43: kept ; read 43/5 | modified",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { ESafeDhcpSnooping = 01 }, "
     "{ "
     "IngressUserPriority = [2+3] } }\noption NetworkAccess = 1\n"},
    {"AnIdentifierThatStoodSecondGoesBackFirst",
     "option VendorSpecific = { CMLoadBalancingPolicyID = 7 }, { VendorIdentifier = FF-FF-FF }\n"
     "option NetworkAccess = 1\n",
     [](CDocumentEditing& t) {
         const std::string clipboard = t.cut("43/8");
         t.paste("43", "43/2\n2\n03");
         t.remove("43/1");
         return pasteIntoNetworkAccess(t, clipboard);
     },
     "+43/8@0 | select 43/8 | modified | failure: Cannot paste VendorIdentifier into NetworkAccess. "
     "(VendorIdentifier goes only into the option at 43.)",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { 2 = 03 }\noption NetworkAccess = 1\n"},
    {"ATopLevelValueIsSetWithoutAContainer", "option NetworkAccess = 1\n",
     [](CDocumentEditing& t) { return t.document.setValue(nullptr, t.line(0), "0"); }, "=3@0 | modified",
     "option NetworkAccess = 0\n"},
    // A quote that an expression leaves open would swallow what follows it on the line: refused at once.
    {"AnExpressionWithAQuoteLeftOpenIsRefused", kGeneralExtension,
     [](CDocumentEditing& t) {
         EXPECT_EQ(
             CDocumentEditing::described(
                 CDocumentEditing::refused([&t] { return t.setValue("43/1", "[\"]"); })),
             "failure: refused: Cannot set value '[\"]' for option CMLoadBalancingPolicyID. (A quote in the "
             "expression is not closed.)");
         return CDocumentEditing::refused([&t] { return t.setValue("43/1", "[1\"]"); });
     },
     "failure: refused: Cannot set value '[1\"]' for option CMLoadBalancingPolicyID. (A quote in the "
     "expression is "
     "not closed.)",
     kGeneralExtension},
    // A raw option cut whose memory keeps the typed option it was made of, its container typed whole: the
    // memory's typed option never points at the container that is gone.
    {"ACutRawOptionOfAContainerTypedWholeKeepsNoFreedParent",
     "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, { "
     "CMLoadBalancingPolicyID = 7 }, { SAVAuthorizationEncoding = { SAVGroupName = \"g\" } }\n",
     [](CDocumentEditing& t) {
         t.remove("43/8");
         const std::string clipboard = t.cut("43/7");
         EXPECT_EQ(clipboard, "43/7\n7\n01-01-67");
         t.setValue("43", "");
         EXPECT_EQ(CDocumentEditing::described(pasteIntoNetworkAccess(t, clipboard)),
                   "failure: refused: Cannot paste 7 into NetworkAccess. (7 goes only into the option at 43. "
                   "The cut 7 stays on the clipboard. Its container was typed anew since.)");
         t.insert("43/8", "FF-FF-FF");
         return t.paste("43", clipboard);
     },
     "+43/7@1 open | select 43/7 | modified",
     "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, { 7 = 01-01-67 }\n"},
    {"AValueIsReadWithoutARunOfLineEnds", "option MaxCPE = 3\n",
     [](CDocumentEditing& t) { return t.setValue("18", "[2+1]\r\r\n"); },
     "-18@0 | +18@0 | select 18 | modified", "option MaxCPE = [2+1]\n"},
    // Kept as bytes, the container around the rule it left holds it: it goes back into those bytes, and the
    // vendor it was typed under brings the rule back with it.
    {"ACutGoesBackIntoTheBytesOfAContainerAroundIt", kSav,
     [](CDocumentEditing& t) {
         const CGeneralPtr<COption> rule = t.at("43/7/2");
         const std::string clipboard = t.cutChild(rule, rule->storage<Options>()[0]);
         t.setValue("43/8", "00-10-95");
         EXPECT_EQ(CDocumentEditing::described(pasteIntoNetworkAccess(t, clipboard)),
                   "-43/7@1 | +43/7@1 | select 43/7 | modified | failure: Cannot paste SAVStaticPrefixLength "
                   "into NetworkAccess. (SAVStaticPrefixLength goes only into the option at 43/7/2.)");
         return t.setValue("43/8", "FF-FF-FF");
     },
     "=43/8@0 | 43: kept ; read 43/7 | modified",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { SAVAuthorizationEncoding = { SAVGroupName = "
     "\"g\" }, { SAVStaticPrefixRule = { SAVStaticPrefixLength = 8 } }, { SAVStaticPrefixRule = { "
     "SAVStaticPrefixLength = 16 } } }\noption NetworkAccess = 1\n"},
};
INSTANTIATE_TEST_SUITE_P(AsWithoutTheCut, CDocumentEdits, testing::ValuesIn(kAsWithoutTheCut), CaseName());

const std::string kTwoRules =
    "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { SAVAuthorizationEncoding = { "
    "SAVStaticPrefixRule = { SAVStaticPrefixAddress = 10.0.0.1 } }, { SAVStaticPrefixRule = { "
    "SAVStaticPrefixAddress = 10.0.0.2 } } }\noption NetworkAccess = 1\n";
const std::string kOneRule =
    "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { SAVAuthorizationEncoding "
    "= { SAVStaticPrefixRule = { SAVStaticPrefixAddress = 10.0.0.1 } } }\noption "
    "NetworkAccess = 1\n";
const std::string kRuleStays =
    "failure: refused: Cannot paste SAVStaticPrefixRule into NetworkAccess. (SAVStaticPrefixRule goes only "
    "into the option at 43/7. The cut SAVStaticPrefixRule stays on the clipboard. Its container was typed "
    "anew since.)";
const std::string kGroupNameTyped =
    "failure: refused: Cannot paste SAVGroupName into NetworkAccess. (SAVGroupName goes only into the option "
    "at 43/7. The cut SAVGroupName stays on the clipboard. Its container was typed anew since.)";
const std::string kGroupNameDeleted =
    "failure: refused: Cannot paste SAVGroupName into NetworkAccess. (SAVGroupName goes only into the option "
    "at 43/7. The cut SAVGroupName stays on the clipboard. Its container was deleted since.)";

/// Cuts the 10.0.0.2 rule out of 43/7 and answers its clipboard text.
std::string cutSecondRule(CDocumentEditing& t) {
    const CGeneralPtr<COption> rules = t.at("43/7");
    return t.cutChild(rules, rules->storage<Options>()[1]);
}

/// Types the option's value as it shows it; answers what that changed.
std::string typeAsItShows(CDocumentEditing& t, const std::string& path) {
    return CDocumentEditing::described(t.setValue(path, t.at(path)->string()));
}

/// Pastes the clipboard into NetworkAccess twice: the second refusal is the first, and the Cut stays pending.
CDocument::Change pasteTwiceIntoNetworkAccess(CDocumentEditing& t, const std::string& clipboard) {
    const CDocument::Change first = pasteIntoNetworkAccess(t, clipboard);
    const CDocument::Change second = pasteIntoNetworkAccess(t, clipboard);
    EXPECT_EQ(CDocumentEditing::described(first), CDocumentEditing::described(second));
    EXPECT_TRUE(t.document.lastCut().isOf(clipboard));
    return second;
}

// A container typed whole holds what was typed, whatever the text, the one it shows included; one typed
// whole or deleted, itself or the bytes that stand for it, takes the cut option nowhere, as without the
// Cut: it stays cut, and every refused Paste of it says why.
const EditCase kNothingGoesBack[] = {
    {"AContainerTypedAsItShowsHoldsWhatWasTyped", kTwoRules,
     [](CDocumentEditing& t) {
         const std::string clipboard = cutSecondRule(t);
         EXPECT_EQ(t.at("43/7")->string(), "{ SAVStaticPrefixRule = { SAVStaticPrefixAddress = 10.0.0.1 } }");
         EXPECT_EQ(typeAsItShows(t, "43/7"), "-43/7@1 | +43/7@1 | select 43/7 | modified");
         return pasteTwiceIntoNetworkAccess(t, clipboard);
     },
     kRuleStays, kOneRule},
    {"AContainerAroundItTypedAsItShowsHoldsWhatWasTyped", kTwoRules,
     [](CDocumentEditing& t) {
         const std::string clipboard = cutSecondRule(t);
         EXPECT_EQ(typeAsItShows(t, "43"), "-43@0 | +43@0 | select 43 | modified");
         return pasteTwiceIntoNetworkAccess(t, clipboard);
     },
     kRuleStays, kOneRule},
    // The bytes typed over take the memories of what they were typed as along: the identifier back, they
    // are read as the bytes say, as without the Cut.
    {"RawOptionsTypedAsTheyShowHoldWhatWasTyped",
     "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, { "
     "CMLoadBalancingPolicyID = [3+4] }, { SAVAuthorizationEncoding = { SAVGroupName = \"g\" } }\n",
     [](CDocumentEditing& t) {
         t.remove("43/8");
         const std::string clipboard = t.cut("43/7");
         EXPECT_EQ(t.at("43")->string(), "{ 1 = 00-00-00-07 }");
         EXPECT_EQ(typeAsItShows(t, "43"), "-43@1 | +43@1 | select 43 | modified");
         t.insert("43/8", "FF-FF-FF");
         return pasteTwiceIntoNetworkAccess(t, clipboard);
     },
     "failure: refused: Cannot paste 7 into NetworkAccess. (7 goes only into the option at 43. The cut 7 "
     "stays on the clipboard. Its container was typed anew since.)",
     "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, { "
     "CMLoadBalancingPolicyID = 7 }\n"},
    {"AContainerKeptAsBytesTypedOverAroundThemStaysCut", kSav,
     [](CDocumentEditing& t) {
         const std::string clipboard = t.cut("43/7/1");
         t.setValue("43/8", "00-10-95");
         t.setValue("43", "{ VendorIdentifier = 00-10-95 }");
         return pasteTwiceIntoNetworkAccess(t, clipboard);
     },
     kGroupNameTyped, "option VendorSpecific = { VendorIdentifier = 00-10-95 }\noption NetworkAccess = 1\n"},
    {"AContainerDeletedStaysCut", kSav,
     [](CDocumentEditing& t) {
         const std::string clipboard = t.cut("43/7/1");
         t.remove("43/7");
         return pasteTwiceIntoNetworkAccess(t, clipboard);
     },
     kGroupNameDeleted,
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }\noption NetworkAccess = 1\n"},
    {"TheBytesOfAContainerDeletedStaysCut", kSav,
     [](CDocumentEditing& t) {
         const std::string clipboard = t.cut("43/7/1");
         t.setValue("43/8", "00-10-95");
         t.remove("43/7");
         return pasteTwiceIntoNetworkAccess(t, clipboard);
     },
     kGroupNameDeleted,
     "option VendorSpecific = { VendorIdentifier = 00-10-95 }\noption NetworkAccess = 1\n"}, // Typed as they
                                                                                             // show, the
                                                                                             // bytes that
                                                                                             // stand for the
                                                                                             // container
                                                                                             // around its
                                                                                             // rule hold what
                                                                                             // was typed.
    {"TheBytesOfAContainerAroundItTypedAsTheyShowStayCut", kSav,
     [](CDocumentEditing& t) {
         const CGeneralPtr<COption> rule = t.at("43/7/2");
         const std::string clipboard = t.cutChild(rule, rule->storage<Options>()[0]);
         t.setValue("43/8", "00-10-95");
         EXPECT_EQ(typeAsItShows(t, "43/7"), "");
         return pasteTwiceIntoNetworkAccess(t, clipboard);
     },
     "failure: refused: Cannot paste SAVStaticPrefixLength into NetworkAccess. (SAVStaticPrefixLength goes "
     "only into the option at 43/7/2. The cut SAVStaticPrefixLength stays on the clipboard. Its container "
     "was "
     "typed anew since.)",
     "option VendorSpecific = { VendorIdentifier = 00-10-95 }, { 7 = 01-01-67-02-00-02-03-02-01-10 }\noption "
     "NetworkAccess = 1\n"},
    // Typed over, whatever the text, the bytes keep no memory of the container they stood for: the vendor set
    // back reads what they hold, as without the Cut.
    {"BytesTypedAsAContainerWithoutTheCutShowsThemForgetTheirMemory",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { SAVAuthorizationEncoding = { SAVGroupName = "
     "\"g\" }, { SAVStaticPrefixRule = { SAVStaticPrefixAddress = 10.0.0.1 }, { SAVStaticPrefixLength = "
     "[20+4] } } }\noption NetworkAccess = 1\n",
     [](CDocumentEditing& t) {
         const std::string clipboard = t.cut("43/7/1");
         t.setValue("43/8", "00-00-01");
         t.setValue("43/7", "02-09-01-04-0A-00-00-01-02-01-18");
         EXPECT_EQ(CDocumentEditing::described(pasteIntoNetworkAccess(t, clipboard)), kGroupNameTyped);
         return t.setValue("43/8", "FF-FF-FF");
     },
     "=43/8@0 | 43: kept ; read 43/7 | modified",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { SAVAuthorizationEncoding = { "
     "SAVStaticPrefixRule = { SAVStaticPrefixAddress = 10.0.0.1 }, { SAVStaticPrefixLength = 24 } } "
     "}\noption "
     "NetworkAccess = 1\n"},
};
INSTANTIATE_TEST_SUITE_P(NothingGoesBack, CDocumentEdits, testing::ValuesIn(kNothingGoesBack), CaseName());

struct HeldCase {
    std::string name;
    std::string body;
    /// Cuts, then edits what stood around the cut option; answers the clipboard text.
    std::function<std::string(CDocumentEditing&)> play;
    /// The option, its container, its siblings, then each memory's raw and typed option.
    std::vector<std::string> paths;
};

void PrintTo(const HeldCase& c, std::ostream* out) {
    *out << c.name;
}

class CDocumentCutHolds : public CDocumentEditing, public testing::WithParamInterface<HeldCase> {};

TEST_P(CDocumentCutHolds, EveryParentItCanReach) {
    const HeldCase& c = GetParam();
    open(c.body);
    const std::string clipboard = c.play(*this);
    ASSERT_TRUE(document.lastCut().isOf(clipboard));
    EXPECT_EQ(heldPaths(document.lastCut()), c.paths);
    // A refused Paste names the cut option and keeps it cut, its parents still read.
    pasteIntoNetworkAccess(*this, clipboard);
    if (document.lastCut().isOf(clipboard)) {
        EXPECT_EQ(heldPaths(document.lastCut()), c.paths);
    }
}

const HeldCase kHeld[] = {
    {"AContainerAroundItTypedWhole",
     kSav,
     [](CDocumentEditing& t) {
         const std::string clipboard = t.cut("43/7/1");
         t.setValue("43", "{ VendorIdentifier = FF-FF-FF }");
         return clipboard;
     },
     {"43/7/1", "43/7", "43/7/2", "43/7/2"}},
    {"AContainerAroundItKeptAsBytesThenTypedWhole",
     kSav,
     [](CDocumentEditing& t) {
         const std::string clipboard = t.cut("43/7/1");
         t.setValue("43/8", "00-10-95");
         t.setValue("43", "{ VendorIdentifier = 00-10-95 }");
         return clipboard;
     },
     {"43/7/1", "43/7", "43/7/2", "43/7/2"}},
    {"TheTopLevelOptionAroundItDeleted",
     kSav,
     [](CDocumentEditing& t) {
         const std::string clipboard = t.cut("43/7/1");
         t.remove("43");
         return clipboard;
     },
     {"43/7/1", "43/7", "43/7/2", "43/7/2"}},
    {"ARawOptionWhoseContainerWasTypedWhole",
     "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, { "
     "SAVAuthorizationEncoding = { SAVGroupName = \"g\" } }\n",
     [](CDocumentEditing& t) {
         t.remove("43/8");
         const std::string clipboard = t.cut("43/7");
         t.setValue("43", "");
         return clipboard;
     },
     {"43/7", "43", "43/7", "43/7"}},
};
INSTANTIATE_TEST_SUITE_P(Shapes, CDocumentCutHolds, testing::ValuesIn(kHeld), CaseName());

} // namespace
} // namespace tav::test
