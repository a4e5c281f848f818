// ImportBytesTest.cpp - the bytes of a boot file survive import and generate: random TLV streams of every
// shipped profile, and the smallest files of each way bytes were once lost or changed.
#include "DocsisFixture.h"
#include "FileBody.h"
#include "FileChecks.h"
#include "ImportFile.h"
#include "ShippedWorld.h"
#include "dhcp_base/COptionLookup.h"
#include "docsis_base/CDocsisLog.h"
#include "extended/TestController.h"
#include "standard/CASN1.h"
#include "standard/CVarbind.h"
#include "support/CaseName.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace tav::test {
namespace {

using Bytes = std::vector<uint8_t>;

FileLayout layoutOf(const std::string& spec) {
    return FileLayout{spec.find("PacketCable") != std::string::npos};
}

/// Makes random boot files of one profile from its definitions (vendor 0 and the general extension) and
/// from raw bytes: values that decode and values that do not (empty, cut short, too long, stray bytes),
/// strings with zero bytes, values of 254, 255 and 256 bytes and more in pieces, now and then an empty
/// TLV of the tag after a full last piece, SNMP objects of exactly 254 bytes, tags 0 and 255 and
/// undefined tags inside containers, vendor containers of the general extension and of another vendor,
/// and the header of a container whose inside overruns it. The same seed makes the same file.
class StreamMaker {
public:
    StreamMaker(CDocsisContext& context, const FileLayout& layout) : m_layout(layout) {
        const CGeneralPtr<COptionLookup> lookup = context.docsisMediator()->optionLookup();
        for (auto entry = lookup->begin(); entry != lookup->end(); ++entry) {
            const CTagPath& path = entry->first.tagPath();
            const bool general = entry->first.vendorId() == CVendorID(kGeneralExtension);
            if ((!(entry->first.vendorId() == CVendorID(0)) && !general) || path.size() == 0 ||
                path.back() > 0xFF)
                continue;
            (general ? m_general : m_children)[Key(path.data(), path.data() + path.size() - 1)].push_back(
                entry->second.get());
        }
    }

    CHexStore file(uint32_t seed) {
        m_random.seed(seed);
        Bytes file;
        if (m_layout.packetCable)
            append(file, {0xFE, 0x01, 0x01});
        for (size_t i = 1 + _below(12); i > 0; --i) {
            if (!m_layout.packetCable && _chance(10))
                file.push_back(0); // a pad
            append(file, _topLevel());
        }
        if (m_layout.packetCable) {
            append(file, {0xFE, 0x01, 0xFF});
        } else {
            // Integrity checks of any content: the generator makes them afresh.
            for (const uint8_t tag : {6, 7}) {
                append(file, {tag, 16});
                append(file, _random(16));
            }
            file.push_back(0xFF);
            file.resize(file.size() + _below(4), 0);
        }
        return CHexStore(file.data(), file.size(), "-");
    }

private:
    using Key = std::vector<uint32_t>;
    static constexpr int32_t kGeneralExtension = 0xFFFFFF;
    static constexpr uint32_t kVendorSpecific = 43;
    static constexpr int kDeepest = 4;

    static void append(Bytes& to, const Bytes& bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }

    size_t _below(size_t bound) { return std::uniform_int_distribution<size_t>(0, bound - 1)(m_random); }
    bool _chance(int percent) { return static_cast<int>(_below(100)) < percent; }
    Bytes _random(size_t count) {
        Bytes bytes(count);
        for (uint8_t& byte : bytes)
            byte = static_cast<uint8_t>(_below(256));
        return bytes;
    }

    /// A TLV of the tag; a value longer than one length field goes in pieces of the largest length. A
    /// value of the largest length a field holds (255 for one byte) fits one TLV: it goes so now and then,
    /// as other encoders write it, and else in two pieces.
    Bytes _tlv(uint32_t tag, const Bytes& value, uint32_t lengthWidth) {
        const size_t whole = lengthWidth == 2 ? 0xFFFF : 0xFF;
        const size_t largest = value.size() == whole && _chance(50) ? whole : whole - 1;
        Bytes bytes;
        size_t offset = 0;
        do {
            const size_t piece = std::min(largest, value.size() - offset);
            bytes.push_back(static_cast<uint8_t>(tag));
            if (lengthWidth == 2)
                bytes.push_back(static_cast<uint8_t>(piece >> 8));
            bytes.push_back(static_cast<uint8_t>(piece));
            bytes.insert(bytes.end(), value.begin() + offset, value.begin() + offset + piece);
            offset += piece;
        } while (offset < value.size());
        // A splitter never writes an empty piece: an empty TLV after a full one is an option of its own.
        if (!value.empty() && value.size() % (whole - 1) == 0 && _chance(30)) {
            bytes.push_back(static_cast<uint8_t>(tag));
            bytes.insert(bytes.end(), lengthWidth, 0);
        }
        return bytes;
    }

    const std::vector<const COptionAttributes*>* _definitionsUnder(const Key& parent, bool general) const {
        const auto& map = general ? m_general : m_children;
        const auto found = map.find(parent);
        return found == map.end() || found->second.empty() ? nullptr : &found->second;
    }

    Bytes _topLevel() {
        if (_chance(8)) {
            // Undefined, or at the top of a PacketCable file a tag that frames a cable modem file.
            const uint8_t tag = m_layout.packetCable && _chance(50) ? (_chance(50) ? 0 : 255)
                                                                    : static_cast<uint8_t>(200 + _below(50));
            return _tlv(tag, _random(_chance(20) ? 255 : _below(6)), 1);
        }
        const std::vector<const COptionAttributes*>& top = *_definitionsUnder(Key(), false);
        for (;;) {
            const COptionAttributes* definition = top[_below(top.size())];
            const uint32_t tag = definition->tag();
            if (m_layout.packetCable ? tag == 254 : tag == 0 || tag == 6 || tag == 7 || tag == 255)
                continue;
            return _option(*definition, 0, false);
        }
    }

