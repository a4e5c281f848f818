// ScriptEdit.h - an edit as a script plays it on a document, and the small questions the script and its
// checks ask of a document's tree: where an option stands, the option at a place, the bytes it writes.
#pragma once

#include "dhcp_base/CDocumentRules.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/COptionType.h"
#include "docsis_base/CDocument.h"
#include "standard/CException.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tav::test {

using ScriptOptions = std::vector<CGeneralPtr<COption>>;

/// Whether the option lies below the container, at any depth.
inline bool holdsBelow(const COption& container, const COption* option) {
    return CDocumentRules::routeTo(container, option);
}
/// Where the option stands below the container: the index in it, in that child, and so on; false where it
/// does not.
inline bool placeBelow(const CGeneralPtr<COption>& container, const COption* option,
                       std::vector<size_t>& place) {
    return container.get() == option || CDocumentRules::routeTo(*container.get(), option, &place);
}
/// The option at the place of the document; null where the document has none there.
inline CGeneralPtr<COption> optionAt(const CDocument& document, const std::vector<size_t>& place) {
    CGeneralPtr<COption> option = document.root();
    for (const size_t index : place) {
        if (option.get() != document.root().get() && !option.get()->holdsOthers())
            return CGeneralPtr<COption>();
        const ScriptOptions& children = option->storage<ScriptOptions>();
        if (index >= children.size())
            return CGeneralPtr<COption>();
        option = children[index];
    }
    return option;
}
/// What the option writes, `write` being one of its outputs; nothing where it cannot be written (an
/// expression that does not evaluate).
template <typename Write> std::optional<std::vector<uint8_t>> writtenBy(COption& option, Write write) {
    try {
        // Room for the headers of a value written in pieces; left unfilled, as filling it would cost more
        // than the whole check.
        const size_t room = size_t{option.length()} + 0x10000;
        const std::unique_ptr<uint8_t[]> buffer(new uint8_t[room]);
        const uint8_t* end = (option.*write)(buffer.get(), static_cast<uint32_t>(room), nullptr);
        const uint8_t* start = buffer.get();
        return std::vector<uint8_t>(start, end);
    } catch (CException&) {
        return std::nullopt;
    }
}
/// The TLV the option writes; nothing where it cannot be written.
inline std::optional<std::vector<uint8_t>> tlvBytes(COption& option) {
    return writtenBy(option, &COption::fullOutput);
}
/// The value the option writes, without its header: for a container, its sub-options with every piece
/// of theirs; nothing where it cannot be written.
inline std::optional<std::vector<uint8_t>> valueBytes(COption& option) {
    return writtenBy(option, &COption::valueOutput);
}
inline std::string hexOf(unsigned value) {
    static const char kDigits[] = "0123456789ABCDEF";
    return std::string{kDigits[value >> 4], kDigits[value & 0xF]};
}
inline std::string hexOf(const std::optional<std::vector<uint8_t>>& bytes) {
    if (!bytes)
        return "(cannot be written)";
    std::string text;
    for (const uint8_t byte : *bytes)
        text += (text.empty() ? "" : " ") + hexOf(byte);
    return text;
}
inline std::string offenceText(const CDocumentRules::Offence& o) {
    // A container's offence stands for its order, not for the values of its children.
    const bool order = o.allowed.find(" as the first sub-option") != std::string::npos;
    return o.path.string() + " " + o.name + (order ? "" : " = " + o.value) + " (" + o.allowed + ")";
}
/// Every offence of the document, in a sorted list (an order offence without the values it orders).
inline std::vector<std::string> allOffences(const CDocument& document) {
    std::vector<std::string> found;
    try {
        for (const CDocumentRules::Offence& o : document.offences())
            found.push_back(offenceText(o));
    } catch (CException& e) {
        found.push_back("(no offences: " + e.text() + ")");
    }
    std::sort(found.begin(), found.end());
    return found;
}
inline std::string textLines(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& text : texts)
        out += text + "\n";
    return out;
}

/// An edit of a document as a script plays it.
struct ScriptEdit {
    enum class Kind { Insert, Set, Remove, Cut, Paste };
    Kind kind;
    CGeneralPtr<COption> container;
    /// The option it sets, deletes or cuts.
    CGeneralPtr<COption> option;
    /// The definition of the option it inserts.
    CGeneralPtr<COptionAttributes> definition;
    /// The value it inserts or sets, or the clipboard it pastes.
    std::string text;
};
inline CDocument::Change runEdit(CDocument& document, const ScriptEdit& edit) {
    switch (edit.kind) {
    case ScriptEdit::Kind::Insert:
        return document.insert(edit.container, *edit.definition.get(), edit.text);
    case ScriptEdit::Kind::Set:
        return document.setValue(edit.container.get(), edit.option, edit.text);
    case ScriptEdit::Kind::Remove:
        return document.remove(edit.container, edit.option.get());
    case ScriptEdit::Kind::Cut:
        return document.cut(edit.container, edit.option);
    default:
        return document.paste(edit.container, edit.text);
    }
}

} // namespace tav::test
