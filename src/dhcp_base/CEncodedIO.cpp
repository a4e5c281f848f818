// CEncodedIO.cpp - codec of the container kinds: children as complete TLVs, as brace groups, as JSON.
#include "dhcp_base/CEncodedIO.h"

#include "dhcp_base/CChildVendors.h"
#include "dhcp_base/CDHCPContext.h"
#include "dhcp_base/CDHCPMediator.h"
#include "dhcp_base/COptionFactory.h"
#include "dhcp_base/COptionInputContext.h"
#include "dhcp_base/COptionLookup.h"
#include "dhcp_base/COptionPlaces.h"
#include "dhcp_base/COptionTextException.h"
#include "dhcp_base/CProtoControlIO.h"
#include "dhcp_base/CProtocolAttributes.h"
#include "dhcp_base/CRawOption.h"
#include "dhcp_base/CVendorIDResolver.h"
#include "extended/CMasterController.h"
#include "standard/CJSON.h"
#include "standard/CStringMap.h"
#include "standard/tav_text.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace tav {

namespace {

const char kBlanks[] = " \n\t";

/// Cuts "name = value" at its first '='; both sides trimmed of blanks and tabs. The value loses line ends
/// before it too: the groups are cut with them read as blanks before an expression, and a value read
/// with them would be no expression.
void splitAssignment(const std::string& group, std::string& name, std::string& value) {
    const size_t equals = group.find('=');
    name = trim_value(group.substr(0, equals));
    if (equals == std::string::npos) {
        value.clear();
        return;
    }
    value = group.substr(equals + 1);
    trim_left_set(value, kBlanks);
    value = trim_value(value);
}

/// The child itself, reached without the pointer's access proxy, which costs a virtual call per child;
/// an empty pointer fails as dereferencing it always has.
COption& reach(const CGeneralPtr<COption>& child) {
    if (child.get() == nullptr)
        (void)child.operator->();
    return *child.get();
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

/// Pads and the end tag exist only on a framed level (the top level of a cable modem file); elsewhere
/// tags 0 and the end tag are TLVs like any other.
struct Framing {
    bool framed;
    uint32_t endTag;
    bool isPad(uint32_t tag) const { return framed && tag == 0; }
    bool isEnd(uint32_t tag) const { return framed && tag == endTag; }
};

/// Walks the headers of a container's value quietly: on a framed level pads are skipped and the end tag
/// ends the walk; a header cut short ends it anywhere. `visit(tag, valueOffset, length)` sees every
/// header and returns true to stop; a value that runs past the bytes ends the walk once its header has
/// been seen.
template <class Visit>
void walkHeaders(const uint8_t* position, uint32_t remaining, uint32_t tagWidth, uint32_t lengthWidth,
                 const Framing& framing, Visit visit) {
    const auto readable = [](uint32_t width) { return width == 1 || width == 2 || width == 4; };
    if (!readable(tagWidth) || !readable(lengthWidth))
        return;
    uint32_t offset = 0;
    while (remaining - offset >= tagWidth) {
        const uint32_t tag = CAbstractIO::get32bitFromPtr(position + offset, tagWidth);
        offset += tagWidth;
        if (framing.isPad(tag))
            continue;
        if (framing.isEnd(tag) || remaining - offset < lengthWidth)
            return;
        const uint32_t length = CAbstractIO::get32bitFromPtr(position + offset, lengthWidth);
        offset += lengthWidth;
        if (visit(tag, offset, length) || length > remaining - offset)
            return;
        offset += length;
    }
}

} // namespace

std::string CEncodedIO::_ungroup(std::string group) {
    trim_left_set(group, kBlanks);
    trim_left(group, '{', 1);
    trim_right_set(group, kBlanks);
    trim_right(group, '}', 1);
    trim_left_set(group, kBlanks);
    trim_right_set(group, kBlanks);
    if (group.size() >= 2 && group.front() == '"' && group.back() == '"')
        group = group.substr(1, group.size() - 2);
    return group;
}

uint32_t CEncodedIO::valueLength(const Values& values, const COption*) const {
    const CProtoControlIO control(context());
    uint64_t length = 0;
    for (const CGeneralPtr<COption>& pointer : values) {
        const COption& child = reach(pointer);
        length += child.length();
        // A control child has no value bytes yet writes its tag: uncounted, a container holding only
        // controls would look empty and vanish from the output.
        if (child.definition().type().type() == OPTION_CONTROL)
            length += control.fullLength(&child);
    }
    return length > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(length);
}

uint8_t* CEncodedIO::valueOutput(uint8_t* destination, uint32_t available, Values& values, COption* option,
                                 COptionOutputContext* context) {
    const uint32_t width = option->definition().elementAttributes().lenPrefixWidth();
    if (valueLength(values, option) > available || width > available)
        _throwOutputTooSmall("CEncodedIO::valueOutput", option, destination);
    uint8_t* const first = destination + width;
    uint8_t* position = first;
    COptionPlaces::Level* const placed =
        context != nullptr && context->places() != nullptr ? &context->places()->restart(*option) : nullptr;
    for (CGeneralPtr<COption>& child : values) {
        uint8_t* const start = position;
        position = reach(child).fullOutput(
            position, available - static_cast<uint32_t>(position - destination), context);
        if (placed != nullptr)
            placed->push_back(COptionPlaces::Place{&reach(child), static_cast<uint32_t>(start - destination),
                                                   static_cast<uint32_t>(position - destination)});
    }
    // A count the prefix cannot hold is refused: its low-order bytes would announce other children.
    _writePrefix("CEncodedIO::valueOutput", destination, static_cast<uint64_t>(position - first), width,
                 option);
    return position;
}

uint8_t* CEncodedIO::fullOutput(uint8_t* destination, uint32_t available, uint32_t tag, Values& values,
                                COption* option, COptionOutputContext* context) {
    if (option == nullptr)
        return destination;
    // A container without value bytes (no children, or only empty ones) is written all the same: the
    // reader takes its TLV back as the same container, and dropping it would lose it and its children.
    const uint32_t length = valueLength(values, option);
    uint32_t remaining = 0;
    uint8_t* value = nullptr;
    if (length == 0) {
        value = _emptyOutput(destination, available, tag, option);
        remaining = available - static_cast<uint32_t>(value - destination);
    } else {
        value = startTLTHeader(tag, remaining, length, destination, available, option, context);
    }
    uint8_t* end = nullptr;
    try {
        // SNMP objects inside keep their long form only while the container fits one piece.
        end = _valueInOnePiece(value, remaining, option, context,
                               [&](uint8_t* at, uint32_t room, COptionOutputContext* output) {
                                   return valueOutput(at, room, values, option, output);
                               });
    } catch (const CPktIOException& e) {
        CPktIOException moved(e);
        moved.setPosition(destination);
        moved.setCount(0);
        throw moved;
    }
    const uint32_t written = static_cast<uint32_t>(end - destination);
    return finishTLTHeader(destination, written, available - written, option, context);
}

const uint8_t* CEncodedIO::fullInput(const uint8_t* source, uint32_t available, uint32_t& tag, Values& values,
                                     COption* option, COptionInputContext* context) {
    const uint8_t* read = nullptr;
    _fullInput(source, available, tag, option, false, "CEncodedIO::fullInput",
               [&](const uint8_t* value, uint32_t length) {
                   read = valueInput(value, length, values, option, context);
               });
    return read;
}

const uint8_t* CEncodedIO::valueInput(const uint8_t* source, uint32_t length, Values& values, COption* option,
                                      COptionInputContext* context) {
    COptionInputContext local(nullptr, option);
    context = context != nullptr ? context : &local;
    const uint32_t width = option->definition().elementAttributes().lenPrefixWidth();
    uint32_t remaining = length;
    const uint8_t* position = source;
    if (width != 0) {
        if (width > length)
            _throwDecode("CEncodedIO::valueInput", option,
                         CMessage("Width of the length field is larger than the payload.", "dhcp_base"),
                         source, length);
        const uint32_t count = get32bitFromPtr(source, width);
        position = source + width;
        if (count > length - width)
            _throwDecode("CEncodedIO::valueInput", option, _outOfBounds(count, length - width), position,
                         length);
        remaining = count;
    }

    COption* parent = childParent(option);
    const CTagPath path = containerPath(option);
    const CChildVendors vendors = _childVendors(option, context);
    std::optional<CVendorScope> scope;
    {
        // The vendor identifier among the children is read first, so that the resolver finds it; it is
        // read again in its place below.
        const size_t held = values.size();
        if (!vendors.identifierTags().empty())
            _readIdentifier(position, remaining, vendors, values, option, context);
        _enterVendorScope(scope, values, held, option, context);
    }
    CGeneralPtr<COptionFactory> factory = this->context()->mediator()->optionFactory();
    COptionFactory* const maker = factory.get();
    const COptionLookup& lookup = *this->context()->mediator()->optionLookup().get();
    const Framing framing{parent == nullptr && context->framedTopLevel(),
                          this->context()->protocolAttributes()->endTag()};
    // The widths under the parent hold for every child: asked of the protocol once per container.
    const uint32_t tagWidth = tagWidthFor(parent);
    const uint32_t lengthWidth = lengthWidthFor(parent);
    const size_t wanted = values.size() + _countHeaders(position, remaining, tagWidth, lengthWidth,
                                                        framing.framed, framing.endTag);
    if (wanted > values.capacity())
        values.reserve(std::max(wanted, 2 * values.capacity()));
    std::vector<uint8_t> joined;
    COptionPlaces::Level* const placed =
        context->places() != nullptr ? &context->places()->restart(*option) : nullptr;
    while (remaining > 0) {
        const uint8_t* const start = position;
        uint32_t tag = 0;
        uint32_t left = 0;
        try {
            position = readTagOfWidth(tagWidth, tag, left, position, remaining);
        } catch (CException& e) {
            context->addFailure(path, e.text());
            throw;
        }
        remaining = left;
        if (framing.isPad(tag))
            continue;
        if (framing.isEnd(tag))
            break;
        // Made only for a failure: the path of every child read would cost an allocation each.
        const auto childPath = [&path, tag] {
            CTagPath own = path;
            own.push_back(tag);
            return own;
        };
        // A definition may give its option a wider length field than its siblings', so the child is
        // made before its length is read; one without a definition, or that cannot be made, is kept raw.
        const CVendorID& vendor = vendors.of(tag, [&scope]() -> const CVendorID& { return scope->vendor(); });
        CGeneralPtr<COption> child;
        const COptionInputContext::Mark before = context->mark();
        std::string unmade;
        try {
            // Reached directly once per child; only a missing factory goes through the pointer's check.
            child = maker != nullptr ? maker->create(tag, vendor, parent, false)
                                     : factory->create(tag, vendor, parent, false);
        } catch (CException& e) {
            unmade = e.text();
            _logDropped(e, childPath(), context);
        }
        if (!child.isValid())
            child = maker != nullptr ? maker->createRaw(tag, vendor, parent)
                                     : factory->createRaw(tag, vendor, parent);
        const uint32_t ownWidth = child.get()->definition().lengthWidth();
        const uint32_t childWidth = ownWidth != 0 ? ownWidth : lengthWidth;
        if (childWidth > remaining) {
            try {
                _readLen(childWidth, tag, left, position, remaining, parent); // only to throw the shortage
            } catch (CException& e) {
                context->keepFailures(before);
                context->addFailure(childPath(), e.text());
                throw;
            }
        }
        const uint32_t childLength = get32bitFromPtr(position, childWidth);
        position += childWidth;
        remaining -= childWidth;
        if (childLength > remaining) {
            context->keepFailures(before);
            CMessage reason = _outOfBounds(childLength, remaining);
            context->addFailure(childPath(), reason.text());
            _throwDecode("CEncodedIO::valueInput", option, reason, source, length);
        }
        // A value too long for one length field was written as pieces of the largest length under
        // repeated headers of its tag; the pieces that follow such a piece directly (pads aside) may be
        // one value.
        std::vector<Piece> pieces;
        uint32_t consumed = _continuation(position, childLength, remaining, tag, tagWidth, childWidth,
                                          framing.framed, pieces);
        const size_t candidates = pieces.size();
        std::string reason = unmade;
        // The largest length a field holds (255 for one byte) is never a piece of a split value: written
        // again, a defined value of that length would come out in two pieces.
        if (reason.empty() && childWidth < 4 && childLength == largestPiece(childWidth) + 1 &&
            !child.get()->isRaw())
            reason = "The value would be written back in two pieces.";
        // Reads the child from the pieces given, none for its first TLV alone, and sets the reason it is not
        // held, empty where it is. A failure is logged where no reading of the TLV alone follows it. It runs
        // for every child read: it makes a reason only where there is one, and it is made part of the loop,
        // as a call of its own would cost the import a twentieth of its time.
        const auto decode = [&](std::vector<Piece> & tried) __attribute__((always_inline)) {
            reason.clear();
            try {
                joined.clear();
                bool whole = true;
                child = _decodeChild(*factory.get(), std::move(child), vendor, position, childLength, tried,
                                     joined, whole, parent, context);
                if (tried.empty())
                    consumed = childLength;
                const uint32_t header = static_cast<uint32_t>(position - start);
                // Pads between the pieces are no part of the TLV: it is what a file without them holds.
                std::vector<uint8_t> unpadded;
                const uint8_t* tlv = start;
                uint32_t size = header + consumed;
                if (!tried.empty() &&
                    consumed != childLength + tried.size() * uint64_t{header} + _pieceBytes(tried)) {
                    unpadded.assign(start, position + childLength);
                    for (const Piece& piece : tried)
                        unpadded.insert(unpadded.end(), position + piece.offset - header,
                                        position + piece.offset + piece.length);
                    tlv = unpadded.data();
                    size = static_cast<uint32_t>(unpadded.size());
                }
                const COption::ReadTlv read{
                    tlv, size, joined.empty() ? position : joined.data(),
                    joined.empty() ? childLength : static_cast<uint32_t>(joined.size()), whole};
                if (const char* why = child.get()->notHeldReason(read))
                    reason = why;
            } catch (CException& e) {
                if (tried.empty())
                    _logDropped(e, childPath(), context);
                reason = e.text();
            }
        };
        if (reason.empty()) {
            decode(pieces);
            // The pieces joined are no option the definition holds: fewer of them may be one, and the TLVs
            // after them options of their own, as a value of whole pieces is written before another option
            // of its tag; the first alone may be one, as it is where its definition allows more than one.
            // Read so, the file generated again holds the same bytes.
            while (!reason.empty() && !pieces.empty()) {
                context->keepFailures(before);
                pieces.pop_back();
                consumed = pieces.empty() ? childLength : pieces.back().offset + pieces.back().length;
                child = maker != nullptr ? maker->create(tag, vendor, parent, false)
                                         : factory->create(tag, vendor, parent, false);
                decode(pieces);
            }
        }
        // An identifier is one value as Open and every edit read it: bytes its definition reads as a list
        // fail the container, kept as bytes whole as where its first identifier is refused; at the top
        // level, where no container is, the TLV alone is kept so.
        if (reason.empty() && lookup.mayBeVendorIdentifier(tag)) {
            try {
                CVendorIDResolver::checkIdentifier(*child.get());
            } catch (CException& e) {
                if (parent != nullptr)
                    throw;
                reason = e.text();
            }
        }
        if (!reason.empty()) {
            // What the child noted inside itself is part of it: the TLV counts once, kept as it was read.
            context->keepFailures(before);
            context->addKept(childPath(), reason);
            child = _keepRaw(*factory.get(), tag, vendor, ownWidth, position, childLength, parent, context);
            consumed = childLength;
        }
        // Bytes that may mean one option or several: what they were read as is said, joined or apart.
        if (candidates != 0)
            context->notePieces(before, childPath(),
                                consumed == childLength ? 1 : 1 + static_cast<uint32_t>(pieces.size()));
        values.push_back(std::move(child));
        position += consumed;
        remaining -= consumed;
        if (placed != nullptr)
            placed->push_back(COptionPlaces::Place{values.back().get(), static_cast<uint32_t>(start - source),
                                                   static_cast<uint32_t>(position - source)});
    }
    return position;
}

CGeneralPtr<COption> CEncodedIO::_keepRaw(COptionFactory& factory, uint32_t tag, const CVendorID& vendor,
                                          uint32_t lengthWidth, const uint8_t* value, uint32_t length,
                                          COption* parent, COptionInputContext* context) const {
    CGeneralPtr<COption> raw = factory.createRaw(tag, vendor, parent);
    // Its header must be read back as it was: with the length field its tag has there.
    if (lengthWidth != 0)
        raw.get()->attributes().setLengthWidth(lengthWidth);
    raw.get()->valueInput(value, length, context);
    return raw;
}

const char* CEncodedIO::notHeldReason(COption& option, const COption::ReadTlv& read) const {
    if (_hasTypeFields(option))
        return CAbstractIO::notHeldReason(option, read);
    return read.whole ? nullptr : "Part of the value would be skipped.";
}

CGeneralPtr<COption> CEncodedIO::_decodeChild(COptionFactory& factory, CGeneralPtr<COption> child,
                                              const CVendorID& vendor, const uint8_t* value, uint32_t length,
                                              std::vector<Piece>& pieces, std::vector<uint8_t>& joined,
                                              bool& whole, COption* parent, COptionInputContext* context) {
    whole = true;
    if (child.get()->isRaw()) {
        // No definition: the TLV is kept as it is. Its pieces stay apart: raw bytes are written back
        // as read either way, and a raw value is never longer than one piece.
        pieces.clear();
        child.get()->valueInput(value, length, context);
        return child;
    }
    uint32_t skip = 0;
    if (child.get()->definition().inputTypeEncodingValue() != -1) {
        if (typeWidthFor(parent) > length)
            _throwDecode("CEncodedIO::valueInput", child.get(),
                         CMessage("Malformed buffer (no terminator found).", "dhcp_base"), value, length);
        skip = typeWidthFor(parent);
    }
    // Same-tag options may follow each other: a piece of the largest length followed by a TLV of its
    // tag is joined with it only when it cannot stand as an option of its own.
    if (!pieces.empty() && child.get()->definition().maxInstances() != 1) {
        CGeneralPtr<COption> alone = factory.create(child.get()->tag(), vendor, parent, false);
        if (_decodesWhole(alone, value + skip, length - skip, context)) {
            pieces.clear();
            return alone;
        }
    }
    if (pieces.empty()) {
        whole = child.get()->valueInput(value + skip, length - skip, context) == value + length;
        return child;
    }
    joined.assign(value + skip, value + length);
    for (const Piece& piece : pieces) {
        if (skip > piece.length)
            _throwDecode("CEncodedIO::valueInput", child.get(),
                         CMessage("Malformed buffer (no terminator found).", "dhcp_base"),
                         value + piece.offset, piece.length);
        joined.insert(joined.end(), value + piece.offset + skip, value + piece.offset + piece.length);
    }
    whole = child.get()->valueInput(joined.data(), static_cast<uint32_t>(joined.size()), context) ==
            joined.data() + joined.size();
    return child;
}

bool CEncodedIO::_decodesWhole(CGeneralPtr<COption> child, const uint8_t* value, uint32_t length,
                               COptionInputContext* context) const {
    COptionInputContext trial(context->rawInput(), context->currentOption());
    trial.setInPlaceOf(context->inPlaceOf());
    trial.vendorStack() = context->vendorStack();
    trial.setTrial(true);
    // The child may be kept as read here: the places of its children are the ones noted now.
    trial.setPlaces(context->places());
    try {
        return child->valueInput(value, length, &trial) == value + length && trial.failures().empty();
    } catch (CException&) {
        return false;
    }
}

CChildVendors CEncodedIO::_childVendors(COption* option, COptionInputContext* context) const {
    // Only a nested container resolves the vendor of its children from a sub-option.
    const COption* parent = childParent(option);
    return CChildVendors(parent != nullptr ? &option->definition() : nullptr,
                         context->vendorStack().empty() ? CVendorID(0) : context->vendorStack().back());
}

void CEncodedIO::_readIdentifier(const uint8_t* position, uint32_t remaining, const CChildVendors& vendors,
                                 Values& values, COption* option, COptionInputContext* context) {
    COption* parent = childParent(option);
    const uint32_t tagWidth = tagWidthFor(parent);
    const uint32_t lengthWidth = lengthWidthFor(parent);
    // Headers only, and quietly: whatever is wrong with the bytes is reported by the reading proper. A
    // vendor's children are never on a framed level.
    walkHeaders(position, remaining, tagWidth, lengthWidth, Framing{false, 0},
                [&](uint32_t tag, uint32_t offset, uint32_t length) {
                    if (length > remaining - offset)
                        return true;
                    if (!vendors.isIdentifier(tag))
                        return false;
                    COptionInputContext trial(context->rawInput(), context->currentOption());
                    trial.setInPlaceOf(context->inPlaceOf());
                    trial.vendorStack() = context->vendorStack();
                    trial.setTrial(true);
                    // An unreadable identifier leaves the vendor to the resolver's other alternatives.
                    CGeneralPtr<COption> identifier = CVendorIDResolver::readAhead(
                        this->context(), parent, tag, vendors.outside(), position + offset, length, trial);
                    if (identifier.isValid())
                        values.push_back(std::move(identifier));
                    return true;
                });
}

uint32_t CEncodedIO::_countHeaders(const uint8_t* position, uint32_t remaining, uint32_t tagWidth,
                                   uint32_t lengthWidth, bool framed, uint32_t endTag) {
    // A child with a length field of its own may make the walk go astray; it only ever counts whole
    // headers within the bytes, so the result stays below one per header's worth of bytes.
    uint32_t count = 0;
    walkHeaders(position, remaining, tagWidth, lengthWidth, Framing{framed, endTag},
                [&count](uint32_t, uint32_t, uint32_t) {
                    ++count;
                    return false;
                });
    return count;
}

uint64_t CEncodedIO::_pieceBytes(const std::vector<Piece>& pieces) {
    uint64_t bytes = 0;
    for (const Piece& piece : pieces)
        bytes += piece.length;
    return bytes;
}

uint32_t CEncodedIO::_continuation(const uint8_t* value, uint32_t length, uint32_t remaining, uint32_t tag,
                                   uint32_t tagWidth, uint32_t lengthWidth, bool skipPads,
                                   std::vector<Piece>& pieces) const {
    if (lengthWidth >= 4 || (tagWidth != 1 && tagWidth != 2 && tagWidth != 4) ||
        (lengthWidth != 1 && lengthWidth != 2))
        return length;
    const uint32_t largest = largestPiece(lengthWidth);
    uint32_t consumed = length;
    uint32_t pieceLength = length;
    while (pieceLength == largest) {
        const uint32_t header = tagWidth + lengthWidth;
        // Pads carry nothing: the file generated again holds the pieces without them, and reads as one.
        uint32_t at = consumed;
        while (skipPads && tag != 0 && tagWidth <= remaining - at &&
               get32bitFromPtr(value + at, tagWidth) == 0)
            at += tagWidth;
        if (header > remaining - at || get32bitFromPtr(value + at, tagWidth) != tag)
            break;
        const uint32_t next = get32bitFromPtr(value + at + tagWidth, lengthWidth);
        // A split never writes a piece longer than the largest, nor an empty one: such a TLV stands on
        // its own.
        if (next > largest || next == 0)
            break;
        // A piece that reaches past the container is left to the next round, which reports it.
        if (next > remaining - at - header)
            break;
        pieces.push_back(Piece{at + header, next});
        consumed = at + header + next;
        pieceLength = next;
    }
    return consumed;
}

void CEncodedIO::_logDropped(CException& e, const CTagPath& path, COptionInputContext* input) const {
    if (input != nullptr && input->isTrial())
        return;
    if (input != nullptr && input->talliesLog()) {
        input->tallyLog(path, e.text(), e.severity());
        return;
    }
    CMasterController* controller = this->context()->controller();
    if (controller == nullptr)
        return;
    CExceptionFacade* facade = controller->exceptionFacade();
    e.push(facade);
    facade->flush();
}

std::string CEncodedIO::_definitionName(const COption& child) const {
    // A raw option has no definition in the lookup: its own names it by its tag.
    if (child.isRaw())
        return child.definition().name();
    return context()
        ->mediator()
        ->optionLookup()
        ->locate(COption::tagPath(&child), child.attributes().vendorId(), true)
        ->name();
}

std::string CEncodedIO::string(const Values& values, const COption*, bool json) const {
    std::string text;
    for (const CGeneralPtr<COption>& child : values) {
        if (!text.empty())
            text += ", ";
        if (!json) {
            text += "{ " + _definitionName(*child.get()) + " = " + child->string() + " }";
            continue;
        }
        const COptionAttributes& own = child->definition();
        const std::string type = child.get()->isRaw()
                                     ? own.type().string()
                                     : context()
                                           ->mediator()
                                           ->optionLookup()
                                           ->locate(COption::tagPath(child.get()), own.vendorId(), true)
                                           ->type()
                                           .string();
        text += "{" + quoted("tagpath") + ": " + quoted(COption::tagPath(child.get()).string()) + ", " +
                quoted("name") + ": " + quoted(own.name()) + ", " + quoted("type") + ": " + quoted(type) +
                ", " + quoted("arrayed") + ": " +
                quoted(own.elementAttributes().isArrayed() ? "true" : "false") + ", " + quoted("vendorid") +
                ": " + quoted(own.vendorId().string()) + ", " + quoted("value") + ": [" + child->json() +
                "]}";
    }
    return text;
}

bool CEncodedIO::set(std::string text, Values& values, COption* option, COptionInputContext* context,
                     bool json) {
    COptionInputContext local(nullptr, option);
    context = context != nullptr ? context : &local;
    if (json)
        _setJSON(text, values, option, context);
    else
        _setText(text, values, option, context);
    return true;
}

void CEncodedIO::_addChild(const COptionAttributes& definition, const CVendorID& vendor,
                           const std::string& value, bool json, Values& values, COption* option,
                           COptionInputContext* context) {
    CGeneralPtr<COptionFactory> factory = this->context()->mediator()->optionFactory();
    std::string text = value;
    int32_t type = definition.type().type();
    const std::string bare = json ? unquote(value) : value;
    if (is_bracketed(bare)) {
        type = OPTION_EXPRESSION;
        text = bare;
    }
    CGeneralPtr<COption> child = factory->create(definition.tag(), vendor, type, childParent(option));
    if (json)
        child->json(text, context);
    else
        child->string(text, context);
    CVendorIDResolver::checkIdentifier(*child.get());
    values.push_back(child);
}

void CEncodedIO::_setText(const std::string& text, Values& values, COption* option,
                          COptionInputContext* context) {
    std::vector<std::string> groups;
    CJSON::split(text, groups);
    std::vector<std::pair<std::string, std::string>> assignments;
    for (const std::string& group : groups) {
        const std::string assignment = _ungroup(group);
        if (assignment.empty())
            continue;
        // A bare value would otherwise be taken for the name of an empty sub-option.
        if (assignment.find('=') == std::string::npos)
            refuseText(
                text, containerPath(option).string(), _typedName(option),
                CMessage("'%1' is no sub-option; a container holds sub-options written { name = value }.",
                         "dhcp_base")
                    << assignment,
                _site(__FILE__, __LINE__, "CEncodedIO::set"));
        std::string name;
        std::string value;
        splitAssignment(assignment, name, value);
        assignments.emplace_back(name, value);
    }
    const CChildVendors vendors = _childVendors(option, context);
    std::vector<CGeneralPtr<COptionAttributes>> outerDefinitions(assignments.size());
    std::optional<CVendorScope> scope;
    {
        // The vendor identifier is read first, as in binary input.
        const size_t held = values.size();
        for (size_t i = 0; i < assignments.size() && !vendors.identifierTags().empty(); ++i) {
            const auto& [name, value] = assignments[i];
            try {
                if (_addNamed(name, value, false, vendors.outside(), vendors, true, values, option, context,
                              outerDefinitions[i]))
                    break;
            } catch (CException&) {
                // Reported below, where the group is read in its place.
            }
        }
        _enterVendorScope(scope, values, held, option, context);
    }
    for (size_t i = 0; i < assignments.size(); ++i)
        _addNamed(assignments[i].first, assignments[i].second, false, scope->vendor(), vendors, false, values,
                  option, context, outerDefinitions[i]);
}

bool CEncodedIO::_addNamed(const std::string& name, const std::string& value, bool json,
                           const CVendorID& vendor, const CChildVendors& vendors, bool identifiersOnly,
                           Values& values, COption* option, COptionInputContext* context,
                           CGeneralPtr<COptionAttributes>& outerDefinition) {
    CGeneralPtr<COptionLookup> lookup = this->context()->mediator()->optionLookup();
    const CTagPath path = containerPath(option);
    const auto locateOuter = [&]() {
        if (!outerDefinition.isValid())
            outerDefinition = lookup->locate(name, path, vendors.outside());
        return outerDefinition;
    };
    uint32_t tag = 0;
    if (CRawOption::isRawName(name, tag)) {
        if (identifiersOnly && !vendors.isIdentifier(tag))
            return false;
        _addRaw(tag, vendors.of(tag, [&vendor]() -> const CVendorID& { return vendor; }), value, json, values,
                option, context);
        return true;
    }
    CGeneralPtr<COptionAttributes> definition;
    if (identifiersOnly) {
        definition = locateOuter();
        if (!vendors.isIdentifier(definition.get()->tag()))
            return false;
        _addChild(*definition.get(), vendors.outside(), value, json, values, option, context);
        return true;
    }
    try {
        definition = vendor == vendors.outside() ? locateOuter() : lookup->locate(name, path, vendor);
    } catch (CException&) {
        // A vendor identifier is defined outside the vendor it selects.
        if (vendors.identifierTags().empty() || vendor == vendors.outside())
            throw;
        CGeneralPtr<COptionAttributes> outer;
        try {
            outer = locateOuter();
        } catch (CException&) {
        }
        if (!outer.isValid() || !vendors.isIdentifier(outer.get()->tag()))
            throw;
        _addChild(*outer.get(), vendors.outside(), value, json, values, option, context);
        return true;
    }
    _addChild(*definition.get(), vendor, value, json, values, option, context);
    return true;
}

void CEncodedIO::_addRaw(uint32_t tag, const CVendorID& vendor, const std::string& value, bool json,
                         Values& values, COption* option, COptionInputContext* context) {
    CGeneralPtr<COption> child;
    try {
        child = this->context()->mediator()->optionFactory()->createRaw(tag, vendor, childParent(option));
    } catch (const CException& failure) {
        // A tag its field cannot hold names the sub-option by its tag path, not the container: it has
        // no name of its own.
        COptionTextException refusal(failure);
        refusal.setOption((containerPath(option) + tag).string());
        throw refusal;
    }
    if (json)
        child->json(value, context);
    else
        child->string(value, context);
    CVendorIDResolver::checkIdentifier(*child.get());
    values.push_back(child);
}

void CEncodedIO::_setJSON(const std::string& text, Values& values, COption* option,
                          COptionInputContext* context) {
    CJSON reader(text);
    std::vector<CStringMap> objects;
    for (CStringMap object; reader.nextObject(object);)
        objects.push_back(object);
    const CChildVendors vendors = _childVendors(option, context);
    std::optional<CVendorScope> scope;
    {
        // The vendor identifier is read first, as in binary input.
        const size_t held = values.size();
        for (const CStringMap& object : objects) {
            const CTagPath path(object.get("tagpath", ""));
            if (path.empty() || !vendors.isIdentifier(path.back()))
                continue;
            try {
                _addObject(object, vendors.outside(), values, option, context);
            } catch (CException&) {
                // Reported below, where the object is read in its place.
            }
            break;
        }
        _enterVendorScope(scope, values, held, option, context);
    }
    for (const CStringMap& object : objects) {
        const CTagPath path(object.get("tagpath", ""));
        const bool identifier = !path.empty() && vendors.isIdentifier(path.back());
        _addObject(object, identifier ? vendors.outside() : scope->vendor(), values, option, context);
    }
}

void CEncodedIO::_addObject(const CStringMap& object, const CVendorID& vendor, Values& values,
                            COption* option, COptionInputContext* context) {
    const CTagPath path(object.get("tagpath", ""));
    const CTagPath container = containerPath(option);
    // A path elsewhere in the tree would make a child of another tag and kind here.
    if (path.size() != container.size() + 1 || path.parent() != container)
        raise(_site(__FILE__, __LINE__, "CEncodedIO::set"),
              CMessage("Cannot deserialize option %1 from json format.", "dhcp_base") << path.string(),
              CMessage("The tag path does not lie directly below option %1.", "dhcp_base")
                  << container.string());
    // A raw option is what its own object says it is; the lookup has no definition of it.
    if (unquote(object.get("type", "")) == COptionType::typeName(OPTION_RAW) && !path.empty()) {
        _addRaw(path.back(), vendor, object.get("value", ""), true, values, option, context);
        return;
    }
    CGeneralPtr<COptionAttributes> definition =
        this->context()->mediator()->optionLookup()->locate(path, vendor, true);
    _addChild(*definition.get(), vendor, object.get("value", ""), true, values, option, context);
}

void CEncodedIO::leaveVendorContext(COptionInputContext* context) {
    if (context == nullptr || context->vendorStack().empty())
        return;
    context->vendorStack().pop_back();
}

CTagPath CTopEncodedIO::containerPath(const COption*) const {
    return CTagPath();
}

COption* CTopEncodedIO::childParent(COption*) const {
    return nullptr;
}

CVendorID CTopEncodedIO::enterVendorContext(COption*, COptionInputContext* context) {
    context->vendorStack().push_back(CVendorID(0));
    return context->vendorStack().back();
}

CTagPath CSubEncodedIO::containerPath(const COption* option) const {
    return COption::tagPath(option);
}

COption* CSubEncodedIO::childParent(COption* option) const {
    return option;
}

CVendorID CSubEncodedIO::enterVendorContext(COption* option, COptionInputContext* context) {
    const CVendorID current = context->vendorStack().empty() ? CVendorID(0) : context->vendorStack().back();
    const CVendorID vendor =
        CVendorIDResolver(option, context->currentOption(), context->inPlaceOf()).find(current);
    context->vendorStack().push_back(vendor);
    return vendor;
}

void CEncodedIO::_enterVendorScope(std::optional<CVendorScope>& scope, Values& values, size_t held,
                                   COption* option, COptionInputContext* context) {
    // The vendor identifier read ahead only served the resolver: it leaves again whether or not the
    // scope could be entered, and is read once more in its place.
    try {
        scope.emplace(*this, option, context);
    } catch (...) {
        values.resize(held);
        throw;
    }
    values.resize(held);
}

} // namespace tav
