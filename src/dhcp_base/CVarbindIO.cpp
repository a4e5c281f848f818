// CVarbindIO.cpp - codec of SNMP variable-binding options: BER bindings, "oid;type=value" text, JSON objects.
#include "dhcp_base/CVarbindIO.h"

#include "dhcp_base/CDHCPContext.h"
#include "dhcp_base/CIntegerRange.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/CStringIO.h"
#include "extended/CMasterController.h"
#include "standard/CASN1.h"
#include "standard/CByteCursor.h"
#include "standard/CIntegerReader.h"
#include "standard/CJSON.h"
#include "standard/CStringMap.h"
#include "standard/tav_text.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace tav {

namespace {

/// True when the binding's text would not come back as one binding from a bare piece, at the top level of
/// a document or inside a container's brace group: a comma ends the piece, a double quote starts a quoted
/// one, a brace opens or closes a group, a line end ends the line, blanks at the ends are trimmed.
bool needsQuotes(const std::string& text) {
    if (text.empty())
        return false;
    if (text.front() == ' ' || text.back() == ' ' || text.front() == '"')
        return true;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == ',' || c == '"' || c == '\\' || c == '{' || c == '}' || byte < 0x20 || byte >= 0x7F)
            return true;
    }
    return false;
}

/// The octets a string or byte sequence value stands for.
std::string octetsOf(const CVariant& value) {
    if (value.type().value() != CVariantType::String && value.type().value() != CVariantType::ByteSequence)
        return std::string();
    return std::string(static_cast<const char*>(value.raw_data()), value.raw_len());
}

/// A JSON member value without its one enclosing pair of double quotes.
std::string member(const CStringMap& object, const char* name) {
    const std::string text = object.get(name, "");
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

/// The range of the integer an SNMP value type carries on the wire, or none for the other types. The
/// encoder writes an integer in the width of its type; a text beyond it would be cut to another number.
/// Counter64 has none: the encoder has no form for it, and it is refused for its type whatever its value.
std::optional<CIntegerRange> integerRange(uint8_t tag) {
    switch (tag) {
    case CASN1::kInteger:
        return CIntegerRange::ofWidth(4, true);
    case CASN1::kCounter32:
    case CASN1::kGauge32:
    case CASN1::kTimeTicks:
    case CASN1::kUInteger32:
        return CIntegerRange::ofWidth(4, false);
    default:
        return std::nullopt;
    }
}

/// The refusal of an integer its SNMP type cannot hold; the value as read, or as typed where it is beyond
/// 64 bits.
CMessage outOfRange(const std::string& value, const CASNType& type, const CIntegerRange& range) {
    return CMessage("Value %1 does not fit SNMP type '%2', which holds %3.")
           << value << type.string() << range.string();
}

/// One BER element: its identifier octet and its contents.
struct Element {
    uint8_t identifier = 0;
    const uint8_t* contents = nullptr;
    uint32_t length = 0;
};

/// Reads one element of definite length (short form, or long form of up to four octets) at the cursor.
bool readElement(CByteCursor& cursor, Element& element) {
    CASN1::Header header;
    if (!CASN1::readHeader(cursor, header, CASN1::Headers::Strict))
        return false;
    element.identifier = header.identifier;
    element.contents = cursor.position();
    element.length = header.length;
    return cursor.trySkip(element.length);
}

/// The contents of an integer without the leading octets that do not change its value: 00 before an
/// octet below 80 (and every leading 00 of the unsigned application types), FF before one from 80 on.
Element trimmedInteger(Element element) {
    const bool unsigned_ = element.identifier != 0x02;
    while (element.length > 1) {
        const uint8_t lead = element.contents[0];
        const bool next = (element.contents[1] & 0x80) != 0;
        if (!(lead == 0x00 && (unsigned_ || !next)) && !(lead == 0xFF && !unsigned_ && next))
            break;
        ++element.contents;
        --element.length;
    }
    return element;
}

bool isInteger(uint8_t identifier) {
    return identifier == 0x02 || identifier == 0x41 || identifier == 0x42 || identifier == 0x43 ||
           identifier == 0x46 || identifier == 0x47;
}

bool sameContents(const Element& a, const Element& b) {
    return a.identifier == b.identifier && a.length == b.length &&
           (a.length == 0 || std::memcmp(a.contents, b.contents, a.length) == 0);
}

/// Reads the next binding of the run: its object identifier and its value, nothing else inside it.
bool readBinding(CByteCursor& cursor, Element& name, Element& value) {
    Element sequence;
    if (!readElement(cursor, sequence) || sequence.identifier != CASN1::kSequence)
        return false;
    CByteCursor inside(sequence.contents, sequence.length);
    if (!readElement(inside, name) || name.identifier != CASN1::kObjectId || !readElement(inside, value) ||
        inside.remaining() != 0)
        return false;
    if (isInteger(value.identifier))
        value = trimmedInteger(value);
    return true;
}

} // namespace

