// CPendingCut.cpp - the option of a document's last Cut, kept with its place until a Paste of it is done, so
// that a refused Paste can put it back where the document without the Cut would have it.
#include "docsis_base/CPendingCut.h"

#include "dhcp_base/CDHCPContext.h"
#include "dhcp_base/CDHCPMediator.h"
#include "dhcp_base/COptionFactory.h"
#include "dhcp_base/COptionInputContext.h"
#include "standard/CException.h"
#include "standard/CMessage.h"
#include "standard/CThrowSite.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <limits>
#include <unordered_map>
#include <utility>

namespace tav {

namespace {

using Options = CPendingCut::Options;
using Rules = CDocumentRules;

constexpr size_t kNone = std::numeric_limits<size_t>::max();

/// The places in `is` of the options in `was`, kNone where none stands for one: `is` read again from the
/// bytes `was` wrote holds an option for each TLV, in their order, so the one read from an option's TLV
/// starts where that TLV started, has its tag and writes as many bytes. An option that writes no TLV (a
/// number without a value) has none, and neither has one whose value, written in pieces, was read again as
/// the pieces apart. Where the bytes cannot be written again, none can be told.
std::vector<size_t> readFrom(const Options& was, const Options& is) {
    std::vector<size_t> places(was.size(), kNone);
    if (&was == &is) {
        for (size_t i = 0; i < was.size(); ++i)
            places[i] = i;
        return places;
    }
    try {
        size_t j = 0;
        size_t read = 0;
        size_t written = 0;
        for (size_t i = 0; i < was.size(); ++i) {
            while (j < is.size() && read < written)
                read += Rules::tlvLength(*is[j++].get());
            const size_t length = Rules::tlvLength(*was[i].get());
            if (length > 0 && read == written && j < is.size() && is[j].get()->tag() == was[i].get()->tag() &&
                Rules::tlvLength(*is[j].get()) == length)
                places[i] = j;
            written += length;
        }
    } catch (CException&) {
        std::fill(places.begin(), places.end(), kNone);
    }
    return places;
}

/// The way down from `fresh`, along the route below `old`, through the options that stand for the ones on
/// the route: `fresh` stands for `old`, and a container read again from the bytes of another holds the
/// option read from each of its TLVs. The way ends early at a value or bytes, which stand for the option of
/// `old`'s tree at that place, `stood` (the last option of `old`'s tree the way reached).
struct Way {
    Options options;
    CGeneralPtr<COption> stood;
    /// False where the option read from a TLV of the route cannot be told.
    bool told = true;

