// CAbstractIO.h - base of every value codec: the protocol context and the TLV header machinery.
#pragma once

#include "dhcp_base/COption.h"
#include "dhcp_base/COptionOutputContext.h"
#include "dhcp_base/CPktIOException.h"
#include "standard/CByteCursor.h"
#include "standard/CMessage.h"
#include "standard/CThrowSite.h"

#include <cstdint>

namespace tav {

class CDHCPContext;
class COption;
class COptionAttributes;
class COptionInputContext;
class COptionOutputContext;

/// Every option kind hands its values to one codec object for all conversions. The codec operations
/// (full and value-only input and output, value length, text form, set from text) are declared by each
/// codec class, because their value vector has the type of the kind's values; this base holds what all
/// of them share: the context, the header widths that apply under a parent, writing a header before a
/// value and completing it afterwards (splitting values that are too long for one length field), and
/// reading header fields back.
///
/// A header is tag (T bytes), length (L bytes) and, when the definition asks for one, a type field
/// (Y bytes), all big-endian. The length counts every byte after the length field. Under a subencoded
/// parent the parent's sub-widths replace the protocol's, each where it is not 0; a definition with a
/// length width of its own ("len_width") has it in its own headers alone, on output, in the split of
/// long values and on input.
class CAbstractIO {
public:
    /// The context is not owned.
    explicit CAbstractIO(CDHCPContext* context) : m_context(context) {}
    CAbstractIO(const CAbstractIO&) = default;
    CAbstractIO& operator=(const CAbstractIO&) = default;
    virtual ~CAbstractIO() = default;

    CDHCPContext* context() const { return m_context; }
    void setContext(CDHCPContext* context) { m_context = context; }

    /// A codec may keep, beside the values, how they were typed (the sign of a number); that follows the
    /// values: it goes when they are cleared and comes with a copy of them. These keep nothing; a codec
    /// that keeps something hides them with its own.
    void forgetTypedForm() {}
    void copyTypedForm(const CAbstractIO&) {}

    /// Widths of the header fields of an option under the parent (null for a top-level option).
    uint32_t tagWidthFor(const COption* parent) const;
    uint32_t lengthWidthFor(const COption* parent) const;
    uint32_t typeWidthFor(const COption* parent) const;
    /// The width of the length field of an option of that definition under the parent: the
    /// definition's own length width where it has one, else the width under the parent.
    uint32_t lengthWidthOf(const COptionAttributes& definition, const COption* parent) const;

    /// The one place where a failure to read an option's text or JSON form gets the option's name, so
    /// that every refusal names its option whichever reader failed; it leaves as a COptionTextException
    /// naming the option. A sub-option's refusal passes as it is. A failure of this layer (a codec, a
    /// range check, the lookup of a sub-option) names what it refuses already and keeps its texts; one
    /// of a reader below it (an address, a variant, a path), which knows no option, is raised again as
    /// "Cannot set value '%1' for option %2." with its own reason (its message where it has none).
    [[noreturn]] void refuseText(const CException& failure, const COption* option,
                                 const std::string& text) const;
    /// The refusal of the text for the option of the name, for the reason, as refuseText() words one of a
    /// reader below it: "Cannot set value '%1' for option %2." naming the option. For a codec that refuses
    /// a text itself, and for a reader that reads a text by the name of its option alone (the value editor
    /// reads a typed string so).
    [[noreturn]] static void refuseText(const std::string& text, const std::string& name,
                                        const CMessage& reason, const CThrowSite& site);
    /// The same refusal, its message naming the option as `shown` (a container by its tag path), the option
    /// it refuses named by `name` all the same.
    [[noreturn]] static void refuseText(const std::string& text, const std::string& shown,
                                        const std::string& name, const CMessage& reason,
                                        const CThrowSite& site);

    /// True when the value can be written in width bytes (0 to 4) without losing a bit.
    static bool fits(uint64_t value, uint32_t width) {
        if (width > 4)
            return false;
        return width == 4 ? value <= 0xFFFFFFFFu : value < (uint64_t{1} << (8 * width));
    }

