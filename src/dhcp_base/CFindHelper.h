// CFindHelper.h - path operations over the children of container options, refused by value options.
#pragma once

#include "dhcp_base/COption.h"
#include "dhcp_base/CTagPath.h"
#include "standard/CGeneralPtr.h"

#include <cstdint>
#include <vector>

namespace tav {

class CDHCPContext;

/// The value vector of the container kinds: each element shares one child option.
using COptionChildren = std::vector<CGeneralPtr<COption>>;

/// What the helpers share: the refusal of a path operation on an option that holds plain values.
class CFindHelperBase {
public:
    virtual ~CFindHelperBase() = default;

protected:
    /// Throws "Invalid call." / "Method is not valid for this option type.".
    [[noreturn]] void _refuse(const char* origin) const;
};

/// The path operations of an option whose values are of type T. An option that holds values has no
/// sub-options, so every operation is refused rather than answered with "not found": a caller that
/// walks into a value option has a wrong path, and must hear so.
template <class T> class CFindHelper : public CFindHelperBase {
public:
    using Values = std::vector<T>;

    bool defined(const COption&, const CTagPath&, int32_t, uint32_t) const {
        _refuse("CFindHelper::defined");
    }
    uint32_t instanceCount(const COption&, const CTagPath&, int32_t) const {
        _refuse("CFindHelper::instanceCount");
    }
    void erase(COption&, const CTagPath&, uint32_t) const { _refuse("CFindHelper::erase"); }
    CGeneralPtr<COption> append(COption&, CGeneralPtr<COption>, const CTagPath&) const {
        _refuse("CFindHelper::append");
    }
    CGeneralPtr<COption> overwrite(COption&, CGeneralPtr<COption>, const CTagPath&) const {
        _refuse("CFindHelper::overwrite");
    }
    int32_t findInstance(const COption&, const CTagPath&, CGeneralPtr<COption>&, int32_t, int32_t) const {
        _refuse("CFindHelper::findInstance");
    }
    CGeneralPtr<COption> find(const COption&, const CTagPath&, int32_t, uint32_t) const {
        _refuse("CFindHelper::find");
    }
    bool find(const COption&, const CTagPath&, CGeneralPtr<COption>&, int32_t, uint32_t) const {
        _refuse("CFindHelper::find");
    }
    /// Value options have no children.
    void setChildParents(COption&) const {}
    /// The value copy of a clone: the values themselves.
    void copyValues(CDHCPContext*, COption*, const Values& source, Values& destination) const {
        destination = source;
    }
};

/// The path operations of the containers. A path is relative to the container: element 0 is the tag of
/// a child, element 1 the tag of a child of that child. At every level but the last the first child with
/// the tag is descended into and no later sibling is tried; at the last level the operation applies its
/// own rule. Type 19 ("unknown") matches every type.
template <> class CFindHelper<CGeneralPtr<COption>> : public CFindHelperBase {
public:
    using Values = COptionChildren;

    /// True when the flag form of find finds a child.
    bool defined(const COption& container, const CTagPath& path, int32_t type, uint32_t level) const;
    /// The number of children at the path with its last tag and the type.
    uint32_t instanceCount(const COption& container, const CTagPath& path, int32_t type) const;
    /// Removes every child at the last level whose tag is the path's last tag, whatever its type.
    void erase(COption& container, const CTagPath& path, uint32_t level) const;
    /// Adds the option at the end of the children of the container the path leads to (the container
    /// itself for the empty path).
    CGeneralPtr<COption> append(COption& container, CGeneralPtr<COption> option, const CTagPath& path) const;
    /// Like append, but the first existing child with the option's tag takes over the option's content.
    CGeneralPtr<COption> overwrite(COption& container, CGeneralPtr<COption> option,
                                   const CTagPath& path) const;
    /// The index of the next child after start with the path's last tag and the type, -1 when none.
    int32_t findInstance(const COption& container, const CTagPath& path, CGeneralPtr<COption>& out,
                         int32_t start, int32_t type) const;
    /// The child at the path; throws naming the container where the search ended.
    CGeneralPtr<COption> find(const COption& container, const CTagPath& path, int32_t type,
                              uint32_t level) const;
    /// The child at the path into out; false, out unchanged, when there is none. Out may be the
    /// pointer through which the caller holds the container.
    bool find(const COption& container, const CTagPath& path, CGeneralPtr<COption>& out, int32_t type,
              uint32_t level) const;
    /// Subencoded and fixed-offset containers are their children's parent; others leave them none.
    void setChildParents(COption& container) const;
    /// The value copy of a clone: every child cloned, in order.
    void copyValues(CDHCPContext* context, COption* parent, const Values& source, Values& destination) const;

private:
    /// Where a failed search ended, for the messages of find.
    struct Miss {
        const COption* container = nullptr;
        int32_t otherType = -1;
    };
    bool _find(const COption& container, const CTagPath& path, CGeneralPtr<COption>& out, int32_t type,
               uint32_t level, Miss& miss) const;
    /// The container that the path leads to, or null.
    COption* _target(COption& container, const CTagPath& path, CGeneralPtr<COption>& holder) const;
    static void _adopt(const COption& target, COption& option, bool hadParent);
};

} // namespace tav
