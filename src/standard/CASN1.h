// CASN1.h - ASN.1 BER coder for the values of SNMP variable bindings, and the varbind codec on top of it.
#pragma once

#include "standard/CByteCursor.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tav {

class CVarbind;

/// Encodes and decodes BER (X.690) elements in buffers owned by the caller: single-octet identifiers,
/// definite lengths, the SNMP integer types, 64-bit and floating-point values in an Opaque, byte strings,
/// OBJECT IDENTIFIERs and SEQUENCE headers.
///
/// Encoders take the output position and the space left after it (reduced by what they write) and
/// return the position after what they wrote. Decoders take the position of an element's identifier
/// octet and the octets left from there to the end of the data (reduced by what they consume) and return
/// the position after the element. Decoders read bytes from imported files: every octet is checked
/// against the remaining count before it is read, and a shortfall throws "Malformed buffer.".
class CASN1 {
public:
    /// A 64-bit value as its two 32-bit halves.
    struct Counter64 {
        uint32_t high = 0;
        uint32_t low = 0;
    };

    static constexpr uint8_t kInteger = 0x02;
    static constexpr uint8_t kBitString = 0x03;
    static constexpr uint8_t kOctetString = 0x04;
    static constexpr uint8_t kNull = 0x05;
    static constexpr uint8_t kObjectId = 0x06;
    static constexpr uint8_t kSequence = 0x30;
    static constexpr uint8_t kIpAddress = 0x40;
    static constexpr uint8_t kCounter32 = 0x41;
    static constexpr uint8_t kGauge32 = 0x42;
    static constexpr uint8_t kTimeTicks = 0x43;
    static constexpr uint8_t kOpaque = 0x44;
    static constexpr uint8_t kNsapAddress = 0x45;
    static constexpr uint8_t kCounter64 = 0x46;
    static constexpr uint8_t kUInteger32 = 0x47;
    static constexpr uint8_t kOpaqueTag = 0x9F;
    static constexpr uint8_t kOpaqueCounter64 = 0x76;
    static constexpr uint8_t kOpaqueFloat = 0x78;
    static constexpr uint8_t kOpaqueDouble = 0x79;
    static constexpr uint8_t kOpaqueInteger64 = 0x7A;
    static constexpr uint8_t kOpaqueUInteger64 = 0x7B;
    static constexpr size_t kMaxOidArcs = 100;
    /// The largest length the encoder writes (two length octets).
    static constexpr uint32_t kMaxEncodedLength = 65535;

    CASN1() = default;
    virtual ~CASN1() = default;

    // ---- BER lengths and headers: the one reader and the one writer of the program ----

    /// What readLength() found at the cursor.
    enum class LengthForm {
        /// The short form, or the long form of one to four octets: the length is set.
        Definite,
        /// The octet 80: the contents end at the end-of-contents octets 00 00.
        Indefinite,
        /// A long form of more than four octets.
        TooLong,
        /// The bytes end within the length octets.
        CutShort,
    };

    /// Reads the length octets at the cursor and moves past what it read. The strict decoders below, the
    /// comparison of bindings and the search for hash objects all read their lengths here; each decides
    /// what a form other than Definite means to it.
    static LengthForm readLength(CByteCursor& cursor, uint32_t& length);

    /// How readHeader() takes an element's header. Either way the identifier is one octet: one that
    /// announces a high tag number in more octets starts no element, as the decoder reads none.
    enum class Headers {
        /// As the decoders take them, so that what they read as an element is one here too: a definite
        /// length whose contents are all present.
        Strict,
        /// As a damaged object may carry it, which must still be recognised: also the indefinite length
        /// of a constructed element, and a declared length beyond the bytes present.
        Lenient,
    };

    /// An element's header: its first identifier octet and the length of its contents, unless that is
    /// indefinite.
    struct Header {
        uint8_t identifier = 0;
        bool indefinite = false;
        uint32_t length = 0;
    };

    /// Reads the identifier and length at the cursor, which then stands at the contents; false for a
    /// header cut short or of a form the mode does not take (the cursor's position is then unspecified:
    /// read from a copy to keep it).
    static bool readHeader(CByteCursor& cursor, Header& header, Headers mode);

    /// How writeLength() writes a length.
    enum class LengthWriting {
        /// The fewest octets: 1 below 128, 81 nn up to 255, 82 hi lo above.
        Shortest,
        /// Always 82 hi lo: the form of every SEQUENCE header this coder writes, whose size is known
        /// before its contents are.
        Long,
    };

    /// The number of octets writeLength() writes for a length of at most kMaxEncodedLength.
    static size_t lengthSize(uint32_t length, LengthWriting form) {
        if (form == LengthWriting::Long)
            return 3;
        return length < 0x80 ? 1 : length <= 0xFF ? 2 : 3;
    }

    /// Writes a length of at most kMaxEncodedLength at out, which has room for lengthSize() octets;
    /// returns the position after it.
    static uint8_t* writeLength(uint8_t* out, uint32_t length, LengthWriting form);