    /// The longest value one header of a length field of that width announces: a longer one is split into
    /// pieces of this length under repeated headers. 2^(8 x width) - 2 for 1 to 3 bytes (254 for one
    /// byte: a piece of 255 would be taken for a value of its own by readers that join pieces only after
    /// 254), no limit for 4 bytes, which are never split.
    static constexpr uint32_t largestPiece(uint32_t lengthWidth) {
        if (lengthWidth == 0)
            return 0;
        return lengthWidth >= 4 ? 0xFFFFFFFFu : (uint32_t{1} << (8 * lengthWidth)) - 2;
    }

    /// Writes the value big-endian in width bytes and returns the position after them; width 0 writes
    /// nothing. A value that does not fit, or a width above 4, throws before anything is written:
    /// writing only the low-order bytes would put a different number on the wire.
    uint8_t* writeField(uint8_t* position, uint64_t value, uint32_t width) const;

    /// Moves count bytes at start forward by distance (the areas may overlap) when distance is at most
    /// room, the free bytes behind them; false, moving nothing, otherwise.
    static bool moveForward(uint8_t* start, uint32_t count, uint32_t distance, uint32_t room);

    /// The big-endian number of width bytes (1, 2 or 4) at the position; other widths throw. The caller
    /// has made sure that width bytes are there.
    static uint32_t get32bitFromPtr(const uint8_t* position, uint32_t width);

    /// Writes the header of the option at the destination and returns the position after it, or the
    /// destination itself when nothing was written (no option, or no value bytes). remaining receives
    /// the bytes left after the header. Throws, writing nothing, when header and value do not fit or the
    /// tag or type value does not fit its field.
    uint8_t* startTLTHeader(uint32_t tag, uint32_t& remaining, uint32_t valueLength, uint8_t* destination,
                            uint32_t available, const COption* option, COptionOutputContext* context) const;

    /// Fills in the length of the option whose header starts at headerStart and which occupies written
    /// bytes (header included), roomAfter free bytes following it; a value too long for one length field
    /// is split into pieces under repeated headers. Returns the position after the last byte.
    uint8_t* finishTLTHeader(uint8_t* headerStart, uint32_t written, uint32_t roomAfter,
                             const COption* option, COptionOutputContext* context) const;

    /// Why the option, just read from the TLV, would not be written back as those bytes; null when it
    /// would. By default the option is written again and compared with the TLV; a codec whose reading
    /// keeps every byte once it succeeds says so without the second writing.
    virtual const char* notHeldReason(COption& option, const COption::ReadTlv& read) const;

    /// Read one header field with the width that applies under the parent; remaining receives what is
    /// left after the field. A shortage throws; a length above what follows it throws.
    const uint8_t* readTag(uint32_t& tag, uint32_t& remaining, const uint8_t* position, uint32_t available,
                           const COption* parent) const;
    /// readTag with the width of the tag field under the parent already known.
    const uint8_t* readTagOfWidth(uint32_t width, uint32_t& tag, uint32_t& remaining, const uint8_t* position,
                                  uint32_t available) const;
    const uint8_t* readLen(uint32_t& length, uint32_t& remaining, const uint8_t* position, uint32_t available,
                           const COption* parent) const;
    /// Reads a type field only when the option's definition expects one on input, with the type width
    /// under the option itself; otherwise returns the position and leaves the out arguments alone.
    const uint8_t* readType(uint32_t& type, uint32_t& remaining, const uint8_t* position, uint32_t available,
                            const COption* option) const;

protected:
    /// The value bytes one piece of the option's TLV holds: the largest piece of its length field, less
    /// its type field.
    uint32_t _largestValueOf(const COption* option) const;
    /// The common full encode: header, value, length, split. valueLength is what the header reserves;
    /// writeValue(position, room) writes the value and returns the position after it. A codec failure
    /// inside the value is passed on with the TLV's start as position.
    template <class WriteValue>
    [[gnu::always_inline]] uint8_t* _fullOutput(uint8_t* destination, uint32_t available, uint32_t tag,
                                                uint32_t valueLength, const COption* option,
                                                COptionOutputContext* context, WriteValue writeValue) const {
        if (option == nullptr || valueLength == 0)
            return destination;
        // One look at the header widths serves both ends of the TLV; this runs once per option written.
        const Widths widths = _outputWidthsOf(option, context);
        if (_isSmallHeader(widths, tag, valueLength, available))
            return _fullOutputSmall(destination, available, tag, widths, option, writeValue);
        return _fullOutputGeneral(destination, available, tag, valueLength, widths, option, writeValue);
    }

