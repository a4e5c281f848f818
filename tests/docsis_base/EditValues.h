// EditValues.h - what an edit script types and opens: the starting texts of each shipped profile, value
// texts at the edges of what a definition takes, raw bytes, damage done to a text, and how the script
// shows a text in its report.
#pragma once

#include "EditChoices.h"
#include "NestedVendorsWorld.h"
#include "ScriptEdit.h"
#include "SharedGroupsWorld.h"
#include "TwoVendorsWorld.h"
#include "VendorShapesWorld.h"
#include "dhcp_base/CDocumentRules.h"
#include "dhcp_base/CElementAttributes.h"
#include "dhcp_base/COptionAttributes.h"
#include "dhcp_base/COptionType.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tav::test {

/// The texts a script types and opens, chosen by its choices.
class EditValues {
public:
    /// The profile's name tells which vendors its scripts type.
    EditValues(EditChoices& choices, const std::string& spec)
        : m_choices(choices), m_vendors(spec == TwoVendorsWorld::kSpec || spec == SharedGroupsWorld::kSpec ||
                                                spec == VendorShapesWorld::kSpec
                                            ? Vendors::Two
                                        : spec == NestedVendorsWorld::kSpec ? Vendors::Nested
                                                                            : Vendors::Shipped) {}

    /// The bodies a script of the profile may start from: vendor containers of the general extension
    /// (FF-FF-FF) and of another vendor, nested vendor containers, expressions whose number the field may
    /// not hold or that cannot be written (inside nested containers too), strings without a value, options
    /// of one tag side by side, and options kept as raw bytes, among them raw bytes of defined tags beside
    /// options of those tags.
    static std::vector<std::string> seeds(const std::string& spec) {
        // A group under both vendors, around rules and a vendor container of its own, under either vendor,
        // and kept as bytes under a vendor that has no definitions.
        if (spec == TwoVendorsWorld::kSpec)
            return {
                "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaLabel = 01 "
                "}, "
                "{ AlphaRule = { AlphaFirst = 1 }, { AlphaSecond = 2 }, { AlphaThird = 3 } } }\noption "
                "NetworkAccess = 1\n",
                "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = AA-AA-AA }, { "
                "AlphaGroup = { AlphaLabel = 01 }, { AlphaVendor = { VendorIdentifier = CC-CC-CC }, { "
                "GammaValue = [3+4] } }, { AlphaRule = { AlphaFirst = [1+1] }, { AlphaSecond = 2 } } }\n",
                "option VendorSpecific = { VendorIdentifier = BB-BB-BB }, { BetaGroup = { BetaRule = { "
                "BetaFirst = 1 } }, { BetaRule = { BetaSecond = 2 }, { BetaThird = [1+2] } } }, { BetaGroup "
                "= { BetaLabel = 02 } }\noption NetworkAccess = 1\n",
                "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = 00-00-01 }, { 5 = "
                "02-03-01-01-05 }\noption VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { "
                "AlphaRule = { AlphaFirst = 1 }, { AlphaSecond = [2] } }, { AlphaRule = { AlphaThird = 3 } } "
                "}\n",
                // A lone rule under either vendor, an expression in it: an option cut from it sees the rule
                // read again and kept as bytes in either order. A vendor container inside the group whose
                // identifier a Cut takes: its sibling is made bytes, then the group too.
                "option VendorSpecific = { VendorIdentifier = BB-BB-BB }, { BetaGroup = { BetaRule = { "
                "BetaFirst = 1 }, { BetaSecond = 2 }, { BetaThird = [1+2] } } }\noption NetworkAccess = 1\n",
                "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaRule = { "
                "AlphaFirst = 1 }, { AlphaSecond = 2 } } }\noption NetworkAccess = 1\n",
                "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaVendor = { "
                "VendorIdentifier = CC-CC-CC }, { GammaValue = [3+4] } } }\noption NetworkAccess = 1\n",
            };
        // A group of one name under both vendors, holding otherwise under each: one and two levels down,
        // typed, as expressions, beside two identifiers, and kept as bytes under a vendor that has none.
        if (spec == SharedGroupsWorld::kSpec)
            return {
                "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { Shared = { ValueA = 1 }, { "
                "AlphaText = \"abc\" }, { Inner = { DeepA = \"xyz\" } } }\noption NetworkAccess = 1\n",
                "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = BB-BB-BB }, { Shared "
                "= "
                "{ ValueB = 2 }, { BetaNum = 97, 98, 99 }, { Inner = { DeepB = 1, 2 } } }\n",
                "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { VendorIdentifier = BB-BB-BB }, { "
                "Shared = { AlphaText = \"abc\" }, { Inner = { DeepA = \"abc\" } } }\noption NetworkAccess = "
                "1\n",
                "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { Shared = { ValueA = [1+1] }, { "
                "Inner = { DeepA = [\"ab\"] } } }, { Shared = { AlphaText = \"q\" } }\noption NetworkAccess "
                "= "
                "1\n",
                "option VendorSpecific = { VendorIdentifier = 00-00-09 }, { 7 = 01-01-05-03-03-01-01-78 "
                "}\noption NetworkAccess = 1\n",
            };
        // An identifier outside its container, before it and after it; a number identifier, typed and as raw
        // bytes that name a vendor or none; a group alike under three vendors that one lacks a sub-option of.
        if (spec == VendorShapesWorld::kSpec)
            return {
                "option BoxVendor = AA-AA-AA\noption Box = { BoxA = 1 }\noption NetworkAccess = 1\n",
                "option Box = { 1 = 01 }\noption BoxVendor = BB-BB-BB\noption Box = { BoxB = \"ab\" }, { "
                "BoxB = "
                "[\"c\"] }\n",
                "option NumVendor = { VendorNumber = 12303291 }, { NumGroup = { NumB = 7 } }\noption "
                "NetworkAccess "
                "= 1\n",
                "option NumVendor = { 8 = BB-BB-BB }, { 5 = 01-01-07 }\noption NumVendor = { 8 = 00-AA-AA-AA "
                "}, { "
                "NumGroup = { NumA = \"a\" } }\n",
                "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { Shared = { SameName = 3 }, { "
                "Common = "
                "[1+1] } }\noption NetworkAccess = 1\n",
                "option VendorSpecific = { VendorIdentifier = CC-CC-CC }, { Shared = { 4 = 03 }, { Common = "
                "2 } "
                "}\noption BoxVendor = BB-BB-BB\n",
            };
        // Vendor containers nested three deep, a group of their vendor in each, a label and a vendor
        // container beside each other; rules with an expression at the bottom; groups of the other vendor of
        // each depth; bytes kept under a vendor that defines none.
        if (spec == NestedVendorsWorld::kSpec)
            return {
                "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaVendor = { "
                "VendorIdentifier = CC-CC-CC }, { GammaGroup = { GammaLabel = 01 }, { GammaVendor = { "
                "VendorIdentifier = EE-EE-EE } } } } }\noption NetworkAccess = 1\n",
                "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = AA-AA-AA }, { "
                "AlphaGroup = { AlphaLabel = 01 }, { AlphaVendor = { VendorIdentifier = CC-CC-CC }, { "
                "GammaGroup = { GammaLabel = 02 }, { GammaVendor = { VendorIdentifier = EE-EE-EE }, { "
                "EpsGroup "
                "= { EpsLabel = 03 }, { EpsRule = { EpsFirst = 1 }, { EpsSecond = [1+1] } } } } } } }\n",
                "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaVendor = { "
                "VendorIdentifier = CC-CC-CC }, { GammaGroup = { GammaVendor = { VendorIdentifier = 11-11-11 "
                "}, "
                "{ ZetaGroup = { ZetaRule = { ZetaFirst = 1 }, { ZetaSecond = 2 } } } } } } }\noption "
                "NetworkAccess = 1\n",
                "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = BB-BB-BB }, { "
                "BetaGroup = { BetaLabel = 01 } }\noption VendorSpecific = { VendorIdentifier = AA-AA-AA }, "
                "{ "
                "AlphaGroup = { AlphaVendor = { VendorIdentifier = DD-DD-DD }, { DeltaGroup = { DeltaLabel = "
                "02 "
                "} } } }\n",
                "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaLabel = 01 "
                "}, { "
                "AlphaVendor = { VendorIdentifier = 00-00-09 }, { 5 = 01-01-01-2B-05-08-03-EE-EE-EE } } "
                "}\noption NetworkAccess = 1\n",
            };
        enum Family : unsigned { Docsis10 = 1, Docsis11 = 2, Docsis30 = 4, Cable10 = 8, Cable15 = 16 };
        const unsigned docsis = Docsis10 | Docsis11 | Docsis30;
        const unsigned all = docsis | Cable10 | Cable15;
        struct Seed {
            unsigned families;
            const char* body;
        };
        static const Seed kSeeds[] = {
            {all & ~Docsis30,
             "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { 1 = 00-00-00-07 }\n"},
            {all, "option VendorSpecific = { VendorIdentifier = 00-10-95 }, { 1 = 00-00-00-07 }, { 2 = AB }\n"
                  "option VendorSpecific = { 1 = 00-00-00-07 }\n"},
            {all, "option 48 = AB-CD\noption VendorSpecific = { 3 = 01 }, { VendorIdentifier = 00-10-95 }\n"},
            {all, "option SnmpMibObject = 1.3.6.1.2.1.1.6.0;string=rack\noption VendorSpecific = { "
                  "VendorIdentifier "
                  "= 00-10-95 }, { VendorIdentifier = FF-FF-FF }, { 3 = 01 }\noption SnmpMibObject = "
                  "1.3.6.1.2.1.1.4.0;string=desk\n"},
            {Docsis10, "option ClassOfService = { ClassId = 1 }, { MaxRateDown = [1000*8] }, "
                       "{ MaxBurstUp = [0-1] }\n"},
            {Docsis10,
             "option ClassOfService = { ClassId = 1 }, { PrivacyEnable = [255+1] }, { MaxRateUp = 1 }\n"},
            {docsis, "option NetworkAccess = 1\noption MaxCPE = [2+3]\noption SwUpgradeFilename = \"a, b}\"\n"
                     "option BaselinePrivacy = { AuthTimeout = [0-1] }, { ReAuthTimeout = 10 }\n"},
            {Docsis11 | Docsis30,
             "option MaxClassifiers = [5]\noption UpstreamServiceFlow = { ServiceFlowReference "
             "= 1 }, { MaxRateSustained = [1000*8] }, { ServiceClassName =  }, "
             "{ VendorSpecific = { VendorIdentifier = 00-10-95 }, { 5 = 01-02 } }\noption "
             "UpstreamPacketClassifier = { IEEE8021PQClassifier = { VlanID = [1+1] } }, { "
             "ServiceFlowReference "
             "= [1+1] }\n"},
            {Docsis11, "option UpstreamServiceFlow = { VendorSpecific = { VendorIdentifier = FF-FF-FF }, "
                       "{ 1 = 00-00-00-07 } }, { MaxTrafficBurst = [0-1] }\n"},
            {Docsis11 | Docsis30 | Cable15,
             "option SnmpV3NotificationReceiver = { ReceiverUdpPort = [1000*80] "
             "}, { SecurityName =  }, { Timeout = 5 }\n"},
            {Cable10 | Cable15, "option SuppressConfigHash = [0-1]\noption MtaConfigDelimiter = 1\n"},
            {Docsis30,
             "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, "
             "{ CMLoadBalancingPolicyID = 7 }, { SAVAuthorizationEncoding = { SAVStaticPrefixRule = { "
             "SAVStaticPrefixLength = 8 } }, { SAVStaticPrefixRule = { SAVStaticPrefixLength = 16 } } "
             "}\noption 8 = 01-02-03-04-05\n"},
            {Docsis30, "option UpstreamServiceFlow = { ServiceFlowReference = 1 }, { MaxRateSustained = "
                       "[1000*8] }, { VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = "
                       "{ L2VPNDSID = [16777216] } } }\n"},
            {Docsis30, "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID = "
                       "[4294967296] }\noption VendorSpecific = { VendorIdentifier = 00-10-95 }\n"},
            {Docsis30,
             "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { ServiceTypeIdentifier =  }, "
             "{ L2VPNEncoding = { L2VPNDSID = [0-1] } }, { CMLoadBalancingPriority = [1, 2] }\n"},
            {Docsis30, "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { VendorIdentifier = "
                       "00-10-95-00-01 }, { CMLoadBalancingPolicyID = 5 }\n"},
            {Docsis30, "option UpstreamServiceFlow = { VendorSpecific = { VendorIdentifier = FF-FF-FF }, "
                       "{ CMLoadBalancingPolicyID = [1000*8] }, { L2VPNEncoding = { VPNIdentifier = "
                       "01-02-03-04 } } }, { ServiceFlowReference = 2 }\n"},
            // Raw bytes of tags that have a definition, beside and between options of those tags.
            {all,
             "option 18 = 00-01\noption 3 = 01\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, "
             "{ 1 = 00-03 }, { 8 = 00-10-95 }\n"},
            {docsis, "option MaxCPE = 3\noption 18 = 00-01-02\noption BaselinePrivacy = { 1 = 00-00-00 }, { "
                     "AuthTimeout = 10 }, { 1 = 01 }\n"},
            {Docsis11 | Docsis30, "option UpstreamServiceFlow = { 1 = 00 }, { ServiceFlowReference = 1 }, "
                                  "{ 43 = 08-03-00-10-95 }\noption 24 = 01-02-00-01\n"},
            {Docsis30, "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { 1 = 00-00-00-00-01 }, { "
                       "CMLoadBalancingPolicyID = 5 }, { 1 = 00-00-00-09 }\n"},
            // Containers inside a vendor container, which its vendor makes anew, beside one that may hold
            // what is cut from them.
            {Docsis30,
             "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { VPNIdentifier = "
             "01-02-03-04 }, { IngressUserPriority = 9 }, { NSIEncapsulation = { "
             "NSIEncapsulationSingleQTag = 5 } } }\noption VendorSpecific = { VendorIdentifier = "
             "FF-FF-FF }, { L2VPNEncoding = { VPNIdentifier = 05-06-07-08 } }\n"},
            // An expression a vendor change makes bytes, a vendor container inside another with a single raw
            // child, and containers of several children below the vendor container: the shapes of a Cut
            // around a vendor change.
            {Docsis30,
             "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, { "
             "CMLoadBalancingPolicyID = [3+4] }, { L2VPNEncoding = { VPNIdentifier = 01-02-03-04 }, { "
             "VendorSpecificL2VPNSubtype = { 1 = 01 } } }, { SAVAuthorizationEncoding = { SAVGroupName "
             "= \"g\" }, { SAVStaticPrefixRule = { SAVStaticPrefixAddress = 10.0.0.1 } }, { "
             "SAVStaticPrefixRule = { SAVStaticPrefixAddress = 10.0.0.2 } } }\n"},
        };
        unsigned family = Cable15;
        if (spec == "Generic DOCSIS 1.0")
            family = Docsis10;
        else if (spec == "Generic DOCSIS 1.1" || spec == "Generic DOCSIS 2.0")
            family = Docsis11;
        else if (spec == "Generic DOCSIS 3.0")
            family = Docsis30;
        else if (spec == "Generic PacketCable 1.0")
            family = Cable10;
        std::vector<std::string> found;
        for (const Seed& seed : kSeeds)
            if ((seed.families & family) != 0)
                found.emplace_back(seed.body);
        return found;
    }

protected:
    /// Any depth of vendor container, for _vendor().
    static constexpr size_t kAnyDepth = 3;
    /// The vendor a script of the profile types where one of a shipped profile types the one given, for an
    /// identifier of a vendor container at the depth (0 the outermost): in the profile of two vendors,
    /// AA-AA-AA for the general extension, BB-BB-BB for 00-10-95 and the vendor of its inner vendor
    /// container, CC-CC-CC, for 00-00-0C; in the profile of nested vendors, the first vendor of the depth for
    /// the general extension, the second for 00-10-95 and the first of the depth below for 00-00-0C (any
    /// depth, where kAnyDepth); the others as given.
    std::string _vendor(const std::string& shipped, size_t depth = kAnyDepth) const {
        if (m_vendors == Vendors::Shipped)
            return shipped;
        // The list of a vendor's bytes stands for that vendor's list.
        if (shipped == "FF-FF, FF") {
            std::string list = _vendor("FF-FF-FF", depth);
            return list.replace(list.rfind('-'), 1, ", ");
        }
        if (m_vendors == Vendors::Nested) {
            static const char* const kByDepth[3][2] = {
                {"AA-AA-AA", "BB-BB-BB"}, {"CC-CC-CC", "DD-DD-DD"}, {"EE-EE-EE", "11-11-11"}};
            if (depth >= kAnyDepth)
                depth = m_choices.below(3);
            if (shipped == "FF-FF-FF")
                return kByDepth[depth][0];
            if (shipped == "00-10-95")
                return kByDepth[depth][1];
            if (shipped == "00-00-0C")
                return kByDepth[(depth + 1) % 3][0];
            return shipped;
        }
        if (shipped == "FF-FF-FF")
            return "AA-AA-AA";
        if (shipped == "00-10-95")
            return "BB-BB-BB";
        if (shipped == "00-00-0C")
            return "CC-CC-CC";
        return shipped;
    }
    /// The depth of the vendor container whose identifier the definition is, by its tag path (43/8 is 0,
    /// 43/5/43/8 is 1, ...); kAnyDepth where it names none of the profile of nested vendors.
    static size_t _depthOf(const COptionAttributes& definition) {
        const size_t length = definition.tagPath().size();
        return length >= 2 && length % 2 == 0 && length / 2 - 1 < kAnyDepth ? length / 2 - 1 : kAnyDepth;
    }