    // ---- Encoders ----

    /// A length of 0..65535 in 1, 2 or 3 octets; longer lengths are refused rather than cut.
    uint8_t* asn_build_length(uint8_t* data, size_t& space, uint32_t length);
    uint8_t* asn_build_header(uint8_t* data, size_t& space, uint8_t type, uint32_t length);
    /// Always four octets: the identifier, 0x82 and the length in two octets.
    uint8_t* asn_build_sequence(uint8_t* data, size_t& space, uint8_t type, uint32_t length);
    uint8_t* asn_build_null(uint8_t* data, size_t& space, uint8_t type);
    uint8_t* asn_build_int(uint8_t* data, size_t& space, uint8_t type, const int32_t* value, size_t size);
    uint8_t* asn_build_unsigned_int(uint8_t* data, size_t& space, uint8_t type, const uint32_t* value,
                                    size_t size);
    /// Plain for Counter64; wrapped in an Opaque for the types 0x76 and 0x7B.
    uint8_t* asn_build_unsigned_int64(uint8_t* data, size_t& space, uint8_t type, const Counter64* value,
                                      size_t size);
    uint8_t* asn_build_signed_int64(uint8_t* data, size_t& space, uint8_t type, const Counter64* value,
                                    size_t size);
    uint8_t* asn_build_float(uint8_t* data, size_t& space, uint8_t type, const float* value, size_t size);
    uint8_t* asn_build_double(uint8_t* data, size_t& space, uint8_t type, const double* value, size_t size);
    /// Any byte string; without source bytes, count zero octets.
    uint8_t* asn_build_string(uint8_t* data, size_t& space, uint8_t type, const uint8_t* bytes, size_t count);
    uint8_t* asn_build_bitstring(uint8_t* data, size_t& space, uint8_t type, const uint8_t* bytes,
                                 size_t count);
    uint8_t* asn_build_objid(uint8_t* data, size_t& space, uint8_t type, const uint32_t* arcs, size_t count);

    // ---- Decoders ----

    /// Reads a length from at most `available` octets at data; returns the position after it.
    const uint8_t* asn_parse_length(const uint8_t* data, size_t available, uint32_t* length);
    /// Identifier and length; an Opaque holding a 64-bit or floating-point value is unwrapped and its
    /// inner type reported. The counter becomes the contents length; returns the contents position.
    const uint8_t* _asn_parse_header(const uint8_t* data, size_t& remaining, uint8_t* type);
    /// A header that must carry the expected identifier.
    const uint8_t* _asn_parse_sequence(const uint8_t* data, size_t& remaining, uint8_t* type,
                                       uint8_t expected);
    const uint8_t* asn_parse_int(const uint8_t* data, size_t& remaining, uint8_t* type, int32_t* value,
                                 size_t size);
    const uint8_t* asn_parse_unsigned_int(const uint8_t* data, size_t& remaining, uint8_t* type,
                                          uint32_t* value, size_t size);
    const uint8_t* asn_parse_unsigned_int64(const uint8_t* data, size_t& remaining, uint8_t* type,
                                            Counter64* value, size_t size);
    const uint8_t* asn_parse_signed_int64(const uint8_t* data, size_t& remaining, uint8_t* type,
                                          Counter64* value, size_t size);
    const uint8_t* asn_parse_float(const uint8_t* data, size_t& remaining, uint8_t* type, float* value,
                                   size_t size);
    const uint8_t* asn_parse_double(const uint8_t* data, size_t& remaining, uint8_t* type, double* value,
                                    size_t size);
    /// Copies the contents into target (capacity in size, size found out) and adds a zero octet when
    /// there is room for it.
    const uint8_t* asn_parse_string(const uint8_t* data, size_t& remaining, uint8_t* type, uint8_t* target,
                                    size_t* size);
    const uint8_t* asn_parse_bitstring(const uint8_t* data, size_t& remaining, uint8_t* type, uint8_t* target,
                                       size_t* size);
    const uint8_t* asn_parse_null(const uint8_t* data, size_t& remaining, uint8_t* type);
    /// Arcs into target (capacity in count, at least 2; the number of arcs out).
    const uint8_t* asn_parse_objid(const uint8_t* data, size_t& remaining, uint8_t* type, uint32_t* arcs,
                                   size_t* count);
    /// The total length of the SEQUENCE whose first `length` octets are at data.
    size_t asn_check_packet(const uint8_t* data, size_t length);

    // ---- Variable bindings ----

