// CVendorIDResolver.cpp - turns a container's "context_vendor_id" setting into the vendor of its children.
#include "dhcp_base/CVendorIDResolver.h"

#include "dhcp_base/CAbstractIO.h"
#include "dhcp_base/CDHCPContext.h"
#include "dhcp_base/CDHCPMediator.h"
#include "dhcp_base/COptionFactory.h"
#include "dhcp_base/COptionInputContext.h"
#include "dhcp_base/COptionLookup.h"
#include "dhcp_base/CValueTypeConverter.h"
#include "dhcp_base/CVendorLookup.h"
#include "exp_eval/CExpression.h"
#include "standard/CByteOrderConversion.h"
#include "standard/CHexStore.h"
#include "standard/CIntegerReader.h"
#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

#include <algorithm>

namespace tav {

namespace {

using Children = std::vector<CGeneralPtr<COption>>;

/// A vendor number as the one element of a vendor id; numbers from 2^31 up keep their bits.
CVendorID vendorOf(uint64_t number) {
    return CVendorID(static_cast<int32_t>(static_cast<uint32_t>(number)));
}

/// The option and its parents up to the top-level one, the option first.
std::vector<const COption*> chainOf(const COption* option) {
    std::vector<const COption*> chain;
    for (; option != nullptr; option = option->parent())
        chain.push_back(option);
    return chain;
}

} // namespace

CVendorID CVendorIDResolver::find(const CVendorID& current) const {
    if (m_container == nullptr)
        return current;
    const std::string text = m_container->definition().contextVendorId();
    if (text.empty())
        return current;
    CVendorID result;
    if (_isTagpath(result, current) || _evaluateVendorID(text, result) || _parseVendorID(text, result))
        return result;
    raise(TAV_SITE("CVendorIDResolver::find"), CMessage("Cannot switch vendor id contexts."),
          CMessage("Failed to decipher context vendor id '%1'.") << text);
}

void CVendorIDResolver::_throwMissing(const std::string& what) const {
    raise(TAV_SITE("CVendorIDResolver::_isTagpath"),
          CMessage("Cannot resolve vendor id for options contained in %1.")
              << COption::tagPath(m_container).string(),
          CMessage("Resolver option %1 does not exist in this container.") << what);
}

namespace {

/// The first option of the path below the holder, as find() gives it; false where there is none, or where
/// the path runs through an option that holds no others (a container typed as an expression), which a
/// search refuses: nothing lies below such an option.
bool findBelow(const COption& holder, const CTagPath& path, CGeneralPtr<COption>& found) {
    try {
        return holder.find(path, found, OPTION_UNKNOWN, 0);
    } catch (CException&) {
        return false;
    }
}

} // namespace

bool CVendorIDResolver::_findResolver(const CTagPath& path, CGeneralPtr<COption>& found) const {
    // The first option of the path is the one a reader meets first: where it has not read that one by the
    // container's children, it has read none of them.
    for (const COption* option = m_container; option != nullptr; option = option->parent()) {
        const CTagPath own = COption::tagPath(option);
        if (path.isChildOf(own))
            return findBelow(*option, CTagPath(path.relativePath(own)), found) && _readBefore(*found.get());
    }
    if (m_container->context()->protocolFamily().value() == 6)
        _throwMissing(path.string());
    return m_searchRoot != nullptr && findBelow(*m_searchRoot, path, found) && _readBefore(*found.get());
}

const COption* CVendorIDResolver::_firstIdentifier() const {
    const std::vector<uint32_t> tags = m_container->definition().vendorIdentifierTags();
    for (const CGeneralPtr<COption>& child : m_container->storage<Children>())
        if (std::find(tags.begin(), tags.end(), child.get()->tag()) != tags.end())
            return child.get();
    return nullptr;
}

size_t CVendorIDResolver::_place(const COption& holder, const COption* child) const {
    const Children& children = holder.storage<Children>();
    size_t replaced = children.size();
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i].get() == child)
            return i;
        if (children[i].get() == m_inPlaceOf)
            replaced = i;
    }
    return replaced;
}