    /// Changes, deletes a byte of the body or cuts it there, a step in four; says what it did.
    std::string _damage(std::string& body) {
        if (body.empty() || m_choices.below(4) != 0)
            return std::string();
        static const char kBytes[] = "{}[]=,\"- 0aZ\n\t\\";
        const size_t at = m_choices.below(static_cast<uint32_t>(body.size()));
        const std::string was = _shown(body.substr(at, 1));
        switch (m_choices.below(3)) {
        case 0: {
            const uint32_t index = m_choices.below(sizeof kBytes);
            // The last choice is any byte at all.
            const char now =
                index + 1 < sizeof kBytes ? kBytes[index] : static_cast<char>(m_choices.below(256));
            body[at] = now;
            return ", damaged: byte " + std::to_string(at) + " " + was + " -> " + _shown(std::string(1, now));
        }
        case 1:
            body.erase(at, 1);
            return ", damaged: byte " + std::to_string(at) + " " + was + " deleted";
        default:
            body.resize(at);
            return ", damaged: cut at byte " + std::to_string(at);
        }
    }

    /// Bytes for a raw option: none, one and up to five.
    std::string _someBytes() {
        std::vector<uint8_t> bytes(m_choices.below(6));
        for (uint8_t& byte : bytes)
            byte = static_cast<uint8_t>(m_choices.below(256));
        std::string text;
        for (const uint8_t byte : bytes)
            text += (text.empty() ? "" : "-") + hexOf(byte);
        return text;
    }
    /// Bytes for a raw option, now and then as many as an edge of whole pieces.
    std::string _rawBytes() { return m_choices.below(24) != 0 ? _someBytes() : _longBytes(); }
    /// As many bytes as an edge of whole pieces.
    std::string _longBytes() {
        const size_t length = kPieceEdges[m_choices.below(static_cast<uint32_t>(std::size(kPieceEdges)))];
        return _byteRun(length, m_choices.below(256));
    }

