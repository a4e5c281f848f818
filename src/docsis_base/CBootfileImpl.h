// CBootfileImpl.h - turns a document's option tree into the bytes of a boot file and writes the file.
#pragma once

#include "dhcp_base/COptionInputContext.h"
#include "dhcp_base/COptionPlaces.h"
#include "standard/CGeneralPtr.h"
#include "standard/CHexStore.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tav {

class CDocsisContext;
class CGeneratorOwnTlvs;
class COption;

/// The boot-file writer of one spec context. The spec names its generator ("spec_generator"); the
/// generators build the whole file in memory (one buffer of 65535 bytes), so nothing touches the disk
/// until every byte, integrity check included, is known. The options the generators add themselves
/// (integrity checks, markers, padding) are made apart from the document, which stays unchanged.
class CBootfileImpl {
public:
    /// A generator returns the file's bytes; an empty result means nothing was generated.
    using Generator = CHexStore (*)(CBootfileImpl& writer, CGeneralPtr<COption> root, CHexStore key);

    /// The name of the generator of DOCSIS cable modem files.
    static constexpr const char* kDocsisGenerator = "docsis-generic";

    /// The CMTS MIC covers the TLVs of these types, type by type in this order, and within one type in
    /// file order. The CM MIC (6) is among them; the CMTS MIC itself (7) is not. Enable Test Modes (40)
    /// comes last: CMTSs from DOCSIS 3.0 on include it, so a file carrying it registers only with it covered.
    static constexpr uint32_t kCmtsMicOrder[] = {1,  2,  3,  4,  17, 43, 6,  18, 19, 20, 22,
                                                 23, 24, 25, 28, 29, 26, 35, 36, 37, 40};

    /// Largest boot file: the buffer every generator writes into.
    static constexpr uint32_t kBufferSize = 0xFFFF;
    /// The buffer in which a document too large for a boot file is written again to tell its size.
    static constexpr uint32_t kMeasuringSize = 0x1000000;

    /// Registers "docsis-generic" and "packetcable-generic". The context is not owned.
    explicit CBootfileImpl(CDocsisContext* context);
    CBootfileImpl(const CBootfileImpl&) = delete;
    CBootfileImpl& operator=(const CBootfileImpl&) = delete;
    virtual ~CBootfileImpl() = default;

    /// Registering a name again replaces its generator. Names match exactly, letter case included.
    void registerGenerator(const std::string& name, Generator generator) { m_generators[name] = generator; }

    /// The bytes of the boot file of the document whose root option is given. The key is the CMTS
    /// shared key; it may be empty and never appears in a message.
    CHexStore generateBootfile(CGeneralPtr<COption> root, const CHexStore& key);

    /// Generates the file, then writes it to a temporary file beside the target and renames that over
    /// the target, so that a failure anywhere leaves an existing file as it was and no partial file
    /// behind. An existing file the user may not write is refused before anything is made.
    void generateBootfile(CGeneralPtr<COption> root, const std::string& fileName, const CHexStore& key);

    CDocsisContext* context() const { return m_context; }

    /// The bytes a generator may write: kBufferSize, unless a file that does not fit is being measured.
    uint32_t capacity() const { return m_capacity; }
    /// True when the file did not fit its limit with SNMP objects in their long BER form: a generator
    /// then writes every SNMP object of the file in its shortest form
    /// (COptionOutputContext::setShortestSnmpForms).
    bool shortestSnmpForms() const { return m_shortestSnmpForms; }

    /// The document's options that the last generation left out because the generator writes them
    /// itself (integrity checks, end marker, pads, delimiters, configuration hash), by name.
    const std::vector<std::string>& leftOut() const { return m_leftOut; }
    /// Called by a generator for each option of the document it leaves out for that reason.
    void noteLeftOut(const COption& option);

    /// Where the generations note the places of the document's options (COptionPlaces), so that what the
    /// file's reader makes of each can be told apart from what it makes of its neighbours: the top-level
    /// options under the root, from the file's first byte; those inside a container in its value. Not
    /// owned; null, the default, notes nothing.
    void setPlaces(COptionPlaces* places) { m_places = places; }
    COptionPlaces* places() const { return m_places; }
    /// Called by a generator for each top-level option of the document it writes, with where the bytes it
    /// wrote for it start and how many they are; an option written in its place without the generator's
    /// own objects is the document's option all the same.
    void notePlaced(const COption& option, uint32_t start, uint32_t length) {
        if (m_placed != nullptr)
            m_placed->push_back(COptionPlaces::Place{&option, start, start + length});
    }

