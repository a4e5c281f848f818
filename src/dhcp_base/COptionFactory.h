// COptionFactory.h - makes every option of a protocol context from its definition, recycling value options.
#pragma once

#include "dhcp_base/COption.h"
#include "dhcp_base/COptionLookup.h"
#include "dhcp_base/COptionPtrPool.h"
#include "dhcp_base/CVendorID.h"
#include "standard/CGeneralPtr.h"
#include "standard/CModuleName.h"
#include "standard/CVariant.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace tav {

class COptionFactory;

/// Failures of the pointers that own the option factory carry this module's name.
template <> struct CModuleName<COptionFactory> { static constexpr const char* value = "dhcp_base"; };

class CDHCPContext;

/// Builds an empty option of one kind with (context, tag); the factory installs definition and parent.
using COptionKindMaker = COption* (*)(CDHCPContext* context, uint32_t tag);

/// Options are made only here: the factory turns a tag, a vendor id and a parent into an option of the
/// storage kind its definition names, with a copy of that definition from the context's option lookup.
/// Value options come from the context's pools (COptionPtrPool), which grow in doubling batches
/// (20, 40, 80, 160, 320, ...: 20, 60, 140, 300, 620 options in all) and refuse to grow once they hold
/// more than the maximum pool size; containers are always made fresh. A definition that the lookup
/// does not have ends every creation with the lookup's exception.
///
/// The maximum is far above what any document reaches: a boot file of at most 65,535 bytes holds at
/// most 32,767 TLVs (a header of two bytes each), so even the largest file with a copy on the clipboard
/// and a generation under way stays below 70,000 options of one type. The limit only stops a runaway
/// caller before it takes all memory.
class COptionFactory {
public:
    /// The context is not owned; it supplies the lookup, the pools and every option's context.
    explicit COptionFactory(CDHCPContext* context);
    /// The pool limit every context starts with (see the class comment).
    static constexpr uint64_t kDefaultMaxPoolSize = 1u << 20;
    COptionFactory(const COptionFactory&) = delete;
    COptionFactory& operator=(const COptionFactory&) = delete;
    virtual ~COptionFactory() = default;

    CDHCPContext* context() const { return m_context; }
    uint64_t maxPoolSize() const { return m_maxPoolSize; }
    void setMaxPoolSize(uint64_t size) { m_maxPoolSize = size; }
    uint64_t growthStep() const { return m_growthStep; }
    /// A step of 0 is taken as 1: a pool that never grows would be asked for an option for ever.
    void setGrowthStep(uint64_t step) { m_growthStep = step == 0 ? 1 : step; }

    /// Replaces the kind that options of the type are built as (a protocol binding's own kind, or a
    /// test's); null makes the type uncreatable. Ids outside 0..18 are ignored.
    void setKindMaker(int32_t type, COptionKindMaker maker);

    /// The type id of the definition of the tag under the parent (its instance tag path plus the tag,
    /// the tag alone without a parent) and vendor id; 19 when the lookup hands out its "Unknown"
    /// definition, which it does only when a miss is not to throw.
    int32_t optionType(uint32_t tag, CVendorID vendorId, const COption* parent, bool throwIfMissing) const;

    /// The central creation: a value option of the type from its pool (filled and grown as needed), a
    /// container or any option while pools is null freshly made; parent set, definition installed.
    CGeneralPtr<COption> create(COptionPtrPool* pools, int32_t type, uint32_t tag, CVendorID vendorId,
                                COption* parent);
    /// An option of the type its definition names; an empty pointer when no definition exists and
    /// throwIfMissing is false (the container codec skips such children).
    CGeneralPtr<COption> create(uint32_t tag, const CVendorID& vendorId, COption* parent,
                                bool throwIfMissing);
    /// An option of a type the caller knows (clone, the document readers).
    CGeneralPtr<COption> create(uint32_t tag, CVendorID vendorId, int32_t type, COption* parent);
    /// An option holding the value: its type follows the value's type (for strings and integers the
    /// definition's type), and the definition's type is set to it. An address keeps its own family.
    CGeneralPtr<COption> create(uint32_t tag, CVendorID vendorId, const CVariant& value, COption* parent);

    /// A raw option (OPTION_RAW) for a TLV that no definition covers: always made fresh, with a
    /// definition of its own for the parent's tag path plus the tag, the vendor it was read under, its
    /// tag as its name, and no limit on its instances.
    CGeneralPtr<COption> createRaw(uint32_t tag, const CVendorID& vendorId, COption* parent);

    /// A shallow copy through this factory: a container duplicate shares the source's children.
    CGeneralPtr<COption> duplicate(CGeneralPtr<COption> source);

    /// The root of a new document: an empty store with a fresh copy of the lookup's built-in "Option
    /// Store" definition.
    CGeneralPtr<COption> createStore(const std::string& name, const std::string& prefix);

private:
    /// The context's lookup, asked of the mediator once: it is made once and then only read.
    COptionLookup& _lookup() const;
    /// The maker of the type's kind; a type without one throws.
    COptionKindMaker _maker(int32_t type) const;
    /// A new option of the maker's kind with the tag and parent, without a definition.
    std::unique_ptr<COption> _make(COptionKindMaker maker, uint32_t tag, COption* parent) const;
    /// A new option of the type's kind with parent and definition installed. The option is owned here
    /// until it is returned, so a failing lookup frees it.
    COption* _createOneOption(int32_t type, uint32_t tag, CVendorID vendorId, COption* parent);
    /// Adds count new options of the type at the front of the pool; refuses when the pool already holds
    /// more than the maximum pool size.
    void _populatePool(uint64_t count, COptionPtrPool::Pool& pool, int32_t type);
    /// The central creation; a definition the caller has already found (non-null) is installed as it
    /// is, otherwise the lookup is asked for it.
    CGeneralPtr<COption> _create(COptionPtrPool* pools, int32_t type, uint32_t tag, const CVendorID& vendorId,
                                 COption* parent, const CGeneralPtr<COptionAttributes>* definition);
    /// Installs the definition of the parent's tag path plus the tag and vendor id.
    void _define(COption& option, uint32_t tag, CVendorID vendorId, COption* parent) const;
    /// An option of the definition's integer type holding the low bits of the value.
    CGeneralPtr<COption> _createInteger(uint32_t tag, CVendorID vendorId, long long value, COption* parent);

    CDHCPContext* m_context;
    mutable CGeneralPtr<COptionLookup> m_lookup;
    uint64_t m_maxPoolSize = kDefaultMaxPoolSize;
    uint64_t m_growthStep = 20;
    std::array<COptionKindMaker, OPTION_UNKNOWN> m_kinds{};
};

} // namespace tav
