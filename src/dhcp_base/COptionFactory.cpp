// COptionFactory.cpp - makes every option of a protocol context from its definition, recycling value options.
#include "dhcp_base/COptionFactory.h"

#include "dhcp_base/CAbstractIO.h"
#include "dhcp_base/CDHCPContext.h"
#include "dhcp_base/CDHCPMediator.h"
#include "dhcp_base/COptionKinds.h"
#include "dhcp_base/COptionLookup.h"
#include "dhcp_base/COptionStore.h"
#include "dhcp_base/CValueTypeInserter.h"
#include "extended/CMasterController.h"
#include "standard/CThrowSite.h"

#include <memory>
#include <new>
#include <utility>

namespace tav {

namespace {

/// Hands a new option to a smart pointer: a pointer that cannot be made leaves the option to be freed,
/// and the one made is returned as it is, so that its only owner ends in the pool and no second pointer
/// of the family dies after the pool's copy is taken.
CGeneralPtr<COption> adopt(std::unique_ptr<COption> option) {
    CGeneralPtr<COption> pointer(option.get());
    option.release();
    return pointer;
}

/// The parent's instance tag path plus the tag; the tag alone without a parent.
CTagPath pathUnder(const COption* parent, uint32_t tag) {
    CTagPath path = COption::tagPath(parent);
    path.push_back(tag);
    return path;
}

} // namespace

COptionFactory::COptionFactory(CDHCPContext* context) : m_context(context) {
    for (int32_t type = 0; type < OPTION_UNKNOWN; ++type)
        m_kinds[type] = optionKindMaker(type);
}

void COptionFactory::setKindMaker(int32_t type, COptionKindMaker maker) {
    if (type >= 0 && type < OPTION_UNKNOWN)
        m_kinds[type] = maker;
}

COptionLookup& COptionFactory::_lookup() const {
    if (!m_lookup.isValid())
        m_lookup = m_context->mediator()->optionLookup();
    return *m_lookup.get();
}

int32_t COptionFactory::optionType(uint32_t tag, CVendorID vendorId, const COption* parent,
                                   bool throwIfMissing) const {
    return _lookup().locate(pathUnder(parent, tag), vendorId, throwIfMissing)->type().type();
}

void COptionFactory::_define(COption& option, uint32_t tag, CVendorID vendorId, COption* parent) const {
    const CTagPath path = pathUnder(parent, tag);
    // The lookup's definitions do not change once read: the option reads the lookup's own.
    if (const CGeneralPtr<COptionAttributes>* definition = _lookup().find(path, vendorId)) {
        option.shareDefinition(*definition);
        return;
    }
    // An option whose definition is missing still names the path it was made for; the lookup throws.
    option.attributes().setTagPath(path);
    option.shareDefinition(_lookup().locate(path, vendorId, true));
}

COptionKindMaker COptionFactory::_maker(int32_t type) const {
    const COptionKindMaker maker = type >= 0 && type < OPTION_UNKNOWN ? m_kinds[type] : nullptr;
    if (type == OPTION_128BIT || type < 0 || type >= OPTION_UNKNOWN)
        raise(TAV_SITE("COptionFactory::_createOneOption"),
              CMessage("Cannot create an option having type 'unknown'."),
              CMessage("Invalid type specification."));
    if (maker == nullptr)
        raise(TAV_SITE("COptionFactory::_createOneOption"),
              CMessage("Cannot create an option having type '%1'.") << COptionType::typeName(type),
              CMessage("No option kind stores this type."));
    return maker;
}

std::unique_ptr<COption> COptionFactory::_make(COptionKindMaker maker, uint32_t tag, COption* parent) const {
    std::unique_ptr<COption> option;
    try {
        option.reset(maker(m_context, tag));
    } catch (const std::bad_alloc&) {
        raise(TAV_SITE("COptionFactory::create"),
              CMessage("Cannot create option %1.") << pathUnder(parent, tag).string(),
              CMessage("Not enough memory."), 0, SEVERITY_WARNING);
    }
    option->setParent(parent);
    return option;
}

COption* COptionFactory::_createOneOption(int32_t type, uint32_t tag, CVendorID vendorId, COption* parent) {
    std::unique_ptr<COption> option = _make(_maker(type), tag, parent);
    // Owned until returned: a definition the lookup lacks must not leak the new option.
    _define(*option, tag, vendorId, parent);
    return option.release();
}

void COptionFactory::_populatePool(uint64_t count, COptionPtrPool::Pool& pool, int32_t type) {
    if (pool.size() > m_maxPoolSize)
        raise(TAV_SITE("COptionFactory::_populatePool"),
              CMessage("Cannot expand smart pointer pool '%1' to requested size '%2'.")
                  << pool.name() << static_cast<uint32_t>(pool.size()),
              CMessage("Maximum pool size is %1.") << static_cast<uint32_t>(m_maxPoolSize));
    const COptionKindMaker maker = _maker(type);
    // Pooled options are built with the definition of tag path 0 (the pad): the first of the batch
    // finds it, or fails as every creation would; the others share what it found.
    const CGeneralPtr<COptionAttributes>* pad = nullptr;
    for (uint64_t i = 0; i < count; ++i) {
        std::unique_ptr<COption> option = _make(maker, 0, nullptr);
        if (pad != nullptr) {
            option->shareDefinition(*pad);
        } else {
            _define(*option, 0, CVendorID(0), nullptr);
            pad = _lookup().find(CTagPath(0u), CVendorID(0));
        }
        pool.push(adopt(std::move(option)));
    }
}

CGeneralPtr<COption> COptionFactory::create(COptionPtrPool* pools, int32_t type, uint32_t tag,
                                            CVendorID vendorId, COption* parent) {
    return _create(pools, type, tag, vendorId, parent, nullptr);
}

CGeneralPtr<COption> COptionFactory::_create(COptionPtrPool* pools, int32_t type, uint32_t tag,
                                             const CVendorID& vendorId, COption* parent,
                                             const CGeneralPtr<COptionAttributes>* definition) {
    COptionPtrPool::Pool* pool = pools != nullptr ? pools->pool(type) : nullptr;
    if (pool == nullptr || COptionType(type).isContainer()) {
        return adopt(std::unique_ptr<COption>(_createOneOption(type, tag, vendorId, parent)));
    }
    if (pool->size() == 0) {
        pools->setGrowth(type, m_growthStep);
        _populatePool(pools->growth(type), *pool, type);
    }
    CGeneralPtr<COption> option;
    // A miss means every pooled option is in use: the pool grows by a batch twice the last one, so a
    // document of n options costs about log2(n / step) growths, each a single scan of the pool.
    while (!pool->take(option)) {
        pools->setGrowth(type, pools->growth(type) * 2);
        _populatePool(pools->growth(type), *pool, type);
    }
    option->clear();
    option->setParent(parent);
    if (definition != nullptr)
        option->shareDefinition(*definition);
    else
        _define(*option.get(), tag, vendorId, parent);
    return option;
}

CGeneralPtr<COption> COptionFactory::create(uint32_t tag, const CVendorID& vendorId, COption* parent,
                                            bool throwIfMissing) {
    // The one look at the definition gives both the type and what the option reads; the container
    // codec makes every decoded option this way.
    const CTagPath path = pathUnder(parent, tag);
    const CGeneralPtr<COptionAttributes>* definition = _lookup().find(path, vendorId);
    if (definition == nullptr) {
        // Throws, or logs the miss and hands out the unknown definition, which makes no option.
        _lookup().locate(path, vendorId, throwIfMissing);
        return CGeneralPtr<COption>();
    }
    const int32_t type = definition->get()->type().type();
    if (type == OPTION_UNKNOWN)
        return CGeneralPtr<COption>();
    return _create(m_context->optionPtrPool(), type, tag, vendorId, parent, definition);
}

CGeneralPtr<COption> COptionFactory::create(uint32_t tag, CVendorID vendorId, int32_t type, COption* parent) {
    return create(m_context->optionPtrPool(), type, tag, vendorId, parent);
}

CGeneralPtr<COption> COptionFactory::create(uint32_t tag, CVendorID vendorId, const CVariant& value,
                                            COption* parent) {
    COptionPtrPool* pools = m_context->optionPtrPool();
    // The option takes the value's type, whatever type its definition names; the definition's type is
    // set before the value goes in, because the inserter checks the value against it.
    auto make = [&](int32_t type) {
        CGeneralPtr<COption> option = create(pools, type, tag, vendorId, parent);
        option->attributes().setType(COptionType(type));
        return option;
    };
    switch (value.type().value()) {
    case CVariantType::Unknown:
        raise(TAV_SITE("COptionFactory::create"), CMessage("Cannot create an option of type 'unknown'."),
              CMessage("Invalid type specification."));
    case CVariantType::IPAddress: {
        // The address keeps its family: mapped to the protocol's, an IPv6 address would be another one or
        // none. The definition says which families it takes, and its codec refuses the others.
        CGeneralPtr<COption> option = make(OPTION_IPADDRESS);
        CValueTypeInserter::push_back(value.ipaddress(CVariantSubType(CVariantSubType::General)), option);
        return option;
    }
    case CVariantType::Boolean: {
        CGeneralPtr<COption> option = make(OPTION_BOOLEAN);
        CValueTypeInserter::push_back(value.boolean(), option);
        return option;
    }
    case CVariantType::Time: {
        CGeneralPtr<COption> option = make(OPTION_TIME);
        CValueTypeInserter::push_back(value.time(), option);
        return option;
    }
    case CVariantType::String: {
        const int32_t type = optionType(tag, vendorId, parent, true);
        CGeneralPtr<COption> option = make(type);
        // A text for a text option is one value as it stands: read as option text, its commas would
        // split it and its quotes and backslashes would be taken away. Other types read it as their text.
        if (type == OPTION_STRING || type == OPTION_DNSNAME)
            CValueTypeInserter::push_back(value.string(), option);
        else
            option->string(value.string());
        return option;
    }
    case CVariantType::ByteSequence: {
        CGeneralPtr<COption> option = make(OPTION_BYTE_SEQUENCE);
        CValueTypeInserter::push_back(value.hexstore(), option);
        return option;
    }
    case CVariantType::Integer:
        return _createInteger(tag, vendorId, value.integer(), parent);
    case CVariantType::Endpoint: {
        CGeneralPtr<COption> option = make(OPTION_IP_ENDPOINT);
        CValueTypeInserter::push_back(value.endpoint(), option);
        return option;
    }
    default:
        raise(TAV_SITE("COptionFactory::create"), CMessage("Cannot create option."),
              CMessage("Unknown type."));
    }
}

CGeneralPtr<COption> COptionFactory::_createInteger(uint32_t tag, CVendorID vendorId, long long value,
                                                    COption* parent) {
    const int32_t type = optionType(tag, vendorId, parent, true);
    // Checked before anything is made: an option of the wrong type would only be thrown away.
    // An integer whose kind holds a 64-bit number at the most: 128-bit has no kind.
    const uint32_t width = COptionType(type).width();
    if (width == 0 || width > 8)
        raise(TAV_SITE("COptionFactory::create"), CMessage("Cannot create integer option."),
              CMessage("Unknown integer type."));
    CGeneralPtr<COption> option = create(m_context->optionPtrPool(), type, tag, vendorId, parent);
    // The option's width keeps the low bits of the 64-bit integer.
    const auto bits = static_cast<unsigned long long>(value);
    switch (type) {
    case OPTION_8BIT:
        CValueTypeInserter::push_back(static_cast<uint8_t>(bits), option);
        break;
    case OPTION_16BIT:
        CValueTypeInserter::push_back(static_cast<uint16_t>(bits), option);
        break;
    case OPTION_24BIT:
    case OPTION_32BIT:
        CValueTypeInserter::push_back(static_cast<uint32_t>(bits), option);
        break;
    default:
        CValueTypeInserter::push_back(bits, option);
        break;
    }
    return option;
}

CGeneralPtr<COption> COptionFactory::createRaw(uint32_t tag, const CVendorID& vendorId, COption* parent) {
    // A tag its field cannot hold would be written as another tag, or refused only when the file is
    // generated; a document naming one is refused here, where its line is read.
    const uint32_t tagWidth = CAbstractIO(m_context).tagWidthFor(parent);
    if (!CAbstractIO::fits(tag, tagWidth))
        raise(TAV_SITE("COptionFactory::createRaw"),
              CMessage("Cannot create option %1.") << pathUnder(parent, tag).string(),
              CMessage("Tag %1 does not fit the %2-byte tag field.") << tag << tagWidth);
    std::unique_ptr<COption> option(optionKindMaker(OPTION_RAW)(m_context, tag));
    option->setParent(parent);
    COptionAttributes& own = option->attributes();
    own.setTagPath(pathUnder(parent, tag));
    // A tag whose definition gives it a length field of its own keeps it when its bytes stay raw: the
    // reader of the file takes the header with that width.
    if (const CGeneralPtr<COptionAttributes>* defined = _lookup().find(own.tagPath(), vendorId))
        own.setLengthWidth((*defined)->lengthWidth());
    own.setName(CTagPath(tag).string());
    own.setType(COptionType(OPTION_RAW));
    own.setVendorId(vendorId);
    own.setMaxInstances(0);
    return adopt(std::move(option));
}

CGeneralPtr<COption> COptionFactory::duplicate(CGeneralPtr<COption> source) {
    const COptionAttributes& definition = source->definition();
    CGeneralPtr<COption> copy =
        definition.type().type() == OPTION_RAW
            ? createRaw(definition.tag(), definition.vendorId(), source->parent())
            : create(definition.tag(), definition.vendorId(), definition.type().type(), source->parent());
    *copy.get() = *source.get();
    return copy;
}

CGeneralPtr<COption> COptionFactory::createStore(const std::string& name, const std::string& prefix) {
    CGeneralPtr<COption> store(new COptionStore(m_context, name, prefix));
    store->attributes() =
        *m_context->mediator()->optionLookup()->locate(CTagPath(CTagPath::kStore), CVendorID(0), true).get();
    return store;
}

} // namespace tav