    /// The largest piece a value too long for a one-byte length field is written in.
    static constexpr uint32_t kPiece = 254;
    /// The lengths of a value at the edges of those pieces: a byte short of one and of two whole pieces, the
    /// whole pieces, and a byte over, which starts a piece of its own.
    static constexpr uint32_t kPieceEdges[] = {kPiece - 1,     kPiece,     kPiece + 1,
                                               2 * kPiece - 1, 2 * kPiece, 2 * kPiece + 1};
    /// Gives the number of value bytes a text typed for a definition takes in the file, every piece of a
    /// sub-option included; none where the text is refused.
    using Measure = std::function<std::optional<size_t>(const std::string&)>;

    /// A value text of the definition whose value takes as many bytes as an edge of whole pieces that its
    /// limit allows (where `whole`, whole pieces alone where it allows them), fitted by what `measure` says
    /// of the texts: bytes, a string, an SNMP object of a string, raw sub-options of a container (one, or a
    /// second after a first of any length). None where the definition's values are never that long.
    std::optional<std::string> _longText(const COptionAttributes& definition, const Measure& measure,
                                         bool whole = false) {
        std::vector<uint32_t> edges = _pieceEdgesOf(definition);
        std::vector<uint32_t> wholes;
        std::copy_if(edges.begin(), edges.end(), std::back_inserter(wholes),
                     [](uint32_t edge) { return edge % kPiece == 0; });
        if (whole && !wholes.empty())
            edges = wholes;
        if (edges.empty())
            return std::nullopt;
        const int32_t type = definition.type().type();
        const size_t target = edges[m_choices.below(static_cast<uint32_t>(edges.size()))];
        const char letter = static_cast<char>('a' + m_choices.below(26));
        const uint32_t byte = m_choices.below(256);
        // The first of two sub-options fills the first piece exactly now and then: the piece then ends where
        // a sub-option ends.
        static const uint32_t kFirst[] = {0, 0, 1, 100, kPiece - 4, kPiece - 2};
        const uint32_t first = kFirst[m_choices.below(static_cast<uint32_t>(std::size(kFirst)))];
        const uint32_t tag = 1 + m_choices.below(7);
        const auto textOf = [&](size_t n) {
            if (type == OPTION_STRING)
                return "\"" + std::string(n, letter) + "\"";
            if (type == OPTION_SNMP_OID)
                return "1.3.6.1.4.1.99.1.1.0;string=" + std::string(n, letter);
            if (!definition.type().isContainer())
                return _byteRun(n, byte);
            return (first == 0
                        ? std::string()
                        : "{ " + std::to_string(tag % 7 + 1) + " = " + _byteRun(first, byte) + " }, ") +
                   "{ " + std::to_string(tag) + " = " + _byteRun(n, byte) + " }";
        };
        // Each text measured tells how far the next must move; a length the type cannot take exactly ends
        // near it.
        size_t n = target;
        for (int tries = 0; tries < 4; ++tries) {
            const std::optional<size_t> taken = measure(textOf(n));
            if (!taken || *taken == target || *taken > n + target)
                break;
            n = n + target - *taken;
        }
        return textOf(n);
    }
    /// The edges of whole pieces (kPieceEdges) a value of the definition may be as long as: those its limit
    /// allows of bytes or a string, all of an SNMP object, of raw bytes or of a container; none of another
    /// type.
    static std::vector<uint32_t> _pieceEdgesOf(const COptionAttributes& definition) {
        const int32_t type = definition.type().type();
        const int32_t most = definition.elementAttributes().maxValue();
        const bool sized = type == OPTION_BYTE_SEQUENCE || type == OPTION_STRING;
        std::vector<uint32_t> edges;
        if (!sized && type != OPTION_RAW && type != OPTION_SNMP_OID && !definition.type().isContainer())
            return edges;
        for (const uint32_t edge : kPieceEdges)
            if (!sized || most == CElementAttributes::kNoMaximum || static_cast<int64_t>(edge) <= most)
                edges.push_back(edge);
        return edges;
    }
    /// The text of n bytes of the value.
    static std::string _byteRun(size_t n, uint32_t value) {
        const std::string byte = hexOf(value);
        std::string text;
        for (size_t i = 0; i < n; ++i)
            text += (i == 0 ? "" : "-") + byte;
        return text;
    }

