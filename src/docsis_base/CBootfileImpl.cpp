// CBootfileImpl.cpp - the DOCSIS and PacketCable generators, the import of a boot file, and writing it out.
#include "docsis_base/CBootfileImpl.h"

#include "dhcp_base/CAbstractIO.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/COptionFactory.h"
#include "dhcp_base/COptionKinds.h"
#include "dhcp_base/COptionLookup.h"
#include "dhcp_base/COptionOutputContext.h"
#include "dhcp_base/CPktIOException.h"
#include "dhcp_base/CProtocolAttributes.h"
#include "dhcp_base/CTagPath.h"
#include "dhcp_base/CValueTypeConverter.h"
#include "dhcp_base/CValueTypeInserter.h"
#include "docsis_base/CBootfileTags.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocsisMediator.h"
#include "docsis_base/CGeneratorOwnTlvs.h"
#include "extended/CMasterController.h"
#include "security/CHMAC.h"
#include "security/CMD5.h"
#include "security/CSHA1.h"
#include "standard/CASNType.h"
#include "standard/CFileReplacer.h"
#include "standard/CSnmpOid.h"
#include "standard/CThrowSite.h"
#include "standard/CVarbind.h"
#include "standard/CVariant.h"

#include <algorithm>
#include <array>
#include <exception>
#include <iterator>
#include <map>
#include <vector>

namespace tav {

namespace {

using Children = std::vector<CGeneralPtr<COption>>;

/// A generator setting of PacketCable files: when its value is not 0 the configuration hash is left out.
constexpr uint32_t kSuppressHashTag = 0xFFFFFFFFu;

/// PacketCable settings of the generator carry tags above this; they are never written.
constexpr uint32_t kLargestPacketCableTag = 0xFFFF;

/// The name of the generator that frames the file and adds the configuration hash.
const char kPacketCableGenerator[] = "packetcable-generic";

/// Writes each kind of failure the import met to the log once: how many TLVs, the first paths, the text.
void logTally(CMasterController* controller, const std::vector<COptionInputContext::LogTally>& tally) {
    if (controller == nullptr)
        return;
    for (const COptionInputContext::LogTally& kind : tally) {
        std::string paths;
        for (const CTagPath& path : kind.paths)
            paths += (paths.empty() ? "" : ", ") + path.string();
        if (kind.count > kind.paths.size())
            paths +=
                (CMessage(" and %1 more") << static_cast<uint64_t>(kind.count - kind.paths.size())).text();
        const CMessage line = kind.count == 1 ? CMessage("1 TLV at %1: %2") << paths << kind.text
                                              : CMessage("%1 TLVs at %2: %3")
                                                    << static_cast<uint64_t>(kind.count) << paths
                                                    << kind.text;
        controller->logMessage(kind.severity, line, 0);
    }
}

/// A stretch of the file that the CMTS MIC covers: whole TLVs, every piece of a split option included.
struct ByteRange {
    uint32_t start;
    uint32_t length;
};

/// The TLVs the CMTS MIC covers, one list per type of the order, each in file order. A TLV that directly
/// follows the previous one of its type extends that range, so long runs of one type are fed at once.
class CmtsMicRecords {
public:
    CmtsMicRecords() {
        m_rank.fill(kNotCovered);
        for (uint32_t i = 0; i < std::size(CBootfileImpl::kCmtsMicOrder); ++i)
            m_rank[CBootfileImpl::kCmtsMicOrder[i]] = static_cast<uint8_t>(i);
    }

    void record(uint32_t tag, uint32_t start, uint32_t length) {
        // A run of one type, the common shape of a file, extends the range last recorded at once.
        if (tag == m_lastTag && start == m_lastEnd && length != 0) {
            m_ranges[m_rank[tag]].back().length += length;
            m_lastEnd += length;
            return;
        }
        if (tag >= m_rank.size() || m_rank[tag] == kNotCovered || length == 0)
            return;
        std::vector<ByteRange>& ranges = m_ranges[m_rank[tag]];
        m_lastTag = tag;
        m_lastEnd = start + length;
        if (!ranges.empty() && ranges.back().start + ranges.back().length == start) {
            ranges.back().length += length;
            return;
        }
        ranges.push_back(ByteRange{start, length});
    }

