// COptionInputContext.h - the state carried through one parse of an option tree, binary or text.
#pragma once

#include "dhcp_base/CTagPath.h"
#include "dhcp_base/CVendorID.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace tav {

class COption;
class COptionPlaces;

/// One parse (an import, or the text or JSON of one option) carries where it started and which vendor
/// is in force. Every container pushes the vendor of its children before it parses them and pops it
/// when it is done, on every path, so that after any parse the stack holds its one initial vendor 0
/// again and a failed child never leaves a sibling under the wrong vendor.
///
/// A binary parse keeps every TLV it meets: one that its definition cannot hold exactly (it does not
/// decode, or would be written back differently) stays in the tree as a raw option with its bytes. It
/// notes each of them here, with the TLV's own tag path and the reason, and so too the bytes it could not
/// read at all (a header cut short, a length reaching past the end), so that whoever started the parse
/// can tell the user what is not as the definitions say.
class COptionInputContext {
public:
    using VendorStack = std::deque<CVendorID>;

    /// One TLV that was not read as its definition says: its own tag path (empty where not even its tag
    /// could be read at the top level), why, and whether it is kept as a raw option or left out.
    struct Failure {
        CTagPath path;
        std::string reason;
        bool kept = false;
    };
    using Failures = std::vector<Failure>;

    /// The failures of one kind (the same text) that the parse met and the log is to hear of: how many,
    /// their severity, and the tag paths of the first few.
    struct LogTally {
        std::string text;
        int32_t severity = 0;
        size_t count = 0;
        std::vector<CTagPath> paths;
    };
    /// The paths a tally keeps of its kind.
    static constexpr size_t kTalliedPaths = 3;

    /// Neither pointer is owned. rawInput is the imported buffer (null for text and JSON); the current
    /// option is where the parse started, the root of resolver searches.
    COptionInputContext(const void* rawInput, COption* currentOption)
        : m_rawInput(rawInput), m_currentOption(currentOption), m_vendorStack{CVendorID(0)} {}
    COptionInputContext(const COptionInputContext&) = delete;
    COptionInputContext& operator=(const COptionInputContext&) = delete;
    virtual ~COptionInputContext() = default;

    const void* rawInput() const { return m_rawInput; }
    COption* currentOption() const { return m_currentOption; }
    /// The option of the tree that the option being read takes the place of, where it is read to replace
    /// one (an edit reads a value anew where its option stands): a vendor identifier counts as read before
    /// it where it stands before that option, as when the whole tree is read. Null where the option read
    /// comes after everything the tree holds.
    const COption* inPlaceOf() const { return m_inPlaceOf; }
    void setInPlaceOf(const COption* option) { m_inPlaceOf = option; }
    /// The back element is the vendor in force.
    VendorStack& vendorStack() { return m_vendorStack; }
    const VendorStack& vendorStack() const { return m_vendorStack; }

    /// A TLV left out of the tree.
    void addFailure(const CTagPath& path, const std::string& reason) {
        m_failures.push_back({path, reason, false});
    }
    /// A TLV kept in the tree as a raw option with its bytes.
    void addKept(const CTagPath& path, const std::string& reason) {
        m_failures.push_back({path, reason, true});
    }
    /// The TLVs not read, in the order they were met.
    const Failures& failures() const { return m_failures; }

    /// A TLV of the largest length its length field announces, directly followed by a TLV of its tag:
    /// the pieces of one long value, or options of their own. The bytes do not say which; the reader
    /// decides, and notes what it made of them with the first TLV's tag path: how many TLVs it read as
    /// one option, more than one where it joined them, one where it kept the TLV apart from the one after
    /// it. Nothing is lost either way: the document holds every byte.
    struct PieceNote {
        CTagPath path;
        uint32_t tlvs = 1;
    };
    using PieceNotes = std::vector<PieceNote>;
    /// The reader's decisions on such TLVs, in file order.
    const PieceNotes& pieceNotes() const { return m_pieceNotes; }

    /// How far the notes of the parse reach: failures and piece notes.
    struct Mark {
        size_t failures = 0;
        size_t pieces = 0;
    };
    Mark mark() const { return Mark{m_failures.size(), m_pieceNotes.size()}; }
    /// Forgets the failures and piece notes made after the mark: a container that fails as a whole
    /// stands for the TLVs inside it, which are then not counted apart, nor said to be read in any way.
    void keepFailures(const Mark& mark) {
        if (mark.failures < m_failures.size())
            m_failures.resize(mark.failures);
        if (mark.pieces < m_pieceNotes.size())
            m_pieceNotes.resize(mark.pieces);
    }
    /// Notes the decision on the TLVs of an option whose reading began at the mark: before the notes made
    /// inside it since, so that the notes stay in file order.
    void notePieces(const Mark& mark, const CTagPath& path, uint32_t tlvs) {
        const size_t at = mark.pieces < m_pieceNotes.size() ? mark.pieces : m_pieceNotes.size();
        m_pieceNotes.insert(m_pieceNotes.begin() + static_cast<std::ptrdiff_t>(at), PieceNote{path, tlvs});
    }

    /// A trial parse only asks whether bytes decode whole (to tell the pieces of a split value from
    /// separate options): it writes nothing to the log.
    bool isTrial() const { return m_trial; }
    void setTrial(bool trial) { m_trial = trial; }

    /// Whether the failures the parse would write to the log one by one are gathered here instead, for
    /// whoever started it to write each kind once: a file of thousands of damaged TLVs of one kind is
    /// then one line, not thousands. Off by default.
    bool talliesLog() const { return m_talliesLog; }
    void setTalliesLog(bool tallies) { m_talliesLog = tallies; }
    /// Counts a failure with its kind, keeping its path while its kind has fewer than kTalliedPaths.
    void tallyLog(const CTagPath& path, const std::string& text, int32_t severity) {
        const auto [at, added] = m_tallyIndex.try_emplace(text, m_tally.size());
        if (added)
            m_tally.push_back(LogTally{text, severity, 0, {}});
        LogTally& tally = m_tally[at->second];
        ++tally.count;
        if (tally.paths.size() < kTalliedPaths)
            tally.paths.push_back(path);
    }
    /// The kinds gathered, in the order their first failure was met.
    const std::vector<LogTally>& loggedTally() const { return m_tally; }

    /// Whether the top level of the bytes is framed as a cable modem file frames it: pad bytes (tag 0, a
    /// tag field alone) between its TLVs and the protocol's end tag ending it. Other files have neither,
    /// and no nested level ever has: there both tags are TLVs like any other. On by default.
    bool framedTopLevel() const { return m_framedTopLevel; }
    void setFramedTopLevel(bool framed) { m_framedTopLevel = framed; }

    /// Where the parse notes the place of every option it keeps (COptionPlaces), a nested one's in the
    /// value of its container as read, its pieces joined; not owned. Null, the default, notes nothing.
    COptionPlaces* places() const { return m_places; }
    void setPlaces(COptionPlaces* places) { m_places = places; }

private:
    const void* m_rawInput;
    COption* m_currentOption;
    const COption* m_inPlaceOf = nullptr;
    VendorStack m_vendorStack;
    Failures m_failures;
    PieceNotes m_pieceNotes;
    bool m_trial = false;
    bool m_framedTopLevel = true;
    bool m_talliesLog = false;
    COptionPlaces* m_places = nullptr;
    std::vector<LogTally> m_tally;
    std::unordered_map<std::string, size_t> m_tallyIndex;
};

} // namespace tav