    /// The full encode of a value that may hold SNMP objects: _fullOutput() whose value is written by
    /// _valueInOnePiece(), so that a modem, which need not join the pieces of a split object, gets one
    /// that fits a single TLV in shorter BER lengths so.
    template <class WriteValue>
    [[gnu::always_inline]] uint8_t*
    _fullOutputInOnePiece(uint8_t* destination, uint32_t available, uint32_t tag, uint32_t valueLength,
                          const COption* option, COptionOutputContext* context, WriteValue writeValue) const {
        return _fullOutput(destination, available, tag, valueLength, option, context,
                           [&](uint8_t* value, uint32_t room) {
                               return _valueInOnePiece(value, room, option, context, writeValue);
                           });
    }

    /// Writes the value of the option's TLV through writeValue(position, room, context) and applies the
    /// rule of SNMP forms (COptionOutputContext::shortestSnmpForms) to it: a value that wrote SNMP objects
    /// in their long form and is longer than one piece of its length field is written again with every
    /// SNMP object inside it in its shortest form, which is kept, whole where it fits one piece, else to
    /// be split. Returns the position after the value.
    template <class WriteValue>
    [[gnu::always_inline]] uint8_t* _valueInOnePiece(uint8_t* value, uint32_t room, const COption* option,
                                                     COptionOutputContext* context,
                                                     WriteValue writeValue) const {
        if (context == nullptr)
            return _valueInOnePieceAlone(value, room, option, writeValue);
        const uint64_t longForms = context->longSnmpForms();
        uint8_t* end = writeValue(value, room, context);
        // Nearly every value wrote no SNMP object in its long form, or fits a piece under any header.
        if (context->longSnmpForms() == longForms ||
            static_cast<uint32_t>(end - value) + kWidestTypeField <= largestPiece(1))
            return end;
        return _shortestFormsBeyondAPiece(value, end, room, option, *context, writeValue);
    }

    /// The common full decode: tag, length, type field when withType and the definition expects one,
    /// then readValue(position, length) on the value bytes. The result is the end of the TLV as its
    /// length announced it, whatever the value reader consumed: a value that is read short must never
    /// make the caller read its rest as the next option.
    template <class ReadValue>
    const uint8_t* _fullInput(const uint8_t* source, uint32_t available, uint32_t& tag, const COption* option,
                              bool withType, const char* origin, ReadValue readValue) const {
        const COption* parent = _parentOf(option);
        uint32_t remaining = 0;
        const uint8_t* position = readTag(tag, remaining, source, available, parent);
        uint32_t length = 0;
        position = _readLen(_lengthWidthOf(option), length, remaining, position, remaining, parent);
        if (length > remaining)
            _throwDecode(origin, option, _outOfBounds(length, remaining), position, available);
        const uint8_t* end = position + length;
        if (withType) {
            uint32_t valueLength = length;
            position = _readTypeUnder(position, valueLength, option);
        }
        try {
            readValue(position, static_cast<uint32_t>(end - position));
        } catch (const CPktIOException& e) {
            _rethrowAt(e, source, length);
        }
        return end;
    }

