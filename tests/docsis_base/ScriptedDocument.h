// ScriptedDocument.h - the document an edit script plays on, and what the script asks of it: its options
// with their containers, the children of a container with their texts and bytes, where an option stands,
// which options name the vendor of their siblings, and a copy of it to play an edit beside.
#pragma once

#include "EditValues.h"
#include "ScriptEdit.h"
#include "dhcp_base/CDHCPContext.h"
#include "dhcp_base/CDHCPMediator.h"
#include "dhcp_base/CDocumentRules.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/COptionLookup.h"
#include "dhcp_base/COptionType.h"
#include "dhcp_base/CVendorIDResolver.h"
#include "docsis_base/CBootfileImpl.h"
#include "docsis_base/CDocument.h"
#include "docsis_base/CGeneratorOwnTlvs.h"
#include "standard/CException.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tav::test {

/// The document of an edit script of one profile, and the questions the script asks of it.
class ScriptedDocument : protected EditValues {
public:
    using Options = std::vector<CGeneralPtr<COption>>;

    /// The profiles must outlive it; the spec names one of them.
    ScriptedDocument(const CDocument::Profiles& profiles, std::string spec, EditChoices& choices)
        : EditValues(choices, spec), m_profiles(profiles), m_spec(std::move(spec)), m_document(profiles) {}

    /// The header lines of a document of the profile, as a new document writes them.
    std::string header() const {
        CDocument fresh(m_profiles);
        fresh.create(m_spec);
        const std::string text = fresh.text();
        return text.substr(0, text.find("\n\n") + 1);
    }

protected:
    /// An option of the document and the container it stands in (the root for the top level).
    struct Placed {
        CGeneralPtr<COption> container;
        CGeneralPtr<COption> option;
    };
    /// A child of a container as an edit found it.
    struct Child {
        CGeneralPtr<COption> option;
        std::string text;
        /// Its TLV; nothing where it cannot be written (an expression that does not evaluate).
        std::optional<std::vector<uint8_t>> bytes;
        /// Where it cannot be written and holds others, its children as they stood, to be compared one by
        /// one.
        std::vector<Child> inside;
    };
    /// The children of every container from the root down to the edited one, before the edit.
    /// Every container of the document with the number of its children of each tag.
    using Counts = std::vector<std::pair<CGeneralPtr<COption>, std::map<uint32_t, uint32_t>>>;
    struct Around {
        std::vector<CGeneralPtr<COption>> chain;
        std::vector<std::vector<Child>> levels;
        Counts counts;
        /// The document's offences, sorted.
        std::vector<std::string> offences;
    };
    /// What a step threw: the system's exception text, or what else it was.
    struct Thrown {
        bool threw = false;
        std::string text;
    };

    /// Runs the step; the system's exception is a refusal, anything else a fault.
    template <typename Step> Thrown _attempt(Step step) {
        try {
            step();
            return Thrown{};
        } catch (CException& e) {
            return Thrown{true, e.text()};
        } catch (std::exception& e) {
            return Thrown{true, std::string("not the system's exception: ") + e.what()};
        }
    }

    std::string _text() const {
        try {
            return m_document.text();
        } catch (CException& e) {
            return "(no text: " + e.text() + ")";
        }
    }

    bool _isRoot(const CGeneralPtr<COption>& container) const {
        return container.get() == m_document.root().get();
    }

    /// A container for an edit: the top level has the most definitions by far, the edits that move
    /// vendors happen below it.
    CGeneralPtr<COption> _someContainer(const std::vector<CGeneralPtr<COption>>& containers) {
        return containers.size() > 1 && m_choices.below(4) != 0
                   ? containers[1 + m_choices.below(static_cast<uint32_t>(containers.size() - 1))]
                   : containers[0];
    }

    uint32_t _count(const COption* container, uint32_t tag) const {
        return m_document.rules().count(container, tag);
    }

    /// Where the option stands, from the top: the index in the root, in that option, and so on; none for
    /// the root.
    std::vector<size_t> _placeOf(const CGeneralPtr<COption>& option) const {
        std::vector<size_t> place;
        placeBelow(m_document.root(), option.get(), place);
        return place;
    }
    /// A document of the same text, for an edit to be played beside the script's.
    std::unique_ptr<CDocument> _twin() const {
        auto twin = std::make_unique<CDocument>(m_profiles);
        twin->open(_text(), "twin.cfg");
        return twin;
    }
    /// The same where the text has blanks or tabs around it, to play it trimmed; none otherwise.
    std::unique_ptr<CDocument> _twinIfPadded(const std::string& text) const {
        return _trimmed(text) != text ? _twin() : nullptr;
    }