    Way(const CGeneralPtr<COption>& old, const CGeneralPtr<COption>& fresh, const std::vector<size_t>& route)
        : options{fresh}, stood(old) {
        for (const size_t i : route) {
            if (!options.back().get()->holdsOthers())
                return;
            const Options& was = stood->storage<Options>();
            const Options& is = options.back()->storage<Options>();
            const size_t at = i < was.size() ? readFrom(was, is)[i] : kNone;
            if (at == kNone) {
                told = false;
                return;
            }
            stood = was[i];
            options.push_back(is[at]);
        }
    }
};

/// The container that holds the target among its children, below `top` (`top` itself included); null where
/// `top` does not hold it.
COption* holderOf(const CGeneralPtr<COption>& top, const COption* target) {
    std::vector<size_t> route;
    if (!Rules::routeTo(*top.get(), target, &route))
        return nullptr;
    COption* holder = top.get();
    for (size_t k = 0; k + 1 < route.size(); ++k)
        holder = holder->storage<Options>()[route[k]].get();
    return holder;
}

[[noreturn]] void refuseBack(const COption& option, const char* reason) {
    raise(TAV_STATIC_SITE("CDocument::paste"), CMessage("Cannot put %1 back.") << option.definition().name(),
          CMessage(reason));
}

const char* const kTypedAnew = "Its container was typed anew since.";
const char* const kReadEmpty = "Its container was read again from its bytes since, which hold nothing of it.";
const char* const kNotTold = "Its container was read again from bytes that do not tell where it stood.";
const char* const kChanged = "The bytes that stand for its container no longer hold it as it stood.";

} // namespace

CPendingCut::CPendingCut(const CGeneralPtr<COption>& container, const CGeneralPtr<COption>& option,
                         size_t place, std::string text, uint32_t remaining, Remembered inside,
                         Options around, const OwnStep* step)
    : m_option(option), m_container(container), m_siblings(container->storage<Options>()),
      m_place(std::min(place, m_siblings.size())), m_text(std::move(text)), m_remaining(remaining),
      m_inside(std::move(inside)), m_around(std::move(around)) {
    if (step == nullptr)
        return;
    // The siblings the step left as they stood: none of what they hold was made anew.
    for (const CGeneralPtr<COption>& sibling : m_siblings)
        if (std::none_of(step->changes.begin(), step->changes.end(),
                         [&sibling](const CDocumentRules::VendorChange* change) {
                             return std::any_of(change->replaced.begin(), change->replaced.end(),
                                                [&sibling](const Replacement& r) {
                                                    return Rules::isOrHolds(*sibling.get(), r.second.get());
                                                });
                         }))
            m_stayed.push_back(sibling);
    for (const CDocumentRules::VendorChange* change : step->changes) {
        for (const COption* raw : change->forget)
            if (const auto memory = step->before.find(raw);
                memory != step->before.end() && step->after->find(raw) == step->after->end())
                m_forgotten.insert(*memory);
        for (const Memory& memory : change->remember)
            m_made.emplace(memory.raw.get(), memory);
    }
}

std::unordered_set<const COption*> CPendingCut::stayed() const {
    std::unordered_set<const COption*> stay;
    for (const CGeneralPtr<COption>& sibling : m_stayed)
        stay.insert(sibling.get());
    return stay;
}

CPendingCut::Remembered CPendingCut::giveBack(const std::function<bool(const COption*)>& held) {
    Remembered back;
    for (auto memory = m_forgotten.begin(); memory != m_forgotten.end();) {
        if (!held(memory->first)) {
            ++memory;
            continue;
        }
        back.insert(*memory);
        memory = m_forgotten.erase(memory);
    }
    return back;
}

// ---- What the edits since the Cut do to it ----

void CPendingCut::typedOver(const std::vector<Replacement>& replaced) {
    if (!isPending() || !m_whyNoPlace.empty() || replaced.empty())
        return;
    _followSiblings(replaced);
    for (const Replacement& replacement : replaced) {
        // What the user typed replaced everything the container held, whatever the text: without the Cut
        // the option would be gone as well. The same holds where the bytes that stand for the container are
        // what was typed, or inside it.
        const COption& old = *replacement.first.get();
        const auto typed = [&old](const COption* target) { return Rules::isOrHolds(old, target); };
        if (typed(m_container.get()) ||
            std::any_of(m_bytes.begin(), m_bytes.end(),
                        [&typed](const Memory& bytes) { return typed(bytes.raw.get()); })) {
            _loseIts(kTypedAnew);
            return;
        }
    }
}

bool CPendingCut::readAnew(const std::vector<Replacement>& replaced) {
    if (!isPending() || !m_whyNoPlace.empty() || replaced.empty())
        return false;
    _followSiblings(replaced);
    // What stands for its place in the document: its container, or the bytes that stand for it.
    const COption* here = m_bytes.empty() ? m_container.get() : m_bytes.back().raw.get();
    for (const auto& [old, fresh] : replaced)
        if (Rules::isOrHolds(*old.get(), here))
            return _arrive(old, fresh);
    return false;
}

bool CPendingCut::_arrive(CGeneralPtr<COption> old, CGeneralPtr<COption> fresh) {
    for (;;) {
        const CGeneralPtr<COption> here = m_bytes.empty() ? m_container : m_bytes.back().raw;
        std::vector<size_t> route;
        if (old.get() != here.get())
            Rules::routeTo(*old.get(), here.get(), &route);
        const Way way(old, fresh, route);
        if (!way.told) {
            _loseIts(kNotTold);
            return false;
        }
        // The containers on the way down are its parents now; those above the one read again stay its own.
        m_around.insert(m_around.end(), way.options.begin(), way.options.end() - 1);
        const CGeneralPtr<COption>& at = way.options.back();
        // Brought back by a memory, the very option stands there again.
        if (at.get() == here.get())
            return false;
        const bool reached = way.options.size() == route.size() + 1;
        if (!at.get()->holdsOthers()) {
            // Bytes read again as bytes, or as a value, stand for what they stood for.
            if (reached && !m_bytes.empty()) {
                m_bytes.back().raw = at;
                m_bytes.back().typed->setParent(at->parent());
                return false;
            }
            // Kept as bytes, or read again as a value: those bytes stand for the container, or one around
            // it, or the bytes that stand for it, and the option goes back into them. The raw options inside
            // it would be inside those bytes: their memories go, as those of raw options inside a container
            // kept as bytes do. The typed option stands where its bytes stand: its writer sizes its fields by
            // that container.
            way.stood->setParent(at->parent());
            m_bytes.push_back(Memory{at, way.stood});
            m_inside.clear();
            return false;
        }
        if (m_bytes.empty()) {
            const Options& was = m_container->storage<Options>();
            const std::vector<size_t> places = readFrom(was, at->storage<Options>());
            std::unordered_map<const COption*, size_t> index;
            for (size_t i = 0; i < was.size(); ++i)
                index.emplace(was[i].get(), i);
            for (CGeneralPtr<COption>& sibling : m_siblings)
                if (const auto place = index.find(sibling.get());
                    place != index.end() && places[place->second] != kNone)
                    sibling = at->storage<Options>()[places[place->second]];
            // The memory of the bytes that stood for it brings back the very container.
            const bool anew = at.get() != m_container.get();
            _standIn(at);
            return anew;
        }
        // The bytes read again as a container, or brought back by their memory: the way goes on down from
        // the typed option they stood for.
        old = m_bytes.back().typed;
        m_bytes.pop_back();
        fresh = at;
    }
}

void CPendingCut::followVendor(const CDocumentRules& rules, bool readAgain) {
    if (!isPending() || !m_whyNoPlace.empty())
        return;
    CDocumentRules::VendorChange moved;
    if (readAgain) {
        // Read again from bytes, its container holds what they read under the vendor now in force, as an
        // import reads them: so is the option, from its own bytes, with no memory of what it was typed as.
        COption& option = *m_option.get();
        // A number without a value writes no TLV: the bytes read again hold nothing of it, and it is gone
        // from the container as it is without the Cut.
        if (!Rules::writesTlv(option)) {
            _loseIts(kReadEmpty);
            return;
        }
        std::vector<uint8_t> bytes;
        try {
            bytes = Rules::valueBytes(option);
        } catch (CException&) {
            // It cannot be written (an expression that does not evaluate): it stays as it was, and a put-back
            // that would not open again is refused for that.
            return;
        }
        const uint32_t tag = option.tag();
        const CVendorID vendor = rules.vendorOf(m_container.get(), tag);
        CGeneralPtr<COption> fresh = rules.readExactly(m_container.get(), option, vendor);
        if (!fresh.isValid()) {
            fresh = m_container->context()->mediator()->optionFactory()->createRaw(tag, vendor,
                                                                                   m_container.get());
            COptionInputContext input(nullptr, fresh.get());
            fresh->valueInput(bytes.data(), static_cast<uint32_t>(bytes.size()), &input);
        }
        moved.replaced.emplace_back(m_option, fresh);
        Rules::rawInside(option, moved.forget);
    } else {
        // As the one child of its container that follows, standing in its place for the step.
        Options& children = m_container->storage<Options>();
        const size_t at = placeAmong(children, rules.vendorTags(m_container.get()));
        children.insert(children.begin() + static_cast<std::ptrdiff_t>(at), m_option);
        try {
            moved = rules.followVendor(m_container.get(), &m_inside, m_option.get());
        } catch (CException&) {
            // It cannot be written (an expression that does not evaluate): it stays as it was, and a put-back
            // that would not open again is refused for that.
        }
        children.erase(children.begin() + static_cast<std::ptrdiff_t>(at));
    }
    for (const COption* raw : moved.forget)
        m_inside.erase(raw);
    for (const Memory& memory : moved.remember)
        m_inside[memory.raw.get()] = memory;
    for (const auto& [old, fresh] : moved.replaced)
        if (old.get() == m_option.get())
            m_option = fresh;
}

// ---- Going back ----

void CPendingCut::checkRoom(const CDocumentRules& rules) const {
    const uint32_t tag = m_option->tag();
    if (rules.count(m_container.get(), tag) <= m_remaining)
        return;
    const CGeneralPtr<COptionAttributes> definition = rules.childDefinition(m_container.get(), tag);
    if (definition.isValid() && rules.isFull(m_container.get(), *definition.get()))
        raise(TAV_STATIC_SITE("CDocument::paste"), CMessage("Cannot put %1 back.") << definition->name(),
              CMessage("Its container holds as many of it as it may."));
}

CPendingCut::Remembered CPendingCut::memoriesBack() const {
    // The typed option a memory keeps stands where its raw option stands already: the follow step made the
    // raw option in its place, nothing moves an option inside a cut one, and the option itself, where it is
    // the raw one, takes its container along with the typed option its memory keeps.
    Remembered back;
    for (const auto& memory : m_inside) {
        assert(memory.second.typed->parent() == memory.second.raw->parent() &&
               "the typed option of a memory stands where its raw option stands");
        back.insert(memory);
    }
    // A vendor change since may have forgotten them, where it kept the siblings as bytes, and brought them
    // back.
    for (const auto& [raw, memory] : m_made)
        if (Rules::routeTo(*m_container.get(), raw))
            back.emplace(raw, memory);
    return back;
}

size_t CPendingCut::placeAmong(const Options& children, const std::vector<uint32_t>& vendorTags) const {
    // The order of options of one tag is what a modem reads, and other edits may have moved every index.
    std::unordered_map<const COption*, size_t> places;
    if (!m_siblings.empty()) {
        places.reserve(children.size());
        for (size_t i = 0; i < children.size(); ++i)
            places.emplace(children[i].get(), i);
    }
    for (size_t i = m_place; i < m_siblings.size(); ++i)
        if (const auto found = places.find(m_siblings[i].get()); found != places.end())
            return found->second;
    for (size_t i = m_place; i-- > 0;)
        if (const auto found = places.find(m_siblings[i].get()); found != places.end())
            return found->second + 1;
    // None of them is left: what stands there came in since, after it, but for a vendor identifier.
    size_t at = 0;
    while (at < children.size() &&
           std::find(vendorTags.begin(), vendorTags.end(), children[at].get()->tag()) != vendorTags.end())
        ++at;
    return at;
}

CGeneralPtr<COption> CPendingCut::intoBytes(const CDocumentRules& rules, COption* owner,
                                            CSavedChildren& saved) {
    // Every typed option the bytes stand for holds the ones before it; nothing edits them while the bytes
    // stand for them, and the bytes typed over leave the option without a place. Should any bytes read
    // otherwise all the same, they would no longer stand for the option's container: it does not go back.
    for (const Memory& memory : m_bytes) {
        memory.typed->setParent(memory.raw->parent());
        if (Rules::valueBytes(*memory.raw.get()) != Rules::valueBytes(*memory.typed.get()))
            refuseBack(*m_option.get(),
                       "The bytes that stand for its container no longer hold it as it stood.");
    }
    saved.take(m_container.get(), true);
    if (m_option.get()->holdsOthers())
        saved.take(m_option.get(), true);
    Options& children = m_container->storage<Options>();
    const size_t at = placeAmong(children, rules.vendorTags(m_container.get()));
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(at), m_option);
    _identifierBack(rules);
    // The bytes of each typed option, the option back in the first, are read where the bytes that stood for
    // it stand: inside the next typed option, or, for the last, in the document, where the document puts
    // them.
    CGeneralPtr<COption> fresh;
    for (size_t level = 0; level < m_bytes.size(); ++level) {
        const Memory& memory = m_bytes[level];
        const bool last = level + 1 == m_bytes.size();
        // Each typed option holds the bytes before it: the chain is pushed only through such a way.
        COption* holder = last ? owner : holderOf(m_bytes[level + 1].typed, memory.raw.get());
        assert(holder != nullptr && "the typed option of bytes holds the bytes before them");
        fresh = _readBack(rules, holder, *memory.raw.get(), Rules::valueBytes(*memory.typed.get()));
        if (last)
            break;
        Options& held = holder->storage<Options>();
        saved.take(holder, false);
        *std::find_if(held.begin(), held.end(), [&memory](const CGeneralPtr<COption>& child) {
            return child.get() == memory.raw.get();
        }) = fresh;
    }
    return fresh;
}

