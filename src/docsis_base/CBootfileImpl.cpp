// CBootfileImpl.cpp - the DOCSIS and PacketCable generators and the safe writing of the file.
#include "docsis_base/CBootfileImpl.h"

#include "dhcp_base/CAbstractIO.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/COptionKinds.h"
#include "dhcp_base/COptionLookup.h"
#include "dhcp_base/COptionOutputContext.h"
#include "dhcp_base/CProtocolAttributes.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocsisMediator.h"
#include "security/CHMAC.h"
#include "security/CMD5.h"
#include "security/CSHA1.h"
#include "standard/CASN1.h"
#include "standard/CASNType.h"
#include "standard/CSnmpOid.h"
#include "standard/CThrowSite.h"
#include "standard/CVarbind.h"
#include "standard/CVariant.h"
#include "standard/Platform.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <iterator>
#include <random>
#include <vector>

namespace tav {

namespace {

using Children = std::vector<CGeneralPtr<COption>>;

/// The CMTS MIC covers the recorded TLVs of these types, type by type in this order, and within one type
/// in file order. The CM MIC (6) is among them; the CMTS MIC itself (7) is not.
constexpr uint32_t kCmtsMicOrder[] = {1,  2,  3,  4,  17, 43, 6,  18, 19, 20,
                                      22, 23, 24, 25, 28, 29, 26, 35, 36, 37};

/// A generator setting of PacketCable files: when its value is not 0 the configuration hash is left out.
constexpr uint32_t kSuppressHashTag = 0xFFFFFFFFu;

/// PacketCable settings of the generator carry tags above this; they are never written.
constexpr uint32_t kLargestPacketCableTag = 0xFFFF;

/// Where one top-level option landed in the file: every piece of a split option, headers included.
struct TlvRecord {
    uint32_t tag;
    uint32_t start;
    int32_t length;
};

/// The TLVs the CMTS MIC covers, kept in file order; only the types of the list are recorded.
class CmtsMicRecords {
public:
    CmtsMicRecords() {
        m_rank.fill(kNotCovered);
        for (uint32_t i = 0; i < std::size(kCmtsMicOrder); ++i)
            m_rank[kCmtsMicOrder[i]] = static_cast<uint8_t>(i);
    }

    void record(uint32_t tag, uint32_t start, uint32_t length) {
        if (tag < m_rank.size() && m_rank[tag] != kNotCovered && length > 0)
            m_records.push_back(TlvRecord{tag, start, static_cast<int32_t>(length)});
    }

    /// Feeds the recorded TLVs type by type in the list's order, within a type in file order.
    template <class Mac> void feed(Mac& mac, const uint8_t* file) {
        std::stable_sort(m_records.begin(), m_records.end(), [this](const TlvRecord& a, const TlvRecord& b) {
            return m_rank[a.tag] < m_rank[b.tag];
        });
        for (const TlvRecord& record : m_records)
            mac.update(file + record.start, static_cast<uint32_t>(record.length));
    }

private:
    static constexpr uint8_t kNotCovered = 0xFF;
    std::array<uint8_t, 256> m_rank;
    std::vector<TlvRecord> m_records;
};

/// A throw site of the writer for the generators, which are free functions acting for it.
CThrowSite writerSite(CBootfileImpl& writer, int line, const char* origin) {
    return CThrowSite{typeName<CBootfileImpl*>(), __FILE__, line, TAV_MODULE_NAME, origin,
                      throwingObject(&writer)};
}

/// The fixed buffer a generator builds the file in; it remembers how much is written.
class FileBuffer {
public:
    explicit FileBuffer(CBootfileImpl& writer) : m_writer(writer), m_bytes(CBootfileImpl::kBufferSize, 0) {}

    uint32_t used() const { return m_used; }
    const uint8_t* data() const { return m_bytes.data(); }

    /// Writes the option as a whole TLV at the current position; returns the bytes written.
    uint32_t write(COption& option, COptionOutputContext& context) {
        return _advance(option.fullOutput(_position(), _available(), &context));
    }

    /// Writes the option's value bytes alone (for the root: every top-level TLV).
    uint32_t writeValues(COption& option, COptionOutputContext& context) {
        return _advance(option.valueOutput(_position(), _available(), &context));
    }

    /// Writes bytes that were encoded elsewhere.
    void append(const uint8_t* bytes, uint32_t count) {
        if (count > _available())
            raise(writerSite(m_writer, __LINE__, "CBootfileImpl::generateBootfile"),
                  CMessage("Cannot write %1 bytes to the boot file.") << count,
                  CMessage("The output buffer is too small by %1 bytes.") << (count - _available()));
        std::copy(bytes, bytes + count, _position());
        m_used += count;
    }