    /// A value text at the edges: of the definition's range, of the field widths, expressions, byte
    /// sequences of 0, 1, 3 and 5 bytes, strings, now and then a value at an edge of whole pieces (fitted
    /// by `measure`); no text at all, mostly, for a container; a vendor often for a vendor identifier (a
    /// selector of its container).
    std::string _valueText(const COptionAttributes& definition, bool selector, const Measure& measure) {
        std::string text = _bareValueText(definition, selector, measure);
        // Blanks and tabs around a value, a text in four, are no part of it.
        if (m_choices.below(4) == 0) {
            static const char* const kBlanks[] = {"", " ", "\t", " \t", "\t  "};
            text = kBlanks[m_choices.below(5)] + text + kBlanks[m_choices.below(5)];
        }
        return text;
    }
    std::string _bareValueText(const COptionAttributes& definition, bool selector, const Measure& measure) {
        if (!selector && m_choices.below(32) == 0)
            if (const std::optional<std::string> text = _longText(definition, measure))
                return *text;
        // Blanks alone, numbers at the field widths, expressions, byte sequences, strings, addresses, SNMP
        // objects, a line end inside a value.
        static const char* const kTexts[] = {
            "",
            " ",
            "\t",
            " \t ",
            "0",
            "-1",
            "255",
            "256",
            "65536",
            "4294967296",
            "[2+3]",
            "[0-1]",
            "[16777216]",
            "[1000*8]",
            "[1, 2]",
            "FF-FF-FF",
            "00-10-95",
            "00-10-95-00-01",
            "07",
            "\"quoted text\"",
            "\"\"",
            "abc",
            "1, 2",
            "x[5]",
            "\"a}b\"",
            "0x10",
            "10.0.0.1",
            "2001:db8::2",
            "00-11-22-33-44-55",
            "1.3.6.1;integer=5",
            "1.3.6.1.2.1.1.6.0;string=a, b",
            "[2+\n3]",
            "\"a\nb\"",
        };
        // Sub-options of a vendor container by number and by name, the identifier after them, an
        // expression, a value where sub-options belong.
        static const char* const kContainers[] = {
            "{ 8 = FF-FF-FF }, { 1 = 00-00-00-07 }",
            "{ 1 = 00-00-00-07 }, { VendorIdentifier = FF-FF-FF }",
            "{ VendorIdentifier = 00-10-95 }, { 3 = 01 }",
            "{ CMLoadBalancingPolicyID = [2+3] }",
            "{ 1 = 01 }, { 1 = 02 }",
            "{ }",
            "{ VendorIdentifier = FF-FF-FF }, { VendorIdentifier = 00-11-22-33-44-55 }",
            "{ VendorIdentifier = FF-FF }",
            "{ VendorIdentifier = FF-FF-FF }, { 8 = 00-10-95 }",
            // A missing comma after an expression: the expression ends at its own bracket, and the line is
            // refused as it is without the expressions.
            "{ VlanID = [1+1] } } { ServiceFlowId = [2+2] }",
            "{ IEEE8021PQClassifier = { VlanID = [1+1] } } { ServiceFlowId = [2+2] }, { ServiceFlowId = 2 }",
            "{ CMLoadBalancingPolicyID = [2+3] } { CMLoadBalancingPriority = 1 }",
        };
        if (definition.type().isContainer()) {
            const uint32_t pick = m_choices.below(8);
            if (pick < 4)
                return std::string();
            if (pick < 7)
                return kContainers[m_choices.below(sizeof kContainers / sizeof kContainers[0])];
        }
        // A vendor identifier names the general extension, another vendor, one of a length no vendor has;
        // typed as an expression or as a list, it names none.
        static const char* const kVendors[] = {"FF-FF-FF", "00-10-95",   "00-10-95-00-01",
                                               "",         "[0xFFFFFF]", "FF-FF, FF"};
        if (selector && m_choices.below(2) == 0) {
            // A number names the vendor of its number: the profile's three, another, or none.
            static const char* const kNumbers[] = {"11184810", "12303291", "13421772", "9", "0", "[9]"};
            if (definition.type().isInteger())
                return kNumbers[m_choices.below(sizeof kNumbers / sizeof kNumbers[0])];
            return _vendor(kVendors[m_choices.below(sizeof kVendors / sizeof kVendors[0])],
                           _depthOf(definition));
        }
        if (definition.type().isInteger() && m_choices.below(2) == 0) {
            const CIntegerRange range = CDocumentRules::range(definition);
            switch (m_choices.below(4)) {
            case 0:
                return range.lowest().string();
            case 1:
                return range.highest().string();
            case 2:
                return _beside(range.lowest(), false);
            default:
                return _beside(range.highest(), true);
            }
        }
        return kTexts[m_choices.below(sizeof kTexts / sizeof kTexts[0])];
    }
    /// The number one above or below.
    static std::string _beside(const CIntegerRange::Number& n, bool above) {
        if (n.negative == above) {
            // Towards 0.
            if (n.magnitude == 1 && n.negative)
                return "0";
            return CIntegerRange::Number{n.negative, n.magnitude - 1}.string();
        }
        if (n.magnitude == std::numeric_limits<uint64_t>::max())
            return n.negative ? "-18446744073709551616" : "18446744073709551616";
        if (n.magnitude == 0 && !above)
            return "-1";
        return CIntegerRange::Number{n.negative, n.magnitude + 1}.string();
    }