uint32_t CVarbindIO::_shortestForm(uint8_t* bytes, uint32_t count) {
    // The writer heads every binding with the long form 30 82 hi lo and gives every element inside it the
    // shortest form already: only the SEQUENCE headers can shrink. The shortened header ends before the
    // contents start, so each copy runs forwards over bytes already read.
    uint8_t* to = bytes;
    CByteCursor cursor(bytes, count);
    while (!cursor.atEnd()) {
        const size_t start = cursor.offset();
        CASN1::Header header;
        if (!CASN1::readHeader(cursor, header, CASN1::Headers::Strict) ||
            header.identifier != CASN1::kSequence)
            return count;
        // Four header octets: the identifier and the long form 82 hi lo, the one form the writer gives.
        if (cursor.offset() - start != 1 + CASN1::lengthSize(header.length, CASN1::LengthWriting::Long))
            return count;
        const uint8_t* from = cursor.position();
        cursor.trySkip(header.length);
        *to++ = CASN1::kSequence;
        to = CASN1::writeLength(to, header.length, CASN1::LengthWriting::Shortest);
        std::memmove(to, from, header.length);
        to += header.length;
    }
    return static_cast<uint32_t>(to - bytes);
}

const char* CVarbindIO::notHeldReason(COption& option, const COption::ReadTlv& read) const {
    const char* why = CAbstractIO::notHeldReason(option, read);
    // Several objects joined from pieces are written again in the one form of a value longer than a piece,
    // whatever forms they came in, each maybe as an option of its own: held only byte for byte, or import
    // and Generate would part in the bytes. One object keeps its meaning in any form.
    if (why == nullptr || _hasTypeFields(option) ||
        (option.size() > 1 && read.length > _largestValueOf(&option)))
        return why;
    std::vector<uint8_t> buffer(2 * size_t{read.length} + 64);
    try {
        const uint8_t* end = option.valueOutput(buffer.data(), static_cast<uint32_t>(buffer.size()), nullptr);
        if (sameBindings(read.value, read.length, buffer.data(), static_cast<uint32_t>(end - buffer.data())))
            return nullptr;
    } catch (CException&) {
    }
    return why;
}

void CVarbindIO::_checkRange(const CVarbind& binding, const COption* option, const std::string& text) const {
    const std::optional<CIntegerRange> range = integerRange(binding.type().value());
    const CVariant& value = binding.value();
    if (!range)
        return;
    CIntegerRange::Number number;
    if (value.type().value() == CVariantType::Integer)
        number = CIntegerRange::Number::of(value.integer());
    else if (value.type().value() == CVariantType::UInteger)
        number = CIntegerRange::Number{false, value.uinteger()};
    else
        return;
    if (range->holds(number))
        return;
    _refuseSet(option, text, outOfRange(value.string(), binding.type(), *range));
}

void CVarbindIO::_checkWritable(CVarbind& binding, const std::string& oidText, const std::string& typeText,
                                const COption* option, const std::string& text,
                                std::vector<uint8_t>& scratch) const {
    try {
        binding.setOid(CSnmpOid::readExact(oidText));
        if (binding.type().value() == CASN1::kObjectId)
            (void)CSnmpOid::readExact(binding.value().string());
    } catch (CException& e) {
        _refuseSet(option, text, e.reason());
    }
    _checkRange(binding, option, text);
    // A type without a written form (which has no range either) is refused now, where the line is known,
    // by the name it was typed as: the encoder would name the tag's own name, not the alias typed.
    if (const std::optional<CMessage> unwritten = _typeRefusal(binding.type(), typeText))
        _refuseSet(option, text, *unwritten);
    // What else the encoder refuses is refused now as well.
    // Room for the longest name and headers plus the value, which its text never undercounts; at most
    // what the encoder can write at all. Kept between the bindings of one text.
    const size_t room =
        std::min<size_t>(CASN1::kMaxEncodedLength + 4, 1024 + binding.value().string().size());
    if (scratch.size() < room)
        scratch.resize(room);
    uint8_t* written = nullptr;
    try {
        written = CASN1().output(scratch.data(), room, binding);
    } catch (CException& e) {
        _refuseSet(option, text, CMessage("%1 %2") << e.message().text() << e.reason().text());
    }
    // A string goes to the file byte for byte, as read: a writer that changed one (cut it at a zero byte,
    // resolved a backslash again) would make a file that says something else than the document.
    if (binding.type().value() == CASN1::kOctetString) {
        CVarbind read;
        CASN1().input(scratch.data(), static_cast<size_t>(written - scratch.data()), read);
        const std::string octets = octetsOf(read.value());
        if (octets != octetsOf(binding.value()))
            _refuseSet(option, text,
                       octets.size() == 1
                           ? CMessage("The string would be written as the 1 byte '%1', not as read.")
                                 << escape_control_chars(octets)
                           : CMessage("The string would be written as the %1 bytes '%2', not as read.")
                                 << static_cast<uint64_t>(octets.size()) << escape_control_chars(octets));
    }
    // The encoder writes an IPv6 address as an OCTET STRING: the file would carry another type than the
    // one typed, and a modem refuses it for an IpAddress object.
    const CVariant& value = binding.value();
    if (binding.type().value() == CASN1::kIpAddress && value.type().value() == CVariantType::IPAddress &&
        value.subtype().value() == CVariantSubType::IPv6)
        _refuseSet(option, text,
                   CMessage("SNMP type 'ipaddress' holds IPv4 addresses only; '%1' is an IPv6 address.")
                       << value.string());
}

