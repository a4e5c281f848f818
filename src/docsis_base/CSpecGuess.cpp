// CSpecGuess.cpp - the profile proposed for an imported boot file: the oldest of its family that defines
// every TLV of the file.
#include "docsis_base/CSpecGuess.h"

#include "dhcp_base/CAbstractIO.h"
#include "dhcp_base/COptionAttributes.h"
#include "dhcp_base/COptionLookup.h"
#include "dhcp_base/CProtocolAttributes.h"
#include "docsis_base/CBootfileImpl.h"
#include "docsis_base/CBootfileTags.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocsisMediator.h"
#include "standard/CByteCursor.h"

#include <algorithm>
#include <map>
#include <vector>

namespace tav {

namespace {

using Tags = CBootfileTags;

/// A PacketCable file starts with its start delimiter: TLV 254 of value 1.
constexpr uint8_t kStartDelimiter[] = {Tags::kDelimiter, 0x01, Tags::kStartOfFile};

enum class Coverage { Covered, Uncovered, Malformed };

using Path = std::vector<uint32_t>;

struct Widths {
    uint32_t tag;
    uint32_t length;
    uint32_t type;
};

/// Reads a header field of 1 to 4 bytes at the cursor; false, moving nothing, when it is not all there.
bool readField(CByteCursor& cursor, uint32_t width, uint32_t& value) {
    uint64_t field = 0;
    if (!cursor.tryReadNumber(width, field))
        return false;
    value = static_cast<uint32_t>(field);
    return true;
}

bool readableWidth(uint32_t width) {
    return width >= 1 && width <= 4;
}

/// One walk of a file against the definitions of one context (vendor identifier 0).
class CoverageWalk {
public:
    /// framed: the top level has pads and ends at the end-of-data tag, as a cable modem file's does.
    CoverageWalk(CDocsisContext& context, bool framed) : m_framed(framed) {
        const CGeneralPtr<COptionLookup> lookup = context.docsisMediator()->optionLookup();
        for (auto entry = lookup->begin(); entry != lookup->end(); ++entry) {
            if (!(entry->first.vendorId() == CVendorID(0)))
                continue;
            const CTagPath& path = entry->first.tagPath();
            m_definitions.emplace(Path(path.data(), path.data() + path.size()), entry->second.get());
        }
        const CProtocolAttributes* protocol = context.protocolAttributes();
        m_top = Widths{protocol->tagWidth(), protocol->lengthWidth(), protocol->typeWidth()};
        m_endTag = protocol->endTag();
    }

    /// True once a container was met whose value cannot be read under its definition: the import keeps
    /// it as its bytes, which any profile that defines its tag does alike.
    bool damaged() const { return m_damaged; }

    /// The TLVs of one level: the top level (no container) or a container's value. A TLV that does
    /// not fit the level makes it malformed; a nested level that is not covered makes it not covered.
    Coverage level(const uint8_t* bytes, size_t length, Path& path, const COptionAttributes* container) {
        const Widths widths = _widths(container);
        // Pads and the end-of-data tag exist only at the top level of a cable modem file.
        const bool framed = container == nullptr && m_framed;
        if (!readableWidth(widths.tag) || !readableWidth(widths.length))
            return Coverage::Malformed;
        const bool vendorPrivate = container != nullptr && path.back() == Tags::kVendorSpecific &&
                                   _foreignVendor(bytes, length, widths);
        CByteCursor cursor(bytes, length);
        while (!cursor.atEnd()) {
            uint32_t tag = 0;
            if (!readField(cursor, widths.tag, tag))
                return Coverage::Malformed;
            if (framed && tag == Tags::kPad)
                continue;
            if (framed && tag == m_endTag)
                break;
            // An option may carry a wider length field than its siblings (PacketCable's TLV 64).
            path.push_back(tag);
            const auto found = m_definitions.find(path);
            path.pop_back();
            const uint32_t lengthWidth = found != m_definitions.end() && found->second->lengthWidth() != 0
                                             ? found->second->lengthWidth()
                                             : widths.length;
            uint32_t valueLength = 0;
            if (!readField(cursor, lengthWidth, valueLength))
                return Coverage::Malformed;
            const uint8_t* value = cursor.position();
            if (!cursor.trySkip(valueLength))
                return Coverage::Malformed;
            if (vendorPrivate && tag != Tags::kVendorIdentifier)
                continue;

            path.push_back(tag);
            Coverage child = found == m_definitions.end() ? Coverage::Uncovered : Coverage::Covered;
            if (child == Coverage::Covered && found->second->type().type() == OPTION_SUBENCODED) {
                const COptionAttributes& definition = *found->second;
                child =
                    _container(definition, std::vector<std::vector<uint8_t>>{{value, value + valueLength}},
                               path, widths);
                // A value too long for one length field was written as pieces of the largest length
                // under repeated headers; a piece that does not read whole on its own is one of them.
                if (child == Coverage::Malformed)
                    child = _joined(definition, cursor, value, valueLength, path, widths);
            }
            path.pop_back();
            if (child == Coverage::Malformed) {
                m_damaged = true;
                continue;
            }
            if (child != Coverage::Covered)
                return Coverage::Uncovered;
        }
        return Coverage::Covered;
    }

private:
    /// The widths of a level's headers: the protocol's, unless the container sets its own.
    Widths _widths(const COptionAttributes* container) const {
        Widths widths = m_top;
        if (container == nullptr)
            return widths;
        container->elementAttributes().applySubWidths(widths.tag, widths.length, widths.type);
        return widths;
    }

