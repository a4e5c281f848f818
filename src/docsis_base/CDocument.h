// CDocument.h - the open document below the window: header, profile, root option, where it came from,
// and the commands that read, write and edit it.
#pragma once

#include "dhcp_base/CDocumentRules.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/CTagPath.h"
#include "dhcp_base/CTypedTextRefusal.h"
#include "dhcp_base/CVendorFollow.h"
#include "docsis_base/CBootfileImpl.h"
#include "docsis_base/CDocumentFile.h"
#include "docsis_base/CReadOtherwiseCheck.h"
#include "docsis_base/CSpecGuess.h"
#include "standard/CException.h"
#include "standard/CGeneralPtr.h"
#include "standard/CHexStore.h"
#include "standard/CStringMap.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tav {

class CDocsisContext;
class COptionAttributes;

/// The document a user edits, apart from any window, so that the whole road from a document text to a
/// boot file, edits included, runs and is tested alone. It holds the header ("spec_name", "generator"),
/// the root store of the options, the file it is saved to or came from and the lines a reading refused.
/// The profile is the loaded context the header names, looked up here only.
///
/// Every edit works on options (a container is an option of the document, or the root store for the
/// top level) and returns a Change: what a view of the document must show anew. An edit happens whole
/// or not at all: the document checks it itself (may the container hold the option, how often, the
/// text against the definition of its tag, and that the line it changed opens again as the same
/// option) and a refusal throws, naming the option and the reason, with the document exactly as it
/// was, whatever step of the edit failed.
class CDocument {
public:
    /// The loaded profiles by spec name; the document does not own them.
    using Profiles = CSpecGuess::Profiles;

    /// The name and line prefix of the root store: the text form of a top-level option starts with it.
    static constexpr const char* kStoreName = "docsis-options";
    static constexpr const char* kStorePrefix = "option ";

    /// The profiles must outlive the document. No document is open until new, open or import.
    explicit CDocument(const Profiles& profiles) : m_profiles(profiles) {}

    // ---- The document ----

    bool isOpen() const { return m_root.isValid(); }
    const CStringMap& header() const { return m_header; }
    /// The header's spec name; empty without a document.
    std::string specName() const { return m_header.get(CDocumentFile::kSpecKey); }
    /// The loaded profile of that name; null when none is loaded under it.
    CDocsisContext* profile() const { return profileOf(specName()); }
    /// The loaded profile of the name; null when none is.
    CDocsisContext* profileOf(const std::string& name) const;
    /// The root store; null without a document.
    const CGeneralPtr<COption>& root() const { return m_root; }
    /// The file Save writes (UTF-8); empty for a new or imported document.
    const std::string& fileName() const { return m_fileName; }
    void setFileName(const std::string& fileName) { m_fileName = fileName; }
    /// The file an untitled document was read from (imported, or opened only in part).
    const std::string& origin() const { return m_origin; }
    /// The lines of the origin that the document could not read; not 0 while it is that file in part.
    size_t unreadLines() const { return m_unreadLines; }
    /// The rules of the open document; throws without one.
    CDocumentRules rules() const;

    // ---- Reading and writing ----

    /// Makes an empty document of the profile: its header and an empty root. Throws, changing nothing,
    /// when no profile of the name is loaded.
    void create(const std::string& specName);

    /// What opening a text gave.
    struct Opened {
        enum class Kind {
            /// The text was read into the document, in part where `failure` is not empty.
            Document,
            /// The text has no document header; the document is unchanged.
            NotADocument,
            /// The header names a profile that is not loaded (`spec`); the document is unchanged.
            UnknownSpec,
        };
        Kind kind = Kind::Document;
        std::string spec;
        /// The refusal of the lines not read, each named; empty when every line was read.
        std::string failure;
        size_t unread = 0;
    };
    /// Reads a document text. Read whole, the document is the file's; read in part, it is untitled and
    /// remembers the file as its origin and the lines it lost.
    Opened open(const std::string& content, const std::string& fileName);

    /// The document as Save writes it: the header, an empty line, the option lines and a line end.
    std::string text() const;
    /// Writes text() to the file through a temporary file beside it that replaces the file only when
    /// every byte is written; the text is made first, so a failing option leaves the file as it was.
    /// Returns the bytes written. A write that fails throws as Generate's does
    /// (CFileReplacer::raiseFailure), so that one failure reads the same whoever met it.
    size_t save(const std::string& fileName) const;
    /// After a save under the file name: the document is that file, whole.
    void markWhole();

    /// Reads a boot file into a new document of the profile, untitled, with the file as its origin.
    /// Throws, changing nothing, when the profile is not loaded or the reading fails as a whole.
    CBootfileImpl::ImportReport importBootfile(const std::string& specName, const uint8_t* bytes,
                                               uint32_t length, const std::string& origin);

