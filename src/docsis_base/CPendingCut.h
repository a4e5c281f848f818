// CPendingCut.h - the option of a document's last Cut, kept with its place until a Paste of it is done, so
// that a refused Paste can put it back where the document without the Cut would have it.
#pragma once

#include "dhcp_base/CDocumentRules.h"
#include "dhcp_base/COption.h"
#include "standard/CGeneralPtr.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tav {

/// The last Cut of a document: the option, its container, its siblings in their order and its place among
/// them. Every edit that stands tells it the options it made anew in the place of others, so that siblings
/// and containers made anew keep standing for the places they had; it never changes the document itself,
/// but says where the option goes back, and the document does that edit.
class CPendingCut {
public:
    using Options = std::vector<CGeneralPtr<COption>>;
    /// An option made anew in the place of another: the old one (which may be gone) and the new.
    using Replacement = std::pair<const COption*, CGeneralPtr<COption>>;

    /// No option is cut.
    CPendingCut() = default;
    /// The option cut out of the container, with its siblings and its place as they stand before it goes,
    /// and its clipboard text.
    CPendingCut(const CGeneralPtr<COption>& container, const CGeneralPtr<COption>& option, std::string text);

    bool isPending() const { return m_option.isValid(); }
    /// Whether the clipboard text is the one the Cut put there, so that a refused Paste of it puts it back.
    bool isOf(const std::string& clipboard) const { return isPending() && m_text == clipboard; }
    const CGeneralPtr<COption>& option() const { return m_option; }
    const CGeneralPtr<COption>& container() const { return m_container; }

    /// The options of its tag the container held right after the Cut: as many again, it is no worse than
    /// the user had it. None once the container was typed anew: what the user typed there never held it.
    uint32_t remaining() const { return m_remaining; }
    void setRemaining(uint32_t remaining) { m_remaining = remaining; }
    /// The memories of the raw options inside the option, which leave the document with it and come back
    /// with it.
    CDocumentRules::Remembered& memories() { return m_memories; }
    const CDocumentRules::Remembered& memories() const { return m_memories; }

    /// Follows the options an edit that stands made anew: a sibling made anew stands for its place, and
    /// its container, or a container around it, made anew of the same kinds of options takes the option
    /// (its siblings there are the ones in the same places). A container kept as bytes is not followed:
    /// the option goes back into the typed container those bytes stand for. Where the user typed the
    /// container anew (`typed`) and what was typed holds the option again, the Cut is over: putting it back
    /// would make a second copy.
    void follow(const std::vector<Replacement>& replaced, bool typed);

    /// Where the option goes back among the children of its container: before the first sibling it stood
    /// before that is still there, else right after the last it stood after, else after the options at
    /// the front that name the vendor (`vendorTags`). Whatever came in since went in after it, but for a
    /// vendor identifier, which goes first: so the container is as it would be had the Cut not been made.
    size_t placeAmong(const Options& children, const std::vector<uint32_t>& vendorTags) const;

private:
    CGeneralPtr<COption> m_option;
    CGeneralPtr<COption> m_container;
    /// Its siblings in their order; the first `m_place` of them stood before it.
    Options m_siblings;
    size_t m_place = 0;
    std::string m_text;
    uint32_t m_remaining = 0;
    CDocumentRules::Remembered m_memories;
};

} // namespace tav