std::optional<CMessage> CVarbindIO::_typeRefusal(const CASNType& type, const std::string& typed) {
    if (CASN1::writes(type.value()))
        return std::nullopt;
    // The encoder's own refusal: the value plays no part in it.
    try {
        CASN1().refuseType(typed);
    } catch (CException& e) {
        return CMessage("%1 %2") << e.message().text() << e.reason().text();
    }
}

CMessage CVarbindIO::_unreadReason(const std::string& piece, bool several, const CASNType& type,
                                   CException& failure) {
    // Among several bindings the piece is named: a comma in a string typed without quotes starts another
    // binding, and the text alone would not tell which part was read as one.
    if (!CVarbind::hasForm(piece) && several)
        return CMessage("Varbind '%1' is not valid; use the format 'oid;type=value' (a comma starts another "
                        "binding: one whose value holds a comma goes in double quotes).")
               << piece;
    if (!CVarbind::hasForm(piece))
        return CMessage("Varbind is not valid; use the format 'oid;type=value'.");
    // The binding's own reader takes any identifier up to its depth; the exact one says what is wrong
    // with it, its count of arcs among the rest.
    try {
        (void)CSnmpOid::readExact(CVarbind::oidText(piece));
    } catch (CException& e) {
        return e.reason();
    }
    // A type without a written form is refused whatever its value: a value refused first ("beyond 64
    // bits" for a counter64) would send the user to mend a value that can never be written.
    if (const std::optional<CMessage> unwritten = _typeRefusal(type, CVarbind::typeText(piece)))
        return *unwritten;
    // A number beyond 64 bits, which no variant holds, is refused as the other numbers its type cannot
    // hold are. The identifier read exactly holds no '=': the first one ends the head.
    if (const std::optional<CIntegerRange> range = integerRange(type.value())) {
        std::string value = piece.substr(piece.find('=') + 1);
        trim_left_set(value, " \t");
        trim_right_set(value, " \t");
        CIntegerReader::Reading reading;
        if (CIntegerReader::readWhole(value, CIntegerReader::kDecimal, reading) ==
            CIntegerReader::Fault::Overflow)
            return outOfRange(value, type, *range);
    }
    return failure.reason();
}

void CVarbindIO::_refuseSet(const COption* option, const std::string& text, const CMessage& reason) const {
    raise(_site(__FILE__, __LINE__, "CVarbindIO::set"),
          CMessage("Cannot set varbind option %1 with text '%2'.") << _typedName(option) << text, reason);
}

bool CVarbindIO::sameBindings(const uint8_t* first, uint32_t firstCount, const uint8_t* second,
                              uint32_t secondCount) {
    CByteCursor one(first, firstCount);
    CByteCursor two(second, secondCount);
    while (one.remaining() > 0 && two.remaining() > 0) {
        Element nameOne, valueOne, nameTwo, valueTwo;
        if (!readBinding(one, nameOne, valueOne) || !readBinding(two, nameTwo, valueTwo) ||
            !sameContents(nameOne, nameTwo) || !sameContents(valueOne, valueTwo))
            return false;
    }
    return one.remaining() == 0 && two.remaining() == 0;
}

const uint8_t* CVarbindIO::valueInput(const uint8_t* source, uint32_t length, Values& values, COption*,
                                      COptionInputContext*) {
    const uint8_t* position = source;
    const uint8_t* end = source + length;
    while (position < end) {
        CVarbind binding;
        const uint8_t* next = CASN1().input(position, static_cast<size_t>(end - position), binding);
        values.push_back(binding);
        // A decoder that consumed nothing would otherwise hold the loop for ever.
        if (next <= position)
            break;
        position = next;
    }
    return end;
}