    /// Walks a value made of elements of elementSize bytes, or, with a prefix width, of elements each led
    /// by its own byte count, and hands every whole element to readElement(bytes, count). An element is
    /// read only while its prefix and all its bytes are present; anything less throws "Buffer is too
    /// short to represent this option." with the bytes the cut-off element needed.
    template <class ReadElement>
    void _readElements(const char* origin, const uint8_t* source, uint32_t length, uint32_t elementSize,
                       uint32_t prefix, const COption* option, ReadElement readElement) const {
        if (length == 0 || (prefix == 0 && length % elementSize != 0))
            _throwTooShort(origin, option, prefix != 0 ? prefix : _wholeElements(length, elementSize), source,
                           length);
        CByteCursor cursor(source, length);
        while (cursor.remaining() > 0) {
            const uint64_t start = static_cast<uint64_t>(cursor.position() - source);
            uint32_t count = elementSize;
            if (prefix != 0) {
                if (prefix > cursor.remaining())
                    _throwTooShort(origin, option, start + prefix, source, length);
                count = get32bitFromPtr(cursor.position(), prefix);
                cursor.trySkip(prefix);
            }
            const uint8_t* bytes = cursor.position();
            if (!cursor.trySkip(count))
                _throwTooShort(origin, option, static_cast<uint64_t>(bytes - source) + count, source, length);
            readElement(bytes, count);
        }
    }

    /// Writes the option as its header alone, its length field 0 (or the size of its type field), and
    /// returns the position after it; nothing for no option. An option in the tree whose value is empty
    /// must still reach the file: the reader takes such a TLV back as the same empty option.
    uint8_t* _emptyOutput(uint8_t* destination, uint32_t available, uint32_t tag,
                          const COption* option) const;

    /// True when the option's definition has a type field in its header, on input or on output: a
    /// reading then says nothing of how the option is written back.
    static bool _hasTypeFields(const COption& option) {
        const COptionAttributes& definition = option.definition();
        return definition.inputTypeEncodingValue() != -1 || definition.outputTypeEncodingValue() != -1;
    }
    /// Why a reading is not held: the option writes other bytes than it was read from.
    static const char* _notWrittenBack() { return "The value would not be written back as it was read."; }

    /// Throws "Cannot decode option %1." with the reason, %1 the option's tag path.
    [[noreturn]] void _throwDecode(const char* origin, const COption* option, const CMessage& reason,
                                   const uint8_t* position, uint32_t count) const;
    /// Throws "Cannot decode option %1." / "Buffer is too short to represent this option." for a value
    /// of found bytes at the position that needs expected bytes; the reason names both counts, which
    /// tell a cut-off value from a wrong definition.
    [[noreturn]] void _throwTooShort(const char* origin, const COption* option, uint64_t expected,
                                     const uint8_t* position, uint32_t found) const;
    /// The reason "Payload length out of bounds." for a length field that announces more bytes than
    /// are left after it, with both counts.
    static CMessage _outOfBounds(uint64_t announced, uint64_t left);
    /// The reason "Tag %1 does not fit a tag field of %2 bytes." ("of 1 byte" for one) for a tag that
    /// the tag field cannot hold.
    static CMessage _tagBeyondField(uint32_t tag, uint32_t width);
    /// The bytes of the whole elements of size bytes that length bytes reach into: at least one element.
    static uint64_t _wholeElements(uint32_t length, uint32_t size) {
        const uint64_t elements = length == 0 ? 1 : (uint64_t{length} + size - 1) / size;
        return elements * size;
    }
    /// Throws "Cannot output binary data for option %1." with the reason.
    [[noreturn]] void _throwOutput(const char* origin, const COption* option, const CMessage& reason,
                                   const uint8_t* position, bool shortOfRoom = false) const;
    /// Throws "Cannot output binary data for option %1." / "Output buffer is too small.", marked short of
    /// room (CPktIOException::shortOfRoom).
    [[noreturn]] void _throwOutputTooSmall(const char* origin, const COption* option,
                                           const uint8_t* position) const;
    /// Writes a count into a length prefix of width bytes; a count that the prefix cannot hold throws
    /// "Cannot output binary data for option %1." instead of writing its low-order bytes; width 0 writes
    /// no prefix.
    uint8_t* _writePrefix(const char* origin, uint8_t* position, uint64_t count, uint32_t width,
                          const COption* option) const;
    /// Throws a copy of the codec failure with the position and count of the TLV it happened in. Out
    /// of line: the exception is large, and a copy of it in every writer would give each a frame of
    /// kilobytes, set up for every TLV.
    [[noreturn]] static void _rethrowAt(const CPktIOException& e, const uint8_t* position, uint32_t count);
    /// A throw site naming the codec's own class.
    CThrowSite _site(const char* file, int line, const char* origin) const;