bool CVendorIDResolver::_readBefore(const COption& option) const {
    if (&option == m_container)
        return false;
    if (option.parent() == m_container)
        return &option == _firstIdentifier();
    // What lies deeper inside the container is read after the vendor of its children is known; a container
    // around it is being read.
    const std::vector<const COption*> mine = chainOf(m_container);
    const std::vector<const COption*> theirs = chainOf(&option);
    if (std::find(theirs.begin(), theirs.end(), m_container) != theirs.end() ||
        std::find(mine.begin(), mine.end(), &option) != mine.end())
        return false;
    // Below the nearest option that holds both, the one whose way down comes first is read first.
    for (size_t i = 1; i < theirs.size(); ++i) {
        const auto common = std::find(mine.begin(), mine.end(), theirs[i]);
        if (common != mine.end())
            return _place(*theirs[i], theirs[i - 1]) < _place(*theirs[i], *(common - 1));
    }
    if (m_searchRoot == nullptr)
        return true;
    return _place(*m_searchRoot, theirs.back()) < _place(*m_searchRoot, mine.back());
}

CGeneralPtr<COption> CVendorIDResolver::readAhead(CDHCPContext* context, COption* parent, uint32_t tag,
                                                  const CVendorID& vendor, const uint8_t* value,
                                                  uint32_t length, COptionInputContext& trial) {
    COptionFactory& factory = *context->mediator()->optionFactory().get();
    try {
        CGeneralPtr<COption> child = factory.create(tag, vendor, parent, false);
        if (!child.isValid()) {
            child = factory.createRaw(tag, vendor, parent);
            child->valueInput(value, length, &trial);
            return child;
        }
        // A type field before the value belongs to the header, as the reading proper takes it.
        uint32_t skip = 0;
        if (child->definition().inputTypeEncodingValue() != -1) {
            skip = CAbstractIO(context).typeWidthFor(parent);
            if (skip > length)
                return CGeneralPtr<COption>();
        }
        child->valueInput(value + skip, length - skip, &trial);
        return child;
    } catch (CException&) {
        // Bytes that do not read name no vendor: the reader goes on to the list's other alternatives.
        return CGeneralPtr<COption>();
    }
}

CGeneralPtr<COption> CVendorIDResolver::_asRead(const COption& raw) {
    // Raw bytes hold one value here: a list is refused before.
    const auto& values = raw.storage<std::vector<CHexStore>>();
    const CHexStore bytes = values.empty() ? CHexStore() : values.front();
    COptionInputContext trial(nullptr, nullptr);
    trial.setTrial(true);
    const CVendorID vendor = raw.definition().vendorId();
    trial.vendorStack().back() = vendor;
    return readAhead(raw.context(), raw.parent(), raw.tag(), vendor, bytes.data(),
                     static_cast<uint32_t>(bytes.size()), trial);
}

bool CVendorIDResolver::_isTagpath(CVendorID& result, const CVendorID& current) const {
    const COptionAttributes& definition = m_container->definition();
    if (!definition.listsVendorEntries())
        return false;
    std::string list = definition.contextVendorId();
    trim_left_set(list, " <");
    trim_right_set(list, " >");
    if (definition.vendorEntries().empty())
        _throwMissing(list);
    for (const COptionAttributes::VendorEntry& entry : definition.vendorEntries()) {
        // An entry that is no tag path is refused as one where the resolution reaches it.
        const CTagPath path = entry.invalid.empty() ? entry.path : CTagPath(entry.invalid);
        if (path.empty()) {
            result = current;
            return true;
        }
        CGeneralPtr<COption> found;
        if (!_findResolver(path, found))
            continue;
        refuseUnlessOneValue(*found.get());
        // Raw bytes name the vendor their reader makes of them; bytes it cannot read name none.
        if (found.get()->isRaw() && !(found = _asRead(*found.get())).isValid())
            continue;
        result = _resolveVendorID(found);
        return true;
    }
    _throwMissing(list);
}

bool CVendorIDResolver::_evaluateVendorID(const std::string& text, CVendorID& result) const {
    if (!is_bracketed(text))
        return false;
    CExpression expression(m_container->context()->mediator()->expressionEvaluator().get(), text);
    CMultiVariant& results = *expression;
    // An expression may legitimately compute nothing; there is then no first value to read.
    if (results.empty())
        raise(TAV_SITE("CVendorIDResolver::_evaluateVendorID"),
              CMessage("Cannot execute expression '%1'.") << text, CMessage("Expression does not evaluate."));
    result = vendorOf(static_cast<uint64_t>(results.begin()->integer()));
    return true;
}

bool CVendorIDResolver::_parseVendorID(const std::string& text, CVendorID& result) const {
    // Characters after the number are ignored, as they always were.
    const CIntegerReader::Reading reading = CIntegerReader::readLeading(text, CIntegerReader::kC.ofWidth(32));
    if (!reading.hasDigits())
        return false;
    // A number that a vendor id cannot hold is refused rather than wrapped into another vendor.
    if (reading.overflow || reading.negative)
        return false;
    if (reading.magnitude == 0 && text != "0")
        return false;
    result = vendorOf(reading.magnitude);
    return true;
}