    /// The required definitions the document lacks (none without a document or profile).
    std::vector<CGeneralPtr<COptionAttributes>> missing() const;
    /// The values the definitions do not allow.
    std::vector<CDocumentRules::Offence> offences() const { return rules().offences(); }

    /// What Generate wrote besides the file.
    struct Generated {
        /// The document's options the generator left out because it writes them itself, by name.
        std::vector<std::string> leftOut;
        /// The options that wrote no bytes.
        std::vector<CDocumentRules::Offence> silent;
    };
    /// Writes the boot file of the document with the CMTS shared key (empty for a profile without one).
    Generated generate(const std::string& fileName, const CHexStore& key) const;
    /// The options that the import of the file Generate writes would read otherwise: joined with the
    /// option after them, or as several (CReadOtherwiseCheck). Throws without a document or its profile.
    std::vector<CReadOtherwiseCheck::ReadOtherwise> readOtherwise() const;

    // ---- Editing ----

    /// What an edit changed, in the order a view shows it.
    struct Change {
        struct Event {
            enum class Kind {
                /// The option went into the container at the index; `expand` opens the container.
                Added,
                /// The option left the container.
                Removed,
                /// The container's children followed the vendor in force (`vendor` says how); show them anew.
                Followed,
                /// The option at the index took its new values in place; show its value anew.
                Valued,
            };
            Kind kind = Kind::Added;
            COption* container = nullptr;
            CGeneralPtr<COption> option;
            size_t index = 0;
            bool expand = false;
            CVendorFollow::VendorChange vendor;
        };
        std::vector<Event> events;
        /// The option to select in `selectedIn` afterwards; null to keep the selection.
        CGeneralPtr<COption> selected;
        COption* selectedIn = nullptr;
        /// Whether the document changed.
        bool modified = false;
    };

    /// The option a text typed for a new option of the definition in the container makes, not yet in it.
    /// Every typed text takes this one road: Insert's, a value set in place, Paste's and the value editor's.
    /// - The text is read as Open reads a value, without a line end and the blanks around it.
    /// - It is checked against the definition of its tag there, and made into the option (an expression in
    ///   square brackets), read where the option will stand.
    /// - What was made is checked where it goes: a container typed whole holds what an insert of each of its
    ///   children would take; a vendor identifier, wherever it stands, is one value, neither an expression
    ///   nor a list (raw bytes of its tag included), and is refused as such before its length is measured.
    /// Throws the refusal of the text, headed by the definition.
    CGeneralPtr<COption> typedOption(const COption* container, const COptionAttributes& definition,
                                     const std::string& text) const;
    /// The same road for a text typed for the option in its place in the container, headed by the
    /// definition its text is read by (definitionOf()); the text of a raw option is its bytes, the user's
    /// under the vendor in force there, with the length field the raw option was read with.
    CGeneralPtr<COption> typedOption(const COption* container, const COption& option,
                                     const std::string& text) const;
    /// Puts a new option of the definition with the text into the container where it belongs (a vendor
    /// identifier first) and lets its siblings follow the vendor in force. Throws, changing nothing,
    /// when the container may not take one more of it or the text is refused; every refusal is headed by
    /// the definition.
    Change insert(const CGeneralPtr<COption>& container, const COptionAttributes& definition,
                  const std::string& text);
    /// Takes the very instance out of the container (options that share its tag path stay) and lets its
    /// siblings follow the vendor outside it. Nothing happens when the container does not hold it;
    /// throws, changing nothing, when the siblings cannot follow.
    Change remove(const CGeneralPtr<COption>& container, const COption* option);
    /// Gives the option the values of the text, read as Open reads it where the option stands: by the
    /// definition of its tag, an expression in square brackets, raw bytes for an option no definition
    /// covers. A value option of the same kind takes the values in place (the text it holds changes
    /// nothing); otherwise, and for a container whatever the text, the text it shows included, a new option
    /// takes its place (the change removes the one and adds the other). When it was a vendor identifier, its
    /// siblings follow the vendor it names. Throws, changing nothing, when the text is refused or the
    /// siblings cannot follow; every refusal is headed by the definition its text is read by. Values taken
    /// in place are a Valued event of the change.
    Change setValue(COption* container, const CGeneralPtr<COption>& option, const std::string& text);

    /// The definition a value text of the option is read by: the one of its tag in the container, or the
    /// option's own where none is (a raw option).
    CGeneralPtr<COptionAttributes> definitionOf(const COption* container, const COption& option) const;

