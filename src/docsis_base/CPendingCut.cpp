// CPendingCut.cpp - the option of a document's last Cut, kept with its place until a Paste of it is done, so
// that a refused Paste can put it back where the document without the Cut would have it.
#include "docsis_base/CPendingCut.h"

#include <algorithm>
#include <unordered_map>

namespace tav {

namespace {

using Options = CPendingCut::Options;
using Rules = CDocumentRules;

/// The options at the route below `from`, from `from` down, where every option on the way has the tag of
/// the one it stands for below `old`: a container read again from the same bytes holds the same TLVs in the
/// same places. The way ends early at a value, whose bytes stand for the option of `old`'s tree at its place
/// (`stoodFor`, the last option of `old`'s tree the way reached). Empty where the way differs.
Options samePlace(const CGeneralPtr<COption>& old, const CGeneralPtr<COption>& from,
                  const std::vector<size_t>& route, CGeneralPtr<COption>& stoodFor) {
    Options way{from};
    CGeneralPtr<COption> before = old;
    for (const size_t i : route) {
        if (!Rules::holdsOthers(*way.back().get()))
            break;
        const Options& was = before->storage<Options>();
        const Options& is = way.back()->storage<Options>();
        if (i >= was.size() || i >= is.size() || Rules::tagOf(*was[i].get()) != Rules::tagOf(*is[i].get()))
            return {};
        before = was[i];
        way.push_back(is[i]);
    }
    stoodFor = before;
    return way;
}

} // namespace

CPendingCut::CPendingCut(const CGeneralPtr<COption>& container, const CGeneralPtr<COption>& option,
                         size_t place, std::string text, uint32_t remaining,
                         CDocumentRules::Remembered memories, Options around,
                         CDocumentRules::Remembered forgotten)
    : m_option(option), m_container(container), m_siblings(container->storage<Options>()),
      m_place(std::min(place, m_siblings.size())), m_text(std::move(text)), m_remaining(remaining),
      m_memories(std::move(memories)), m_forgotten(std::move(forgotten)), m_around(std::move(around)) {}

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

void CPendingCut::followTyped(const std::vector<Replacement>& replaced,
                              const CDocumentRules::Remembered& remembered) {
    if (!isPending() || m_placeless || replaced.empty())
        return;
    _followSiblings(replaced);
    for (const auto& [old, fresh] : replaced) {
        // What the user typed replaced everything the container held, whatever the text: without the Cut
        // the option would be gone as well. The same holds where the container is kept as the bytes of a
        // raw option inside what was typed over, or read again as a value there.
        bool typedOver = Rules::isOrHolds(*old.get(), m_container.get()) ||
                         (m_value.raw.isValid() && Rules::isOrHolds(*old.get(), m_value.raw.get()));
        if (!typedOver && !remembered.empty()) {
            std::vector<const COption*> raws;
            CDocumentRules::rawInside(*old.get(), raws);
            for (const COption* raw : raws)
                if (const auto memory = remembered.find(raw);
                    memory != remembered.end() &&
                    Rules::isOrHolds(*memory->second.typed.get(), m_container.get()))
                    typedOver = true;
        }
        if (typedOver) {
            m_placeless = true;
            return;
        }
    }
}

void CPendingCut::followRead(const std::vector<Replacement>& replaced) {
    if (!isPending() || m_placeless || replaced.empty())
        return;
    _followSiblings(replaced);
    for (const auto& [old, fresh] : replaced) {
        // Where a value stands for its container, the way down goes through the value's place, then on
        // below the container it stands for.
        Options through;
        CGeneralPtr<COption> top = old;
        CGeneralPtr<COption> from = fresh;
        if (m_value.raw.isValid() && Rules::isOrHolds(*old.get(), m_value.raw.get())) {
            std::vector<size_t> route;
            if (old.get() != m_value.raw.get())
                CDocumentRules::routeTo(*old.get(), m_value.raw.get(), &route);
            CGeneralPtr<COption> stood;
            through = samePlace(old, fresh, route, stood);
            if (through.size() != route.size() + 1)
                return;
            top = m_value.typed;
            from = through.back();
            through.pop_back();
        } else if (!Rules::holdsOthers(*old.get()) || !Rules::isOrHolds(*old.get(), m_container.get())) {
            continue;
        }
        std::vector<size_t> route;
        if (top.get() != m_container.get())
            CDocumentRules::routeTo(*top.get(), m_container.get(), &route);
        CGeneralPtr<COption> stood;
        const Options way = samePlace(top, from, route, stood);
        if (way.empty())
            return;
        // The containers on the way down are its parents now; those above the one read again stay its own.
        m_around.insert(m_around.end(), through.begin(), through.end());
        m_around.insert(m_around.end(), way.begin(), way.end() - 1);
        if (!Rules::holdsOthers(*way.back().get())) {
            // Read again as a value: its bytes stand for the container, or one around it, and the option goes
            // back into them. A raw option the step made of the typed container it replaced is one the
            // document remembers.
            const bool remembered =
                top.get() == old.get() && way.size() == 1 && Rules::isRaw(*way.back().get());
            m_value = remembered ? CDocumentRules::Memory{} : CDocumentRules::Memory{way.back(), stood};
            if (!remembered)
                stood->setParent(way.back()->parent());
            return;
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
        m_value = CDocumentRules::Memory{};
        _standIn(container);
        return;
    }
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
    while (at < children.size() && std::find(vendorTags.begin(), vendorTags.end(),
                                             Rules::tagOf(*children[at].get())) != vendorTags.end())
        ++at;
    return at;
}

} // namespace tav
