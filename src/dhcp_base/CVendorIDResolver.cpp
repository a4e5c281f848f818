// CVendorIDResolver.cpp - turns a container's "context_vendor_id" setting into the vendor of its children.
#include "dhcp_base/CVendorIDResolver.h"

#include "dhcp_base/CDHCPContext.h"
#include "dhcp_base/CDHCPMediator.h"
#include "dhcp_base/CValueTypeConverter.h"
#include "dhcp_base/CVendorLookup.h"
#include "exp_eval/CExpression.h"
#include "standard/CByteOrderConversion.h"
#include "standard/CHexStore.h"
#include "standard/CIntegerReader.h"
#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

namespace tav {

namespace {

/// A vendor number as the one element of a vendor id; numbers from 2^31 up keep their bits.
CVendorID vendorOf(uint64_t number) {
    return CVendorID(static_cast<int32_t>(static_cast<uint32_t>(number)));
}

} // namespace

CVendorID CVendorIDResolver::find(const CVendorID& current) const {
    if (m_container == nullptr)
        return current;
    const std::string text = m_container->definition().contextVendorId();
    if (text.empty())
        return current;
    CVendorID result;
    if (_isTagpath(text, result, current) || _evaluateVendorID(text, result) || _parseVendorID(text, result))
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

bool CVendorIDResolver::_findResolver(const CTagPath& path, CGeneralPtr<COption>& found) const {
    for (const COption* option = m_container; option != nullptr; option = option->parent()) {
        const CTagPath own = COption::tagPath(option);
        if (path.isChildOf(own))
            return option->find(CTagPath(path.relativePath(own)), found, OPTION_UNKNOWN, 0);
    }
    if (m_container->context()->protocolFamily().value() == 6)
        _throwMissing(path.string());
    return m_searchRoot != nullptr && m_searchRoot->find(path, found, OPTION_UNKNOWN, 0);
}

bool CVendorIDResolver::_tokens(const std::string& text, std::vector<std::string>& tokens) {
    if (text.size() < 2 || text.front() != '<' || text.back() != '>')
        return false;
    std::string rest = text;
    trim_left_set(rest, " <");
    trim_right_set(rest, " >");
    std::string token;
    while (next_token(rest, ',', token))
        tokens.push_back(token);
    return true;
}

bool CVendorIDResolver::_isTagpath(const std::string& text, CVendorID& result,
                                   const CVendorID& current) const {
    std::vector<std::string> tokens;
    if (!_tokens(text, tokens))
        return false;
    std::string list = text;
    trim_left_set(list, " <");
    trim_right_set(list, " >");
    if (tokens.empty())
        _throwMissing(list);
    for (const std::string& token : tokens) {
        const CTagPath path(token);
        if (path.empty()) {
            result = current;
            return true;
        }
        CGeneralPtr<COption> found;
        if (_findResolver(path, found)) {
            result = _resolveVendorID(found);
            return true;
        }
    }
    _throwMissing(list);
}

std::vector<uint32_t> CVendorIDResolver::innerTags() const {
    std::vector<uint32_t> tags;
    std::vector<std::string> tokens;
    if (m_container == nullptr || !_tokens(m_container->definition().contextVendorId(), tokens))
        return tags;
    const CTagPath own = COption::tagPath(m_container);
    for (const std::string& token : tokens) {
        try {
            const CTagPath path(token);
            if (path.size() == own.size() + 1 && path.isChildOf(own))
                tags.push_back(path.back());
        } catch (CException&) {
            // A token that is no tag path names no child; find() reports it when it is reached.
        }
    }
    return tags;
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
    refuseUnlessOneValue(*resolverOption.get());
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