    Bytes _option(const COptionAttributes& definition, int depth, bool general) {
        const uint32_t width = definition.lengthWidth() != 0 ? definition.lengthWidth() : 1;
        return _tlv(definition.tag(), _value(definition, depth, general), width);
    }

    /// A value that its definition reads, mostly; else bytes of any length.
    Bytes _value(const COptionAttributes& definition, int depth, bool general) {
        const int32_t type = definition.type().type();
        if (type == OPTION_SUBENCODED && depth + 1 < kDeepest && _chance(85))
            return _container(definition, depth, general);
        if (_chance(30)) {
            static const size_t lengths[] = {0, 1, 2, 3, 5, 15, 17, 254, 255, 256};
            return _random(lengths[_below(std::size(lengths))]);
        }
        const CElementAttributes& element = definition.elementAttributes();
        const size_t count = element.isArrayed() ? 1 + _below(3) : 1;
        Bytes value;
        for (size_t i = 0; i < count; ++i)
            append(value, _element(definition, type));
        return value;
    }

    Bytes _element(const COptionAttributes& definition, int32_t type) {
        const uint32_t width = COptionType(type).width();
        if (width != 0 && width <= 8)
            return _random(width);
        switch (type) {
        case OPTION_BOOLEAN:
            return {static_cast<uint8_t>(_below(2))};
        case OPTION_IPADDRESS: {
            const std::vector<uint32_t>& sizes = definition.addressWidths();
            return _random(sizes.empty() ? 4 : sizes[_below(sizes.size())]);
        }
        case OPTION_STRING: {
            Bytes text;
            for (size_t i = _chance(10) ? 250 + _below(10) : 1 + _below(20); i > 0; --i)
                text.push_back(_chance(5) ? 0 : static_cast<uint8_t>('a' + _below(26)));
            if (definition.elementAttributes().nullTerminated() && _chance(80))
                text.push_back(0);
            return text;
        }
        case OPTION_SNMP_OID:
            return _binding(definition.lengthWidth() <= 1);
        case OPTION_CONTROL:
            return {};
        default:
            return _random(1 + _below(24));
        }
    }

    /// A binding in this program's own BER form; now and then one of exactly 254 bytes, the most one TLV
    /// of a one-byte length holds, in either length form of its SEQUENCE that the program writes back as it
    /// was: under a one-byte length either, under a wider one the long form, which one TLV holds. In a
    /// container that one piece does not hold, every binding is in the shortest form.
    Bytes _binding(bool oneByteLength) {
        if (_chance(10)) {
            const bool longForm = (_chance(50) || !oneByteLength) && !m_shortest;
            Bytes bytes = longForm ? Bytes{0x30, 0x82, 0x00, 0xFA} : Bytes{0x30, 0x81, 0xFB};
            append(bytes, {0x06, 0x08, 0x2B, 0x06, 0x01, 0x02, 0x01, 0x01, 0x05, 0x00, 0x04, 0x81});
            const size_t count = longForm ? 237 : 238;
            bytes.push_back(static_cast<uint8_t>(count));
            append(bytes, Bytes(count, static_cast<uint8_t>('a' + _below(26))));
            return bytes;
        }
        static const char* const values[] = {
            "integer=-5",    "string=abc",         "gauge=4000000000",          "counter=7",
            "timeticks=100", "ipaddress=10.1.2.3", "object_id=1.3.6.1.4.1.4491"};
        const CVarbind binding("1.3.6.1.2.1.1." + std::to_string(1 + _below(9)) + ".0;" +
                               values[_below(std::size(values))]);
        Bytes bytes(512);
        bytes.resize(static_cast<size_t>(CASN1().output(bytes.data(), bytes.size(), binding) - bytes.data()));
        if (!m_shortest)
            return bytes;
        // The encoder heads a binding with 30 82 hi lo; these are all shorter than 128 bytes.
        Bytes shortest{0x30, bytes[3]};
        shortest.insert(shortest.end(), bytes.begin() + 4, bytes.end());
        return shortest;
    }

    /// SNMP objects inside a container keep their long form only while it fits one piece: a container
    /// that does not is drawn again, the same, with every object inside in its shortest form.
    Bytes _container(const COptionAttributes& definition, int depth, bool general) {
        if (m_shortest)
            return _children(definition, depth, general);
        const std::mt19937 state = m_random;
        Bytes value = _children(definition, depth, general);
        const size_t piece = definition.lengthWidth() == 2 ? 0xFFFE : 0xFE;
        if (value.size() <= piece)
            return value;
        m_random = state;
        m_shortest = true;
        value = _children(definition, depth, general);
        m_shortest = false;
        return value;
    }

    Bytes _children(const COptionAttributes& definition, int depth, bool general) {
        const CTagPath& path = definition.tagPath();
        const Key key(path.data(), path.data() + path.size());
        Bytes value;
        if (definition.tag() == kVendorSpecific && _chance(60)) {
            // The general extension's sub-options follow its identifier; another vendor's are raw.
            const bool extension = _chance(60);
            append(value, {8, 3});
            append(value, extension ? Bytes{0xFF, 0xFF, 0xFF} : _random(3));
            general = extension;
        }
        const auto* children = _definitionsUnder(key, general);
        if (children == nullptr)
            children = _definitionsUnder(key, false);
        for (size_t i = _below(4); i > 0; --i) {
            if (children == nullptr || _chance(15)) {
                // Tags that frame only a cable modem file's top level, or one no definition knows.
                static const uint8_t tags[] = {0, 255, 99, 254};
                append(value, _tlv(tags[_below(std::size(tags))], _random(_chance(5) ? 255 : _below(4)), 1));
                continue;
            }
            append(value, _option(*(*children)[_below(children->size())], depth + 1, general));
        }
        // Now and then a sub-option that announces more bytes than the container holds.
        if (_chance(3))
            append(value, {1, 5, 1});
        return value;
    }

