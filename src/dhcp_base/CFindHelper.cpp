// CFindHelper.cpp - path operations over the children of container options, refused by value options.
#include "dhcp_base/CFindHelper.h"

#include "standard/CThrowSite.h"

#include <typeinfo>

namespace tav {

namespace {

using Containers = CFindHelper<CGeneralPtr<COption>>;

// The wildcard type: matches() accepts a child of any type when asked for this one, so searches
// that must not filter by type pass it.
constexpr int32_t kAnyType = OPTION_UNKNOWN;

// The option's defined type, read through its attributes; used both to filter children and to
// report the type found instead.
int32_t typeOf(const COption& option) {
    return option.attributes().type().type();
}

bool matches(const COption& option, int32_t type) {
    return type == kAnyType || typeOf(option) == type;
}

// The top-level store is recognized by its reserved tag; messages name it by its store name, and
// _adopt leaves its children without a parent.
bool isStore(const COption& option) {
    return option.tag() == CTagPath::kStore;
}

} // namespace

// Every refused operation of a value option ends here and never returns, so the template's stubs
// need no return statement.
void CFindHelperBase::_refuse(const char* origin) const {
    raise(CThrowSite{demangle(typeid(*this).name()), __FILE__, __LINE__, TAV_MODULE_NAME, origin,
                     throwingObject(this)},
          CMessage("Invalid call."), CMessage("Method is not valid for this option type."));
}

// Handles one path level per call and recurses for the next. miss.container is set on entry, so
// after a failure it names the deepest container reached. At inner levels only the first non-raw
// child with the tag is descended into: for path 3.5 with two children of tag 3, only the first is
// searched, even if tag 5 lives under the second.
bool Containers::_find(const COption& container, const CTagPath& path, CGeneralPtr<COption>& out,
                       int32_t type, uint32_t level, Miss& miss) const {
    miss.container = &container;
    // A path with no element at this level finds nothing; the empty path at level 0 gives false,
    // not the container itself.
    if (path.size() < level + 1)
        return false;
    const uint32_t tag = path[level];
    const bool last = level + 1 == path.size();
    for (const CGeneralPtr<COption>& child : container.storage<Values>()) {
        if (child.get()->tag() != tag)
            continue;
        // A container kept as raw bytes is a leaf: nothing of the path lies below it.
        if (!last && child.get()->isRaw())
            continue;
        if (!last)
            return _find(*child.get(), path, out, type, level + 1, miss);
        if (!matches(*child.get(), type)) {
            // Kept for the second message of the throwing find; a later sibling with the tag may
            // still match, and then the record is ignored.
            miss.otherType = typeOf(*child.get());
            continue;
        }
        // Copied first: out may hold the container, whose children die when out lets go of it.
        CGeneralPtr<COption> found = child;
        out = found;
        return true;
    }
    return false;
}

bool Containers::find(const COption& container, const CTagPath& path, CGeneralPtr<COption>& out, int32_t type,
                      uint32_t level) const {
    // The flag form has no message to build, so where the search ended is dropped.
    Miss miss;
    return _find(container, path, out, type, level, miss);
}

bool Containers::defined(const COption& container, const CTagPath& path, int32_t type, uint32_t level) const {
    CGeneralPtr<COption> found;
    return find(container, path, found, type, level);
}

CGeneralPtr<COption> Containers::find(const COption& container, const CTagPath& path, int32_t type,
                                      uint32_t level) const {
    CGeneralPtr<COption> found;
    Miss miss;
    if (_find(container, path, found, type, level, miss))
        return found;
    // _find sets miss.container before any return, so it is never null here.
    const COption& where = *miss.container;
    const bool store = isStore(where);
    const CThrowSite site{demangle(typeid(*this).name()),
                          __FILE__,
                          __LINE__,
                          TAV_MODULE_NAME,
                          "CFindHelper::find",
                          throwingObject(this)};
    // otherType stays -1 unless a child with the right tag but another type was seen at the last
    // level; that chooses between "no such option" and "exists with another type".
    if (miss.otherType < 0) {
        CMessage message = store ? CMessage("Cannot find option %1 in container %2.")
                                       << path.string() << where.storeName()
                                 : CMessage("Cannot find option %1 in option %2.")
                                       << path.string() << COption::tagPath(&where).string();
        raise(site, message, CMessage("No such option."));
    }
    CMessage message = store ? CMessage("Cannot find option %1 in container '%2' as type '%3'.")
                                   << path.string() << where.storeName() << COptionType::typeName(type)
                             : CMessage("Cannot find option %1 in option %2 as type '%3'.")
                                   << path.string() << COption::tagPath(&where).string()
                                   << COptionType::typeName(type);
    raise(site, message,
          CMessage("The option exists, but has type '%1'.") << COptionType::typeName(miss.otherType));
}

// At each inner level it descends through the first non-raw child with the tag; a missing or raw
// container ends the call quietly, so erasing an absent path is no error.
void Containers::erase(COption& container, const CTagPath& path, uint32_t level) const {
    if (path.size() < level + 1)
        return;
    const uint32_t tag = path[level];
    Values& children = container.storage<Values>();
    if (level + 1 < path.size()) {
        for (const CGeneralPtr<COption>& child : children)
            if (child.get()->tag() == tag && !child.get()->isRaw()) {
                // A local share keeps the child alive while its own children are erased.
                CGeneralPtr<COption> next = child;
                erase(*next.get(), path, level + 1);
                return;
            }
        return;
    }
    std::erase_if(children, [tag](const CGeneralPtr<COption>& child) { return child.get()->tag() == tag; });
}

// Resolves the container for append and overwrite: the empty path is the container itself, a
// one-tag path the first non-raw child with that tag, and a longer path is handed to find at level
// 1 from that child, any type. holder keeps the target alive while the caller adds to it.
COption* Containers::_target(COption& container, const CTagPath& path, CGeneralPtr<COption>& holder) const {
    if (path.empty())
        return &container;
    for (const CGeneralPtr<COption>& child : container.storage<Values>()) {
        if (child.get()->tag() != path[0])
            continue;
        if (path.size() > 1 && child.get()->isRaw())
            continue;
        if (path.size() == 1) {
            holder = child;
            return holder.get();
        }
        CGeneralPtr<COption> first = child;
        // A failed find leaves holder unset; the null result makes append and overwrite throw.
        return find(*first.get(), path, holder, kAnyType, 1) ? holder.get() : nullptr;
    }
    return nullptr;
}

// Children of the store get no parent; elsewhere the parent is set to the target only if the
// option came with one, so an option without a parent stays without.
void Containers::_adopt(const COption& target, COption& option, bool hadParent) {
    if (isStore(target)) {
        option.setParent(nullptr);
        return;
    }
    if (hadParent)
        option.setParent(const_cast<COption*>(&target));
}

CGeneralPtr<COption> Containers::append(COption& container, CGeneralPtr<COption> option,
                                        const CTagPath& path) const {
    CGeneralPtr<COption> holder;
    COption* target = _target(container, path, holder);
    if (target == nullptr)
        raise(CThrowSite{demangle(typeid(*this).name()), __FILE__, __LINE__, TAV_MODULE_NAME,
                         "CFindHelper::append", throwingObject(this)},
              CMessage("Cannot append option %1 to option %2.") << option.get()->tag() << path.string(),
              CMessage("Suboption %1 does not exist in this container.") << path.string());
    Values& children = target->storage<Values>();
    children.push_back(option);
    // hadParent is read from the option, not from the stored share, before _adopt may change the
    // parent.
    _adopt(*target, *option.get(), option->parent() != nullptr);
    return children.back();
}

CGeneralPtr<COption> Containers::overwrite(COption& container, CGeneralPtr<COption> option,
                                           const CTagPath& path) const {
    CGeneralPtr<COption> holder;
    COption* target = _target(container, path, holder);
    if (target == nullptr)
        raise(CThrowSite{demangle(typeid(*this).name()), __FILE__, __LINE__, TAV_MODULE_NAME,
                         "CFindHelper::overwrite", throwingObject(this)},
              CMessage("Cannot overwrite option %1 in option %2.") << option.get()->tag() << path.string(),
              CMessage("Suboption %1 does not exist in this container.") << path.string());
    CGeneralPtr<COption> existing;
    // Only the target's own children are searched, any type; with no child of the tag, the option
    // is appended to the target itself through the empty path.
    if (!target->find(CTagPath(option.get()->tag()), existing, kAnyType, 0))
        return target->append(option, CTagPath());
    // Read before the assignment below replaces the existing child's content.
    const bool hadParent = option->parent() != nullptr;
    *existing.get() = *option.get();
    _adopt(*target, *existing.get(), hadParent);
    // The copied children are re-parented to the child that now holds them.
    existing->setChildParents();
    return existing;
}

// Returns an index into the parent's children, so start is an index a previous call returned, and
// -1 begins at the first child. For a longer path the parent is the first non-raw instance of the
// parent path; instances under later parents are never counted.
int32_t Containers::findInstance(const COption& container, const CTagPath& path, CGeneralPtr<COption>& out,
                                 int32_t start, int32_t type) const {
    if (path.empty())
        return -1;
    const COption* parent = &container;
    CGeneralPtr<COption> holder;
    // The type filters the instances only; the container on the way is found whatever its type.
    if (path.size() > 1) {
        // The first container of the parent's path; a raw option there holds no instances.
        int32_t at = findInstance(container, path.parent(), holder, -1, kAnyType);
        // Each raw instance of the parent path is skipped by resuming after its index.
        while (at >= 0 && holder.get()->isRaw())
            at = findInstance(container, path.parent(), holder, at, kAnyType);
        if (at < 0)
            return -1;
        parent = holder.get();
    }
    const Values& children = parent->storage<Values>();
    const uint32_t tag = path.back();
    // start + 1 resumes after the previous hit: start -1 scans from index 0, start 2 from index 3.
    for (size_t i = static_cast<size_t>(start + 1); i < children.size(); ++i) {
        if (children[i].get()->tag() != tag || !matches(*children[i].get(), type))
            continue;
        CGeneralPtr<COption> found = children[i];
        out = found;
        return static_cast<int32_t>(i);
    }
    return -1;
}

// Resumes findInstance after each index found until it returns -1; children tagged 5, 7, 5 at path
// 5 give indexes 0 and 2, so the count is 2.
uint32_t Containers::instanceCount(const COption& container, const CTagPath& path, int32_t type) const {
    uint32_t count = 0;
    CGeneralPtr<COption> instance;
    for (int32_t index = findInstance(container, path, instance, -1, type); index >= 0;
         index = findInstance(container, path, instance, index, type))
        ++count;
    return count;
}

// Only subcontainers parent their children; any other container, the store among them, leaves them
// a null parent.
void Containers::setChildParents(COption& container) const {
    COption* parent = container.isSubContainer() ? &container : nullptr;
    for (CGeneralPtr<COption>& child : container.storage<Values>())
        child->setParent(parent);
}

// Every child is cloned under the new parent, or under none when that parent is not a
// subcontainer; destination is appended to, not cleared.
void Containers::copyValues(CDHCPContext* context, COption* parent, const Values& source,
                            Values& destination) const {
    COption* childParent = parent != nullptr && parent->isSubContainer() ? parent : nullptr;
    for (const CGeneralPtr<COption>& child : source)
        destination.push_back(child->clone(context, childParent));
}

} // namespace tav
