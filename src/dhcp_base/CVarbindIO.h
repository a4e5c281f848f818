// CVarbindIO.h - codec of SNMP variable-binding options: BER bindings, "oid;type=value" text, JSON objects.
#pragma once

#include "dhcp_base/CValueIO.h"
#include "standard/CVarbind.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tav {

/// The codec of SNMP variable-binding options (the SNMP MIB objects of a configuration file). On the
/// wire the bindings follow each other, each a BER SEQUENCE of its object identifier and typed value,
/// without length prefixes; reading decodes bindings until the value is used up. An option without
/// bindings is still written, as a TLV with an empty value.
///
/// Text: each binding as "oid;type=value", joined by ", "; a binding whose text holds a comma, a double
/// quote, a backslash, a brace, a byte outside the printable range or blanks at its ends is written in
/// double quotes with escapes, so that it reads back as one binding, in a container's brace group too.
/// Reading resolves escapes once, in a binding typed in double quotes only (the strict escapes of a
/// string option); a bare binding is taken as it stands, backslashes included. A string value holds
/// the exact bytes the file carries. JSON: one object per binding with the members "oid", "type" and
/// "value".
class CVarbindIO : public CValueIO<CVarbind> {
public:
    explicit CVarbindIO(CDHCPContext* context) : CValueIO(context) {}
    ~CVarbindIO() override = default;

    /// Decodes bindings until the value is used up; BER errors pass through, the bindings before the
    /// failing one staying.
    const uint8_t* valueInput(const uint8_t* source, uint32_t length, Values& values, COption* option,
                              COptionInputContext* context) override;
    /// The bindings in their long BER form unless that makes the TLV longer than one piece: see
    /// COptionOutputContext::shortestSnmpForms.
    uint8_t* fullOutput(uint8_t* destination, uint32_t available, uint32_t tag, Values& values,
                        COption* option, COptionOutputContext* context) override;
    /// Every binding in the long BER form (SEQUENCE headers 30 82 hi lo), counted in the output context,
    /// or in the shortest form where the context asks for it.
    uint8_t* valueOutput(uint8_t* destination, uint32_t available, Values& values, COption* option,
                         COptionOutputContext* context) override;
    /// A nominal figure, never 0: 4 plus "len_prefix_width" per binding. It only makes sure that a
    /// header is started; the length written is what the encoder produced.
    uint32_t valueLength(const Values& values, const COption* option) const override;
    /// Held also when written in this program's BER form, as long as the objects, types and values stay
    /// the same: an object written by another encoder (other length forms, padded integers) keeps its
    /// meaning. A value of several objects longer than one piece is held only byte for byte: the objects
    /// joined from its pieces may come in other forms than the one it is written in again.
    const char* notHeldReason(COption& option, const COption::ReadTlv& read) const override;
    std::string string(const Values& values, const COption* option, bool json) const override;
    /// Appends the bindings of the text or JSON form. A text piece that is not of the form
    /// "oid;type=value" (a part missing, a type that is none) throws "Varbind is not valid; use the
    /// format 'oid;type=value'.", naming the piece among several; one of the form gives the reason its
    /// identifier or its value is refused for (101 arcs, a value that is no decimal number). The reader's
    /// failure goes to the controller's exception facade; the bindings before the piece stay.
    /// A type the encoder has no form for (counter64, opaque, ...) is refused as such whatever its value,
    /// after the identifier and before the value. A value beyond the range of its integer type (a 32-bit
    /// INTEGER, Counter32, Gauge32, TimeTicks) is refused rather than cut. So is every binding the writer
    /// would change or could not write: an object identifier (name or object_id value) that is not
    /// exactly the arcs BER writes (CSnmpOid::readExact), an escape that is none in a quoted binding, a
    /// string that a trial encoding does not carry byte for byte.
    bool set(std::string text, Values& values, COption* option, COptionInputContext* context,
             bool json) override;

    /// True when both runs of BER bindings carry the same objects, types and values: each binding a
    /// SEQUENCE of exactly an object identifier and one value, lengths in any definite form, integers
    /// with or without redundant leading bytes. False when either run is not such bindings.
    static bool sameBindings(const uint8_t* first, uint32_t firstCount, const uint8_t* second,
                             uint32_t secondCount);

private:
    /// Rewrites the bindings this codec wrote (count bytes at bytes) with the shortest BER lengths of
    /// their SEQUENCE headers; returns their new count, unchanged when they are not such bindings.
    static uint32_t _shortestForm(uint8_t* bytes, uint32_t count);
    /// Throws "Cannot set varbind option %1 with text '%2'." with the reason when the binding read from
    /// the text is not what the writer will write; the name is set to the exact reading of oidText, and
    /// a type without a written form is refused as typeText names it. The scratch buffer takes a trial
    /// encoding, whose string octets must be the value's bytes.
    void _checkWritable(CVarbind& binding, const std::string& oidText, const std::string& typeText,
                        const COption* option, const std::string& text, std::vector<uint8_t>& scratch) const;
    /// Why a piece the binding's reader refused (failure) is no binding: the form it lacks (naming the
    /// piece where the text holds several), else what the exact reader of its identifier refuses, else the
    /// type's refusal (type as the reader set it, named as the piece spells it), else the range of an
    /// integer type for a number beyond 64 bits, else the reader's own reason.
    static CMessage _unreadReason(const std::string& piece, bool several, const CASNType& type,
                                  CException& failure);
    /// The encoder's refusal of a type it has no form for, "Cannot encode varbind. SNMP variable type
    /// '%1' is not supported.", %1 the type as typed ("8bit", not the "context" it names); none for a
    /// type it writes.
    static std::optional<CMessage> _typeRefusal(const CASNType& type, const std::string& typed);
    /// Throws "Cannot set varbind option %1 with text '%2'." with the reason, %1 the option's tag path.
    [[noreturn]] void _refuseSet(const COption* option, const std::string& text,
                                 const CMessage& reason) const;
    /// Throws "Cannot set varbind option %1 with text '%2'." when the binding's integer value does not
    /// fit the range of its SNMP type.
    void _checkRange(const CVarbind& binding, const COption* option, const std::string& text) const;
};

} // namespace tav
