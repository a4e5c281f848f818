// CPendingCut.cpp - the option of a document's last Cut, kept with its place until a Paste of it is done, so
// that a refused Paste can put it back where the document without the Cut would have it.
#include "docsis_base/CPendingCut.h"

#include "dhcp_base/COptionType.h"

#include <algorithm>
#include <unordered_map>

namespace tav {

namespace {

using Options = CPendingCut::Options;
using Rules = CDocumentRules;

/// The option at the route below `from` where every option on the way has the tag of the one it stands
/// for below `old`: a container read again from the same bytes holds the same TLVs in the same places. Null
/// where the way differs or ends in bytes.
CGeneralPtr<COption> samePlace(const COption& old, const CGeneralPtr<COption>& from,
                               const std::vector<size_t>& route) {
    const COption* before = &old;
    CGeneralPtr<COption> now = from;
    for (const size_t i : route) {
        const Options& was = before->storage<Options>();
        if (!Rules::holdsOthers(*now.get()))
            return CGeneralPtr<COption>();
        const Options& is = now->storage<Options>();
        if (i >= was.size() || i >= is.size() || Rules::tagOf(*was[i].get()) != Rules::tagOf(*is[i].get()))
            return CGeneralPtr<COption>();
        before = was[i].get();
        now = is[i];
    }
    return Rules::holdsOthers(*now.get()) ? now : CGeneralPtr<COption>();
}

} // namespace

CPendingCut::CPendingCut(const CGeneralPtr<COption>& container, const CGeneralPtr<COption>& option,
                         size_t place, std::string text, uint32_t remaining,
                         CDocumentRules::Remembered memories)
    : m_option(option), m_container(container), m_siblings(container->storage<Options>()),
      m_place(std::min(place, m_siblings.size())), m_text(std::move(text)), m_remaining(remaining),
      m_memories(std::move(memories)) {}

void CPendingCut::_standIn(const CGeneralPtr<COption>& container) {
    m_option->setParent(container.get());
    if (const auto memory = m_memories.find(m_option.get()); memory != m_memories.end())
        memory->second.typed->setParent(container.get());
    m_container = container;
}

void CPendingCut::follow(const std::vector<Replacement>& replaced, bool typed) {
    if (!isPending() || m_placeless || replaced.empty())
        return;
    std::unordered_map<const COption*, const CGeneralPtr<COption>*> now;
    now.reserve(replaced.size());
    for (const auto& [old, fresh] : replaced)
        now.emplace(old.get(), &fresh);
    for (CGeneralPtr<COption>& sibling : m_siblings)
        if (const auto found = now.find(sibling.get()); found != now.end())
            sibling = *found->second;
    for (const auto& [old, fresh] : replaced) {
        if (!Rules::holdsOthers(*old.get()))
            continue;
        std::vector<size_t> route;
        if (old.get() != m_container.get() && !CDocumentRules::routeTo(*old.get(), m_container.get(), &route))
            continue;
        // What the user typed replaced everything the container held: without the Cut the option would be
        // gone as well. The container it left stays held, so the option's parent is never freed.
        if (typed) {
            m_placeless = true;
            return;
        }
        // A container kept as bytes further down is the bytes of the typed container it stays in.
        const CGeneralPtr<COption> container = samePlace(*old.get(), fresh, route);
        if (!container.isValid())
            return;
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