    /// Feeds the recorded TLVs type by type in the list's order, within a type in file order.
    template <class Mac> void feed(Mac& mac, const uint8_t* file) const {
        for (const std::vector<ByteRange>& ranges : m_ranges)
            for (const ByteRange& range : ranges)
                mac.update(file + range.start, range.length);
    }

private:
    static constexpr uint8_t kNotCovered = 0xFF;
    std::array<uint8_t, 256> m_rank;
    std::array<std::vector<ByteRange>, std::size(CBootfileImpl::kCmtsMicOrder)> m_ranges;
    /// The covered type recorded last and the end of its range; no type before the first record.
    uint32_t m_lastTag = 0xFFFFFFFFu;
    uint32_t m_lastEnd = 0;
};

/// A throw site of the writer for the generators, which are free functions acting for it.
CThrowSite writerSite(CBootfileImpl& writer, int line, const char* origin) {
    return CThrowSite{typeName<CBootfileImpl*>(), __FILE__, line, TAV_MODULE_NAME, origin,
                      throwingObject(&writer)};
}

/// The output context of one generation: SNMP objects in the form the writer asks for, places noted where
/// the writer keeps them.
class FileContext : public COptionOutputContext {
public:
    FileContext(const CBootfileImpl& writer, COption* root) : COptionOutputContext(root) {
        setShortestSnmpForms(writer.shortestSnmpForms());
        setPlaces(writer.places());
    }
};

/// The fixed buffer a generator builds the file in; it remembers how much is written.
class FileBuffer {
public:
    explicit FileBuffer(CBootfileImpl& writer) : m_writer(writer), m_bytes(writer.capacity(), 0) {}

    uint32_t used() const { return m_used; }
    const uint8_t* data() const { return m_bytes.data(); }

    /// Writes the option as a whole TLV at the current position; returns the bytes written.
    [[gnu::always_inline]] uint32_t write(COption& option, COptionOutputContext& context) {
        return _advance(option.fullOutput(_position(), _available(), &context));
    }

    /// Moves the end back to an earlier position; what follows is written over.
    void truncate(uint32_t position) { m_used = position; }

    CHexStore bytes() const { return CHexStore(m_bytes.data(), m_used, "-", m_used); }

private:
    uint8_t* _position() { return m_bytes.data() + m_used; }
    uint32_t _available() const { return static_cast<uint32_t>(m_bytes.size()) - m_used; }

    /// A codec that reports a position outside the free space would corrupt the file; refuse it.
    uint32_t _advance(const uint8_t* end) {
        const uint8_t* start = m_bytes.data() + m_used;
        if (end < start || end > m_bytes.data() + m_bytes.size())
            _refuse();
        const uint32_t written = static_cast<uint32_t>(end - start);
        m_used += written;
        return written;
    }

    /// Kept out of _advance, which runs once per TLV of the file.
    [[noreturn]] __attribute__((noinline, cold)) void _refuse() const {
        raise(writerSite(m_writer, __LINE__, "CBootfileImpl::generateBootfile"),
              CMessage("Cannot write the boot file."),
              CMessage("An option reported a write outside the buffer."));
    }

