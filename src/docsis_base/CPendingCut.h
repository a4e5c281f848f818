// CPendingCut.h - the option of a document's last Cut, kept with its place until a Paste of it is done, so
// that a refused Paste can put it back where the document without the Cut would have it.
#pragma once

#include "dhcp_base/CDocumentRules.h"
#include "dhcp_base/COption.h"
#include "docsis_base/CSavedChildren.h"
#include "standard/CGeneralPtr.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace tav {

/// The last Cut of a document: the option, its container, its siblings in their order and its place among
/// them, and what became of that place since. The document tells it every edit that stands, and it follows
/// the place as the option would have followed it in the document:
///  - a typed text (an edit, an insert, a Paste) that made its siblings anew leaves them standing for their
///    places; one that typed its container whole, or one around it, or the bytes that stand for it, leaves
///    the option without a place, as what was typed is all the container holds (typedOver());
///  - a vendor change that read its container, or one around it, again under another vendor takes it to the
///    container read again, at the same place; one that kept such a container as bytes, or read it again as
///    a value, leaves it inside those bytes, at any depth of bytes inside bytes; bytes read again as a
///    container take it out of them again (readAnew());
///  - the vendor in force over its container changed: it is read under the new one, as it would be there
///    (followVendor()).
/// It changes the document only where it is told to go back: into its container (the document puts it at
/// placeAmong()), or into the bytes that stand for it (intoBytes()).
///
/// It holds every option it names (the option, its container, its siblings, the typed options its memories
/// keep, the bytes that stand for its container) and every container around its container, the ones it
/// stood in before it was read again included, so none of them is freed while it is pending and every parent
/// reachable from them is alive: a message that names the tag path of any of them reads only options it
/// holds, whatever the document deleted or the user typed since.
class CPendingCut {
public:
    using Options = std::vector<CGeneralPtr<COption>>;
    using Replacement = CDocumentRules::Replacement;
    using Memory = CDocumentRules::Memory;
    using Remembered = CDocumentRules::Remembered;

    /// What the Cut's own vendor follow step did, where the option cut names the vendor of its siblings:
    /// the document's memories before the step and after it, and the vendor changes it made.
    struct OwnStep {
        Remembered before;
        const Remembered* after = nullptr;
        std::vector<const CDocumentRules::VendorChange*> changes;
    };

    /// No option is cut.
    CPendingCut() = default;
    /// The Cut as it stands once the option left the container: `place` is where it stood among the
    /// container's children, which are now its siblings in their order; `remaining` the options of its tag
    /// the container still holds; `inside` the memories of the raw options inside it, which left the
    /// document with it and come back with it; `text` its clipboard text; `around` the containers around the
    /// container, from the top level down (none at the top level); `step` what its own vendor follow step
    /// did, for a vendor identifier cut (see forgotten(), made() and stayed()).
    CPendingCut(const CGeneralPtr<COption>& container, const CGeneralPtr<COption>& option, size_t place,
                std::string text, uint32_t remaining, Remembered inside, Options around = {},
                const OwnStep* step = nullptr);

    bool isPending() const { return m_option.isValid(); }
    /// Whether the clipboard text is the one the Cut put there, so that a refused Paste of it puts it back.
    bool isOf(const std::string& clipboard) const { return isPending() && m_text == clipboard; }
    const CGeneralPtr<COption>& option() const { return m_option; }
    const CGeneralPtr<COption>& container() const { return m_container; }
    /// Its siblings in their order, as the options that stand for them now.
    const Options& siblings() const { return m_siblings; }
    /// The options of its tag the container held right after the Cut: as many again, it is no worse than
    /// the user had it.
    uint32_t remaining() const { return m_remaining; }

    /// Why the option has no place to go back to in the document, as a refused Paste says it: its
    /// container, or one around it, or the bytes that stand for it, was typed whole since, with any text (the
    /// very text it showed included), and what was typed is all it holds; or its container was read again
    /// from bytes that hold nothing of it, or not where it stood. Without the Cut it would be gone as well,
    /// or where no edit can tell; it stays cut, for a Paste elsewhere. Empty while it has a place.
    const std::string& whyNoPlace() const { return m_whyNoPlace; }

    /// The memories of the raw options inside the option.
    const Remembered& inside() const { return m_inside; }
    /// The memories the vendor follow step of the Cut of a vendor identifier forgot: those of the raw options
    /// inside a sibling it kept as bytes, or read again. The document without the Cut never made that step
    /// and keeps them; a raw option that comes back into the document, with the option put back or with a
    /// vendor change since, takes its memory back.
    const Remembered& forgotten() const { return m_forgotten; }
    /// The memories that step made: of the siblings it made bytes under the vendor outside. Put back into
    /// bytes, the identifier takes them back to the vendor it names, as they were typed.
    const Remembered& made() const { return m_made; }
    /// The siblings that step left as they stood, while they stand in its container: put back, the
    /// identifier leaves them so, as without the Cut.
    std::unordered_set<const COption*> stayed() const;
    /// Takes out of forgotten() and returns the memories of the raw options `held` says the document holds
    /// again: a vendor change, or the put-back, brought them back with the option they are inside.
    Remembered giveBack(const std::function<bool(const COption*)>& held);

