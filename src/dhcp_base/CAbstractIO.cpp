// CAbstractIO.cpp - base of every value codec: the protocol context and the TLV header machinery.
#include "dhcp_base/CAbstractIO.h"

#include "dhcp_base/CDHCPContext.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/COptionOutputContext.h"
#include "dhcp_base/COptionTextException.h"
#include "dhcp_base/CProtocolAttributes.h"
#include "standard/CByteOrderConversion.h"

#include <cstring>
#include <typeinfo>
#include <vector>

namespace tav {

namespace {

// The value -1 is the only one taken to mean "no type field"; every other value, negative ones
// included, means the header carries a type field.
bool hasTypeField(int32_t encodingValue) {
    return encodingValue != -1;
}

} // namespace

// Builds the throw site from the demangled dynamic type of the codec, so a subclass reports its
// own class name, together with the module name, the caller's file, line and origin, and this
// object.
CThrowSite CAbstractIO::_site(const char* file, int line, const char* origin) const {
    return CThrowSite{
        demangle(typeid(*this).name()), file, line, TAV_MODULE_NAME, origin, throwingObject(this)};
}

// Throws a copy with the new position and count, so the exception object passed in is not changed.
void CAbstractIO::_rethrowAt(const CPktIOException& e, const uint8_t* position, uint32_t count) {
    CPktIOException moved(e);
    moved.setPosition(position);
    moved.setCount(count);
    throw moved;
}

// Turns a failure into a COptionTextException. One that already is such an exception is rethrown
// as it is. One from this module is wrapped with the option's name. One from any other module gets
// the standard "Cannot set value" message, with its own reason kept below it.
void CAbstractIO::refuseText(const CException& failure, const COption* option,
                             const std::string& text) const {
    if (const auto* named = dynamic_cast<const COptionTextException*>(&failure))
        throw *named;
    // The name is the definition's name, or the tag path when there is none (see _typedName).
    const std::string name = _typedName(option);
    if (failure.module() == TAV_MODULE_NAME) {
        COptionTextException refusal(failure);
        refusal.setOption(name);
        throw refusal;
    }
    CException below(failure);
    // Falls back to the failure's message when its reason has empty text, so the refusal always
    // shows some cause.
    const CMessage reason = below.reason().text().empty() ? below.message() : below.reason();
    refuseText(text, name, reason, _site(__FILE__, __LINE__, "CAbstractIO::refuseText"));
}

void CAbstractIO::refuseText(const std::string& text, const std::string& name, const CMessage& reason,
                             const CThrowSite& site) {
    // The name shown in the message and the name stored on the exception are the same here.
    refuseText(text, name, name, reason, site);
}

// `shown` only goes into the message text, while `name` is what setOption records, so the two may
// differ.
void CAbstractIO::refuseText(const std::string& text, const std::string& shown, const std::string& name,
                             const CMessage& reason, const CThrowSite& site) {
    COptionTextException refusal;
    fillException(refusal, site, CMessage("Cannot set value '%1' for option %2.") << text << shown, reason);
    refusal.setOption(name);
    throw refusal;
}

// A null option gives a null parent instead of being dereferenced.
const COption* CAbstractIO::_parentOf(const COption* option) {
    return option != nullptr ? option->parent() : nullptr;
}

// A null option, a raw option, or a definition without a name is named by its tag path instead.
std::string CAbstractIO::_typedName(const COption* option) {
    if (option == nullptr || option->isRaw() || option->definition().name().empty())
        return COption::tagPath(option).string();
    return option->definition().name();
}

// Starts from the protocol's tag, length and type widths. Only a parent whose type is
// OPTION_SUBENCODED lets its element attributes replace them through applySubWidths. Any other
// parent, or none, leaves the protocol widths.
CAbstractIO::Widths CAbstractIO::_widths(const COption* parent) const {
    const CProtocolAttributes* protocol = m_context->protocolAttributes();
    Widths widths{protocol->tagWidth(), protocol->lengthWidth(), protocol->typeWidth()};
    if (parent == nullptr || parent->attributes().type().type() != OPTION_SUBENCODED)
        return widths;
    parent->attributes().elementAttributes().applySubWidths(widths.tag, widths.length, widths.type);
    return widths;
}

// An option's own non-zero length width overrides the one inherited from its parent; zero means
// inherit.
CAbstractIO::Widths CAbstractIO::_widthsOf(const COption* option) const {
    Widths widths = _widths(option->parent());
    const uint32_t own = option->attributes().lengthWidth();
    if (own != 0)
        widths.length = own;
    return widths;
}

// Same widths as _widthsOf, plus whether the option's definition writes a type field.
CAbstractIO::Widths CAbstractIO::_outputWidthsWithoutContext(const COption* option) const {
    Widths widths = _widthsOf(option);
    widths.typeField = _hasOutputTypeField(option);
    return widths;
}

// Works out the widths under the parent and hands them to the output context as header widths, so
// the context and the caller see the same values.
CAbstractIO::Widths CAbstractIO::_noteWidthsUnder(const COption* parent,
                                                  const COptionAttributes* parentDefinition,
                                                  COptionOutputContext& context) const {
    const Widths widths = _widths(parent);
    context.noteWidthsUnder(m_context, parent, parentDefinition,
                            COptionOutputContext::HeaderWidths{widths.tag, widths.length, widths.type});
    return widths;
}

// The same override rule as _widthsOf, but taken from a definition, so it works before an option
// exists.
uint32_t CAbstractIO::lengthWidthOf(const COptionAttributes& definition, const COption* parent) const {
    const uint32_t own = definition.lengthWidth();
    return own != 0 ? own : lengthWidthFor(parent);
}

// A null option falls back to the top-level length width.
uint32_t CAbstractIO::_lengthWidthOf(const COption* option) const {
    if (option == nullptr)
        return lengthWidthFor(nullptr);
    return lengthWidthOf(option->attributes(), option->parent());
}

uint32_t CAbstractIO::tagWidthFor(const COption* parent) const {
    return _widths(parent).tag;
}

uint32_t CAbstractIO::lengthWidthFor(const COption* parent) const {
    return _widths(parent).length;
}

uint32_t CAbstractIO::typeWidthFor(const COption* parent) const {
    return _widths(parent).type;
}

bool CAbstractIO::_hasOutputTypeField(const COption* option) {
    return hasTypeField(option->definition().outputTypeEncodingValue());
}

// Returns nullptr when writing the option back gives exactly the bytes that were read, and the
// _notWrittenBack() reason otherwise. An exception from the writer counts as a mismatch and is
// swallowed.
const char* CAbstractIO::notHeldReason(COption& option, const COption::ReadTlv& read) const {
    // The TLVs of a common file fit a buffer on the stack; the rare longer one gets one of the heap.
    uint8_t local[512];
    std::vector<uint8_t> heap;
    // Room for one byte more than read: a writer that would write more fails or shows it.
    const uint32_t room = read.size + 1;
    uint8_t* buffer = local;
    // Example: read.size 511 gives room 512, which still fits the 512-byte local array; read.size
    // 512 needs the heap.
    if (room > sizeof local) {
        heap.resize(room);
        buffer = heap.data();
    }
    try {
        const uint8_t* end = option.fullOutput(buffer, room, nullptr);
        // Both the length and the content must match: a shorter or longer output fails the length
        // test before memcmp.
        if (static_cast<uint32_t>(end - buffer) == read.size && std::memcmp(buffer, read.tlv, read.size) == 0)
            return nullptr;
    } catch (CException&) {
    }
    return _notWrittenBack();
}

// The one-byte case skips the fits check and the byte-order code. Larger fields are written
// big-endian, so value 0x0102 at width 2 becomes bytes 01 02.
uint8_t* CAbstractIO::writeField(uint8_t* position, uint64_t value, uint32_t width) const {
    if (width == 1 && value <= 0xFF) {
        *position = static_cast<uint8_t>(value);
        return position + 1;
    }
    // Example: value 300 at width 1 fails with "Value 300 does not fit 1 byte."
    if (!fits(value, width))
        raise(_site(__FILE__, __LINE__, "CAbstractIO::writeField"),
              CMessage("Cannot write wire-format option data."),
              width == 1 ? CMessage("Value %1 does not fit 1 byte.") << value
                         : CMessage("Value %1 does not fit %2 bytes.") << value << width);
    return CByteOrderConversion::writeBigEndian(position, value, width);
}

// Shifts `count` bytes `distance` bytes further on. memmove is used because the source and target
// ranges overlap. `room` is the free space after the data. A zero distance succeeds without moving
// anything.
bool CAbstractIO::moveForward(uint8_t* start, uint32_t count, uint32_t distance, uint32_t room) {
    if (distance == 0)
        return true;
    if (distance > room)
        return false;
    std::memmove(start + distance, start, count);
    return true;
}

// Only 1-, 2- and 4-byte big-endian fields are read; any other width, 3 included, raises.
uint32_t CAbstractIO::get32bitFromPtr(const uint8_t* position, uint32_t width) {
    if (width != 1 && width != 2 && width != 4)
        raise(TAV_STATIC_SITE("CAbstractIO::get32bitFromPtr"),
              CMessage("Cannot read wire-format option data."),
              CMessage("Data width %1 is not supported.") << width);
    return static_cast<uint32_t>(CByteOrderConversion::readBigEndian(position, width));
}

// Adds the tag, length and type widths. The type width is set to 0 when the option writes no type
// field, and it is handed back through typeWidth. Example: tag 1, length 2, type 2 gives 5;
// without a type field it gives 3.
uint32_t CAbstractIO::_headerSize(const Widths& widths, const COption* option, uint32_t& typeWidth) {
    const int32_t typeValue = option->attributes().outputTypeEncodingValue();
    typeWidth = hasTypeField(typeValue) ? widths.type : 0;
    return widths.tag + widths.length + typeWidth;
}

// The type field counts inside the length, so it is taken off the largest piece. If the type field
// is not smaller than the largest piece, the result is 0 rather than a wrapped unsigned value.
uint32_t CAbstractIO::_largestValueOf(const COption* option) const {
    uint32_t typeWidth = 0;
    const Widths widths = _widthsOf(option);
    _headerSize(widths, option, typeWidth);
    const uint32_t largest = largestPiece(widths.length);
    return largest > typeWidth ? largest - typeWidth : 0;
}

// With no option or an empty value nothing is written and destination is returned unchanged. The
// output context is not used.
uint8_t* CAbstractIO::startTLTHeader(uint32_t tag, uint32_t& remaining, uint32_t valueLength,
                                     uint8_t* destination, uint32_t available, const COption* option,
                                     COptionOutputContext*) const {
    if (option == nullptr || valueLength == 0)
        return destination;
    return _startHeader(_widthsOf(option), tag, remaining, valueLength, destination, available, option);
}

// Writes the tag, a zero length placeholder and the optional type, then returns the position just
// after them.
uint8_t* CAbstractIO::_startHeader(const Widths& widths, uint32_t tag, uint32_t& remaining,
                                   uint32_t valueLength, uint8_t* destination, uint32_t available,
                                   const COption* option) const {
    uint32_t typeWidth = 0;
    const uint32_t headerSize = _headerSize(widths, option, typeWidth);
    const int32_t typeValue = option->attributes().outputTypeEncodingValue();
    // The lambda raises, so each check below ends the call when it fails. shortOfRoom marks
    // failures that only a larger buffer would cure.
    const auto fail = [&](const CMessage& reason, bool shortOfRoom = false) {
        CPktIOException::raise(_site(__FILE__, __LINE__, "CAbstractIO::startTLTHeader"),
                               CMessage("Cannot write header for option %1.")
                                   << COption::tagPath(option).string(),
                               reason, destination, 0, shortOfRoom);
    };
    // An absent type field is checked as width 1 so that it passes. Any present field must be 1 to
    // 4 bytes wide.
    for (uint32_t width : {widths.tag, widths.length, typeWidth == 0 ? 1 : typeWidth})
        if (width == 0 || width > 4)
            fail(CMessage("Header field width %1 is not supported.") << width);
    if (!fits(tag, widths.tag))
        fail(_tagBeyondField(tag, widths.tag));
    // A present type field needs a non-negative value that fits its width.
    if (typeWidth != 0 && (typeValue < 0 || !fits(static_cast<uint32_t>(typeValue), typeWidth)))
        fail(typeWidth == 1 ? CMessage("Type value %1 does not fit a type field of 1 byte.") << typeValue
                            : CMessage("Type value %1 does not fit a type field of %2 bytes.")
                                  << typeValue << typeWidth);
    // The sum is taken in 64 bits so a large valueLength cannot wrap. Example: header 3 plus value
    // 10 against 12 available reports the buffer too small by 1 byte.
    const uint64_t needed = uint64_t{headerSize} + valueLength;
    if (needed > available) {
        const uint64_t missing = needed - available;
        fail(missing == 1 ? CMessage("The output buffer is too small by 1 byte.")
                          : CMessage("The output buffer is too small by %1 bytes.") << missing,
             true);
    }
    uint8_t* position = writeField(destination, tag, widths.tag);
    // The length is written as 0 here and filled in later by _finishHeader, once the value has
    // been written.
    position = writeField(position, 0, widths.length);
    if (typeWidth != 0)
        position = writeField(position, static_cast<uint32_t>(typeValue), typeWidth);
    // `remaining` is the room after the header, which the caller fills with the value.
    remaining = available - headerSize;
    return position;
}

// Unlike startTLTHeader, this writes a full header for a zero-length value, and then finishes it
// with length 0 (or the type width when there is a type field).
uint8_t* CAbstractIO::_emptyOutput(uint8_t* destination, uint32_t available, uint32_t tag,
                                   const COption* option) const {
    if (option == nullptr)
        return destination;
    const Widths widths = _widthsOf(option);
    uint32_t remaining = 0;
    const uint8_t* end = _startHeader(widths, tag, remaining, 0, destination, available, option);
    return _finishHeader(widths, destination, static_cast<uint32_t>(end - destination), remaining, option);
}

// `written` counts from headerStart and includes the header; `roomAfter` is the free space after
// those bytes.
uint8_t* CAbstractIO::finishTLTHeader(uint8_t* headerStart, uint32_t written, uint32_t roomAfter,
                                      const COption* option, COptionOutputContext*) const {
    return _finishHeader(_widthsOf(option), headerStart, written, roomAfter, option);
}

// The length covers the type field and the value. When it exceeds the largest piece, the current
// header gets the largest length, the rest is shifted forward to make room for a further header
// with the same tag, and the loop continues on that new piece until one fits.
uint8_t* CAbstractIO::_finishHeader(const Widths& widths, uint8_t* headerStart, uint32_t written,
                                    uint32_t roomAfter, const COption* option) const {
    uint32_t typeWidth = 0;
    const uint32_t secondaryHeader = _headerSize(widths, option, typeWidth);
    const uint32_t fieldsSize = widths.tag + widths.length;
    // A raw option is written as it was read: one TLV, even of the length (255 for a one-byte field)
    // that a split never gives a piece. Split, it would come back as two options.
    if (widths.length < 4 && option->isRaw() && written - fieldsSize == largestPiece(widths.length) + 1) {
        writeField(headerStart + widths.tag, written - fieldsSize, widths.length);
        return headerStart + written;
    }
    for (;;) {
        const uint32_t length = written - fieldsSize;
        uint8_t* lengthField = headerStart + widths.tag;
        const uint32_t largest = largestPiece(widths.length);
        if (length <= largest) {
            writeField(lengthField, length, widths.length);
            return headerStart + written;
        }
        writeField(lengthField, largest, widths.length);
        // The next piece starts right after the full piece: its length field plus `largest` bytes
        // of value.
        uint8_t* piece = lengthField + widths.length + largest;
        const uint32_t rest = length - largest;
        const auto fail = [&](const char* reason, bool shortOfRoom) {
            CPktIOException::raise(_site(__FILE__, __LINE__, "CAbstractIO::finishTLTHeader"),
                                   CMessage("Cannot split option %1.") << COption::tagPath(option).string(),
                                   CMessage(reason), headerStart, 0, shortOfRoom);
        };
        // Each further header uses up secondaryHeader bytes of the room after the data; when none
        // is left, the split fails as short of room.
        if (!moveForward(piece, rest, secondaryHeader, roomAfter))
            fail("The output buffer is too small.", true);
        uint32_t remaining = 0;
        // The available size passed is exactly the new header plus the rest, so the room check in
        // _startHeader passes. A header that did not advance is treated as a failure.
        if (_startHeader(widths, option->tag(), remaining, rest, piece, secondaryHeader + rest, option) ==
            piece)
            fail("Failed to write a secondary option header.", false);
        headerStart = piece;
        written = secondaryHeader + rest;
        // The loop now carries on from the new piece, with its own written count and the room left
        // after it.
        roomAfter -= secondaryHeader;
    }
}

// The tag width comes from the parent, since a sub-encoded parent may use its own width.
const uint8_t* CAbstractIO::readTag(uint32_t& tag, uint32_t& remaining, const uint8_t* position,
                                    uint32_t available, const COption* parent) const {
    return readTagOfWidth(tagWidthFor(parent), tag, remaining, position, available);
}

const uint8_t* CAbstractIO::readTagOfWidth(uint32_t width, uint32_t& tag, uint32_t& remaining,
                                           const uint8_t* position, uint32_t available) const {
    // Too few bytes for the field raise. Otherwise `remaining` is what follows the tag.
    if (width > available)
        CPktIOException::raise(_site(__FILE__, __LINE__, "CAbstractIO::readTag"),
                               CMessage("Cannot read option tag."),
                               CMessage("Malformed buffer (no terminator found)."), position, 0);
    tag = get32bitFromPtr(position, width);
    remaining = available - width;
    return position + width;
}

const uint8_t* CAbstractIO::readLen(uint32_t& length, uint32_t& remaining, const uint8_t* position,
                                    uint32_t available, const COption* parent) const {
    return _readLen(lengthWidthFor(parent), length, remaining, position, available, parent);
}

// Beyond reading the field, this checks that the announced length fits the bytes after it.
// Example: width 1, 5 available, value 7 leaves 4 after the field, so it raises with count 4.
const uint8_t* CAbstractIO::_readLen(uint32_t width, uint32_t& length, uint32_t& remaining,
                                     const uint8_t* position, uint32_t available,
                                     const COption* parent) const {
    if (width > available)
        CPktIOException::raise(_site(__FILE__, __LINE__, "CAbstractIO::readLen"),
                               CMessage("Cannot read option length."),
                               CMessage("Malformed buffer (no terminator found)."), position, 0);
    const uint32_t value = get32bitFromPtr(position, width);
    const uint32_t after = available - width;
    if (value > after) {
        CMessage message = parent != nullptr ? CMessage("Failed to read the 'length' field for option %1.")
                                                   << COption::tagPath(parent).string()
                                             : CMessage("Failed to read the 'length' field for this option.");
        CPktIOException::raise(_site(__FILE__, __LINE__, "CAbstractIO::readLen"), message,
                               CMessage("The 'length' field value is too large."), position, after);
    }
    length = value;
    remaining = after;
    return position + width;
}

// When the option has no input type field, nothing is read: position is returned unchanged and
// type and remaining are left untouched. Here the width is looked up with the option itself passed
// as the parent.
const uint8_t* CAbstractIO::readType(uint32_t& type, uint32_t& remaining, const uint8_t* position,
                                     uint32_t available, const COption* option) const {
    if (option == nullptr || !hasTypeField(option->attributes().inputTypeEncodingValue()))
        return position;
    const uint32_t width = typeWidthFor(option);
    if (width > available)
        CPktIOException::raise(_site(__FILE__, __LINE__, "CAbstractIO::readType"),
                               CMessage("Cannot read option type."),
                               CMessage("Malformed buffer (no terminator found)."), position, 0);
    type = get32bitFromPtr(position, width);
    remaining = available - width;
    return position + width;
}

// Skips the type field inside an already-read length and takes its width off `length`. Here the
// width is taken from the option's parent.
const uint8_t* CAbstractIO::_readTypeUnder(const uint8_t* position, uint32_t& length,
                                           const COption* option) const {
    if (!hasTypeField(option->attributes().inputTypeEncodingValue()))
        return position;
    const uint32_t width = typeWidthFor(option->parent());
    if (width > length)
        CPktIOException::raise(_site(__FILE__, __LINE__, "CAbstractIO::readType"),
                               CMessage("Cannot read option type."),
                               CMessage("Malformed buffer (no terminator found)."), position, 0);
    // The value is not kept, but the read still raises on an unsupported width.
    get32bitFromPtr(position, width);
    length -= width;
    return position + width;
}

void CAbstractIO::_throwDecode(const char* origin, const COption* option, const CMessage& reason,
                               const uint8_t* position, uint32_t count) const {
    CPktIOException::raise(_site(__FILE__, __LINE__, origin),
                           CMessage("Cannot decode option %1.") << COption::tagPath(option).string(), reason,
                           position, count);
}

void CAbstractIO::_throwTooShort(const char* origin, const COption* option, uint64_t expected,
                                 const uint8_t* position, uint32_t found) const {
    // _throwDecode always throws, so the plural message below is only reached when expected is not
    // 1.
    if (expected == 1)
        _throwDecode(origin, option,
                     CMessage("Buffer is too short to represent this option. 1 byte expected, %1 found.")
                         << found,
                     position, found);
    _throwDecode(origin, option,
                 CMessage("Buffer is too short to represent this option. %1 bytes expected, %2 found.")
                     << expected << found,
                 position, found);
}

// Chooses the singular wording for a 1-byte field; 400 does the same for a 1-byte payload.
CMessage CAbstractIO::_tagBeyondField(uint32_t tag, uint32_t width) {
    if (width == 1)
        return CMessage("Tag %1 does not fit a tag field of 1 byte.") << tag;
    return CMessage("Tag %1 does not fit a tag field of %2 bytes.") << tag << width;
}

CMessage CAbstractIO::_outOfBounds(uint64_t announced, uint64_t left) {
    if (announced == 1)
        return CMessage("Payload length out of bounds. 1 byte announced, %1 left.") << left;
    return CMessage("Payload length out of bounds. %1 bytes announced, %2 left.") << announced << left;
}

// Every output error shares the "Cannot output binary data" message with the option's tag path and
// a count of 0.
void CAbstractIO::_throwOutput(const char* origin, const COption* option, const CMessage& reason,
                               const uint8_t* position, bool shortOfRoom) const {
    CPktIOException::raise(_site(__FILE__, __LINE__, origin),
                           CMessage("Cannot output binary data for option %1.")
                               << COption::tagPath(option).string(),
                           reason, position, 0, shortOfRoom);
}

void CAbstractIO::_throwOutputTooSmall(const char* origin, const COption* option,
                                       const uint8_t* position) const {
    _throwOutput(origin, option, CMessage("Output buffer is too small."), position, true);
}

// Width 0 means the value has no length prefix. Otherwise the count must fit the prefix: count 256
// at width 1 raises "Length 256 does not fit a length prefix of 1 byte."
uint8_t* CAbstractIO::_writePrefix(const char* origin, uint8_t* position, uint64_t count, uint32_t width,
                                   const COption* option) const {
    if (width == 0)
        return position;
    if (!fits(count, width))
        _throwOutput(origin, option,
                     width == 1
                         ? CMessage("Length %1 does not fit a length prefix of 1 byte.") << count
                         : CMessage("Length %1 does not fit a length prefix of %2 bytes.") << count << width,
                     position);
    return writeField(position, count, width);
}

} // namespace tav