    /// Moves the end back to an earlier position; what follows is written over.
    void truncate(uint32_t position) { m_used = position; }

    CHexStore bytes() const { return CHexStore(m_bytes.data(), m_used, "-", m_used); }

private:
    uint8_t* _position() { return m_bytes.data() + m_used; }
    uint32_t _available() const { return CBootfileImpl::kBufferSize - m_used; }

    /// A codec that reports a position outside the free space would corrupt the file; refuse it.
    uint32_t _advance(const uint8_t* end) {
        const uint8_t* start = m_bytes.data() + m_used;
        if (end < start || end > m_bytes.data() + m_bytes.size())
            raise(writerSite(m_writer, __LINE__, "CBootfileImpl::generateBootfile"),
                  CMessage("Cannot write the boot file."),
                  CMessage("An option reported a write outside the buffer."));
        const uint32_t written = static_cast<uint32_t>(end - start);
        m_used += written;
        return written;
    }

    CBootfileImpl& m_writer;
    std::vector<uint8_t> m_bytes;
    uint32_t m_used = 0;
};

[[noreturn]] void throwTypeMismatch(CBootfileImpl& writer, const COption& option, const std::string& value) {
    raise(writerSite(writer, __LINE__, "CValueTypeInserter::push_back"),
          CMessage("Cannot insert value '%1' into option %2, type '%3'.")
              << value << COption::tagPath(&option).string() << option.attributes().type().string(),
          CMessage("Type mismatch."), 0, SEVERITY_WARNING);
}

/// Appends a value to a generator's own option, which must be of the given kind.
template <class T>
void insertValue(CBootfileImpl& writer, COption& option, int32_t kind, const T& value,
                 const std::string& text) {
    if (option.attributes().type().type() != kind)
        throwTypeMismatch(writer, option, text);
    option.storage<std::vector<T>>().push_back(value);
}

/// The first value of a generator setting as an unsigned number; an option without values reads as 0.
uint64_t firstValue(CBootfileImpl& writer, const COption& option) {
    if (const auto* values = dynamic_cast<const std::vector<unsigned char>*>(&option))
        return values->empty() ? 0 : values->front();
    if (const auto* values = dynamic_cast<const std::vector<unsigned short>*>(&option))
        return values->empty() ? 0 : values->front();
    if (const auto* values = dynamic_cast<const std::vector<unsigned int>*>(&option))
        return values->empty() ? 0 : values->front();
    if (const auto* values = dynamic_cast<const std::vector<unsigned long long>*>(&option))
        return values->empty() ? 0 : values->front();
    if (const auto* values = dynamic_cast<const std::vector<bool>*>(&option))
        return values->empty() ? 0 : values->front();
    raise(writerSite(writer, __LINE__, "CBootfileImpl::generateBootfile"),
          CMessage("Cannot read option %1 as a number.") << COption::tagPath(&option).string(),
          CMessage("Type mismatch."));
}

std::string hexText(const CHexStore& bytes) {
    return bytes.string();
}

CHexStore docsisGeneric(CBootfileImpl& writer, CGeneralPtr<COption> root, CHexStore key) {
    FileBuffer buffer(writer);
    COptionOutputContext context(root.get());
    CProtocolAttributes* attributes = writer.context()->protocolAttributes();
    CmtsMicRecords records;

    for (CGeneralPtr<COption>& child : root->storage<Children>()) {
        const uint32_t tag = child->attributes().tag();
        // The codec would refuse it too, but not an option without value bytes; a tag the type field
        // cannot hold never reaches the file (0xFFFFFFFF would come out as FF, the end-of-data marker).
        if (!CAbstractIO::fits(tag, attributes->tagWidth()))
            raise(writerSite(writer, __LINE__, "CBootfileImpl::generateBootfile"),
                  CMessage("Cannot write option %1 to the boot file.")
                      << COption::tagPath(child.get()).string(),
                  CMessage("The tag does not fit the %1-byte type field.") << attributes->tagWidth());
        const uint32_t start = buffer.used();
        const uint32_t written = buffer.write(*child, context);
        records.record(tag, start, written);
    }
    if (buffer.used() == 0)
        return CHexStore(0, "-");

    CMD5 md5;
    md5.update(buffer.data(), buffer.used());
    const CHexStore cmMic = md5.digest();
    CGeneralPtr<COption> cmMicOption = writer.createOption(6);
    insertValue(writer, *cmMicOption, OPTION_BYTE_SEQUENCE, cmMic, hexText(cmMic));
    const uint32_t cmMicStart = buffer.used();
    const uint32_t cmMicLength = buffer.write(*cmMicOption, context);
    records.record(6, cmMicStart, cmMicLength);

    CHMAC<CMD5> hmac(key);
    records.feed(hmac, buffer.data());
    const CHexStore cmtsMic = hmac.digest();
    CGeneralPtr<COption> cmtsMicOption = writer.createOption(7);
    insertValue(writer, *cmtsMicOption, OPTION_BYTE_SEQUENCE, cmtsMic, hexText(cmtsMic));
    buffer.write(*cmtsMicOption, context);

    CGeneralPtr<COption> endOption = writer.createOption(attributes->endTag());
    buffer.write(*endOption, context);

    const uint32_t pads = (4 - buffer.used() % 4) % 4;
    if (pads > 0) {
        CGeneralPtr<COption> pad = writer.createOption(0);
        for (uint32_t i = 0; i < pads; ++i)
            buffer.write(*pad, context);
    }
    return buffer.bytes();
}

/// Writes TLV 11 with the varbind that names the configuration hash.
void writeHash(CBootfileImpl& writer, FileBuffer& buffer, const CHexStore& digest) {
    CGeneralPtr<COptionAttributes> definition =
        writer.context()->docsisMediator()->optionLookup()->locate(CTagPath(11), CVendorID(0), true);
    const CVarbind varbind(CSnmpOid(CBootfileImpl::configHashOid(), '.'), CASNType(CASNType::kOctetString),
                           CVariant(digest));
    if (definition->type().type() != OPTION_SNMP_OID) {
        CControlOption stand(writer.context(), 11);
        stand.attributes() = *definition.get();
        throwTypeMismatch(writer, stand, varbind.string());
    }
    uint8_t encoded[256];
    encoded[0] = 11;
    CASN1 asn;
    const uint8_t* end = asn.output(encoded + 2, sizeof encoded - 2, varbind);
    encoded[1] = static_cast<uint8_t>(end - (encoded + 2));
    buffer.append(encoded, static_cast<uint32_t>(end - encoded));
}

CHexStore packetCableGeneric(CBootfileImpl& writer, CGeneralPtr<COption> root, CHexStore /*key*/) {
    FileBuffer buffer(writer);
    COptionOutputContext context(root.get());
    for (CGeneralPtr<COption>& child : root->storage<Children>())
        if (child->attributes().tag() > kLargestPacketCableTag)
            context.exclude(child->attributes().tag());

    CGeneralPtr<COption> startMarker = writer.createOption(254);
    insertValue<unsigned char>(writer, *startMarker, OPTION_8BIT, 1, "1");
    buffer.write(*startMarker, context);
    buffer.writeValues(*root, context);

    CGeneralPtr<COption> endMarker = writer.createOption(254);
    insertValue<unsigned char>(writer, *endMarker, OPTION_8BIT, 255, "255");
    const uint32_t endStart = buffer.used();
    buffer.write(*endMarker, context);

    CGeneralPtr<COption> suppress;
    if (root->find(CTagPath(kSuppressHashTag), suppress, OPTION_UNKNOWN, 0) &&
        firstValue(writer, *suppress) != 0)
        return buffer.bytes();

    CSHA1 sha1;
    sha1.update(buffer.data(), buffer.used());
    const CHexStore digest = sha1.digest();
    buffer.truncate(endStart);
    writeHash(writer, buffer, digest);
    buffer.write(*endMarker, context);
    return buffer.bytes();
}

/// One of the option kinds a generator adds, by the definition's type.
COption* newKind(CDocsisContext* context, int32_t type, uint32_t tag) {
    switch (type) {
    case OPTION_8BIT:
        return new C8bitOption(context, tag);
    case OPTION_16BIT:
        return new C16bitOption(context, tag);
    case OPTION_24BIT:
        return new C24bitOption(context, tag);
    case OPTION_32BIT:
        return new C32bitOption(context, tag);
    case OPTION_64BIT:
        return new C64bitOption(context, tag);
    case OPTION_BOOLEAN:
        return new CBooleanOption(context, tag);
    case OPTION_BYTE_SEQUENCE:
        return new CByteSequenceOption(context, tag);
    case OPTION_CONTROL:
        return new CControlOption(context, tag);
    default:
        return nullptr;
    }
}

} // namespace

CBootfileImpl::CBootfileImpl(CDocsisContext* context) : m_context(context) {
    registerGenerator("docsis-generic", &docsisGeneric);
    registerGenerator("packetcable-generic", &packetCableGeneric);
}

CHexStore CBootfileImpl::generateBootfile(CGeneralPtr<COption> root, const CHexStore& key) {
    const std::string& name = m_context->specGenerator();
    const auto generator = m_generators.find(name);
    if (generator == m_generators.end())
        raise(TAV_SITE("CBootfileImpl::generateBootfile"),
              CMessage("Cannot locate a docsis config file generator for '%1'.") << name,
              CMessage("Unknown generator."));
    CHexStore bytes = generator->second(*this, root, key);
    if (bytes.empty())
        raise(TAV_SITE("CBootfileImpl::generateBootfile"),
              CMessage("Failed to generate docsis config file for %1.") << name,
              CMessage("No data was generated."));
    return bytes;
}

void CBootfileImpl::generateBootfile(CGeneralPtr<COption> root, const std::string& fileName,
                                     const CHexStore& key) {
    const CHexStore bytes = generateBootfile(root, key);
    _writeFile(fileName, bytes);
}

CGeneralPtr<COption> CBootfileImpl::createOption(uint32_t tag) {
    CGeneralPtr<COptionAttributes> definition =
        m_context->docsisMediator()->optionLookup()->locate(CTagPath(tag), CVendorID(0), true);
    CGeneralPtr<COption> option(newKind(m_context, definition->type().type(), tag));
    if (!option.isValid())
        raise(TAV_SITE("CBootfileImpl::createOption"), CMessage("Cannot create option %1.") << tag,
              CMessage("No option kind of type '%1' is available.") << definition->type().string());
    option->attributes() = *definition.get();
    return option;
}

void CBootfileImpl::_writeFile(const std::string& fileName, const CHexStore& bytes) {
    // A name of the target's own directory, so that the rename replaces the target in one step.
    std::random_device random;
    std::string temporary;
    int handle = -1;
    for (int attempt = 0; attempt < 16 && handle < 0; ++attempt) {
        temporary = fileName + ".part-" + std::to_string(random());
        sys::setLastError(0);
        handle = sys::createNewFile(temporary, 0644);
        if (handle < 0 && !sys::fileStatus(temporary).exists)
            break;
    }
    if (handle < 0)
        raise(TAV_SITE("CBootfileImpl::generateBootfile"),
              CMessage("Cannot open file '%1' for writing.") << fileName, CMessage(), sys::lastError());

    const size_t written = sys::writeFile(handle, bytes.data(), bytes.size());
    int error = written == bytes.size() ? 0 : sys::lastError();
    if (!sys::closeFile(handle) && error == 0)
        error = sys::lastError();
    if (error == 0) {
        std::error_code renameError;
        std::filesystem::rename(temporary, fileName, renameError);
        error = renameError.value();
    }
    if (error == 0)
        return;
    sys::removeFile(temporary);
    raise(TAV_SITE("CBootfileImpl::generateBootfile"), CMessage("Cannot write file '%1'.") << fileName,
          CMessage(), error);
}

const std::string& CBootfileImpl::genericDocsis10SpecName() {
    static const std::string name = "Generic DOCSIS 1.0";
    return name;
}

const std::string& CBootfileImpl::genericDocsis11SpecName() {
    static const std::string name = "Generic DOCSIS 1.1";
    return name;
}

const std::string& CBootfileImpl::genericDocsis20SpecName() {
    static const std::string name = "Generic DOCSIS 2.0";
    return name;
}

const std::string& CBootfileImpl::genericDocsis30SpecName() {
    static const std::string name = "Generic DOCSIS 3.0";
    return name;
}

const std::string& CBootfileImpl::genericPacketCable10SpecName() {
    static const std::string name = "Generic PacketCable 1.0";
    return name;
}

const std::string& CBootfileImpl::genericPacketCable15SpecName() {
    static const std::string name = "Generic PacketCable 1.5";
    return name;
}

const std::string& CBootfileImpl::genericPacketCable20SpecName() {
    static const std::string name = "Generic PacketCable 2.0";
    return name;
}

const std::string& CBootfileImpl::configHashOid() {
    static const std::string oid = "1.3.6.1.4.1.4491.2.2.1.1.2.7.0";
    return oid;
}

} // namespace tav