    /// How many value bytes a text typed for the definition in the container of the document takes in the
    /// file, as the document makes the option of it (typedOption()); the three must outlive the answer.
    static Measure _measureIn(const CDocument& document, const COption* container,
                              const COptionAttributes& definition) {
        return [&document, container, &definition](const std::string& text) -> std::optional<size_t> {
            try {
                const std::optional<std::vector<uint8_t>> value =
                    valueBytes(*document.typedOption(container, definition, text).get());
                return value ? std::optional<size_t>(value->size()) : std::nullopt;
            } catch (CException&) {
                return std::nullopt;
            }
        };
    }

    /// A tag for raw bytes in the container: of one of its definitions, of one of its children, of an
    /// option that names the vendor, or any.
    uint32_t _rawTag(const CGeneralPtr<COption>& container) {
        std::vector<uint32_t> tags;
        switch (m_choices.below(4)) {
        case 0:
            try {
                for (const CGeneralPtr<COptionAttributes>& d :
                     m_document.rules().childDefinitions(container.get()))
                    tags.push_back(d.get()->tag());
            } catch (CException&) {
            }
            break;
        case 1:
            for (const CGeneralPtr<COption>& child : container->storage<Options>())
                tags.push_back(child.get()->tag());
            break;
        case 2:
            tags = m_document.rules().identifierTags(container.get());
            break;
        default:
            break;
        }
        return tags.empty() ? m_choices.below(256)
                            : tags[m_choices.below(static_cast<uint32_t>(tags.size()))];
    }
    /// The clipboard text of raw bytes of the tag right below the container: the name is the tag.
    std::string _rawClipboard(const CGeneralPtr<COption>& container, uint32_t tag,
                              const std::string& bytes) const {
        CTagPath path = _isRoot(container) ? CTagPath() : COption::tagPath(container.get());
        path += tag;
        return path.string() + "\n" + std::to_string(tag) + "\n" + bytes;
    }
    /// A TLV no definition may hold: bytes of a defined top-level tag, or a sub-option of a vendor
    /// container of the general extension or of another vendor; written by a raw option of a document
    /// of the profile, whose header the tag's own. Nothing where the profile has no such tag, or where the
    /// TLV is one the generator writes itself.
    std::optional<std::vector<uint8_t>> _craftedTlv() {
        std::vector<CGeneralPtr<COptionAttributes>> definitions;
        try {
            definitions = m_document.rules().childDefinitions(m_document.root().get());
        } catch (CException&) {
        }
        if (definitions.empty())
            return std::nullopt;
        const uint32_t tag =
            definitions[m_choices.below(static_cast<uint32_t>(definitions.size()))].get()->tag();
        std::string value = _rawBytes();
        if (tag == 43 && m_choices.below(2) == 0) {
            const std::string bytes = _someBytes();
            value = "08-03-" + _vendor(m_choices.below(2) == 0 ? "FF-FF-FF" : "00-10-95", 0) + "-" +
                    hexOf(1 + m_choices.below(254)) + "-" + hexOf((bytes.size() + 1) / 3) +
                    (bytes.empty() ? "" : "-" + bytes);
        }
        CDocument maker(m_profiles);
        maker.create(m_spec);
        try {
            const CDocument::Change change =
                maker.paste(maker.root(), std::to_string(tag) + "\n" + std::to_string(tag) + "\n" + value);
            // An import takes out what the generator writes itself.
            if (CBootfileImpl(maker.profile()).ownTlvs().share(*change.selected.get()) !=
                CGeneratorOwnTlvs::Share::None)
                return std::nullopt;
            return tlvBytes(*change.selected.get());
        } catch (CException&) {
            return std::nullopt;
        }
    }

    /// The offences a typed edit makes by design: more than one value where the definition takes one,
    /// as Save and Open make it of such a text; the document lists it.
    static bool _stillTaken(const CDocumentRules::Offence& o) { return o.allowed == "one value"; }