// ---- Its own steps ----

void CPendingCut::_followSiblings(const std::vector<Replacement>& replaced) {
    std::unordered_map<const COption*, const CGeneralPtr<COption>*> now;
    now.reserve(replaced.size());
    for (const auto& [old, fresh] : replaced)
        now.emplace(old.get(), &fresh);
    for (CGeneralPtr<COption>& sibling : m_siblings)
        if (const auto found = now.find(sibling.get()); found != now.end())
            sibling = *found->second;
}

void CPendingCut::_standIn(const CGeneralPtr<COption>& container) {
    m_option->setParent(container.get());
    if (const auto memory = m_inside.find(m_option.get()); memory != m_inside.end())
        memory->second.typed->setParent(container.get());
    // The container it left stays held: a sibling not found in the new one still names it as its parent.
    m_around.push_back(m_container);
    m_container = container;
}

void CPendingCut::_loseIts(const char* why) {
    m_whyNoPlace = why;
}

CGeneralPtr<COption> CPendingCut::_readBack(const CDocumentRules& rules, COption* owner, COption& value,
                                            const std::vector<uint8_t>& bytes) {
    const auto length = static_cast<uint32_t>(bytes.size());
    const auto read = [length, &bytes](const CGeneralPtr<COption>& option) {
        COptionInputContext input(nullptr, option.get());
        option->valueInput(bytes.data(), length, &input);
        return option;
    };
    // A raw option stays the raw option it was, made under the vendor it was made under.
    if (value.isRaw()) {
        CGeneralPtr<COption> fresh = value.clone(value.context(), value.parent());
        fresh->clear();
        return read(fresh);
    }
    const uint32_t tag = value.tag();
    const CVendorID vendor = rules.vendorOf(owner, tag);
    COptionFactory& factory = *value.context()->mediator()->optionFactory().get();
    const CGeneralPtr<COption> raw = read(factory.createRaw(tag, vendor, owner));
    // A value is read as the vendor change read it, as an import reads a TLV: taken only where its
    // definition holds the bytes exactly, and kept as bytes otherwise, as the document without the Cut
    // keeps them.
    if (CGeneralPtr<COption> typed = rules.readExactly(owner, *raw.get(), vendor); typed.isValid())
        return typed;
    return raw;
}

void CPendingCut::_identifierBack(const CDocumentRules& rules) const {
    // The option followed every vendor change of its container while that was in the document, and the
    // bytes have held it as it stood since. An identifier put back names the vendor of its siblings again:
    // those the Cut's own follow step made bytes under the vendor outside are read under it, as they were
    // typed. An identifier is read under the vendor outside, which is not the one in force when the bytes
    // were kept: it, and any other there, stays as it stands.
    if (!rules.namesVendor(m_container.get(), m_option.get()->tag()))
        return;
    std::unordered_set<const COption*> stay = stayed();
    for (const CGeneralPtr<COption>& sibling : m_container->storage<Options>())
        if (rules.namesVendor(m_container.get(), sibling.get()->tag()))
            stay.insert(sibling.get());
    rules.followVendor(m_container.get(), &m_made, nullptr, &stay);
}

} // namespace tav