    /// The text in quotes, a tab and a line end shown as such.
    static std::string _quoted(const std::string& text) {
        std::string shown;
        for (const char c : text)
            shown += c == '\t' ? "\\t" : c == '\n' ? "\\n" : std::string(1, c);
        return "'" + shown + "'";
    }
    static std::string _shown(const std::string& byte) {
        if (byte == "\n")
            return "'\\n'";
        if (byte == "\t")
            return "'\\t'";
        if (byte.empty() || static_cast<unsigned char>(byte[0]) < 0x20 ||
            static_cast<unsigned char>(byte[0]) > 0x7E)
            return "0x" + (byte.empty() ? std::string("?") : hexOf(static_cast<unsigned char>(byte[0])));
        return "'" + byte + "'";
    }
    static std::string _indented(const std::string& text) {
        std::string out = "    ";
        for (const char c : text) {
            out += c;
            if (c == '\n')
                out += "    ";
        }
        return out.substr(0, out.size() -
                                 (out.size() >= 4 && out.compare(out.size() - 4, 4, "    ") == 0 ? 4 : 0)) +
               (text.empty() || text.back() != '\n' ? "\n" : "");
    }
    static std::string _joined(const std::vector<std::string>& texts) {
        std::string out;
        for (const std::string& text : texts)
            out += "{ " + text + " }\n";
        return out;
    }

    static std::string _trimmed(const std::string& text) {
        const size_t first = text.find_first_not_of(" \t");
        return first == std::string::npos ? std::string()
                                          : text.substr(first, text.find_last_not_of(" \t") - first + 1);
    }

    EditChoices& m_choices;
    /// Which vendors the profile's vendor containers name.
    enum class Vendors { Shipped, Two, Nested };
    Vendors m_vendors;
};

} // namespace tav::test