    static const COption* _parentOf(const COption* option);
    /// The option as a refusal of its typed value names it: by its definition's name, as the range
    /// checks name it; an option without a definition of its own (raw bytes) by its tag path.
    static std::string _typedName(const COption* option);
    /// The width of the option's own length field: its definition's where it has one, else the width
    /// under its parent; the protocol's for no option.
    uint32_t _lengthWidthOf(const COption* option) const;
    /// readLen with the width already known.
    const uint8_t* _readLen(uint32_t width, uint32_t& length, uint32_t& remaining, const uint8_t* position,
                            uint32_t available, const COption* parent) const;

private:
    struct Widths {
        uint32_t tag;
        uint32_t length;
        uint32_t type;
        /// Whether the option's definition asks for a type field on output (set by _outputWidthsOf).
        bool typeField = false;
    };
    Widths _widths(const COption* parent) const;
    /// The widths of the option's own header: those under its parent, with its definition's length
    /// width where it has one.
    Widths _widthsOf(const COption* option) const;
    /// _widthsOf for writing, with typeField set; the widths under the parent are taken from the output
    /// context where it noted them for the parent's previous child. Inline: it runs once per TLV
    /// written, and the widths are almost always noted.
    [[gnu::always_inline]] Widths _outputWidthsOf(const COption* option,
                                                  COptionOutputContext* context) const {
        if (context == nullptr)
            return _outputWidthsWithoutContext(option);
        const COption* parent = option->parent();
        const COptionAttributes* parentDefinition = parent != nullptr ? &parent->definition() : nullptr;
        const COptionOutputContext::HeaderWidths* noted =
            context->widthsUnder(m_context, parent, parentDefinition);
        Widths widths = noted != nullptr ? Widths{noted->tag, noted->length, noted->type}
                                         : _noteWidthsUnder(parent, parentDefinition, *context);
        const COptionAttributes& definition = option->definition();
        if (definition.lengthWidth() != 0)
            widths.length = definition.lengthWidth();
        widths.typeField = _hasOutputTypeField(definition);
        return widths;
    }
    /// _outputWidthsOf for no output context.
    Widths _outputWidthsWithoutContext(const COption* option) const;
    /// The widths under the parent, noted in the output context for its next children.
    Widths _noteWidthsUnder(const COption* parent, const COptionAttributes* parentDefinition,
                            COptionOutputContext& context) const;
    /// True when the definition asks for a type field in its header on output.
    static bool _hasOutputTypeField(const COptionAttributes& definition) {
        return definition.outputTypeEncodingValue() != -1;
    }
    /// True when the option's definition asks for a type field in its header on output.
    static bool _hasOutputTypeField(const COption* option);
    /// The header of most TLVs of a boot file: one byte of tag and one of length, no type field, a value
    /// that one length field can announce and that fits with its header. Such a header needs none of the
    /// checks and splitting of the general one, and is written directly.
    static bool _isSmallHeader(const Widths& widths, uint32_t tag, uint32_t valueLength, uint32_t available) {
        return widths.tag == 1 && widths.length == 1 && tag <= 0xFF && valueLength <= largestPiece(1) &&
               valueLength + 2 <= available && !widths.typeField;
    }

