// CPendingCut.cpp - the option of a document's last Cut, kept with its place until a Paste of it is done, so
// that a refused Paste can put it back where the document without the Cut would have it.
#include "docsis_base/CPendingCut.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <unordered_map>

namespace tav {

namespace {

using Options = CPendingCut::Options;
using Rules = CDocumentRules;

/// The options at the route below `from`, from `from` down, that stand for the ones on the route below
/// `old`: a container read again from the bytes of another holds an option for each TLV they held, in
/// their order, and an option that writes no TLV (a number without a value) is not among them; one that
/// is the very option holds its own. The way ends early at a value, whose bytes stand for the option of
/// `old`'s tree at its place (`stoodFor`, the last option of `old`'s tree the way reached).
Options samePlace(const CGeneralPtr<COption>& old, const CGeneralPtr<COption>& from,
                  const std::vector<size_t>& route, CGeneralPtr<COption>& stoodFor) {
    Options way{from};
    CGeneralPtr<COption> before = old;
    for (const size_t i : route) {
        if (!way.back()->holdsOthers())
            break;
        const Options& was = before->storage<Options>();
        const Options& is = way.back()->storage<Options>();
        size_t at = i;
        if (&was != &is)
            at = static_cast<size_t>(
                std::count_if(was.begin(), was.begin() + static_cast<std::ptrdiff_t>(i),
                              [](const CGeneralPtr<COption>& c) { return Rules::writesTlv(*c.get()); }));
        assert(i < was.size() && at < is.size() && was[i]->tag() == is[at]->tag() &&
               "bytes read again hold the same TLVs in the same order");
        before = was[i];
        way.push_back(is[at]);
    }
    stoodFor = before;
    return way;
}

} // namespace

CPendingCut::CPendingCut(const CGeneralPtr<COption>& container, const CGeneralPtr<COption>& option,
                         size_t place, std::string text, uint32_t remaining,
                         CDocumentRules::Remembered memories, Options around,
                         CDocumentRules::Remembered forgotten, CDocumentRules::Remembered made,
                         Options stayed)
    : m_option(option), m_container(container), m_siblings(container->storage<Options>()),
      m_place(std::min(place, m_siblings.size())), m_text(std::move(text)), m_remaining(remaining),
      m_memories(std::move(memories)), m_forgotten(std::move(forgotten)), m_made(std::move(made)),
      m_stayed(std::move(stayed)), m_around(std::move(around)) {}

std::unordered_set<const COption*> CPendingCut::stayed() const {
    std::unordered_set<const COption*> stay;
    for (const CGeneralPtr<COption>& sibling : m_stayed)
        stay.insert(sibling.get());
    return stay;
}

void CPendingCut::followOwn(const CDocumentRules::VendorChange& moved) {
    for (const COption* raw : moved.forget)
        m_memories.erase(raw);
    for (const CDocumentRules::Memory& memory : moved.remember)
        m_memories[memory.raw.get()] = memory;
    for (const auto& [old, fresh] : moved.replaced)
        if (old.get() == m_option.get())
            m_option = fresh;
}

CDocumentRules::Remembered CPendingCut::giveBack(const std::function<bool(const COption*)>& held) {
    CDocumentRules::Remembered back;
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

void CPendingCut::_standIn(const CGeneralPtr<COption>& container) {
    m_option->setParent(container.get());
    if (const auto memory = m_memories.find(m_option.get()); memory != m_memories.end())
        memory->second.typed->setParent(container.get());
    // The container it left stays held: a sibling not found in the new one still names it as its parent.
    m_around.push_back(m_container);
    m_container = container;
}

void CPendingCut::_followSiblings(const std::vector<Replacement>& replaced) {
    std::unordered_map<const COption*, const CGeneralPtr<COption>*> now;
    now.reserve(replaced.size());
    for (const auto& [old, fresh] : replaced)
        now.emplace(old.get(), &fresh);
    for (CGeneralPtr<COption>& sibling : m_siblings)
        if (const auto found = now.find(sibling.get()); found != now.end())
            sibling = *found->second;
}

void CPendingCut::followTyped(const std::vector<Replacement>& replaced) {
    if (!isPending() || m_placeless || replaced.empty())
        return;
    _followSiblings(replaced);
    for (const auto& [old, fresh] : replaced) {
        // What the user typed replaced everything the container held, whatever the text: without the Cut
        // the option would be gone as well. The same holds where the bytes that stand for the container, a
        // raw option or a value, are inside what was typed over.
        if (Rules::isOrHolds(*old.get(), m_container.get()) ||
            (m_bytesMemory.raw.isValid() && Rules::isOrHolds(*old.get(), m_bytesMemory.raw.get())) ||
            (m_outerBytesMemory.raw.isValid() &&
             Rules::isOrHolds(*old.get(), m_outerBytesMemory.raw.get()))) {
            m_placeless = true;
            return;
        }
    }
}

bool CPendingCut::followRead(const std::vector<Replacement>& replaced) {
    if (!isPending() || m_placeless || replaced.empty())
        return false;
    _followSiblings(replaced);
    for (const auto& [old, fresh] : replaced) {
        if (m_outerBytesMemory.raw.isValid() && Rules::isOrHolds(*old.get(), m_outerBytesMemory.raw.get())) {
            // The bytes above are read again: what stands at the place of the bytes that stand for its
            // container below them follows those, as a vendor change of them would.
            std::vector<size_t> route;
            if (old.get() != m_outerBytesMemory.raw.get())
                CDocumentRules::routeTo(*old.get(), m_outerBytesMemory.raw.get(), &route);
            CGeneralPtr<COption> stood;
            const Options through = samePlace(old, fresh, route, stood);
            std::vector<size_t> down;
            CDocumentRules::routeTo(*m_outerBytesMemory.typed.get(), m_bytesMemory.raw.get(), &down);
            const Options way = samePlace(m_outerBytesMemory.typed, through.back(), down, stood);
            // Bytes are kept where a container of two vendors is read under a third: the bytes above stand
            // for such a container in a vendor container, and those below for one right inside it, so neither
            // way down passes another value.
            assert(through.size() == route.size() + 1 && way.size() == down.size() + 1 &&
                   "bytes that hold the bytes of a Cut's container lie in a vendor container and hold them "
                   "as a child");
            m_around.insert(m_around.end(), through.begin(), through.end());
            m_around.insert(m_around.end(), way.begin(), way.end() - 1);
            m_outerBytesMemory = CDocumentRules::Memory{};
            return followRead({{m_bytesMemory.raw, way.back()}});
        }
        // Where a value stands for its container, the way down goes through the value's place, then on
        // below the container it stands for.
        Options through;
        CGeneralPtr<COption> top = old;
        CGeneralPtr<COption> from = fresh;
        if (m_bytesMemory.raw.isValid() && Rules::isOrHolds(*old.get(), m_bytesMemory.raw.get())) {
            std::vector<size_t> route;
            if (old.get() != m_bytesMemory.raw.get())
                CDocumentRules::routeTo(*old.get(), m_bytesMemory.raw.get(), &route);
            CGeneralPtr<COption> stood;
            through = samePlace(old, fresh, route, stood);
            if (through.size() != route.size() + 1) {
                // Kept as bytes, or read as a value, above the bytes that stand for its container: those
                // are inside the typed option these stand for.
                m_around.insert(m_around.end(), through.begin(), through.end());
                m_outerBytesMemory = CDocumentRules::Memory{through.back(), stood};
                return false;
            }
            top = m_bytesMemory.typed;
            from = through.back();
            through.pop_back();
        } else if (!old->holdsOthers() || !Rules::isOrHolds(*old.get(), m_container.get())) {
            continue;
        }
        std::vector<size_t> route;
        if (top.get() != m_container.get())
            CDocumentRules::routeTo(*top.get(), m_container.get(), &route);
        CGeneralPtr<COption> stood;
        const Options way = samePlace(top, from, route, stood);
        // The containers on the way down are its parents now; those above the one read again stay its own.
        m_around.insert(m_around.end(), through.begin(), through.end());
        m_around.insert(m_around.end(), way.begin(), way.end() - 1);
        if (!way.back()->holdsOthers()) {
            // Kept as bytes, or read again as a value: those bytes stand for the container, or one around it,
            // and the option goes back into them; read again as a container, they take it there. The raw
            // options inside it would be inside those bytes: their memories go, as those of raw options
            // inside a container kept as bytes do.
            m_bytesMemory = CDocumentRules::Memory{way.back(), stood};
            m_memories.clear();
            stood->setParent(way.back()->parent());
            return false;
        }
        const CGeneralPtr<COption>& container = way.back();
        const Options& was = m_container->storage<Options>();
        const Options& is = container->storage<Options>();
        if (was.size() == is.size()) {
            std::unordered_map<const COption*, size_t> places;
            for (size_t i = 0; i < was.size(); ++i)
                places.emplace(was[i].get(), i);
            for (CGeneralPtr<COption>& sibling : m_siblings)
                if (const auto place = places.find(sibling.get()); place != places.end())
                    sibling = is[place->second];
        }
        m_bytesMemory = CDocumentRules::Memory{};
        // The memory of the bytes that stood for it brings back the very container.
        const bool anew = container.get() != m_container.get();
        _standIn(container);
        return anew;
    }
    return false;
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
           std::find(vendorTags.begin(), vendorTags.end(), children[at]->tag()) != vendorTags.end())
        ++at;
    return at;
}

} // namespace tav