    /// Every offence of the document a typed edit must not add, in a sorted list.
    std::vector<std::string> _offences() const {
        std::vector<std::string> found;
        try {
            for (const CDocumentRules::Offence& o : m_document.offences())
                // An expression's number is checked where it is worked out: an edit takes it and the
                // document lists it.
                if (o.value.rfind('[', 0) != 0 && !_stillTaken(o))
                    found.push_back(offenceText(o));
        } catch (CException& e) {
            found.push_back("(no offences: " + e.text() + ")");
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    /// Every option of the document with its container, in document order.
    std::vector<Placed> _options() const {
        std::vector<Placed> found;
        _collect(m_document.root(), found);
        return found;
    }
    static void _collect(const CGeneralPtr<COption>& container, std::vector<Placed>& found) {
        for (const CGeneralPtr<COption>& child : container->storage<Options>()) {
            found.push_back(Placed{container, child});
            if (child.get()->holdsOthers())
                _collect(child, found);
        }
    }
    /// One of the options, raw bytes or a vendor identifier now and then where there is one: the edits of
    /// those move the vendor of their siblings.
    Placed _pick(const std::vector<Placed>& options) {
        // Raw bytes a time in four: a Paste takes them back wherever their tag path lies.
        if (m_choices.below(4) == 0) {
            std::vector<Placed> raw;
            for (const Placed& placed : options)
                if (placed.option.get()->isRaw())
                    raw.push_back(placed);
            if (!raw.empty())
                return raw[m_choices.below(static_cast<uint32_t>(raw.size()))];
        }
        if (m_choices.below(3) == 0) {
            std::vector<Placed> selectors;
            for (const Placed& placed : options)
                if (_isSelector(placed.container.get(), placed.option.get()->tag()))
                    selectors.push_back(placed);
            if (!selectors.empty())
                return selectors[m_choices.below(static_cast<uint32_t>(selectors.size()))];
        }
        return options[m_choices.below(static_cast<uint32_t>(options.size()))];
    }

    /// The root and every option that holds others.
    std::vector<CGeneralPtr<COption>> _containers() const {
        std::vector<CGeneralPtr<COption>> found{m_document.root()};
        for (const Placed& placed : _options())
            if (placed.option.get()->holdsOthers())
                found.push_back(placed.option);
        return found;
    }

    CGeneralPtr<COptionAttributes> _definitionOf(const Placed& placed) const {
        try {
            return m_document.definitionOf(placed.container.get(), *placed.option.get());
        } catch (CException&) {
            return CGeneralPtr<COptionAttributes>(new COptionAttributes(placed.option->definition()));
        }
    }

    bool _isSelector(const COption* container, uint32_t tag) const {
        return _selectorIn(m_document.root().get(), container, tag);
    }
    /// Whether an option of the tag in the container of the document of the root names a vendor: of its
    /// siblings, or of containers elsewhere that the definitions name it for.
    static bool _selectorIn(const COption* root, const COption* container, uint32_t tag) {
        if (container == nullptr)
            return false;
        CTagPath path = container == root ? CTagPath() : COption::tagPath(container);
        path += tag;
        if (root->context()->mediator()->optionLookup()->isOutsideIdentifier(path))
            return true;
        if (container == root)
            return false;
        const std::vector<uint32_t> tags = container->definition().vendorIdentifierTags();
        return std::find(tags.begin(), tags.end(), tag) != tags.end();
    }

    /// The children of the container with their texts and bytes.
    static std::vector<Child> _children(const CGeneralPtr<COption>& container) {
        std::vector<Child> found;
        for (const CGeneralPtr<COption>& child : container->storage<Options>()) {
            found.push_back(Child{child, child->string(), tlvBytes(*child.get()), {}});
            if (!found.back().bytes && child.get()->holdsOthers())
                found.back().inside = _children(child);
        }
        return found;
    }
    static size_t _indexOf(const std::vector<Child>& children, const COption* option) {
        const auto found = std::find_if(children.begin(), children.end(),
                                        [option](const Child& c) { return c.option.get() == option; });
        return static_cast<size_t>(found - children.begin());
    }

    /// The containers from the root down to the container, each with its children.
    Around _around(const CGeneralPtr<COption>& container) const {
        Around around;
        if (!_chain(m_document.root(), container.get(), around.chain))
            around.chain = {m_document.root()};
        for (const CGeneralPtr<COption>& level : around.chain)
            around.levels.push_back(_children(level));
        around.counts = _counts();
        around.offences = _offences();
        return around;
    }
    Counts _counts() const {
        Counts counts;
        for (const CGeneralPtr<COption>& container : _containers()) {
            std::map<uint32_t, uint32_t> tags;
            for (const CGeneralPtr<COption>& child : container->storage<Options>())
                ++tags[child.get()->tag()];
            counts.emplace_back(container, std::move(tags));
        }
        return counts;
    }
    static bool _chain(const CGeneralPtr<COption>& from, const COption* container,
                       std::vector<CGeneralPtr<COption>>& chain) {
        chain.push_back(from);
        if (from.get() == container)
            return true;
        for (const CGeneralPtr<COption>& child : from->storage<Options>())
            if (child.get()->holdsOthers() && _chain(child, container, chain))
                return true;
        chain.pop_back();
        return false;
    }

    /// Where the option stands, for the script: its place from the top ("@2/0": the first child of the
    /// third line), its tag path and its name; "the top level" for the root.
    std::string _where(const CGeneralPtr<COption>& option) const {
        if (option.get() == m_document.root().get())
            return "the top level";
        std::vector<size_t> indexes;
        std::string place = placeBelow(m_document.root(), option.get(), indexes) ? std::string() : "?";
        for (const size_t index : indexes)
            place += (place.empty() ? "" : "/") + std::to_string(index);
        const COptionAttributes& definition = std::as_const(*option.get()).definition();
        return "@" + place + " (" + COption::tagPath(option.get()).string() + " " + definition.name() + ")";
    }

    const CDocument::Profiles& m_profiles;
    std::string m_spec;
    CDocument m_document;
};

} // namespace tav::test
