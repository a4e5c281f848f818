// CPendingCut.cpp - the option of a document's last Cut, kept with its place until a Paste of it is done, so
// that a refused Paste can put it back where the document without the Cut would have it.
#include "docsis_base/CPendingCut.h"

#include "dhcp_base/COptionType.h"

#include <algorithm>
#include <unordered_map>

namespace tav {

namespace {

using Options = CPendingCut::Options;

bool holdsOthers(const COption& option) {
    return option.definition().type().isContainer();
}

uint32_t tagOf(const COption& option) {
    return option.definition().tag();
}

/// The option at the route below `from` where every option on the way has the tag of the one it stands
/// for below `old`: a container made anew of the same options holds the same route. Null where the way
/// differs.
CGeneralPtr<COption> along(const COption& old, const CGeneralPtr<COption>& from,
                           const std::vector<size_t>& route) {
    const COption* before = &old;
    CGeneralPtr<COption> now = from;
    for (const size_t i : route) {
        const Options& was = before->storage<Options>();
        if (!holdsOthers(*now.get()))
            return CGeneralPtr<COption>();
        const Options& is = now->storage<Options>();
        if (i >= is.size() || tagOf(*was[i].get()) != tagOf(*is[i].get()))
            return CGeneralPtr<COption>();
        before = was[i].get();
        now = is[i];
    }
    return holdsOthers(*now.get()) ? now : CGeneralPtr<COption>();
}

} // namespace

CPendingCut::CPendingCut(const CGeneralPtr<COption>& container, const CGeneralPtr<COption>& option,
                         std::string text)
    : m_option(option), m_container(container), m_text(std::move(text)) {
    const Options& children = container->storage<Options>();
    const auto at = std::find_if(children.begin(), children.end(), [&option](const CGeneralPtr<COption>& c) {
        return c.get() == option.get();
    });
    if (at == children.end())
        return;
    m_siblings.reserve(children.size() - 1);
    m_siblings.assign(children.begin(), at);
    m_siblings.insert(m_siblings.end(), at + 1, children.end());
    m_place = static_cast<size_t>(at - children.begin());
}

void CPendingCut::follow(const std::vector<Replacement>& replaced, bool typed) {
    if (!isPending() || replaced.empty())
        return;
    const std::unordered_map<const COption*, CGeneralPtr<COption>> now(replaced.begin(), replaced.end());
    for (CGeneralPtr<COption>& sibling : m_siblings)
        if (const auto found = now.find(sibling.get()); found != now.end())
            sibling = found->second;
    for (const auto& [old, fresh] : replaced) {
        if (!holdsOthers(*old) || !holdsOthers(*fresh.get()))
            continue;
        std::vector<size_t> route;
        if (old != m_container.get() && !CDocumentRules::routeTo(*old, m_container.get(), &route))
            continue;
        const CGeneralPtr<COption> container = along(*old, fresh, route);
        // A container made anew of other options has no place for it; one kept as bytes further down is
        // the bytes of the typed container it stays in.
        if (!container.isValid())
            return;
        const Options& is = container->storage<Options>();
        const COption& cut = *m_option.get();
        if (typed && std::any_of(is.begin(), is.end(), [&cut](const CGeneralPtr<COption>& child) {
                return tagOf(*child.get()) == tagOf(cut) && child->string() == cut.string();
            })) {
            *this = CPendingCut();
            return;
        }
        // Its siblings there are the options in the same places, where the container holds the same kinds.
        const Options& was = m_container->storage<Options>();
        if (was.size() == is.size()) {
            std::unordered_map<const COption*, size_t> places;
            for (size_t i = 0; i < was.size(); ++i)
                places.emplace(was[i].get(), i);
            for (CGeneralPtr<COption>& sibling : m_siblings)
                if (const auto place = places.find(sibling.get());
                    place != places.end() &&
                    tagOf(*was[place->second].get()) == tagOf(*is[place->second].get()))
                    sibling = is[place->second];
        }
        // The option's parent goes with it: the old container may be gone.
        m_option->setParent(container.get());
        m_container = container;
        // What the user typed is no count the user had with the option: back beyond the limit of its tag
        // there, it would be an offence of its own.
        if (typed)
            m_remaining = 0;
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
    while (at < children.size() &&
           std::find(vendorTags.begin(), vendorTags.end(), tagOf(*children[at].get())) != vendorTags.end())
        ++at;
    return at;
}

} // namespace tav