    FileLayout m_layout;
    std::mt19937 m_random;
    /// True while a container is drawn with every SNMP object in its shortest form.
    bool m_shortest = false;
    std::map<Key, std::vector<const COptionAttributes*>> m_children;
    std::map<Key, std::vector<const COptionAttributes*>> m_general;
};

std::string hexLines(const std::vector<Bytes>& body) {
    std::string text;
    for (const Bytes& tlv : body)
        text += hexText(tlv.data(), tlv.size(), " ") + "\n";
    return text;
}

std::string bodyText(const CHexStore& file, const FileLayout& layout) {
    return hexLines(fileBody(file.data(), file.size(), layout));
}

/// The CMTS shared key the files are generated with.
const char kKey[] = "secret";

CHexStore keyBytes() {
    return CHexStore(kKey, sizeof kKey - 1, "-");
}

class ImportKeepsTheBytes : public testing::TestWithParam<std::string> {
protected:
    CDocsisContext& context() { return ShippedWorld::instance().context(GetParam()); }
};

/// Files checked per profile.
constexpr uint32_t kFiles = 60;

TEST_P(ImportKeepsTheBytes, GenerateWritesWhatWasRead) {
    const FileLayout layout = layoutOf(GetParam());
    StreamMaker maker(context(), layout);
    size_t kept = 0;
    for (uint32_t seed = 1; seed <= kFiles; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const CHexStore file = maker.file(seed);
        CBootfileImpl::ImportReport report;
        Document document(context());
        document.root = importFile(context(), file, &report);
        ASSERT_FALSE(report.partial()) << hexText(file.data(), file.size(), " ");
        kept += report.failures.size();
        const CHexStore generated = document.generate(kKey);
        ASSERT_EQ(verifyFile(generated, layout, keyBytes()), "");
        ASSERT_EQ(bodyText(generated, layout), bodyText(file, layout)) << document.root->string();
        EXPECT_EQ(importFile(context(), generated)->string(), document.root->string());
        // Saved as text and opened again, the document generates the same file.
        Document reopened(context(), document.root->string());
        EXPECT_EQ(reopened.root->string(), document.root->string());
        const CHexStore again = reopened.generate(kKey);
        EXPECT_EQ(hexText(again.data(), again.size()), hexText(generated.data(), generated.size()));
    }
    // The streams hold values their definitions cannot read, at every depth, not only readable ones.
    EXPECT_GT(kept, kFiles);
}
INSTANTIATE_TEST_SUITE_P(Profiles, ImportKeepsTheBytes,
                         testing::Values("Generic DOCSIS 1.0", "Generic DOCSIS 1.1", "Generic DOCSIS 2.0",
                                         "Generic DOCSIS 3.0", "Generic PacketCable 1.0",
                                         "Generic PacketCable 1.5", "Generic PacketCable 2.0"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (const char c : info.param)
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

/// The smallest file of one way import once lost or changed bytes, what the document holds of it, and
/// what the import's report says: "path kept" or "path lost" per TLV not read as defined, "after N" for
/// bytes after the end-of-data marker, "path joined N" or "path apart" per TLV of the largest length
/// followed by one of its tag.
struct SmallestCase {
    std::string name;
    std::string spec;
    std::string bytes;
    std::string text;
    std::string report;
    /// The top-level TLVs generated, one line each, where they differ from the file's.
    std::string written = "";
};

void PrintTo(const SmallestCase& c, std::ostream* out) {
    *out << c.name;
}

std::string reportText(const CBootfileImpl::ImportReport& report) {
    std::string text;
    for (const COptionInputContext::Failure& failure : report.failures)
        text += (text.empty() ? "" : ", ") + failure.path.string() + (failure.kept ? " kept" : " lost");
    if (report.bytesAfterEnd != 0)
        text += (text.empty() ? "" : ", ") + std::string("after ") + std::to_string(report.bytesAfterEnd);
    for (const COptionInputContext::PieceNote& note : report.pieces)
        text += (text.empty() ? "" : ", ") + note.path.string() +
                (note.tlvs == 1 ? std::string(" apart") : " joined " + std::to_string(note.tlvs));
    return text;
}

class ImportSmallest : public testing::TestWithParam<SmallestCase> {};

TEST_P(ImportSmallest, KeepsTheBytesAndSaysWhatItKeptRaw) {
    const SmallestCase& c = GetParam();
    CDocsisContext& context = ShippedWorld::instance().context(c.spec);
    const std::vector<uint8_t> bytes = hexBytes(c.bytes);
    const CHexStore file(bytes.data(), bytes.size(), "-");
    CBootfileImpl::ImportReport report;
    Document document(context);
    document.root = importFile(context, file, &report);
    EXPECT_EQ(document.root->string(), c.text);
    EXPECT_EQ(reportText(report), c.report);
    // Something of the file is not in the document where a TLV is lost or a byte after the end is not read.
    EXPECT_EQ(report.partial(),
              c.report.find("lost") != std::string::npos || c.report.find("after") != std::string::npos);
    const FileLayout layout = layoutOf(c.spec);
    const CHexStore generated = document.generate(kKey);
    EXPECT_EQ(verifyFile(generated, layout, keyBytes()), "");
    EXPECT_EQ(bodyText(generated, layout), c.written.empty() ? bodyText(file, layout) : c.written);
    EXPECT_EQ(importFile(context, generated)->string(), c.text);
}

const char kDocsis10[] = "Generic DOCSIS 1.0";
const char kDocsis11[] = "Generic DOCSIS 1.1";
const char kDocsis30[] = "Generic DOCSIS 3.0";
const char kPacketCable10[] = "Generic PacketCable 1.0";
const char kPacketCable15[] = "Generic PacketCable 1.5";

/// The bytes 00, 01, 02 ... of the count as hex pairs joined by the separator.
std::string countingHex(size_t count, const std::string& separator) {
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(i);
    return hexText(bytes.data(), bytes.size(), separator);
}

/// The byte repeated count times as hex pairs joined by the separator.
std::string runHex(uint8_t byte, size_t count, const std::string& separator) {
    const Bytes bytes(count, byte);
    return hexText(bytes.data(), bytes.size(), separator);
}

/// The text repeated count times.
std::string repeated(const std::string& text, size_t count) {
    std::string all;
    for (size_t i = 0; i < count; ++i)
        all += text;
    return all;
}

/// Hex bytes joined by blanks as hex text.
std::string dashed(const std::string& hex) {
    const Bytes bytes = hexBytes(hex);
    return hexText(bytes.data(), bytes.size(), "-");
}

/// The contents of the two configuration hash identifiers.
const std::string kHashOid = "2B 06 01 04 01 A3 0B 02 02 01 01 02 07 00";
const std::string kEuroHashOid = "2B 06 01 04 01 BA 08 01 01 02 09 00";
/// Hash objects under either identifier (40 and 38 bytes), and one of indefinite length (42 bytes).
const std::string kHashObject = "30 26 06 0E " + kHashOid + " 04 14 " + runHex(0x11, 20, " ");
const std::string kEuroHashObject = "30 24 06 0C " + kEuroHashOid + " 04 14 " + runHex(0x11, 20, " ");
const std::string kOpenHashObject = "30 80 06 0E " + kHashOid + " 04 14 " + runHex(0x11, 20, " ") + " 00 00";
/// SNMP objects of 15 bytes (an integer and an opaque) and 16 (a counter64), and their hex text.
const std::string kIntegerObject = "30 0D 06 08 2B 06 01 02 01 01 05 00 02 01 05";
const std::string kOpaqueObject = "30 0D 06 08 2B 06 01 02 01 01 05 00 44 01 AB";
const std::string kOpaqueText = "30-0D-06-08-2B-06-01-02-01-01-05-00-44-01-AB";
const std::string kCounter64Object = "30 0E 06 08 2B 06 01 02 01 01 05 00 46 02 01 00";
const std::string kCounter64Text = "30-0E-06-08-2B-06-01-02-01-01-05-00-46-02-01-00";

/// The TLV of an SNMP object of sysName (1.3.6.1.2.1.1.5.0) holding a string of count letters 'a', in
/// the shortest BER form and one TLV (count at most 238), and the object's text.
std::string sysNameTlv(size_t count) {
    const auto byte = [](size_t value) {
        const uint8_t low = static_cast<uint8_t>(value);
        return hexText(&low, 1, "");
    };
    const auto length = [&](size_t value) { return (value < 0x80 ? "" : "81 ") + byte(value); };
    const size_t contents = 10 + (count < 0x80 ? 2 : 3) + count;
    const size_t binding = (contents < 0x80 ? 2 : 3) + contents;
    return "0B " + byte(binding) + " 30 " + length(contents) + " 06 08 2B 06 01 02 01 01 05 00 04 " +
           length(count) + " " + runHex(0x61, count, " ");
}
std::string sysNameText(size_t count) {
    return "SnmpMibObject = 1.3.6.1.2.1.1.5.0;string=" + std::string(count, 'a');
}

/// Six objects of strings of 22 bytes and one more option in one embedded router TLV of 249 bytes.
std::string sixObjects() {
    return repeated("0B 27 30 25 06 0B 2B 06 01 04 01 A3 0B 02 01 01 00 04 16 " + runHex(0x61, 22, " ") + " ",
                    6);
}
std::string sixObjectsText() {
    return repeated(", { SnmpMibObject = 1.3.6.1.4.1.4491.2.1.1.0;string=" + std::string(22, 'a') + " }", 6);
}

/// An object of 17 bytes in the shortest BER form (19 in the long), 3,600 of which a PacketCable file holds
/// in that form only, and the hash object in the same form.
const std::string kShortObject = "0B 0F 30 0D 06 08 2B 06 01 02 01 01 05 00 02 01 05 ";
const std::string kShortHash = "0B 28 30 26 06 0E " + kHashOid + " 04 14 " + runHex(0, 20, " ") + " ";

const SmallestCase kSmallestCases[] = {
    // Tag 255 ends only the top level of a cable modem file.
    {"EndTagInsideAContainer", kDocsis30,
     "03 01 01 04 03 01 01 01 2B 0C 08 03 00 10 95 FF 02 01 02 01 01 AA FF",
     "option NetworkAccess = 1\noption ClassOfService = { ClassId = 1 }\n"
     "option VendorSpecific = { VendorIdentifier = 00-10-95 }, { 255 = 01-02 }, { 1 = AA }\n",
     ""},
    {"EndTagAtThePacketCableTopLevel", kPacketCable15, "FE 01 01 FF 02 AB CD 03 01 01 FE 01 FF",
     "option 255 = AB-CD\noption 3 = 01\n", ""},
    // Tag 0 is a pad only at the top level of a cable modem file.
    {"PadTagInsideAContainer", kDocsis30, "2B 09 08 03 00 10 95 00 02 01 02 FF",
     "option VendorSpecific = { VendorIdentifier = 00-10-95 }, { 0 = 01-02 }\n", ""},
    {"EmptyPadTagInsideAContainer", kDocsis30, "2B 02 00 00 FF", "option VendorSpecific = { 0 =  }\n", ""},
    {"PadsAtTheTopLevel", kDocsis10, "00 03 01 01 00 00 FF", "option NetworkAccess = 1\n", ""},
    // What does not decode stays as its bytes, in its place.
    {"EmptyIpv6Address", kDocsis30, "3A 00 03 01 01 FF", "option 58 = \noption NetworkAccess = 1\n",
     "58 kept"},
    {"Ipv6AddressOf17Bytes", kDocsis30, "3A 11 20 01 0D B8 00 00 00 00 00 00 00 00 00 00 00 01 FF FF",
     "option 58 = 20-01-0D-B8-00-00-00-00-00-00-00-00-00-00-00-01-FF\n", "58 kept"},
    {"Ipv6AddressOf15Bytes", kDocsis30, "3A 0F 20 01 0D B8 00 00 00 00 00 00 00 00 00 00 00 FF",
     "option 58 = 20-01-0D-B8-00-00-00-00-00-00-00-00-00-00-00\n", "58 kept"},
    // A raw option is written as it was read: one TLV of the largest length, not two pieces.
    {"RawOptionOf255Bytes", kDocsis30, "77 FF " + countingHex(255, " ") + " FF",
     "option 119 = " + countingHex(255, "-") + "\n", ""},
    // A defined value of 255 bytes in one TLV would be written in two pieces; it is kept as its bytes, and
    // after a piece of 254 it is no piece of the same value.
    {"DefinedValueOf255Bytes", kDocsis10, "0A FF " + countingHex(255, " ") + " FF",
     "option 10 = " + countingHex(255, "-") + "\n", "10 kept"},
    {"TlvOf255BytesAfterAPieceOf254", kDocsis10,
     "09 FE " + runHex(0x61, 254, " ") + " 09 FF " + runHex(0x62, 255, " ") + " FF",
     "option SwUpgradeFilename = \"" + std::string(254, 'a') + "\"\noption 9 = " + runHex(0x62, 255, "-") +
         "\n",
     "9 kept"},
    // A splitter never writes an empty piece: an empty TLV after a full one is an option of its own.
    {"EmptyTlvAfterAFullPiece", kDocsis10, "03 01 01 0A FE " + countingHex(254, " ") + " 0A 00 FF",
     "option NetworkAccess = 1\noption SnmpWriteControl = " + countingHex(254, "-") +
         "\noption SnmpWriteControl = \n",
     ""},
    {"EmptyTlvAfterTwoFullSnmpPieces", kDocsis10,
     "0B FE 30 82 01 F8 06 08 2B 06 01 02 01 01 05 00 04 82 01 EA " + runHex(0x61, 236, " ") + " 0B FE " +
         runHex(0x61, 254, " ") + " 0B 00 FF",
     "option SnmpMibObject = 1.3.6.1.2.1.1.5.0;string=" + std::string(490, 'a') +
         "\noption SnmpMibObject = \n",
     "11 joined 2"},
    // Pads carry nothing: pieces with pads between them are read as the file generated again holds them.
    {"PadsBetweenThePiecesOfAValue", kDocsis10,
     "03 01 01 02 FE " + runHex(0x01, 254, " ") + " 00 00 02 01 05 FF",
     "option NetworkAccess = 1\noption UpstreamChannelId = " + repeated("1, ", 254) + "5\n", "2 joined 2"},
    // An SNMP object of 254 bytes is one TLV in either length form of its SEQUENCE, and an object that
    // fits one TLV only in the shortest lengths is written in them.
    {"SnmpObjectOf254BytesInTheShortLengthForm", kDocsis10,
     "0B FE 30 81 FB 06 08 2B 06 01 02 01 01 05 00 04 81 EE " + runHex(0x61, 238, " ") + " FF",
     "option SnmpMibObject = 1.3.6.1.2.1.1.5.0;string=" + std::string(238, 'a') + "\n", ""},
    {"SnmpObjectOf254BytesInTheLongLengthForms", kDocsis10,
     "0B FE 30 82 00 FA 06 08 2B 06 01 02 01 01 05 00 04 82 00 EC " + runHex(0x61, 236, " ") + " FF",
     "option SnmpMibObject = 1.3.6.1.2.1.1.5.0;string=" + std::string(236, 'a') + "\n", "",
     "0B FD 30 82 00 F9 06 08 2B 06 01 02 01 01 05 00 04 81 EC " + runHex(0x61, 236, " ") + "\n"},
    {"SnmpObjectOf254BytesInTheEmbeddedRouter", kDocsis30,
     "CA FE 0B FE 30 81 FB 06 08 2B 06 01 02 01 01 05 00 04 81 EE " + runHex(0x61, 236, " ") +
         " CA 02 61 61 FF",
     "option EmbeddedRouter = { SnmpMibObject = 1.3.6.1.2.1.1.5.0;string=" + std::string(238, 'a') + " }\n",
     "202 joined 2"},
    // One that fits one TLV in no form is split in the shortest, as another encoder writes it.
    {"SnmpObjectOf255BytesInTwoPieces", kDocsis10,
     "0B FE 30 81 FC 06 08 2B 06 01 02 01 01 05 00 04 81 EF " + runHex(0x61, 238, " ") + " 0B 01 61 FF",
     "option SnmpMibObject = 1.3.6.1.2.1.1.5.0;string=" + std::string(239, 'a') + "\n", "11 joined 2"},
    {"SplitSnmpObjectThatFitsOneTlvInShortLengths", kPacketCable15,
     "FE 01 01 0B FE 30 82 00 FB 06 08 2B 06 01 02 01 01 05 00 04 81 EE " + runHex(0x61, 237, " ") +
         " 0B 01 61 FE 01 FF",
     "option SnmpMibObject = 1.3.6.1.2.1.1.5.0;string=" + std::string(238, 'a') + "\n", "11 joined 2",
     "0B FE 30 81 FB 06 08 2B 06 01 02 01 01 05 00 04 81 EE " + runHex(0x61, 238, " ") + "\n"},
    // A container that fails as a whole is kept as the bytes of its first piece: what was read inside it,
    // two encodings joined among them, is not said, and the rest of its bytes is read on its own.
    {"JoinedPiecesInsideAContainerKeptAsBytes", kDocsis30,
     "2B FE 08 03 FF FF FF 05 FE C8 FE " + runHex(0x5A, 245, " ") +
         " 2B 0D C8 05 01 02 03 04 05 05 02 AA BB 01 09 FF",
     "option 43 = " + dashed("08 03 FF FF FF 05 FE C8 FE " + runHex(0x5A, 245, " ")) +
         "\noption 43 = C8-05-01-02-03-04-05-05-02-AA-BB-01-09\n",
     "43 kept, 43 kept, 43 apart"},
    // An object keeps its long form unless that makes a TLV that holds it grow past one piece, or the file
    // past its limit: then every object is in the shortest form, as the other encoder wrote it.
    {"SixObjectsInOneEmbeddedRouterTlv", kDocsis30, "03 01 01 CA F9 01 01 01 " + sixObjects() + "FF",
     "option NetworkAccess = 1\noption EmbeddedRouter = { InitializationMode = 1 }" + sixObjectsText() + "\n",
     ""},
    {"TwoObjectsInOneEmbeddedRouterTlv", kDocsis30,
     "CA FC " + sysNameTlv(110) + " " + sysNameTlv(110) + " FF",
     "option EmbeddedRouter = { " + sysNameText(110) + " }, { " + sysNameText(110) + " }\n", ""},
    {"ObjectOf252BytesInTheEmbeddedRouter", kDocsis30, "CA FE " + sysNameTlv(236) + " FF",
     "option EmbeddedRouter = { " + sysNameText(236) + " }\n", ""},
    {"ThreeThousandSixHundredShortObjects", kPacketCable15,
     "FE 01 01 " + repeated(kShortObject, 3600) + kShortHash + "FE 01 FF", shortSnmpObjects(3600), ""},
    // A two-byte length holds the long form of an object of 254 bytes.
    {"ObjectOf254BytesInTheLongObject", kPacketCable15,
     "FE 01 01 40 00 FE 30 81 FB 06 08 2B 06 01 02 01 01 05 00 04 81 EE " + runHex(0x61, 238, " ") +
         " FE 01 FF",
     "option LongSnmpMibObject = 1.3.6.1.2.1.1.5.0;string=" + std::string(238, 'a') + "\n", "",
     "40 00 FF 30 82 00 FB 06 08 2B 06 01 02 01 01 05 00 04 81 EE " + runHex(0x61, 238, " ") + "\n"},
    {"EmptyNumber", kDocsis10, "03 00 FF", "option 3 = \n", "3 kept"},
    {"OverrunInsideAContainerKeepsItWhole", kDocsis10, "04 03 01 05 01 FF", "option 4 = 01-05-01\n",
     "4 kept"},
    {"UndecodableSubOptionKeepsItsSiblings", kDocsis11, "18 07 01 01 FF 01 02 00 07 FF",
     "option UpstreamServiceFlow = { 1 = FF }, { ServiceFlowReference = 7 }\n", "24/1 kept"},
    // Values that would come back different.
    {"StringWithAZeroByte", kDocsis10, "09 07 61 62 63 00 64 65 66 FF",
     "option SwUpgradeFilename = \"abc\\x00def\"\n", ""},
    {"TerminatedStringWithoutItsTerminator", kDocsis11, "18 0A 01 02 00 01 04 04 67 6F 6C 64 FF",
     "option UpstreamServiceFlow = { ServiceFlowReference = 1 }, { 4 = 67-6F-6C-64 }\n", "24/4 kept"},
    {"TerminatedStringWithTwoZeroBytes", kDocsis11, "18 0C 01 02 00 01 04 06 67 6F 6C 64 00 00 FF",
     "option UpstreamServiceFlow = { ServiceFlowReference = 1 }, { ServiceClassName = \"gold\\x00\" }\n", ""},
    // A binding of another encoder's BER form is the same object, type and value in this program's.
    {"SnmpObjectInShortLengthForms", kDocsis10, "0B 0F 30 0D 06 08 2B 06 01 02 01 01 05 00 02 01 05 FF",
     "option SnmpMibObject = 1.3.6.1.2.1.1.5.0;integer=5\n", "",
     "0B 11 30 82 00 0D 06 08 2B 06 01 02 01 01 05 00 02 01 05\n"},
    {"SnmpIntegerWithPadding", kDocsis10, "0B 10 30 0E 06 08 2B 06 01 02 01 01 05 00 02 02 00 05 FF",
     "option SnmpMibObject = 1.3.6.1.2.1.1.5.0;integer=5\n", "",
     "0B 11 30 82 00 0D 06 08 2B 06 01 02 01 01 05 00 02 01 05\n"},
    // An IpAddress of 16 bytes would be written as an OCTET STRING: it stays as its bytes.
    {"SnmpIpAddressOfSixteenBytes", kDocsis10,
     "0B 20 30 82 00 1C 06 08 2B 06 01 02 01 01 05 00 40 10 " + runHex(0, 15, " ") + " 01 FF",
     "option 11 = 30-82-00-1C-06-08-2B-06-01-02-01-01-05-00-40-10-" + runHex(0, 15, "-") + "-01\n",
     "11 kept"},
    {"SnmpObjectWithTrailingBytes", kDocsis10, "0B 11 30 0F 06 08 2B 06 01 02 01 01 05 00 02 01 05 AA BB FF",
     "option 11 = 30-0F-06-08-2B-06-01-02-01-01-05-00-02-01-05-AA-BB\n", "11 kept"},
    // Bytes after the end-of-data marker other than pads are counted.
    {"BytesAfterTheEnd", kDocsis10, "03 01 01 FF 00 00 AB CD 00", "option NetworkAccess = 1\n", "after 2"},
    {"AByteAfterTheEnd", kDocsis10, "03 01 01 FF 00 AB", "option NetworkAccess = 1\n", "after 1"},
    {"TruncatedTopLevelTlvIsLost", kDocsis10, "03 01 01 03 05 01", "option NetworkAccess = 1\n", "3 lost"},
    // Only the chosen family's own generator options are taken out.
    {"DelimiterInACableModemFile", kDocsis30, "03 01 01 FE 01 05 FF",
     "option NetworkAccess = 1\noption MtaConfigDelimiter = 5\n", ""},
    // Every PacketCable profile reads TLV 64 with a two-byte length.
    {"LongSnmpObjectOfPacketCable10", kPacketCable10, "FE 01 01 40 00 01 AB 03 01 01 FE 01 FF",
     "option 64 = AB\noption 3 = 01\n", "64 kept"},
    {"IntegrityChecksInAPacketCableFile", kPacketCable15, "FE 01 01 06 02 AB CD 07 01 EE FE 01 FF",
     "option 6 = AB-CD\noption 7 = EE\n", ""},
    // A PacketCable 254 other than the two delimiters cannot be written back without being taken for one.
    {"StrayDelimiterInAPacketCableFile", kPacketCable15, "FE 01 01 03 01 01 FE 01 05 FE 01 FF",
     "option 3 = 01\n", "254 lost"},
    {"EmptyDelimiterInAPacketCableFile", kPacketCable15, "FE 01 01 FE 00 03 01 01 FE 01 FF",
     "option 3 = 01\n", "254 lost"},
    {"UndecodableDelimiterInAPacketCableFile", kPacketCable15, "FE 01 01 FE 02 01 01 03 01 01 FE 01 FF",
     "option 3 = 01\n", "254 lost"},
    // A damaged hash object is still the generator's: written back, the file would fail its hash. A byte
    // after it is no part of it.
    {"DamagedHashObject", kPacketCable15,
     "FE 01 01 0B 29 30 26 06 0E " + kHashOid + " 04 14 " + runHex(0, 20, " ") + " 00 03 01 01 FE 01 FF",
     "option 11 = 00\noption 3 = 01\n", "11 lost, 11 kept", "0B 01 00\n03 01 01\n"},
    {"DamagedHashObjectInTheLongObject", kPacketCable15,
     "FE 01 01 03 01 01 40 00 27 30 82 00 24 06 0C " + kEuroHashOid + " 04 14 " + runHex(0, 19, " ") +
         " FE 01 FF",
     "option 3 = 01\n", "64 lost"},
    // A hash object anywhere in the TLV is the generator's; what else the TLV holds is the document's,
    // read as a TLV of its own would be: typed, or kept as bytes and listed.
    {"HashObjectBetweenAnObjectAndAStrayByte", kPacketCable15,
     "FE 01 01 0B 38 " + kIntegerObject + " " + kHashObject + " 00 FE 01 FF",
     "option 11 = 30-0D-06-08-2B-06-01-02-01-01-05-00-02-01-05-00\n", "11 lost, 11 kept",
     "0B 10 " + kIntegerObject + " 00\n"},
    {"HashObjectAfterAStrayByte", kPacketCable15,
     "FE 01 01 0B 38 " + kIntegerObject + " 00 " + kHashObject + " FE 01 FF",
     "option 11 = 30-0D-06-08-2B-06-01-02-01-01-05-00-02-01-05-00\n", "11 lost, 11 kept",
     "0B 10 " + kIntegerObject + " 00\n"},
    {"OpaqueObjectBeforeAHashObject", kPacketCable15,
     "FE 01 01 0B 37 " + kOpaqueObject + " " + kHashObject + " FE 01 FF", "option 11 = " + kOpaqueText + "\n",
     "11 lost, 11 kept", "0B 0F " + kOpaqueObject + "\n"},
    {"OpaqueObjectAfterAHashObject", kPacketCable15,
     "FE 01 01 0B 37 " + kHashObject + " " + kOpaqueObject + " FE 01 FF", "option 11 = " + kOpaqueText + "\n",
     "11 lost, 11 kept", "0B 0F " + kOpaqueObject + "\n"},
    {"Counter64ObjectBeforeAHashObjectInTheLongObject", kPacketCable15,
     "FE 01 01 40 00 36 " + kCounter64Object + " " + kEuroHashObject + " FE 01 FF",
     "option 64 = " + kCounter64Text + "\n", "64 lost, 64 kept", "40 00 10 " + kCounter64Object + "\n"},
    {"Counter64ObjectBeforeAHashObject", kPacketCable10,
     "FE 01 01 0B 38 " + kCounter64Object + " " + kHashObject + " FE 01 FF",
     "option 11 = " + kCounter64Text + "\n", "11 lost, 11 kept", "0B 10 " + kCounter64Object + "\n"},
    // A byte that the decoder reads as no element (a high tag number) is no header that a hash object
    // after it could hide in.
    {"HashObjectAfterAHighTagNumber", kPacketCable15, "FE 01 01 0B 29 3F " + kHashObject + " FE 01 FF",
     "option 11 = 3F\n", "11 lost, 11 kept", "0B 01 3F\n"},
    {"HashObjectOfIndefiniteLength", kPacketCable15,
     "FE 01 01 0B 2A " + kOpenHashObject + " 03 01 01 FE 01 FF", "option 3 = 01\n", "11 lost"},
    {"ObjectAfterAHashObjectOfIndefiniteLength", kPacketCable15,
     "FE 01 01 0B 39 " + kOpenHashObject + " " + kIntegerObject + " FE 01 FF",
     "option SnmpMibObject = 1.3.6.1.2.1.1.5.0;integer=5\n", "11 lost",
     "0B 11 30 82 00 0D 06 08 2B 06 01 02 01 01 05 00 02 01 05\n"},
    {"HashObjectsAroundAnObjectInTheLongObject", kPacketCable15,
     "FE 01 01 40 00 5D " + kEuroHashObject + " " + kIntegerObject + " " + kHashObject + " FE 01 FF",
     "option LongSnmpMibObject = 1.3.6.1.2.1.1.5.0;integer=5\n", "",
     "40 00 11 30 82 00 0D 06 08 2B 06 01 02 01 01 05 00 02 01 05\n"},
    // A hash object inside another object stays with it: taken out alone, it would leave the other's
    // header without its contents.
    {"HashObjectInsideAnotherObject", kPacketCable15, "FE 01 01 0B 2A 30 28 " + kHashObject + " FE 01 FF",
     "option 11 = 30-28-" + dashed(kHashObject) + "\n", "11 kept"},
    // The notes on raw objects of one tag stay with their own TLVs.
    {"ObjectKeptAsBytesBeforeADamagedHashObject", kPacketCable15,
     "FE 01 01 0B 11 30 0F 06 08 2B 06 01 02 01 01 05 00 02 01 05 AA BB 0B 27 30 82 00 24 06 0C " +
         kEuroHashOid + " 04 14 " + runHex(0, 19, " ") + " FE 01 FF",
     "option 11 = 30-0F-06-08-2B-06-01-02-01-01-05-00-02-01-05-AA-BB\n", "11 kept, 11 lost"},
};
INSTANTIATE_TEST_SUITE_P(Files, ImportSmallest, testing::ValuesIn(kSmallestCases), CaseName());

// One byte before a hash object forms no object with it, whatever the byte: the stale hash is taken out,
// the byte stays, and the file generated carries the one new hash.
TEST(ImportHashObject, TakesItOutAfterAnyByte) {
    CDocsisContext& context = ShippedWorld::instance().context(kPacketCable15);
    for (int byte = 0; byte <= 0xFF; ++byte) {
        const std::string junk = runHex(static_cast<uint8_t>(byte), 1, "");
        SCOPED_TRACE(junk);
        const std::vector<uint8_t> bytes =
            hexBytes("FE 01 01 0B 29 " + junk + " " + kHashObject + " FE 01 FF");
        Document document(context);
        document.root = importFile(context, CHexStore(bytes.data(), bytes.size(), "-"));
        ASSERT_EQ(document.root->string(), "option 11 = " + junk + "\n");
        const CHexStore generated = document.generate(kKey);
        ASSERT_EQ(verifyFile(generated, FileLayout{true}, keyBytes()), "");
        ASSERT_EQ(bodyText(generated, FileLayout{true}), "0B 01 " + junk + "\n");
    }
}

// The listing names the hash object taken out of a TLV, and then why the rest of it is kept as bytes.
TEST(ImportHashObject, ListsTheHashObjectAndWhatElseItsTlvHolds) {
    CDocsisContext& context = ShippedWorld::instance().context(kPacketCable15);
    const std::vector<uint8_t> bytes =
        hexBytes("FE 01 01 0B 37 " + kHashObject + " " + kOpaqueObject + " 03 01 01 FE 01 FF");
    CBootfileImpl::ImportReport report;
    const CGeneralPtr<COption> root =
        importFile(context, CHexStore(bytes.data(), bytes.size(), "-"), &report);
    EXPECT_EQ(root->string(), "option 11 = " + kOpaqueText + "\noption 3 = 01\n");
    std::string listing;
    for (const COptionInputContext::Failure& failure : report.failures)
        listing += failure.path.string() + (failure.kept ? " kept: " : " lost: ") + failure.reason + "\n";
    EXPECT_EQ(listing, "11 lost: A configuration hash object; the generator writes its own.\n"
                       "11 kept: Cannot decode varbind. (ASN variable type 'opaque' is not supported.)\n");
}

// A file of many damaged TLVs of one kind writes one log line for them, counted, not one per TLV; the
// report still lists each.
TEST(ImportLog, WritesEachKindOfFailureOnceCounted) {
    CDocsisController controller("vornalix", "1.1", "test");
    controller.initialize();
    test::RecordingTarget view("docsis");
    controller.docsisLog().attachView(&view);
    controller.log().configure();
    CDocsisAttributes attributes;
    CDocsisContext context(&controller, &attributes, "generic-docsis-1.0.spec",
                           std::string(VORNALIX_SOURCE_DIR) + "/definitions");
    const std::vector<uint8_t> bytes =
        hexBytes("03 01 01 " + repeated("12 00 ", 1000) + "04 03 01 05 01 12 00 FF");
    const size_t before = view.lines.size();
    CBootfileImpl::ImportReport report;
    importFile(context, CHexStore(bytes.data(), bytes.size(), "-"), &report);
    const std::vector<std::string> all = view.texts();
    const std::vector<std::string> lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    controller.docsisLog().detachView();
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "1001 TLVs at 18, 18, 18 and 998 more: Cannot decode option 18. (Buffer is too short "
                  "to represent this option. 1 byte expected, 0 found.)",
                  "1 TLV at 4: Cannot decode option 4. (Payload length out of bounds. 5 bytes "
                  "announced, 1 left.)"}));
    EXPECT_EQ(report.failures.size(), 1002u);
}

} // namespace
} // namespace tav::test
