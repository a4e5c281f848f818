// CDNSNameIO.cpp - codec of DNS-name options: names in the label form of DNS, quoted text like strings.
#include "dhcp_base/CDNSNameIO.h"

#include "dhcp_base/CDHCPContext.h"
#include "dhcp_base/CFindHelper.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/CProtocolAttributes.h"
#include "standard/CByteCursor.h"
#include "standard/CNumberConversion.h"
#include "standard/tav_text.h"

#include <cstring>

namespace tav {

namespace {

// A length byte above 63 cannot be a plain label, so valueInput treats it as compression and
// refuses it.
constexpr uint32_t kMaxLabel = 63;
// Counts the whole label form, length bytes and closing zero byte included.
constexpr uint32_t kMaxName = 255;
constexpr uint32_t kFqdnOption = 81;
constexpr uint32_t kFqdnFlags = 1;
constexpr uint64_t kFqdnEncodedFlag = 4;

} // namespace

std::string CDNSNameIO::encodeName(const std::string& name, const COption* option, const char* origin) const {
    // The empty name has no label form; the writer and the length skip such names, so they get no
    // prefix either.
    if (name.empty())
        return std::string();
    const auto refuse = [&](const CMessage& reason) {
        raise(_site(__FILE__, __LINE__, origin),
              CMessage("Cannot encode DNS name '%1' for option %2.") << name << _typedName(option), reason);
    };
    const size_t first = name.find_first_not_of('.');
    // A name of dots alone, such as "..", has no label once its end dots are dropped.
    if (first == std::string::npos)
        refuse(CMessage("The name has no label."));
    const size_t last = name.find_last_not_of('.');
    // For ".ab.cde." first is 1 and last is 6, so bare is "ab.cde".
    const std::string bare = name.substr(first, last - first + 1);
    std::string encoded;
    size_t start = 0;
    for (;;) {
        const size_t dot = bare.find('.', start);
        const std::string label =
            bare.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (label.empty())
            refuse(CMessage("The name has an empty label."));
        if (label.size() > kMaxLabel)
            refuse(CMessage("Label '%1' is longer than %2 bytes.") << label << kMaxLabel);
        // "ab.cde" becomes 02 'a' 'b' 03 'c' 'd' 'e' and then the zero byte: 8 bytes in all.
        encoded += static_cast<char>(label.size());
        encoded += label;
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    encoded += '\0';
    // Checked after the zero byte is added, so that byte counts toward the 255.
    if (encoded.size() > kMaxName)
        refuse(CMessage("The encoded name is longer than %1 bytes.") << kMaxName);
    return encoded;
}

bool CDNSNameIO::_asciiForm(const COption* option) const {
    if (option == nullptr || context()->protocolAttributes()->protocolFamily() != 4)
        return false;
    const COption* parent = option->parent();
    // The parent must be option 81 at the top level: an option 81 nested deeper keeps the label
    // form.
    if (parent == nullptr || parent->attributes().tag() != kFqdnOption ||
        COption::tagPath(parent).size() != 1)
        return false;
    CGeneralPtr<COption> flags;
    // Missing or empty flags throw instead of guessing which form the name travels in.
    if (!parent->find(CTagPath(kFqdnFlags), flags, OPTION_UNKNOWN, 0) || flags->size() == 0)
        raise(_site(__FILE__, __LINE__, "CDNSNameIO::_asciiForm"),
              CMessage("Cannot read the flags of option %1.") << COption::tagPath(parent).string(),
              CMessage("Sub-option %1 holds no value.") << kFqdnFlags);
    // The flags are one unsigned byte; its first value is read through its text form, the one typed
    // reading every option kind offers.
    std::string text = flags->string();
    std::string first;
    next_token(text, ',', first);
    const uint8_t value = CNumberConversion::toUInt8(unquote(first), 0);
    // Flags 1 give 1 & 4 = 0, the plain form; flags 5 give 4, the label form.
    return (value & kFqdnEncodedFlag) == 0;
}

const uint8_t* CDNSNameIO::valueInput(const uint8_t* source, uint32_t length, Values& values, COption* option,
                                      COptionInputContext*) {
    const uint8_t* end = source + length;
    if (_asciiForm(option)) {
        // The plain value stops at its first zero byte: "ab", 00, "xy" reads as "ab", and every
        // byte counts as consumed.
        const void* zero = length > 0 ? std::memchr(source, 0, length) : nullptr;
        const uint32_t count =
            zero != nullptr ? static_cast<uint32_t>(static_cast<const uint8_t*>(zero) - source) : length;
        values.emplace_back(reinterpret_cast<const char*>(source), count);
        return end;
    }
    const auto fail = [&](const uint8_t* position, const char* reason) {
        CPktIOException::raise(_site(__FILE__, __LINE__, "CDNSNameIO::valueInput"),
                               CMessage("Cannot decode value for option %1.")
                                   << COption::tagPath(option).string(),
                               CMessage(reason), position, 0);
    };
    // Only the width of the prefix matters on reading: its bytes are skipped, not compared with
    // the size of the name.
    const uint32_t prefix = _prefixWidth(option);
    CByteCursor cursor(source, length);
    std::string name;
    uint32_t encoded = 0;
    bool atNameStart = true;
    for (;;) {
        if (atNameStart) {
            // The value ends after a whole name; only a prefix without its name is malformed.
            if (cursor.remaining() == 0)
                break;
            if (!cursor.trySkip(prefix) || cursor.remaining() == 0)
                fail(cursor.position(), "Option is malformed.");
            atNameStart = false;
            encoded = 0;
        }
        const uint8_t* lengthByte = cursor.position();
        uint64_t labelLength = 0;
        // A byte is always left here: a name start checks for one, and after a label an empty
        // cursor ends the loop.
        cursor.tryReadNumber(1, labelLength);
        // Counting length bytes and labels, encoded + 1 below adds the closing zero byte, matching
        // the limit of encodeName.
        ++encoded;
        if (labelLength == 0) {
            // A lone zero byte is an empty name and adds no value.
            if (!name.empty())
                values.push_back(name);
            name.clear();
            atNameStart = true;
            continue;
        }
        if (labelLength > kMaxLabel)
            fail(lengthByte, "Compressed DNS names are not supported.");
        const uint8_t* label = cursor.position();
        if (!cursor.trySkip(static_cast<uint32_t>(labelLength)))
            fail(lengthByte, "Option is malformed.");
        encoded += static_cast<uint32_t>(labelLength);
        if (encoded + 1 > kMaxName)
            fail(lengthByte, "The name is longer than 255 bytes.");
        if (!name.empty())
            name += '.';
        name.append(reinterpret_cast<const char*>(label), static_cast<size_t>(labelLength));
        if (cursor.remaining() == 0) {
            values.push_back(name);
            break;
        }
    }
    return end;
}

uint8_t* CDNSNameIO::valueOutput(uint8_t* destination, uint32_t available, Values& values, COption* option,
                                 COptionOutputContext*) {
    // valueLength encodes every name, so a name that cannot be carried throws here before any byte
    // is written.
    if (available < valueLength(values, option))
        _throwOutputTooSmall("CDNSNameIO::valueOutput", option, destination);
    if (_asciiForm(option)) {
        if (values.empty())
            return destination;
        // Only the first value is written, as valueLength counts only it.
        std::memcpy(destination, values.front().data(), values.front().size());
        return destination + values.front().size();
    }
    const uint32_t prefix = _prefixWidth(option);
    uint8_t* position = destination;
    for (const std::string& name : values) {
        const std::string encoded = encodeName(name, option, "CDNSNameIO::valueOutput");
        if (encoded.empty())
            continue;
        // Each name is preceded by its own size, the zero byte included.
        position = _writePrefix("CDNSNameIO::valueOutput", position, encoded.size(), prefix, option);
        std::memcpy(position, encoded.data(), encoded.size());
        position += encoded.size();
    }
    return position;
}

uint32_t CDNSNameIO::valueLength(const Values& values, const COption* option) const {
    if (_asciiForm(option))
        return values.empty() ? 0 : static_cast<uint32_t>(values.front().size());
    // Summed in 64 bits and clamped to 0xFFFFFFFF, so a huge total fails the room check of
    // valueOutput instead of wrapping.
    const uint64_t prefix = _prefixWidth(option);
    uint64_t length = 0;
    for (const std::string& name : values) {
        const size_t encoded = encodeName(name, option, "CDNSNameIO::valueLength").size();
        if (encoded != 0)
            length += encoded + prefix;
    }
    return length > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(length);
}

bool CDNSNameIO::set(std::string text, Values& values, COption* option, COptionInputContext* context,
                     bool json) {
    Values parsed;
    // Parsed into a list of its own so that each name is checked before it is appended; the typed
    // text is kept, not its label form.
    CStringIO::set(text, parsed, option, context, json);
    for (const std::string& name : parsed) {
        encodeName(name, option, "CDNSNameIO::set");
        values.push_back(name);
    }
    return true;
}

} // namespace tav
