// CPendingCut.h - the option of a document's last Cut, kept with its place until a Paste of it is done, so
// that a refused Paste can put it back where the document without the Cut would have it.
#pragma once

#include "dhcp_base/CDocumentRules.h"
#include "dhcp_base/COption.h"
#include "standard/CGeneralPtr.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace tav {

/// The last Cut of a document: the option, its container, its siblings in their order and its place among
/// them. Every edit that stands tells it the options it made anew in the place of others, so that siblings
/// and containers read anew keep standing for the places they had; it never changes the document itself,
/// but says where the option goes back, and the document does that edit.
///
/// It holds every option it names (the option, its container, its siblings, the typed options its memories
/// keep, the value that stands for its container) and every container around its container, the ones it stood
/// in before it was read again included, so none of them is freed while it is pending and every parent
/// reachable from them is alive: a message that names the tag path of any of them reads only options it
/// holds, whatever the document deleted or the user typed since.
class CPendingCut {
public:
    using Options = std::vector<CGeneralPtr<COption>>;
    using Replacement = CDocumentRules::Replacement;

    /// No option is cut.
    CPendingCut() = default;
    /// The Cut as it stands once the option left the container: `place` is where it stood among the
    /// container's children, which are now its siblings in their order; `remaining` the options of its tag
    /// the container still holds; `memories` those of the raw options inside it, which left the document
    /// with it and come back with it; `text` its clipboard text; `around` the containers around the
    /// container, from the top level down (none at the top level); `forgotten` the memories the Cut's own
    /// vendor follow step forgot (see forgotten()); `made` those it made (see made()); `stayed` the
    /// siblings it left as they stood (see stayed()).
    CPendingCut(const CGeneralPtr<COption>& container, const CGeneralPtr<COption>& option, size_t place,
                std::string text, uint32_t remaining, CDocumentRules::Remembered memories,
                Options around = {}, CDocumentRules::Remembered forgotten = {},
                CDocumentRules::Remembered made = {}, Options stayed = {});

    bool isPending() const { return m_option.isValid(); }
    /// Whether the clipboard text is the one the Cut put there, so that a refused Paste of it puts it back.
    bool isOf(const std::string& clipboard) const { return isPending() && m_text == clipboard; }
    const CGeneralPtr<COption>& option() const { return m_option; }
    const CGeneralPtr<COption>& container() const { return m_container; }
    /// Whether the option has no place to go back to in the document: its container, or one around it, was
    /// typed whole since, with any text (the very text it showed included), or one that held the raw option
    /// whose bytes stood for it. What the user typed replaced all that the container held, the option
    /// included, as it would have without the Cut; the option stays cut, for a Paste elsewhere.
    bool isPlaceless() const { return m_placeless; }
    /// Whether its container was read again from its bytes, which held nothing of it (it writes no TLV):
    /// without the Cut it would be gone as well, and it stays cut.
    bool isUnread() const { return m_unread; }
    void leaveUnread() { m_unread = true; }

    /// The options of its tag the container held right after the Cut: as many again, it is no worse than
    /// the user had it.
    uint32_t remaining() const { return m_remaining; }
    /// The memories of the raw options inside the option.
    const CDocumentRules::Remembered& memories() const { return m_memories; }
    /// The memories the follow step of the Cut itself forgot: those of the raw options inside a sibling it
    /// kept as bytes, or read again. The document without the Cut never made that step and keeps them; a
    /// raw option that comes back into the document, with the option put back or with a vendor change
    /// since, takes its memory back.
    const CDocumentRules::Remembered& forgotten() const { return m_forgotten; }
    /// The memories the follow step of the Cut itself made: of the siblings of a vendor identifier cut, made
    /// bytes under the vendor outside. Put back into bytes, the identifier takes them back to the vendor it
    /// names, as they were typed.
    const CDocumentRules::Remembered& made() const { return m_made; }
    /// The siblings of a vendor identifier cut that its Cut's own follow step left as they stood, while
    /// they stand in its container: put back, the identifier leaves them so, as without the Cut.
    std::unordered_set<const COption*> stayed() const;
    /// Takes out of forgotten() and returns the memories of the raw options `held` says the document holds
    /// again: a vendor change, or the put-back, brought them back with the option they are inside.
    CDocumentRules::Remembered giveBack(const std::function<bool(const COption*)>& held);

    /// Follows the options the user's text made anew (an edit, an insert, a Paste): a sibling made anew
    /// stands for its place; a container typed whole, or one around it, leaves the option without a place,
    /// and so does one that holds the bytes that stand for its container (bytesMemory()).
    void followTyped(const std::vector<Replacement>& replaced);
    /// Follows the options the vendor follow step read anew: a sibling made anew stands for its place. A
    /// container read again under another vendor (or one around it) holds the same TLVs in the same places,
    /// and takes the option there, its siblings being the ones in the same places. Kept as bytes, or read
    /// again as a value (of a definition, or bytes inside a container read again), its container is kept
    /// with the raw option or value that stands for it (bytesMemory()), and the option goes back into those
    /// bytes; read again as a container, or brought back by their memory, they take the option again.
    /// Answers whether it stands in a container read again from bytes: the option would have been read
    /// from its bytes with it.
    bool followRead(const std::vector<Replacement>& replaced);
    /// Takes what the vendor follow step did to the option itself, where it stood in its container for the
    /// step: the option it made in its place, and the memories of the raw options inside it.
    void followOwn(const CDocumentRules::VendorChange& moved);

    /// Where the option goes back among the children of its container: before the first sibling it stood
    /// before that is still there, else right after the last it stood after, else after the options at
    /// the front that name the vendor (`vendorTags`). Whatever came in since went in after it, but for a
    /// vendor identifier, which goes first: so the container is as it would be had the Cut not been made.
    size_t placeAmong(const Options& children, const std::vector<uint32_t>& vendorTags) const;

    /// The raw option or value whose bytes stand for its container, or for one around it, since a vendor
    /// change kept that container as bytes or read it again as a value, and the typed container it stands
    /// for, which holds the option's container; none while its container is in the document.
    const CDocumentRules::Memory& bytesMemory() const { return m_bytesMemory; }
    /// The raw option or value whose bytes stand for a typed option that holds those of bytesMemory(), since
    /// a vendor change kept the latter inside bytes in turn; none where they are in the document.
    const CDocumentRules::Memory& outerBytesMemory() const { return m_outerBytesMemory; }

    /// Its siblings in their order, as the options that stand for them now.
    const Options& siblings() const { return m_siblings; }

private:
    /// The siblings made anew stand for the ones they replaced.
    void _followSiblings(const std::vector<Replacement>& replaced);
    /// The option stands in the container: it and the typed option its own memory keeps (where it is raw
    /// bytes) take it as their parent.
    void _standIn(const CGeneralPtr<COption>& container);

    CGeneralPtr<COption> m_option;
    CGeneralPtr<COption> m_container;
    /// Its siblings in their order; the first `m_place` of them stood before it.
    Options m_siblings;
    size_t m_place = 0;
    std::string m_text;
    uint32_t m_remaining = 0;
    CDocumentRules::Remembered m_memories;
    CDocumentRules::Remembered m_forgotten;
    CDocumentRules::Remembered m_made;
    Options m_stayed;
    /// Every container its container stood in since the Cut, at every depth up to the top level: the
    /// parents of what it holds, kept alive as long as it is.
    Options m_around;
    CDocumentRules::Memory m_bytesMemory;
    CDocumentRules::Memory m_outerBytesMemory;
    bool m_placeless = false;
    bool m_unread = false;
};

} // namespace tav