    /// Writes one binding: a SEQUENCE header (always 30 82 hi lo), the name as an OBJECT IDENTIFIER and
    /// the value of the given identifier octet. The value points to an int32_t (0x02), a uint32_t (0x41,
    /// 0x42, 0x43, 0x47), a Counter64 (0x46, 0x76, 0x7A, 0x7B), a float (0x78), a double (0x79), the
    /// arcs of an OBJECT IDENTIFIER (0x06, valueLength 4 x arcs) or valueLength octets. Too little space
    /// for the binding throws; no null position is ever handed back.
    uint8_t* snmp_build_var_op(uint8_t* data, const uint32_t* name, const size_t* nameLength,
                               uint8_t valueType, size_t valueLength, const void* value, size_t& space);
    /// Reads one binding: the name's arcs into name (capacity in nameLength, arcs read out), the value's
    /// identifier octet, contents length and the position of its identifier octet. Everything is read
    /// within the SEQUENCE's own length. Returns the position after the binding.
    const uint8_t* snmp_parse_var_op(const uint8_t* data, uint32_t* name, size_t* nameLength,
                                     uint8_t* valueType, size_t* valueLength, const uint8_t** value,
                                     size_t& remaining);
    /// Writes the binding into the space after data; returns the position after it.
    uint8_t* output(uint8_t* data, size_t space, const CVarbind& varbind);
    /// True for the value types output has a form for: INTEGER, OCTET STRING, OBJECT IDENTIFIER,
    /// IpAddress, Counter32, Gauge32, TimeTicks and UInteger32. Every other type output refuses whatever
    /// the value, naming the type.
    static bool writes(uint8_t type);
    /// Throws output's refusal of a type it has no form for, "Cannot encode varbind." / "SNMP variable
    /// type '%1' is not supported.", with the name given: output() gives the table's name, a reader of
    /// text the name as typed, so that an alias ("8bit") is not refused as a name the user never wrote
    /// ("context").
    [[noreturn]] void refuseType(const std::string& name);
    /// Reads one binding from the available octets into varbind; returns the position after it.
    const uint8_t* input(const uint8_t* data, size_t available, CVarbind& varbind);

    /// The space check of an encoder that writes into a buffer it may grow: the buffer (a pointer to the
    /// buffer pointer) and its size must be given, and the size must reach what the next element needs.
    void _asn_realloc_header_check(const char* typeWord, uint8_t* const* buffer, const size_t* size,
                                   size_t needed);

private:
    void _asn_build_header_check(const char* typeWord, const uint8_t* data, size_t space, size_t needed);
    /// A cursor over the remaining octets at data; a null position or type target throws.
    CByteCursor _openElement(const uint8_t* data, size_t remaining, const uint8_t* type,
                             const char* typeWord);
    void _readIdentifierAndLength(CByteCursor& element, uint8_t* type, uint32_t* length,
                                  const char* typeWord);
    /// A declared contents length beyond the octets present is a malformed buffer.
    void _asn_parse_length_check(const char* typeWord, uint32_t length, const CByteCursor& element);
    /// Length octets at the cursor, in the texts of asn_parse_length.
    uint32_t _readLength(CByteCursor& cursor);
    void _asn_bitstring_check(size_t count);
    /// Reads identifier and length of a plain element and hands out its contents.
    CByteCursor _readPlainContents(CByteCursor& element, uint8_t* type, const char* typeWord);
    /// The inner value of an Opaque whose contents start with the tag and the inner type, which becomes
    /// the reported type.
    CByteCursor _unwrapOpaque(CByteCursor contents, uint8_t* type, const char* typeWord);
    /// Minimal two's complement or unsigned contents of a 64-bit value.
    size_t _minimalOctets(uint64_t value, bool isUnsigned, uint8_t* octets);
    /// Header and count octets (count zero octets when octets is null).
    uint8_t* _buildPlain(uint8_t* data, size_t& space, uint8_t type, const uint8_t* octets, size_t count,
                         const char* typeWord);
    uint8_t* _buildWrapped(uint8_t* data, size_t& space, uint8_t innerType, const uint8_t* octets,
                           size_t count, const char* typeWord);
    /// The width low octets of the bits of a float or double, in an Opaque.
    uint8_t* _buildReal(uint8_t* data, size_t& space, uint8_t innerType, uint64_t bits, size_t width,
                        const char* typeWord);
    uint8_t* _buildInt64(uint8_t* data, size_t& space, uint8_t type, const Counter64* value, size_t size,
                         bool isSigned);
    /// What tells a float from a double on the wire and in the messages.
    struct RealForm {
        uint32_t width;
        uint8_t innerType;
        const char* typeWord;
        const char* opaqueWord;
        const char* origin;
        const char* message;
        const char* sizeReason;
        const char* lengthReason;
    };
    /// The bits of a float or double, plain or in an Opaque.
    const uint8_t* _parseReal(const uint8_t* data, size_t& remaining, uint8_t* type, size_t size,
                              const RealForm& form, uint64_t* bits);
    const uint8_t* _parseInt32(const uint8_t* data, size_t& remaining, uint8_t* type, size_t size,
                               bool isUnsigned, uint32_t* value);
    const uint8_t* _parseInt64(const uint8_t* data, size_t& remaining, uint8_t* type, size_t size,
                               bool isSigned, Counter64* value);
};

} // namespace tav