    /// What an import could not take as the definitions say.
    struct ImportReport {
        /// The TLVs kept as raw options and those left out, in file order (a PacketCable file's 254 that
        /// is no delimiter, or its hash object, kept as bytes, is left out in its place, followed by the
        /// note on what else the hash object's TLV holds, where that is kept as bytes); last, the
        /// top-level 254s of a PacketCable file that are no delimiter and read as defined, which are left
        /// out.
        COptionInputContext::Failures failures;
        /// Bytes other than pads after the end-of-data marker of a cable modem file: not read.
        uint32_t bytesAfterEnd = 0;
        /// What the reader made of each TLV of the largest length directly followed by one of its tag,
        /// in file order: one option of the pieces, or options of their own. No loss: the file may mean
        /// either, and the document holds its bytes both ways.
        COptionInputContext::PieceNotes pieces;
        /// True when something of the file is not in the document.
        bool partial() const;
    };

    /// Reads a boot file into the (empty) root of a document and takes out what generating makes
    /// afresh. A cable modem file is framed: pads and the end-of-data marker at its top level, nothing
    /// after that marker but pads; a PacketCable file has neither. A TLV that its definition cannot hold
    /// exactly stays as a raw option; a failure that ends the reading keeps what came before it. The
    /// generator's own TLVs (ownTlvs()) are taken out; a PacketCable file's top-level 254 other than a
    /// delimiter, and a hash object kept as bytes, are reported as left out: the generator writes only
    /// its own. What else a hash object's TLV holds stays, read as a TLV of its own.
    ImportReport importBootfile(CGeneralPtr<COption> root, const uint8_t* bytes, uint32_t length) const;
    /// The reading of the import alone: the file's TLVs into the (empty) root under the input context,
    /// framed as the context's generator frames its files; nothing is taken out. Returns where the reading
    /// ended; a failure that ends it throws, keeping what came before it.
    const uint8_t* readBootfile(CGeneralPtr<COption> root, const uint8_t* bytes, uint32_t length,
                                COptionInputContext& input) const;

    /// The top-level TLVs the context's generator writes itself: import takes them out, the generators
    /// leave a document's copies out and name them.
    CGeneratorOwnTlvs ownTlvs() const;

    /// True when the context's generator writes PacketCable files.
    bool isPacketCable() const;

    /// A generator's own option (integrity check, marker, pad) for a top-level tag of vendor 0, made from
    /// the spec's definition; a spec that lacks the definition fails with the lookup's error.
    CGeneralPtr<COption> createOption(uint32_t tag);

    /// The profile names that the shipped spec files carry; the import guesses among them.
    static const std::string& genericDocsis10SpecName();
    static const std::string& genericDocsis11SpecName();
    static const std::string& genericDocsis20SpecName();
    static const std::string& genericDocsis30SpecName();
    static const std::string& genericPacketCable10SpecName();
    static const std::string& genericPacketCable15SpecName();
    static const std::string& genericPacketCable20SpecName();
    /// The object identifier of the PacketCable configuration hash that the generator writes, as text
    /// (CBootfileTags::kConfigHashOid): the scalar's instance (".0"), the name terminal adapters look up.
    static const std::string& configHashOid();

private:
    /// Takes out of an imported document what generating it makes afresh under this context's generator,
    /// so that a file read and generated again carries each of them once, and nothing else: the top-level
    /// options of ownTlvs(), and every configuration hash varbind of an SNMP object that carries others.
    /// The notes of the import gain (or see turned into) a note of what of the file's own is left out.
    void _takeOutOwn(CGeneralPtr<COption> root, COptionInputContext::Failures* failures) const;
    /// Appends to into the top-level options an import reads from the TLV that the raw option writes
    /// (typed where a definition holds its bytes exactly, else as bytes), and sets notes to what that
    /// reading noted. The root names the kind of store read into.
    void _readAgain(CGeneralPtr<COption> root, CGeneralPtr<COption> option,
                    std::vector<CGeneralPtr<COption>>& into, COptionInputContext::Failures& notes) const;

    /// Forgets what the last generation left out and where it wrote the top-level options of the root: a
    /// generation begins with neither.
    void _forgetWritten(const COption* root);

    /// Writes the bytes through a temporary file of the target's directory; throws on every failure.
    void _writeFile(const std::string& fileName, const CHexStore& bytes);

    /// After the file did not fit with SNMP objects in their long form: the file with every SNMP object in
    /// its shortest form. When that does not fit either, the document is written again into a buffer
    /// large enough to tell the file's size, and the failure names it.
    CHexStore _generateShortest(Generator generator, CGeneralPtr<COption> root, const CHexStore& key);

    std::map<std::string, Generator> m_generators;
    CDocsisContext* m_context;
    uint32_t m_capacity = kBufferSize;
    bool m_shortestSnmpForms = false;
    std::vector<std::string> m_leftOut;
    COptionPlaces* m_places = nullptr;
    /// The top-level options of the generation under way, where places are noted.
    COptionPlaces::Level* m_placed = nullptr;
};

} // namespace tav