CVendorID CVendorIDResolver::_resolveVendorID(CGeneralPtr<COption> resolverOption) const {
    switch (resolverOption->definition().type().type()) {
    case OPTION_16BIT:
    case OPTION_32BIT:
    case OPTION_64BIT:
    case OPTION_128BIT: {
        const uint32_t number = asUInt32(resolverOption, 0);
        if (number == 0)
            raise(TAV_SITE("CVendorIDResolver::_resolveVendorID"),
                  CMessage("Cannot resolve vendors-specific options from vendor id contained in option '%1'.")
                      << COption::tagPath(resolverOption.get()).string(),
                  CMessage("Reserved enterprise identifier '0' is not a valid vendor id."));
        return vendorOf(number);
    }
    case OPTION_BYTE_SEQUENCE:
    case OPTION_RAW:
        return _vendorOfBytes(resolverOption);
    case OPTION_STRING: {
        const std::string vendorClass = asString(resolverOption, 0);
        const CVendorID vendorId =
            m_container->context()->mediator()->vendorLookup()->locate(vendorClass)->vendorId();
        return vendorId.empty() ? CVendorID(0) : CVendorID(vendorId[0]);
    }
    default:
        raise(TAV_SITE("CVendorIDResolver::_resolveVendorID"), CMessage("Cannot resolve vendor id."),
              CMessage("Resolver option is an unrecognized data type."));
    }
}

void CVendorIDResolver::refuseUnlessOneValue(const COption& option) {
    // The vendor is needed as the line is read; an expression has its value only later. A list would be read
    // by its first value, while the file holds every value one after the other.
    if (option.definition().type().type() == OPTION_EXPRESSION)
        _refuseExpression(option);
    if (option.size() > 1)
        _refuseList(option);
}

void CVendorIDResolver::checkIdentifier(const COption& option) {
    const COptionLookup& lookup = *option.context()->mediator()->optionLookup().get();
    if (!lookup.mayBeVendorIdentifier(option.tag()) || !lookup.isVendorIdentifier(COption::tagPath(&option)))
        return;
    refuseUnlessOneValue(option);
    // Raw bytes are one value or a list as the file's reader reads them; bytes it cannot read are neither.
    if (option.isRaw())
        if (const CGeneralPtr<COption> read = _asRead(option); read.isValid())
            refuseUnlessOneValue(*read.get());
}

void CVendorIDResolver::_refuseExpression(const COption& option) {
    const std::string name = option.definition().name();
    raise(TAV_STATIC_SITE("CVendorIDResolver::_refuseExpression"),
          CMessage("Value %1 is an expression, which %2 does not take.") << option.string() << name,
          CMessage("%1 is needed when the line is read, to know the vendor of the options beside it; an "
                   "expression is worked out only later.")
              << name);
}

void CVendorIDResolver::_refuseList(const COption& option) {
    const std::string name = option.definition().name();
    raise(TAV_STATIC_SITE("CVendorIDResolver::_refuseList"),
          CMessage("Value %1 is a list, which %2 does not take.") << option.string() << name,
          CMessage("%1 names the vendor of the options beside it by one value; of a list only the first "
                   "would name it, while the file holds them all.")
              << name);
}

CVendorID CVendorIDResolver::_vendorOfBytes(CGeneralPtr<COption> resolverOption) const {
    const auto& values = resolverOption->storage<std::vector<CHexStore>>();
    const CHexStore bytes = values.empty() ? CHexStore() : values.front();
    // A profile may name the identifier as a vendor class of its own; otherwise the bytes, most
    // significant first, are the vendor number (FF-FF-FF, the general extension, is 16777215).
    CGeneralPtr<CVendorLookup> vendors = m_container->context()->mediator()->vendorLookup();
    if (vendors.isValid() && vendors->isDefined(bytes.string())) {
        const CVendorID vendorId = vendors->locate(bytes.string())->vendorId();
        return vendorId.empty() ? CVendorID(0) : CVendorID(vendorId[0]);
    }
    if (bytes.size() == 0 || bytes.size() > 4)
        raise(TAV_SITE("CVendorIDResolver::_resolveVendorID"), CMessage("Cannot resolve vendor id."),
              CMessage("A vendor identifier of %1 bytes is not supported.")
                  << static_cast<uint32_t>(bytes.size()));
    return vendorOf(CByteOrderConversion::readBigEndian(bytes.data(), bytes.size()));
}

} // namespace tav