    /// True when the level names, in its sub-option 8, a vendor other than the general extension.
    bool _foreignVendor(const uint8_t* bytes, size_t length, const Widths& widths) const {
        CByteCursor cursor(bytes, length);
        uint32_t tag = 0;
        while (readField(cursor, widths.tag, tag)) {
            uint32_t valueLength = 0;
            if (!readField(cursor, widths.length, valueLength))
                return false;
            const uint8_t* value = cursor.position();
            if (!cursor.trySkip(valueLength))
                return false;
            if (tag == Tags::kVendorIdentifier && valueLength == sizeof(Tags::kGeneralExtension))
                return !std::equal(value, value + valueLength, Tags::kGeneralExtension);
        }
        return false;
    }

    /// The pieces of one container value, each without the type field a definition may put before it,
    /// joined, then read after the container's length prefix.
    Coverage _container(const COptionAttributes& definition, const std::vector<std::vector<uint8_t>>& pieces,
                        Path& path, const Widths& widths) {
        const uint32_t skip = definition.inputTypeEncodingValue() != -1 ? widths.type : 0;
        std::vector<uint8_t> value;
        for (const std::vector<uint8_t>& piece : pieces) {
            if (skip > piece.size())
                return Coverage::Malformed;
            value.insert(value.end(), piece.begin() + skip, piece.end());
        }
        const uint32_t prefix = definition.elementAttributes().lenPrefixWidth();
        CByteCursor cursor(value.data(), value.size());
        size_t length = value.size();
        if (prefix != 0) {
            uint32_t count = 0;
            if (prefix > 4 || !readField(cursor, prefix, count) || !cursor.canRead(count))
                return Coverage::Malformed;
            length = count;
        }
        return level(cursor.position(), length, path, &definition);
    }

    /// The value of the largest length and the same-tag pieces that directly follow it, read as one;
    /// the level's cursor moves past the pieces taken.
    Coverage _joined(const COptionAttributes& definition, CByteCursor& cursor, const uint8_t* value,
                     uint32_t valueLength, Path& path, const Widths& widths) {
        if (widths.length > 2)
            return Coverage::Malformed;
        const uint32_t largest = CAbstractIO::largestPiece(widths.length);
        std::vector<std::vector<uint8_t>> pieces{{value, value + valueLength}};
        CByteCursor end = cursor;
        uint32_t pieceLength = valueLength;
        while (pieceLength == largest) {
            CByteCursor next = end;
            uint32_t tag = 0;
            if (!readField(next, widths.tag, tag) || tag != path.back() ||
                !readField(next, widths.length, pieceLength))
                break;
            // A split never writes an empty piece: an empty TLV after a full one is an option of its own.
            const uint8_t* piece = next.position();
            if (pieceLength == 0 || !next.trySkip(pieceLength))
                break;
            pieces.emplace_back(piece, piece + pieceLength);
            end = next;
        }
        if (pieces.size() == 1)
            return Coverage::Malformed;
        cursor = end;
        return _container(definition, pieces, path, widths);
    }

    std::map<Path, const COptionAttributes*> m_definitions;
    Widths m_top{1, 1, 1};
    uint32_t m_endTag = Tags::kEndOfData;
    bool m_framed;
    bool m_damaged = false;
};

} // namespace

const std::vector<std::string>& CSpecGuess::docsisFamily() {
    static const std::vector<std::string> names = {
        CBootfileImpl::genericDocsis10SpecName(), CBootfileImpl::genericDocsis11SpecName(),
        CBootfileImpl::genericDocsis20SpecName(), CBootfileImpl::genericDocsis30SpecName()};
    return names;
}

const std::vector<std::string>& CSpecGuess::packetCableFamily() {
    static const std::vector<std::string> names = {CBootfileImpl::genericPacketCable10SpecName(),
                                                   CBootfileImpl::genericPacketCable15SpecName(),
                                                   CBootfileImpl::genericPacketCable20SpecName()};
    return names;
}

bool CSpecGuess::isPacketCable(const uint8_t* bytes, size_t length) {
    return bytes != nullptr && length >= sizeof(kStartDelimiter) &&
           std::equal(std::begin(kStartDelimiter), std::end(kStartDelimiter), bytes);
}

std::string CSpecGuess::propose(const uint8_t* bytes, size_t length, const Profiles& profiles) {
    const bool packetCable = isPacketCable(bytes, length);
    const std::vector<std::string>& family = packetCable ? packetCableFamily() : docsisFamily();
    const std::string* newest = nullptr;
    const std::string* damaged = nullptr;
    for (const std::string& name : family) {
        const auto found = profiles.find(name);
        if (found == profiles.end() || found->second == nullptr)
            continue;
        newest = &name;
        switch (_coverage(*found->second, bytes, length, !packetCable)) {
        case Fit::Whole:
            return name;
        case Fit::Damaged:
            damaged = damaged != nullptr ? damaged : &name;
            break;
        case Fit::None:
            break;
        }
    }
    if (damaged != nullptr)
        return *damaged;
    return newest != nullptr ? *newest : family.back();
}

bool CSpecGuess::covers(CDocsisContext& context, const uint8_t* bytes, size_t length) {
    return _coverage(context, bytes, length, !isPacketCable(bytes, length)) != Fit::None;
}

CSpecGuess::Fit CSpecGuess::_coverage(CDocsisContext& context, const uint8_t* bytes, size_t length,
                                      bool framed) {
    if (bytes == nullptr)
        return Fit::Whole;
    CoverageWalk walk(context, framed);
    Path path;
    // A top level that stops fitting stops the reading there too: what came before it decides.
    if (walk.level(bytes, length, path, nullptr) == Coverage::Uncovered)
        return Fit::None;
    return walk.damaged() ? Fit::Damaged : Fit::Whole;
}

} // namespace tav