    /// The bytes that stand for its container since a vendor change kept it, or one around it, as bytes or
    /// read it again as a value, innermost first: each a raw option or value and the typed option it stands
    /// for, which holds the container (the first) or the bytes before it (the others). Only the last can be
    /// in the document; none while the container is.
    const std::vector<Memory>& bytes() const { return m_bytes; }

    // ---- What the edits since the Cut do to it ----

    /// A typed text made the options anew: a sibling made anew stands for its place; a container typed
    /// whole, or one around it, or one that holds the bytes that stand for its container, or those bytes
    /// typed, leave it without a place.
    void typedOver(const std::vector<Replacement>& replaced);
    /// A vendor change read the options anew: a sibling made anew stands for its place. A container read
    /// again from the bytes of the one it replaced holds the same TLVs in the same places: where it holds the
    /// option's container, or the bytes that stand for it, at any depth, the option is taken there, its
    /// siblings being the ones in the same places. Where the way down ends at bytes or a value, those stand
    /// for the container, or one around it, and the option goes back into them; bytes read again as a
    /// container, or brought back by their memory, take the option out of them again. Where the way down
    /// cannot be told, it has no place. Answers whether its container was read again from bytes: the option
    /// would have been read from its own with it (see followVendor()).
    bool readAnew(const std::vector<Replacement>& replaced);
    /// The vendor in force over its container changed, the container being in the document: the option
    /// follows as it would in it. Where the container was read again from bytes (`readAgain`), the option is
    /// read again from its own bytes, with no memory of what it was typed as; where it writes no bytes, the
    /// bytes held nothing of it, and it has no place. An option that cannot be written stays as it was, and
    /// a put-back that would not open again is refused for that.
    void followVendor(const CDocumentRules& rules, bool readAgain);

    // ---- Going back ----

    /// Throws where its place was taken since: options of its tag went in, and the container holds as many
    /// of it as it may (raw bytes of the tag count as Open counts them). Back to as many as right after the
    /// Cut, it is no worse than the user had it.
    void checkRoom(const CDocumentRules& rules) const;
    /// The memories that come back into the document with it, its container being there: those of the raw
    /// options inside it, and those its own follow step made (see made()) of raw options its container holds
    /// again, which the identifier takes back to the vendor it names, as they were typed.
    Remembered memoriesBack() const;
    /// Where the option goes back among the children of its container: before the first sibling it stood
    /// before that is still there, else right after the last it stood after, else after the options at
    /// the front that name the vendor (`vendorTags`). Whatever came in since went in after it, but for a
    /// vendor identifier, which goes first: so the container is as it would be had the Cut not been made.
    size_t placeAmong(const Options& children, const std::vector<uint32_t>& vendorTags) const;
    /// Puts the option back into its container inside the bytes that stand for it (bytes() not empty), and
    /// makes those bytes anew from the typed option they stand for, level by level out to the ones in the
    /// document, each as a vendor change reads them (a raw option stays raw; a value is read as its
    /// definition where that holds the bytes exactly, else as raw bytes): answers the option that takes the
    /// place of the last bytes, among the children of `owner`. Where it is the identifier that names the
    /// vendor there, the siblings its Cut made bytes follow it back. Every list it changes is kept in `saved`
    /// first; throws, naming the reason, where the bytes no longer stand for what they stood for, or the
    /// option cannot be written.
    CGeneralPtr<COption> intoBytes(const CDocumentRules& rules, COption* owner, CSavedChildren& saved);

private:
    /// The siblings made anew stand for the ones they replaced.
    void _followSiblings(const std::vector<Replacement>& replaced);
    /// `fresh` stands where `old` stood, which is or holds the option's container or the bytes that stand
    /// for it: follows the way down to them (see readAnew()).
    bool _arrive(CGeneralPtr<COption> old, CGeneralPtr<COption> fresh);
    /// The option stands in the container: it and the typed option its own memory keeps (where it is raw
    /// bytes) take it as their parent.
    void _standIn(const CGeneralPtr<COption>& container);
    /// The option's place is gone, for the reason given.
    void _loseIts(const char* why);
    /// The option of the value's tag in the owner that the bytes make: a raw option for a raw value; else
    /// the value's definition where it holds them exactly, as an import reads them, and a raw option
    /// otherwise.
    static CGeneralPtr<COption> _readBack(const CDocumentRules& rules, COption* owner, COption& value,
                                          const std::vector<uint8_t>& bytes);
    /// Back in its container inside the typed option the bytes stand for: where it is the identifier that
    /// names the vendor there, the siblings its Cut made bytes follow it back.
    void _identifierBack(const CDocumentRules& rules) const;

    CGeneralPtr<COption> m_option;
    CGeneralPtr<COption> m_container;
    /// Its siblings in their order; the first `m_place` of them stood before it.
    Options m_siblings;
    size_t m_place = 0;
    std::string m_text;
    uint32_t m_remaining = 0;
    Remembered m_inside;
    Remembered m_forgotten;
    Remembered m_made;
    Options m_stayed;
    /// Every container its container stood in since the Cut, at every depth up to the top level: the
    /// parents of what it holds, kept alive as long as it is.
    Options m_around;
    std::vector<Memory> m_bytes;
    std::string m_whyNoPlace;
};

} // namespace tav