    CBootfileImpl& m_writer;
    std::vector<uint8_t> m_bytes;
    uint32_t m_used = 0;
};

/// True when the document carries the generator setting that leaves the configuration hash out: its
/// first value, read as an unsigned number of the full width whatever the option's kind, is not 0. The
/// setting without a value leaves the hash in, as the value 0 does.
bool hashSuppressed(CGeneralPtr<COption> root) {
    CGeneralPtr<COption> setting;
    if (!root->find(CTagPath(kSuppressHashTag), setting, OPTION_UNKNOWN, 0) || setting->size() == 0)
        return false;
    return asUInt64(setting, 0) != 0;
}

/// The codec would refuse it too, but not an option without value bytes; a tag the type field cannot
/// hold never reaches the file (0xFFFFFFFF would come out as FF, the end-of-data marker).
[[noreturn, gnu::noinline]] void refuseTag(CBootfileImpl& writer, const COption* child, uint32_t tagWidth) {
    raise(writerSite(writer, __LINE__, "CBootfileImpl::generateBootfile"),
          CMessage("Cannot write option %1 to the boot file.") << COption::tagPath(child).string(),
          CMessage("The tag does not fit the %1-byte type field.") << tagWidth);
}

/// Asked once per TLV of the file, so the test is inline and the refusal out of line.
inline void checkTagFits(CBootfileImpl& writer, const COption* child, uint32_t tag, uint32_t tagWidth) {
    if (!CAbstractIO::fits(tag, tagWidth))
        refuseTag(writer, child, tagWidth);
}

CHexStore docsisGeneric(CBootfileImpl& writer, CGeneralPtr<COption> root, CHexStore key) {
    FileBuffer buffer(writer);
    FileContext context(writer, root.get());
    CProtocolAttributes* attributes = writer.context()->protocolAttributes();
    CmtsMicRecords records;
    const uint32_t tagWidth = attributes->tagWidth();
    const CGeneratorOwnTlvs own = writer.ownTlvs();

    for (CGeneralPtr<COption>& pointer : root->storage<Children>()) {
        // Once per TLV of the file: the option is reached directly, not through the pointer's proxy.
        COption* child = pointer.get();
        const uint32_t tag = child->tag();
        // The file carries one of each of the generator's own TLVs, made below.
        if (own.share(*child) != CGeneratorOwnTlvs::Share::None) {
            writer.noteLeftOut(*child);
            continue;
        }
        checkTagFits(writer, child, tag, tagWidth);
        const uint32_t start = buffer.used();
        const uint32_t written = buffer.write(*child, context);
        records.record(tag, start, written);
        writer.notePlaced(*child, start, written);
    }
    if (buffer.used() == 0)
        return CHexStore(0, "-");

    CMD5 md5;
    md5.update(buffer.data(), buffer.used());
    const CHexStore cmMic = md5.digest();
    CGeneralPtr<COption> cmMicOption = writer.createOption(CBootfileTags::kCmMic);
    CValueTypeInserter::push_back(cmMic, cmMicOption);
    const uint32_t cmMicStart = buffer.used();
    const uint32_t cmMicLength = buffer.write(*cmMicOption, context);
    records.record(CBootfileTags::kCmMic, cmMicStart, cmMicLength);

    CHMAC<CMD5> hmac(key);
    records.feed(hmac, buffer.data());
    const CHexStore cmtsMic = hmac.digest();
    CGeneralPtr<COption> cmtsMicOption = writer.createOption(CBootfileTags::kCmtsMic);
    CValueTypeInserter::push_back(cmtsMic, cmtsMicOption);
    buffer.write(*cmtsMicOption, context);

    CGeneralPtr<COption> endOption = writer.createOption(attributes->endTag());
    buffer.write(*endOption, context);

    const uint32_t pads = (4 - buffer.used() % 4) % 4;
    if (pads > 0) {
        CGeneralPtr<COption> pad = writer.createOption(CBootfileTags::kPad);
        for (uint32_t i = 0; i < pads; ++i)
            buffer.write(*pad, context);
    }
    return buffer.bytes();
}

/// Writes TLV 11 with the one varbind that names the configuration hash. Option 11 must be of the kind
/// "snmp_oid": the typed insertion refuses any other.
void writeHash(CBootfileImpl& writer, FileBuffer& buffer, COptionOutputContext& context,
               const CHexStore& digest) {
    CGeneralPtr<COption> hash = writer.createOption(CBootfileTags::kSnmpObject);
    CValueTypeInserter::push_back(CVarbind(CSnmpOid(CBootfileTags::kConfigHashOid, '.'),
                                           CASNType(CASNType::kOctetString), CVariant(digest)),
                                  hash);
    buffer.write(*hash, context);
}

/// Writes the document's top-level options between the delimiters. The generator's own TLVs (the
/// delimiters, the pad, the hash objects) are left out and named (an option that carries the hash beside
/// other objects is written with the others alone), as are, unnamed, the settings of the generator,
/// whose tags lie above what a file can carry. Any other such tag is refused.
void writePacketCableOptions(CBootfileImpl& writer, CGeneralPtr<COption> root, FileBuffer& buffer,
                             COptionOutputContext& context) {
    const uint32_t tagWidth = writer.context()->protocolAttributes()->tagWidth();
    const CGeneratorOwnTlvs own = writer.ownTlvs();
    for (CGeneralPtr<COption>& pointer : root->storage<Children>()) {
        COption* child = pointer.get();
        const uint32_t tag = child->tag();
        if (tag > kLargestPacketCableTag && !child->isRaw())
            continue;
        const CGeneratorOwnTlvs::Share share = own.share(*child);
        const uint32_t start = buffer.used();
        if (share == CGeneratorOwnTlvs::Share::None) {
            checkTagFits(writer, child, tag, tagWidth);
            writer.notePlaced(*child, start, buffer.write(*child, context));
            continue;
        }
        writer.noteLeftOut(*child);
        if (share == CGeneratorOwnTlvs::Share::All)
            continue;
        CGeneralPtr<COption> others = child->clone(writer.context(), nullptr);
        own.eraseHashes(*others.get());
        writer.notePlaced(*child, start, buffer.write(*others.get(), context));
    }
}

/// Why a top-level 254 of a PacketCable file that is no delimiter is not in the document.
const char kNotADelimiter[] =
    "Neither the start (1) nor the end (255) delimiter; the generator writes no other option 254.";

/// True for a PacketCable delimiter as a file carries it: option 254 holding the one value 1 or 255.
bool isDelimiter(CGeneralPtr<COption> option) {
    if (option.get()->isRaw() || option->size() != 1)
        return false;
    const uint64_t value = asUInt64(option, 0);
    return value == CBootfileTags::kStartOfFile || value == CBootfileTags::kEndOfFile;
}

/// Why a hash object kept as bytes is not in the document.
const char kHashObject[] = "A configuration hash object; the generator writes its own.";

/// The notes of the import on top-level TLVs kept as bytes, by tag, in file order: the n-th raw option
/// of a tag at the top level is the one the n-th of these notes speaks of.
std::map<uint32_t, std::vector<size_t>> keptTopLevelNotes(const COptionInputContext::Failures& failures) {
    std::map<uint32_t, std::vector<size_t>> notes;
    for (size_t i = 0; i < failures.size(); ++i)
        if (failures[i].kept && failures[i].path.size() == 1)
            notes[failures[i].path.back()].push_back(i);
    return notes;
}

CHexStore packetCableGeneric(CBootfileImpl& writer, CGeneralPtr<COption> root, CHexStore /*key*/) {
    FileBuffer buffer(writer);
    FileContext context(writer, root.get());

    CGeneralPtr<COption> startMarker = writer.createOption(CBootfileTags::kDelimiter);
    CValueTypeInserter::push_back(CBootfileTags::kStartOfFile, startMarker);
    buffer.write(*startMarker, context);
    writePacketCableOptions(writer, root, buffer, context);

    CGeneralPtr<COption> endMarker = writer.createOption(CBootfileTags::kDelimiter);
    CValueTypeInserter::push_back(CBootfileTags::kEndOfFile, endMarker);
    const uint32_t endStart = buffer.used();
    buffer.write(*endMarker, context);

    if (hashSuppressed(root))
        return buffer.bytes();

    CSHA1 sha1;
    sha1.update(buffer.data(), buffer.used());
    const CHexStore digest = sha1.digest();
    buffer.truncate(endStart);
    writeHash(writer, buffer, context, digest);
    buffer.write(*endMarker, context);
    return buffer.bytes();
}

} // namespace

CBootfileImpl::CBootfileImpl(CDocsisContext* context) : m_context(context) {
    registerGenerator(kDocsisGenerator, &docsisGeneric);
    registerGenerator(kPacketCableGenerator, &packetCableGeneric);
}

CHexStore CBootfileImpl::generateBootfile(CGeneralPtr<COption> root, const CHexStore& key) {
    const std::string& name = m_context->specGenerator();
    const auto generator = m_generators.find(name);
    if (generator == m_generators.end())
        raise(TAV_SITE("CBootfileImpl::generateBootfile"),
              CMessage("Cannot locate a docsis config file generator for '%1'.") << name,
              CMessage("Unknown generator."));
    _forgetWritten(root.get());
    m_capacity = kBufferSize;
    m_shortestSnmpForms = false;
    CHexStore bytes;
    try {
        bytes = generator->second(*this, root, key);
    } catch (CPktIOException& e) {
        // Any other failure (a value that cannot be written, a tag beyond its field) is the document's.
        if (!e.shortOfRoom())
            throw;
        bytes = _generateShortest(generator->second, root, key);
    }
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

bool CBootfileImpl::ImportReport::partial() const {
    return bytesAfterEnd != 0 || std::any_of(failures.begin(), failures.end(),
                                             [](const COptionInputContext::Failure& f) { return !f.kept; });
}

bool CBootfileImpl::isPacketCable() const {
    return m_context->specGenerator() == kPacketCableGenerator;
}

CBootfileImpl::ImportReport CBootfileImpl::importBootfile(CGeneralPtr<COption> root, const uint8_t* bytes,
                                                          uint32_t length) const {
    ImportReport report;
    const bool framed = !isPacketCable();
    COptionInputContext input(bytes, root.get());
    input.setTalliesLog(true);
    const uint8_t* end = nullptr;
    try {
        end = readBootfile(root, bytes, length, input);
    } catch (CException& e) {
        if (input.failures().empty())
            input.addFailure(CTagPath(), e.text());
    }
    logTally(m_context->controller(), input.loggedTally());
    report.failures = input.failures();
    report.pieces = input.pieceNotes();
    _takeOutOwn(root, &report.failures);
    // The generator pads the file after its end-of-data marker with zero bytes; anything else there is
    // no part of the file a modem reads, and nothing the document holds.
    if (framed && end != nullptr && end >= bytes && end <= bytes + length)
        report.bytesAfterEnd =
            static_cast<uint32_t>(std::count_if(end, bytes + length, [](uint8_t byte) { return byte != 0; }));
    return report;
}

const uint8_t* CBootfileImpl::readBootfile(CGeneralPtr<COption> root, const uint8_t* bytes, uint32_t length,
                                           COptionInputContext& input) const {
    input.setFramedTopLevel(!isPacketCable());
    return root->valueInput(bytes, length, &input);
}

CGeneratorOwnTlvs CBootfileImpl::ownTlvs() const {
    return CGeneratorOwnTlvs(isPacketCable(), m_context->protocolAttributes()->endTag());
}

void CBootfileImpl::_takeOutOwn(CGeneralPtr<COption> root, COptionInputContext::Failures* failures) const {
    using Failures = COptionInputContext::Failures;
    const CGeneratorOwnTlvs own = ownTlvs();
    // What a file is framed and checked by is made afresh and goes unsaid: the integrity checks, end
    // marker and pads of a cable modem file, the delimiters and the hash object of a terminal adapter's.
    // What else a PacketCable file carries of the generator's own is said to be left out: a 254 that is
    // no delimiter (a terminal adapter would take it for one all the same), and a hash object kept as
    // bytes, which may be a stale one.
    const bool noting = failures != nullptr && isPacketCable();
    std::map<uint32_t, std::vector<size_t>> keptNotes;
    if (noting)
        keptNotes = keptTopLevelNotes(*failures);
    std::map<uint32_t, size_t> rawSeen;
    // The notes that take the place of the import's note on a raw option, by that note's index, and
    // those of options the import noted nothing of.
    std::map<size_t, Failures> replacing;
    Failures added;
    Children& children = root->storage<Children>();
    Children remaining;
    remaining.reserve(children.size());
    for (CGeneralPtr<COption>& child : children) {
        const uint32_t tag = child.get()->tag();
        const bool raw = child.get()->isRaw();
        // The n-th raw option of a tag is the one the n-th note of the tag speaks of, whatever its share.
        const size_t seen = noting && raw ? rawSeen[tag]++ : 0;
        const CGeneratorOwnTlvs::Share share = own.share(*child.get());
        if (share == CGeneratorOwnTlvs::Share::None) {
            remaining.push_back(child);
            continue;
        }
        // The hash is replaced whether or not the file was framed: a file without its delimiters still
        // carried it, and kept, the stale object would sit beside the fresh one.
        if (share == CGeneratorOwnTlvs::Share::Some)
            own.eraseHashes(*child.get());
        if (share == CGeneratorOwnTlvs::Share::Some && !raw) {
            remaining.push_back(child);
            continue;
        }
        Failures notes;
        if (share == CGeneratorOwnTlvs::Share::Some)
            _readAgain(root, child, remaining, notes);
        if (!noting || (!raw && (tag != CBootfileTags::kDelimiter || isDelimiter(child))))
            continue;
        notes.insert(
            notes.begin(),
            COptionInputContext::Failure{
                CTagPath(tag), tag == CBootfileTags::kDelimiter ? kNotADelimiter : kHashObject, false});
        const std::vector<size_t>& tagNotes = keptNotes[tag];
        if (raw && seen < tagNotes.size())
            replacing[tagNotes[seen]] = std::move(notes);
        else
            added.insert(added.end(), notes.begin(), notes.end());
    }
    children.swap(remaining);
    if (!noting || (replacing.empty() && added.empty()))
        return;
    Failures merged;
    merged.reserve(failures->size() + added.size() + replacing.size());
    for (size_t i = 0; i < failures->size(); ++i) {
        const auto replaced = replacing.find(i);
        if (replaced == replacing.end())
            merged.push_back(std::move((*failures)[i]));
        else
            merged.insert(merged.end(), replaced->second.begin(), replaced->second.end());
    }
    merged.insert(merged.end(), added.begin(), added.end());
    failures->swap(merged);
}

void CBootfileImpl::_readAgain(CGeneralPtr<COption> root, CGeneralPtr<COption> option,
                               std::vector<CGeneralPtr<COption>>& into,
                               COptionInputContext::Failures& notes) const {
    const std::vector<CHexStore>& values = option->storage<std::vector<CHexStore>>();
    const size_t size = values.empty() ? 0 : values.front().size();
    // Room for the value and a header on each piece of it.
    std::vector<uint8_t> tlv(size + size / 64 + 16);
    try {
        const uint8_t* end = option->fullOutput(tlv.data(), static_cast<uint32_t>(tlv.size()), nullptr);
        CGeneralPtr<COption> store =
            m_context->mediator()->optionFactory()->createStore(root->storeName(), "");
        COptionInputContext input(tlv.data(), store.get());
        input.setFramedTopLevel(false);
        // Only a second look at bytes whose reading the import has logged already.
        input.setTrial(true);
        store->valueInput(tlv.data(), static_cast<uint32_t>(end - tlv.data()), &input);
        const Children& read = store->storage<Children>();
        into.insert(into.end(), read.begin(), read.end());
        notes = input.failures();
    } catch (CException& e) {
        // The bytes stay as they are.
        into.push_back(option);
        notes.assign(1, COptionInputContext::Failure{COption::tagPath(option.get()), e.text(), true});
    }
}

CHexStore CBootfileImpl::_generateShortest(Generator generator, CGeneralPtr<COption> root,
                                           const CHexStore& key) {
    // The writer's settings hold for this generation alone, whichever way it ends.
    struct Settings {
        CBootfileImpl& writer;
        ~Settings() {
            writer.m_capacity = kBufferSize;
            writer.m_shortestSnmpForms = false;
        }
    } settings{*this};
    m_shortestSnmpForms = true;
    _forgetWritten(root.get());
    std::exception_ptr failure;
    try {
        return generator(*this, root, key);
    } catch (CPktIOException& e) {
        if (!e.shortOfRoom())
            throw;
        failure = std::current_exception();
    }
    // A failure in the large buffer as well is the original failure's to report.
    m_capacity = kMeasuringSize;
    _forgetWritten(root.get());
    CHexStore measured;
    try {
        measured = generator(*this, root, key);
    } catch (CException&) {
    }
    _forgetWritten(root.get());
    if (measured.size() <= kBufferSize)
        std::rethrow_exception(failure);
    raise(TAV_SITE("CBootfileImpl::generateBootfile"),
          CMessage("Failed to generate docsis config file for %1.") << m_context->specGenerator(),
          measured.size() == kBufferSize + 1
              ? CMessage("The boot file would exceed 65,535 bytes by 1 byte.")
              : CMessage("The boot file would exceed 65,535 bytes by %1 bytes.")
                    << measured.size() - kBufferSize);
}

void CBootfileImpl::_forgetWritten(const COption* root) {
    m_leftOut.clear();
    m_placed = m_places != nullptr && root != nullptr ? &m_places->restart(*root) : nullptr;
}

void CBootfileImpl::noteLeftOut(const COption& option) {
    const std::string& name = option.attributes().name();
    m_leftOut.push_back(name.empty() ? COption::tagPath(&option).string() : name);
}

CGeneralPtr<COption> CBootfileImpl::createOption(uint32_t tag) {
    return m_context->mediator()->optionFactory()->create(tag, CVendorID(0), nullptr, true);
}

void CBootfileImpl::_writeFile(const std::string& fileName, const CHexStore& bytes) {
    CFileReplacer::raiseFailure(fileName, CFileReplacer::write(fileName, bytes.data(), bytes.size()));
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
    static const std::string oid = CBootfileTags::kConfigHashOid;
    return oid;
}

} // namespace tav