    /// How many options the document keeps to bring back when the vendor they were typed under comes
    /// back: one for each raw option the vendor follow step made that is still in the document.
    size_t rememberedOptions() const { return m_remembered.size(); }
    /// The memories of the raw options the document holds, by their raw option: what each brings back when
    /// the vendor its typed option was made under comes back.
    const CVendorFollow::Remembered& remembered() const { return m_remembered; }

    /// The options inside the container, at every depth.
    static size_t optionsInside(const COption& container);

    // ---- The clipboard ----

    /// An option on the clipboard: its tag path, its definition's name and its text.
    struct Pasted {
        CTagPath path;
        std::string name;
        std::string text;
    };
    /// The clipboard text of an option: its tag path, its definition's name and its text form, a line
    /// each (a container with its children).
    static std::string clipboardText(const COption& option);
    /// The option of a clipboard text; nothing when it holds none of this program's options.
    static std::optional<Pasted> readClipboard(const std::string& text);
    /// Whether the container may take one more option of the pasted kind.
    bool mayHold(const COption* container, const Pasted& pasted) const;
    /// Where Paste puts the option: the selected option when it is a container that may hold it, else
    /// the container of the selected option when that may; null when neither may. The root stands for
    /// the top level in both.
    CGeneralPtr<COption> pasteTarget(const CGeneralPtr<COption>& selected,
                                     const CGeneralPtr<COption>& selectedContainer,
                                     const Pasted& pasted) const;
    /// A Cut without the clipboard: takes the option out as remove() does, once it is sure that a Paste of
    /// its clipboard text into the container, right after, would give it back with the same text. Throws,
    /// changing nothing, where it would not (a value the definition does not take, as Open and Import keep
    /// it, or more of its tag than the container may hold) or where the removal is refused.
    Change cut(const CGeneralPtr<COption>& container, const CGeneralPtr<COption>& option);
    /// Makes the option of the clipboard text in the container and puts it there, where the clipboard's
    /// tag path lies right below the container and the container may take it. A refusal throws, changing
    /// nothing: headed by the clipboard's option where its text is refused, said whole where it may not
    /// go there or what follows the edit refuses it.
    Change paste(const CGeneralPtr<COption>& container, const std::string& clipboard);

private:
    using Options = std::vector<CGeneralPtr<COption>>;