    /// _fullOutput for a small header. A value writer that writes more than it announced goes through
    /// the general completion, which splits the value.
    template <class WriteValue>
    [[gnu::always_inline]] uint8_t* _fullOutputSmall(uint8_t* destination, uint32_t available, uint32_t tag,
                                                     const Widths& widths, const COption* option,
                                                     WriteValue& writeValue) const {
        uint8_t* end = nullptr;
        try {
            end = writeValue(destination + 2, available - 2);
        } catch (const CPktIOException& e) {
            _rethrowAt(e, destination, 0);
        }
        destination[0] = static_cast<uint8_t>(tag);
        const uint32_t written = static_cast<uint32_t>(end - destination);
        if (written - 2 <= largestPiece(1)) {
            destination[1] = static_cast<uint8_t>(written - 2);
            return end;
        }
        destination[1] = 0;
        return _finishHeader(widths, destination, written, available - written, option);
    }

    /// _fullOutput for any other header. Kept out of line: inlined, it would make every small TLV pay
    /// for the registers and the frame it needs.
    template <class WriteValue>
    [[gnu::noinline]] uint8_t* _fullOutputGeneral(uint8_t* destination, uint32_t available, uint32_t tag,
                                                  uint32_t valueLength, const Widths& widths,
                                                  const COption* option, WriteValue& writeValue) const {
        uint32_t remaining = 0;
        uint8_t* value = _startHeader(widths, tag, remaining, valueLength, destination, available, option);
        if (value == destination)
            return destination;
        uint8_t* end = nullptr;
        try {
            end = writeValue(value, remaining);
        } catch (const CPktIOException& e) {
            _rethrowAt(e, destination, 0);
        }
        const uint32_t written = static_cast<uint32_t>(end - destination);
        return _finishHeader(widths, destination, written, available - written, option);
    }

    /// The widest type field a header has.
    static constexpr uint32_t kWidestTypeField = 4;
    /// _valueInOnePiece without an output context: the option written on its own.
    template <class WriteValue>
    [[gnu::noinline]] uint8_t* _valueInOnePieceAlone(uint8_t* value, uint32_t room, const COption* option,
                                                     WriteValue& writeValue) const {
        COptionOutputContext local;
        uint8_t* end = writeValue(value, room, &local);
        if (local.longSnmpForms() == 0)
            return end;
        return _shortestFormsBeyondAPiece(value, end, room, option, local, writeValue);
    }
    /// _valueInOnePiece for a value of end - value bytes written with SNMP objects in their long form. A
    /// value that must be split in any form is split in the shortest: that never takes more pieces, and
    /// it is the form another encoder writes.
    template <class WriteValue>
    [[gnu::noinline]] uint8_t*
    _shortestFormsBeyondAPiece(uint8_t* value, uint8_t* end, uint32_t room, const COption* option,
                               COptionOutputContext& context, WriteValue& writeValue) const {
        if (static_cast<uint32_t>(end - value) <= _largestValueOf(option))
            return end;
        context.setShortestSnmpForms(true);
        try {
            end = writeValue(value, room, &context);
        } catch (...) {
            context.setShortestSnmpForms(false);
            throw;
        }
        context.setShortestSnmpForms(false);
        return end;
    }

    /// The size of the header of the option on output (with its type field when it has one), with the
    /// widths that apply under its parent.
    static uint32_t _headerSize(const Widths& widths, const COption* option, uint32_t& typeWidth);
    /// startTLTHeader and finishTLTHeader with the widths under the option's parent already known; the
    /// option is not null.
    uint8_t* _startHeader(const Widths& widths, uint32_t tag, uint32_t& remaining, uint32_t valueLength,
                          uint8_t* destination, uint32_t available, const COption* option) const;
    uint8_t* _finishHeader(const Widths& widths, uint8_t* headerStart, uint32_t written, uint32_t roomAfter,
                           const COption* option) const;
    /// Reads the type field under the option's parent when the definition expects one on input, and
    /// takes it off the value: position and length are moved past it.
    const uint8_t* _readTypeUnder(const uint8_t* position, uint32_t& length, const COption* option) const;

    CDHCPContext* m_context;
};

} // namespace tav
