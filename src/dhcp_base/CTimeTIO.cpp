// CTimeTIO.cpp - codec of time options: 32-bit big-endian seconds, "infinite" for -1.
#include "dhcp_base/CTimeTIO.h"

#include "dhcp_base/CNumericIO.h"
#include "dhcp_base/COption.h"
#include "standard/CByteCursor.h"
#include "standard/tav_text.h"

namespace tav {

namespace {

// Every time travels as this many bytes, and valueInput, valueOutput and valueLength all step by
// it.
constexpr uint32_t kFieldSize = 4;
// This is the largest number of seconds a 4-byte field holds; -1 also passes the range checks,
// because masking it gives these same 32 bits.
constexpr int64_t kLargest = 0xFFFFFFFFll;

} // namespace

const uint8_t* CTimeTIO::valueInput(const uint8_t* source, uint32_t length, Values& values, COption* option,
                                    COptionInputContext*) {
    // A length of 6, for example, leaves 2 bytes that make no whole time, so it is refused before
    // any value is appended.
    if (length == 0 || length % kFieldSize != 0)
        _throwTooShort("CTimeTIO::fullInput", option, _wholeElements(length, kFieldSize), source, length);
    CByteCursor cursor(source, length);
    uint64_t seconds = 0;
    // Each 4-byte read appends one time, and the length checked above makes the cursor stop
    // exactly at source + length. Bytes FF FF FF FF come back as 4294967295, not as -1.
    while (cursor.tryReadNumber(kFieldSize, seconds))
        values.push_back(CTimeT(static_cast<int64_t>(seconds)));
    return source + length;
}

uint8_t* CTimeTIO::valueOutput(uint8_t* destination, uint32_t available, Values& values, COption* option,
                               COptionOutputContext*) {
    // Room is checked before the range loop, and both happen before any write, so a failure leaves
    // the destination untouched.
    if (available < valueLength(values, option))
        _throwOutputTooSmall("CTimeTIO::valueOutput", option, destination);
    for (const CTimeT& value : values)
        if (value.seconds() < -1 || value.seconds() > kLargest)
            _throwOutput("CTimeTIO::valueOutput", option,
                         CMessage("Time %1 does not fit 32 bits.") << value.seconds(), destination);
    uint8_t* position = destination;
    for (const CTimeT& value : values)
        position = writeField(position, static_cast<uint64_t>(value.seconds()) & kLargest, kFieldSize);
    return position;
}

uint32_t CTimeTIO::valueLength(const Values& values, const COption*) const {
    const uint64_t length = uint64_t{kFieldSize} * values.size();
    // The length is clamped so that a huge list reports the largest 32-bit length instead of a
    // small wrapped one: 2^30 values give 2^32 bytes, which is clamped to 4294967295.
    return length > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(length);
}

std::string CTimeTIO::string(const Values& values, const COption*, bool json) const {
    return _joined(values, [json](const CTimeT& value) {
        const int64_t seconds = value.seconds();
        // Only -1 prints as infinite; 4294967295 read from the wire prints as its number.
        return _quotedInJson(seconds == -1 ? "infinite" : std::to_string(seconds), json);
    });
}

bool CTimeTIO::set(std::string text, Values& values, COption* option, COptionInputContext*, bool) {
    std::vector<std::string> pieces;
    split(text, pieces, ',', '"');
    // Times are gathered apart and appended only at the end, so a refused piece leaves values as
    // they were.
    Values read;
    for (const std::string& piece : pieces) {
        const std::string token = unquote(piece);
        if (token == "infinite") {
            read.push_back(CTimeT::infinite());
            continue;
        }
        // Read whole, and refused beyond the field: a cut or wrapped time would be another time.
        uint64_t bits = 0;
        const NumericText result = readNumericText(token, 8, bits);
        const auto seconds = static_cast<int64_t>(bits);
        // A token that reads as a whole number but lands below -1 or above 4294967295 is refused
        // as too wide; anything readNumericText does not report as a number is refused as no
        // number.
        if (result != NumericText::Number || seconds < -1 || seconds > kLargest)
            raise(_site(__FILE__, __LINE__, "CTimeTIO::set"),
                  CMessage("Cannot set value of option %1.", "dhcp_base") << _typedName(option),
                  result == NumericText::Number
                      ? CMessage("Time %1 does not fit 32 bits.", "dhcp_base") << token
                      : CMessage("'%1' is not a number.", "dhcp_base") << token);
        read.push_back(CTimeT(seconds));
    }
    values.insert(values.end(), read.begin(), read.end());
    return true;
}

} // namespace tav