    bool _isRoot(const COption* container) const { return container == nullptr || container == m_root.get(); }
    /// A new empty root of the profile; throws when it is not loaded.
    CGeneralPtr<COption> _newRoot(const std::string& specName) const;
    /// The document becomes a new one of the profile with the root: untitled, of no origin, and with no
    /// memory of the options of the one before.
    void _replace(const std::string& specName, CGeneralPtr<COption> root);
    CDocsisContext& _profile(const char* site) const;
    /// The option whose children the container stands for: the root for the top level.
    COption* _owner(const COption* container) const;
    /// The definition of a child of the tag in the container; throws where none is.
    CGeneralPtr<COptionAttributes> _definition(const COption* container, uint32_t tag) const;
    /// A new option of the tag below the container (the root for the top level) that holds the values of
    /// the text, defined under the vendor the container gives its children; not yet in the container. It is
    /// read where it will stand: in place of the option `inPlaceOf` of the container, else after its last
    /// option. It checks nothing of the text: a typed text takes typedOption(), which checks it and words
    /// its refusal.
    CGeneralPtr<COption> _createOption(const COption* container, uint32_t tag, const std::string& text,
                                       const COption* inPlaceOf = nullptr) const;
    /// What a typed text is read as: the option of the tag, named so in its refusals, read by the
    /// definition of its tag where it stands, or as raw bytes.
    struct TypedFor {
        uint32_t tag = 0;
        std::string name;
        CTagPath path;
        bool raw = false;
        /// The raw option whose bytes are typed anew: the new one keeps the length field its header was read
        /// with. Null for raw bytes that replace none.
        const COption* like = nullptr;
        /// The option of the container whose place the new one takes; null where it goes after the others.
        const COption* inPlaceOf = nullptr;
    };
    /// setValue() of the option the edit holds on its own; its failures leave as they are.
    Change _setValue(COption* container, const CGeneralPtr<COption>& option, const std::string& text);
    /// The one road of a typed text (see typedOption()); any failure leaves as the refusal of the text.
    CGeneralPtr<COption> _typed(const COption* container, const TypedFor& typed,
                                const std::string& text) const;
    /// The option _typed() makes of the value before the rules' last check of what was made: its text
    /// measured against its definition, and a vendor identifier's bytes one value first.
    CGeneralPtr<COption> _made(const COption* container, const TypedFor& typed, const std::string& value,
                               const CDocumentRules& rules) const;
    /// The option a Paste of the clipboard's option makes in the container; throws where it may not go.
    CGeneralPtr<COption> _createPasted(const COption* container, const Pasted& pasted) const;
    /// Lets the children of the container follow the vendor in force; adds the event where they moved.
    void _followVendor(COption* container, Change& change);
    /// The top-level option that holds the container, or the option itself at the top level.
    const COption* _topLevel(const COption* container, const COption* option) const;
    /// The container the option stands in: its parent, or the root for a top-level option; null inside a
    /// container that is no parent of its children.
    const COption* _outer(const COption* option) const;
    /// Throws when the option the edit made in the container would not open again as itself, or (the
    /// option null) when what a deletion left would not: the text is read where it stands as Open reads
    /// it and must give the same text.
    void _checkOpensAgain(const COption* container, const COption* option) const;
    /// Whether the container's children are read one by one, apart from their siblings but for the ones
    /// that name their vendor: a sub-encoded container below the top level.
    bool _readsApart(const COption* container) const;
    /// The same for the whole top-level line that holds the option: the option's own line at the top
    /// level, and for the kinds of container whose children cannot be read apart from their siblings.
    void _checkLineOpensAgain(const COption* container, const COption* option) const;
    /// How far an edit moves options to another vendor (CVendorFollow::Reach).
    using Reach = CVendorFollow::Reach;
    /// The reach of an edit of the option in the container; `fresh` is the option that replaces it.
    Reach _reach(const CDocumentRules& rules, const COption* container, const COption& edited,
                 const COption* fresh = nullptr) const;
    /// Runs the edit of the container; when any step of it throws, every list of options the edit may
    /// change is put back as it was before the exception goes on: the container's own, and every list
    /// below it where its children follow the vendor, or every list of the document where the edit's reach
    /// is the document. Once the edit stands, the memories of raw options follow what the edit did, here
    /// and only here.
    template <typename Edit> Change _whole(COption* container, Reach reach, Edit edit);
    /// After the edit put `made` into the container, or took an option out of it (`made` null): lets the
    /// options within the edit's reach follow the vendor now in force (the container's children, and for
    /// the document every container an identifier names from outside it), and checks that what changed
    /// opens again as itself.
    void _afterEdit(COption* container, const COption* made, Reach reach, Change& change);
    /// Puts a new option into the container where the rules say, as Insert and Paste do, with every check
    /// after it, and selects it; `expand` opens the container. The rules are the caller's own, already at
    /// hand: making them again costs a lookup of the profile on every edit.
    Change _put(const CDocumentRules& rules, const CGeneralPtr<COption>& container,
                const CGeneralPtr<COption>& option, bool expand);
    /// Puts the option into the container in place of the one at the index, records both and selects it.
    void _putInPlace(COption* container, size_t at, const CGeneralPtr<COption>& fresh, Change& change);
    /// Forgets the memories of the raw options inside the option, which left the document.
    void _forget(const COption& option);
    /// Takes the option out of the container, as remove() does; `check` runs with the change once the option
    /// is out, with every step after it done, and a throw from it puts everything back.
    template <typename Check>
    Change _remove(const CGeneralPtr<COption>& container, const COption* option, Check check);
    /// Throws where a Paste of the clipboard text of the option just taken out of the container would not
    /// give it back with the same text; answers the option the Paste makes.
    CGeneralPtr<COption> _checkOptionComesBack(const COption* container, const COption& option,
                                               const std::string& clipboard) const;
    /// The option of a container moved to where a Paste of it goes.
    struct Moved {
        /// Its index in the container before, and after the move.
        size_t from = 0;
        size_t to = 0;
        /// Whether it goes last (else first).
        bool last = false;
        /// The document's text with the option moved.
        std::string text;
    };
    /// The option moved in the container to where a Paste of it goes; the document is not touched.
    Moved _moved(const COption* container, const COption* option) const;
    /// Throws where the Paste of `back` into the container, right after the Cut whose change is given, would
    /// not give the document the text of the move: what the option names the vendor of, where a Paste puts
    /// it, is not read as it was. The document is left as the Cut left it.
    void _checkDocumentComesBack(const CGeneralPtr<COption>& container, const CGeneralPtr<COption>& back,
                                 const Change& cut, const Moved& moved);
    /// Puts the option into the container where the rules say and records it.
    static void _add(const CDocumentRules& rules, const CGeneralPtr<COption>& container,
                     const CGeneralPtr<COption>& option, bool expand, Change& change);

    const Profiles& m_profiles;
    /// At least "spec_name" and "generator" while a document is open.
    CStringMap m_header;
    CGeneralPtr<COption> m_root;
    std::string m_fileName;
    std::string m_origin;
    size_t m_unreadLines = 0;
    /// Options that following a vendor kept as bytes, to come back as they were with their vendor.
    CVendorFollow::Remembered m_remembered;
};

} // namespace tav
