// CVendorFollow.cpp - the vendor follow step: after the vendor of a container's children changed, they are
// read again under the vendor now in force, as the reader of the file's bytes reads them.
#include "dhcp_base/CVendorFollow.h"

#include "dhcp_base/CChildVendors.h"
#include "dhcp_base/CDHCPContext.h"
#include "dhcp_base/CDHCPMediator.h"
#include "dhcp_base/CDocumentRules.h"
#include "dhcp_base/COptionBytes.h"
#include "dhcp_base/COptionFactory.h"
#include "dhcp_base/COptionInputContext.h"
#include "dhcp_base/COptionLookup.h"
#include "dhcp_base/COptionType.h"
#include "standard/CException.h"
#include "standard/CMessage.h"
#include "standard/CThrowSite.h"

#include <algorithm>
#include <utility>

namespace tav {

CVendorFollow::VendorChange CVendorFollow::follow(COption* container) const {
    VendorChange change;
    if (container == nullptr || container == m_rules.root())
        return change;
    std::vector<Planned> plan;
    _plan(container, plan);
    // A container of many children fills this list in one go: grown step by step, it would cost more than
    // the step.
    change.remember.reserve(plan.size());
    std::vector<const COption*> inside;
    for (Planned& r : plan) {
        CGeneralPtr<COption>& slot = (*r.children)[r.index];
        COption& made = *r.option.get();
        (made.isRaw() ? change.kept : change.read).push_back(COption::tagPath(&made));
        // A container read from its bytes may keep some of what it holds as bytes, at any depth: kept by
        // this change too. What a memory brings back holds what the user typed, and what a vendor change
        // made inside it is planned apart.
        if (!made.isRaw() && made.holdsOthers() && !r.broughtBack) {
            inside.clear();
            rawInside(made, inside);
            for (const COption* raw : inside)
                change.kept.push_back(COption::tagPath(raw));
        }
        if (m_remembered != nullptr && !m_remembered->empty())
            rawInside(*slot.get(), change.forget);
        // The option the bytes stand for comes back as it was when its vendor does.
        if (made.isRaw() && !slot.get()->isRaw())
            change.remember.push_back(Memory{r.option, std::move(slot), COptionBytes::value(made)});
        slot = r.option;
    }
    return change;
}

template <typename Visit> bool CVendorFollow::_eachChild(COption* container, Visit visit) const {
    Children& children = container->storage<Children>();
    if (children.empty())
        return true;
    // What the rules work out for each child, worked out once for the container: which children name the
    // vendor, the vendor they name, and the container's tag path.
    const CChildVendors vendors = m_rules.childVendors(container);
    const CVendorID named = m_rules.childVendor(container);
    CTagPath path = COption::tagPath(container);
    path.push_back(0);
    for (size_t i = 0; i < children.size(); ++i) {
        const uint32_t tag = children[i].get()->tag();
        const CVendorID& vendor = vendors.of(tag, [&named]() -> const CVendorID& { return named; });
        path.back() = tag;
        const CGeneralPtr<COptionAttributes>* found = m_rules.lookup().find(path, vendor);
        if (!visit(children, i, vendor, found != nullptr ? *found : CGeneralPtr<COptionAttributes>()))
            return false;
    }
    return true;
}

bool CVendorFollow::_stays(const COption& child, const CVendorID& vendor,
                           const CGeneralPtr<COptionAttributes>& now) const {
    const COptionAttributes& own = child.definition();
    if (child.isRaw())
        return own.vendorId() == vendor || !now.isValid();
    if (!now.isValid())
        return false;
    // An expression stands for the definition it was typed under: it stays as typed while its tag means
    // the same there.
    const COptionAttributes* made = &own;
    if (own.type().type() == OPTION_EXPRESSION) {
        const CGeneralPtr<COptionAttributes>* typed = m_rules.lookup().find(own.tagPath(), own.vendorId());
        if (typed == nullptr)
            return false;
        made = typed->get();
    }
    return now->name() == made->name() && now->type().type() == made->type().type();
}

bool CVendorFollow::_readsAsItself(COption& option, const CVendorID& vendor,
                                   const CGeneralPtr<COptionAttributes>& now) const {
    if (option.isRaw())
        return true;
    if (!_stays(option, vendor, now))
        return false;
    if (!option.holdsOthers())
        return true;
    return _eachChild(&option, [this](Children& children, size_t i, const CVendorID& under,
                                      const CGeneralPtr<COptionAttributes>& there) {
        return _readsAsItself(*children[i].get(), under, there);
    });
}

void CVendorFollow::_plan(COption* container, std::vector<Planned>& plan) const {
    _eachChild(container, [&](Children& children, size_t i, const CVendorID& vendor,
                              const CGeneralPtr<COptionAttributes>& now) {
        COption& child = *children[i].get();
        if (_stays(child, vendor, now)) {
            // What a child that stays holds may be defined under the vendor in force around it.
            if (!child.isRaw() && child.holdsOthers())
                _plan(&child, plan);
            return true;
        }
        if (CGeneralPtr<COption> back = _broughtBack(container, child, vendor, now); back.isValid()) {
            plan.push_back(Planned{&children, i, back, true});
            // What a vendor change made inside it is no part of what the user typed: it follows the vendors
            // in force as any child does.
            if (back.get()->holdsOthers())
                _plan(back.get(), plan);
            return true;
        }
        CGeneralPtr<COption> replacement = _readUnder(container, children[i], vendor, now);
        if (replacement.get() != &child)
            plan.push_back(Planned{&children, i, std::move(replacement), false});
        return true;
    });
}

CGeneralPtr<COption> CVendorFollow::_broughtBack(COption* container, COption& raw, const CVendorID& vendor,
                                                 const CGeneralPtr<COptionAttributes>& now) const {
    if (!now.isValid() || m_remembered == nullptr || !raw.isRaw())
        return CGeneralPtr<COption>();
    // What the raw option writes now is no test of whether it is still what it was made as: an expression
    // among its bytes may read otherwise than when they were made (the clock, a file).
    const auto memory = m_remembered->find(&raw);
    if (memory == m_remembered->end() || memory->second.bytes != COptionBytes::value(raw))
        return CGeneralPtr<COption>();
    // A copy stands where the bytes stand: its writer sizes its fields by that container, and what it holds
    // is defined under the vendors in force there. The memory stays as it was, whatever the answer.
    COption& typed = *memory->second.typed.get();
    CGeneralPtr<COption> copy = typed.clone(typed.context(), container);
    try {
        return _readsAsItself(*copy.get(), vendor, now) ? copy : CGeneralPtr<COption>();
    } catch (CException&) {
        // A vendor container inside it whose vendor cannot be told where it would stand (its identifier names
        // none there): it would not open there as typed, and its bytes are read instead.
        return CGeneralPtr<COption>();
    }
}

CGeneralPtr<COption> CVendorFollow::_readExactly(COption* container, COption& option,
                                                 const CVendorID& vendor) const {
    const std::vector<uint8_t> value = COptionBytes::value(option);
    const std::vector<uint8_t> tlv = COptionBytes::tlv(option);
    const auto length = static_cast<uint32_t>(value.size());
    COptionFactory& factory = *container->context()->mediator()->optionFactory().get();
    // Read as the import reads a TLV, in the option's place, and taken only where the definition says it
    // holds it exactly.
    try {
        CGeneralPtr<COption> typed = factory.create(option.tag(), vendor, container, true);
        COptionInputContext input(nullptr, const_cast<COption*>(m_rules.root()));
        input.setInPlaceOf(&option);
        input.vendorStack().back() = vendor;
        input.setTrial(true);
        const bool whole = typed->valueInput(value.data(), length, &input) == value.data() + length;
        // The bytes stay what the file holds: a value the definition writes in other pieces than the option
        // is written in (a raw one of 255 bytes, in one TLV) is not held.
        if (typed->notHeldReason(COption::ReadTlv{tlv.data(), static_cast<uint32_t>(tlv.size()), value.data(),
                                                  length, whole}) == nullptr &&
            COptionBytes::tlv(*typed.get()) == tlv)
            return typed;
    } catch (CException&) {
        // Bytes the definition cannot read are kept as bytes, as the import keeps them.
    }
    return CGeneralPtr<COption>();
}

CGeneralPtr<COption> CVendorFollow::_readUnder(COption* container, const CGeneralPtr<COption>& child,
                                               const CVendorID& vendor,
                                               const CGeneralPtr<COptionAttributes>& now) const {
    COption& option = *child.get();
    if (now.isValid())
        if (CGeneralPtr<COption> typed = _readExactly(container, option, vendor); typed.isValid())
            return typed;
    if (option.isRaw())
        return child;
    const std::vector<uint8_t> value = COptionBytes::value(option);
    // An option given no value writes nothing, while bytes write at least their header: kept as bytes, it
    // would add to the file an option it does not hold.
    if (value.empty() && COptionBytes::tlv(option).empty())
        raise(TAV_STATIC_SITE("CVendorFollow::follow"),
              CMessage("%1 (%2) has no value, which no definition of its tag holds under the vendor now in "
                       "force.")
                  << option.definition().name() << COption::tagPath(&option).string(),
              CMessage("Give it a value, or delete it, first."));
    COptionFactory& factory = *container->context()->mediator()->optionFactory().get();
    CGeneralPtr<COption> raw = factory.createRaw(option.tag(), vendor, container);
    // Its header is written with the length field its definition gave it.
    if (const uint32_t width = option.definition().lengthWidth(); width != 0)
        raw.get()->attributes().setLengthWidth(width);
    COptionInputContext input(nullptr, raw.get());
    raw->valueInput(value.data(), static_cast<uint32_t>(value.size()), &input);
    // Bytes write one TLV where a split never gives a piece (255 bytes under a length field of one byte),
    // and the option two: kept as bytes, it would change the file.
    if (COptionBytes::tlv(*raw.get()) != COptionBytes::tlv(option))
        raise(TAV_STATIC_SITE("CVendorFollow::follow"),
              CMessage(
                  "%1 (%2) would be kept as bytes under the vendor now in force, which no definition of its "
                  "tag holds, and the bytes would be written otherwise than it writes them now.")
                  << option.definition().name() << COption::tagPath(&option).string(),
              CMessage("Change its value, or delete it, first."));
    return raw;
}

CVendorFollow::Reach CVendorFollow::reach(const COption* container, const COption& edited,
                                          const COption* fresh) const {
    const bool top = container == nullptr || container == m_rules.root();
    const bool own = m_rules.isIdentifier(container, edited.tag());
    // Following its vendor, the container reads anew what it holds, an identifier of containers elsewhere
    // among it.
    if (_holdsOutsideIdentifier(edited) || (fresh != nullptr && _holdsOutsideIdentifier(*fresh)) ||
        (own && !top && _holdsOutsideIdentifier(*container)))
        return Reach::Document;
    return own ? Reach::Container : Reach::None;
}

bool CVendorFollow::_holdsOutsideIdentifier(const COption& option) const {
    const COptionLookup& lookup = m_rules.lookup();
    if (lookup.mayBeVendorIdentifier(option.tag()) && lookup.isOutsideIdentifier(COption::tagPath(&option)))
        return true;
    if (option.isRaw() || !option.holdsOthers())
        return false;
    const Children& children = option.storage<Children>();
    return std::any_of(children.begin(), children.end(), [this](const CGeneralPtr<COption>& child) {
        return _holdsOutsideIdentifier(*child.get());
    });
}

std::vector<COption*> CVendorFollow::namedFromOutside() const {
    std::vector<COption*> found;
    if (m_rules.root() != nullptr)
        _namedFromOutside(*const_cast<COption*>(m_rules.root()), found);
    return found;
}

void CVendorFollow::_namedFromOutside(COption& holder, std::vector<COption*>& found) {
    for (const CGeneralPtr<COption>& child : holder.storage<Children>()) {
        COption& option = *child.get();
        if (option.isRaw() || !option.holdsOthers())
            continue;
        // Its follow step goes down into what it holds.
        if (option.definition().namesVendorOutside()) {
            found.push_back(&option);
            continue;
        }
        _namedFromOutside(option, found);
    }
}

void CVendorFollow::rawInside(const COption& option, std::vector<const COption*>& found) {
    if (option.isRaw()) {
        found.push_back(&option);
        return;
    }
    if (!option.holdsOthers())
        return;
    for (const CGeneralPtr<COption>& child : option.storage<Children>())
        rawInside(*child.get(), found);
}

} // namespace tav