uint8_t* CVarbindIO::fullOutput(uint8_t* destination, uint32_t available, uint32_t tag, Values& values,
                                COption* option, COptionOutputContext* context) {
    return _fullOutputInOnePiece(destination, available, tag, valueLength(values, option), option, context,
                                 [&](uint8_t* at, uint32_t space, COptionOutputContext* output) {
                                     return valueOutput(at, space, values, option, output);
                                 });
}

uint8_t* CVarbindIO::valueOutput(uint8_t* destination, uint32_t available, Values& values, COption* option,
                                 COptionOutputContext* context) {
    if (available < valueLength(values, option))
        _throwOutputTooSmall("CVarbindIO::valueOutput", option, destination);
    const bool shortest = context != nullptr && context->shortestSnmpForms();
    if (context != nullptr && !shortest)
        context->noteLongSnmpForms(values.size());
    uint8_t* position = destination;
    for (const CVarbind& binding : values) {
        const auto room = static_cast<uint32_t>(available - static_cast<size_t>(position - destination));
        try {
            uint8_t* end = CASN1().output(position, room, binding);
            position =
                shortest ? position + _shortestForm(position, static_cast<uint32_t>(end - position)) : end;
            continue;
        } catch (const CException&) {
        }
        // The BER writer reports a lack of room like any malformed binding and names no option. A binding
        // that encodes in the largest room a BER length allows was only short of room here (a file that
        // would outgrow its size); one that does not fails with its own reason. In its shortest form it
        // may still fit: the writer needs room for the long form first.
        std::vector<uint8_t> scratch(CASN1::kMaxEncodedLength + 4);
        uint32_t count = 0;
        try {
            count = static_cast<uint32_t>(CASN1().output(scratch.data(), scratch.size(), binding) -
                                          scratch.data());
        } catch (CException& e) {
            _throwOutput("CVarbindIO::valueOutput", option, e.message(), destination);
        }
        if (shortest)
            count = _shortestForm(scratch.data(), count);
        if (!shortest || count > room)
            _throwOutputTooSmall("CVarbindIO::valueOutput", option, destination);
        std::memcpy(position, scratch.data(), count);
        position += count;
    }
    return position;
}

uint32_t CVarbindIO::valueLength(const Values& values, const COption* option) const {
    const uint64_t prefix = option != nullptr ? option->attributes().elementAttributes().lenPrefixWidth() : 0;
    const uint64_t length = 4 + prefix * values.size();
    return length > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(length);
}

std::string CVarbindIO::string(const Values& values, const COption*, bool json) const {
    return _joined(values, [json](const CVarbind& binding) {
        if (json)
            return "{\"oid\": \"" + binding.oid().string() + "\", \"type\": \"" + binding.type().string() +
                   "\", \"value\": \"" + escape_control_chars(binding.value().string()) + "\"}";
        const std::string bare = binding.string();
        return needsQuotes(bare) ? "\"" + escape_control_chars(bare) + "\"" : bare;
    });
}

bool CVarbindIO::set(std::string text, Values& values, COption* option, COptionInputContext*, bool json) {
    std::vector<uint8_t> scratch;
    if (json) {
        CJSON reader(text);
        CStringMap object;
        while (reader.nextObject(object)) {
            CASNType type;
            type = member(object, "type");
            const std::string valueText = member(object, "value");
            // A string is the member's text exactly; the readers of the other types trim theirs.
            CVariant value(type.variantType());
            if (type.variantType().value() == CVariantType::String)
                value = CVariant(type.variantType(), valueText);
            else
                value.set(valueText);
            CVarbind binding(CSnmpOid(member(object, "oid"), '.'), type, value);
            _checkWritable(binding, member(object, "oid"), member(object, "type"), option, valueText,
                           scratch);
            values.push_back(binding);
        }
        return true;
    }
    std::vector<std::string> pieces;
    bool closed = false;
    try {
        closed = CStringIO::splitText(text, pieces, false);
    } catch (CException& e) {
        // A binding in quotes has its escapes resolved first; one that is no escape names itself.
        _refuseSet(option, text, e.reason());
    }
    if (!closed)
        _refuseSet(option, text, CMessage("A double quote is not closed."));
    for (const std::string& piece : pieces) {
        CVarbind binding;
        try {
            // The type is set first, so that a refusal can tell whether the type or the value is wrong.
            binding.string(piece);
        } catch (CException& e) {
            ::CMasterController* controller = context()->controller();
            e.push(controller != nullptr ? controller->exceptionFacade() : nullptr);
            _refuseSet(option, piece, _unreadReason(piece, pieces.size() > 1, binding.type(), e));
        }
        _checkWritable(binding, CVarbind::oidText(piece), CVarbind::typeText(piece), option, piece, scratch);
        values.push_back(binding);
    }
    return true;
}

} // namespace tav
