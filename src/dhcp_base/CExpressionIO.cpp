// CExpressionIO.cpp - codec of expression options: evaluated and encoded as the defined type on output.
#include "dhcp_base/CExpressionIO.h"

#include "dhcp_base/CDHCPContext.h"
#include "dhcp_base/CDHCPMediator.h"
#include "dhcp_base/CEndpointIO.h"
#include "dhcp_base/CIPAddressIO.h"
#include "dhcp_base/CIntegerRange.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/COptionFactory.h"
#include "dhcp_base/COptionLookup.h"
#include "dhcp_base/COptionOutputContext.h"
#include "dhcp_base/COptionType.h"
#include "extended/CMasterController.h"
#include "standard/tav_text.h"

#include <cstdint>

namespace tav {

namespace {

/// The value type that options of the type hold, or Unknown where no value type fits.
CVariantType::EType valueTypeOf(int32_t type) {
    // Maps an option type to the variant type that coerceType converts a result into. Every
    // integer width maps to Integer; the width is checked later, in results().
    switch (type) {
    case OPTION_8BIT:
    case OPTION_16BIT:
    case OPTION_24BIT:
    case OPTION_32BIT:
    case OPTION_64BIT:
        return CVariantType::Integer;
    case OPTION_STRING:
    case OPTION_DNSNAME:
    case OPTION_SNMP_OID:
        return CVariantType::String;
    case OPTION_IPADDRESS:
        return CVariantType::IPAddress;
    case OPTION_BOOLEAN:
        return CVariantType::Boolean;
    case OPTION_TIME:
        return CVariantType::Time;
    case OPTION_BYTE_SEQUENCE:
        return CVariantType::ByteSequence;
    case OPTION_IP_ENDPOINT:
        return CVariantType::Endpoint;
    // Any other type gets Unknown, including the expression type itself, and coerceType raises for
    // it.
    default:
        return CVariantType::Unknown;
    }
}

} // namespace

// Expression options are never read from TLV or raw bytes: both input paths always raise, so
// values come only from set().
const uint8_t* CExpressionIO::fullInput(const uint8_t*, uint32_t, uint32_t&, Values&, COption*,
                                        COptionInputContext*) {
    raise(_site(__FILE__, __LINE__, "CExpressionIO::fullInput"), CMessage("Illegal operation."),
          CMessage("Cannot define an expression option from TLD format."));
}

const uint8_t* CExpressionIO::valueInput(const uint8_t*, uint32_t, Values&, COption*, COptionInputContext*) {
    raise(_site(__FILE__, __LINE__, "CExpressionIO::valueInput"), CMessage("Illegal operation."),
          CMessage("Cannot define an expression option from raw binary format."));
}

void CExpressionIO::coerceType(int32_t type, CVariant& value) const {
    const CVariantType::EType target = valueTypeOf(type);
    if (target == CVariantType::Unknown)
        raise(_site(__FILE__, __LINE__, "CExpressionIO::coerceType"), CMessage("Cannot coerce data type."),
              CMessage("Cannot convert from data type <%1> to <%2>.")
                  << value.type().string() << COptionType::typeName(type),
              0, SEVERITY_WARNING);
    // A text meant as bytes is read again with its type guessed, so that hex text becomes bytes.
    if (target == CVariantType::ByteSequence && value.type() == CVariantType::String)
        value = CVariant(CVariantType(CVariantType::Unknown), value.string());
    // results() catches any CException from this coercion and reports it as a coercion failure of
    // the expression.
    value.convert(CVariantType(target));
}

uint8_t* CExpressionIO::fullOutput(uint8_t* destination, uint32_t available, uint32_t tag, Values& values,
                                   COption* option, COptionOutputContext* context) {
    // No values means no header and no bytes.
    if (values.empty())
        return destination;
    // Worked out once: a value written again in other SNMP forms must be the same results.
    CGeneralPtr<COptionAttributes> defined;
    // Evaluation, checks and building of the temporary options all finish before any byte is
    // written, so an evaluation error leaves destination untouched.
    const std::vector<CGeneralPtr<COption>> made = writers(results(values, option, defined), option, defined);
    // When every result was of Unknown type, there are no writers and the option is left out
    // entirely.
    if (made.empty())
        return destination;
    // The road of the typed value: its header, its split, and its SNMP objects in the form that keeps its
    // TLV in one piece where one does.
    return _fullOutputInOnePiece(destination, available, tag, valueLength(values, option), option, context,
                                 [&](uint8_t* at, uint32_t space, COptionOutputContext* output) {
                                     // Writes the temporaries' values at the position and within
                                     // the space that _fullOutputInOnePiece chooses.
                                     return writeValue(made, at, space, output);
                                 });
}

std::vector<CVariant> CExpressionIO::results(Values& values, const COption* option,
                                             CGeneralPtr<COptionAttributes>& defined) const {
    CDHCPMediator* mediator = context()->mediator();
    // The option's own tag path and vendor id are used to look up the defined type for each
    // result.
    const COptionAttributes& own = option->definition();
    std::vector<CVariant> converted;
    for (CExpression& expression : values) {
        const auto refuse = [&](const CMessage& reason) {
            raise(_site(__FILE__, __LINE__, "CExpressionIO::results"),
                  CMessage("Cannot evaluate expression '%1' for option %2.")
                      << expression.text() << COption::tagPath(option).string(),
                  reason);
        };
        // One expression may yield several results; each is coerced and checked on its own.
        const CMultiVariant results = *expression;
        for (CVariant result : results) {
            // A result of Unknown type is skipped and contributes no bytes.
            if (result.type() == CVariantType::Unknown)
                continue;
            int32_t type = OPTION_UNKNOWN;
            try {
                // The lookup runs once per kept result. The caller's `defined` is left holding the
                // last definition located, which writers() reads.
                defined = mediator->optionLookup()->locate(own.tagPath(), own.vendorId(), true);
                type = defined->type().type();
                // A text names an endpoint as a typed one does: a host name by its address of the
                // option's family.
                if (type == OPTION_IP_ENDPOINT && result.type() == CVariantType::String)
                    result = CVariant(CEndpointIO(context()).endpoint(result.string(), option));
                else
                    coerceType(type, result);
            } catch (CException& e) {
                ::CMasterController* controller = context()->controller();
                // The caught exception is pushed to the controller's facade, when there is one,
                // before refusing, so its cause is recorded alongside the new error.
                e.push(controller != nullptr ? controller->exceptionFacade() : nullptr);
                // The type stays OPTION_UNKNOWN in the message when the lookup itself failed.
                refuse(CMessage("Cannot coerce value '%1' to type '%2'.")
                       << result.string() << COptionType::typeName(type));
            }
            // Cut to its field, the number would be another one in the file.
            if (COptionType(type).isInteger()) {
                // A result of 300 for an 8-bit option is refused here; written as is, it would
                // become 44 (300 mod 256).
                const CIntegerRange::Number number = CIntegerRange::Number::of(result.integer());
                if (!CIntegerRange::ofField(CIntegerRange::widthOf(type)).holds(number))
                    refuse(CIntegerRange::beyondField("Result " + number.string(),
                                                      CIntegerRange::widthOf(type), defined.get()));
            }
            // An address or endpoint keeps its family: written in the other one it would be another value,
            // or none, so the definition refuses it as it refuses it typed.
            if (type == OPTION_IPADDRESS) {
                const CIPAddress address = result.ipaddress(CVariantSubType(CVariantSubType::General));
                const CIPAddressIO::Misfit misfit =
                    CIPAddressIO(context()).misfit(address, converted.size(), *defined.get(), option);
                if (misfit.kind == CIPAddressIO::Misfit::SecondAddress)
                    refuse(CMessage("Result %1 is a second address; %2 takes one address, IPv4 or IPv6.")
                           << address.string() << defined->name());
                if (misfit.kind == CIPAddressIO::Misfit::OtherFamily)
                    refuse(CMessage("Result %1 is an IPv%2 address; %3 takes IPv%4 addresses only.")
                           << address.string() << address.type() << defined->name() << misfit.family);
            }
            if (type == OPTION_IP_ENDPOINT) {
                // A string result has already gone through endpoint(), which lets a literal
                // address of either family through. This check catches that case as well as typed
                // endpoints.
                const CEndpoint endpoint = result.endpoint();
                const int family = CEndpointIO(context()).family(option);
                if (endpoint.ip_address().type() != family)
                    refuse(CMessage("Result %1 is an IPv%2 endpoint; %3 takes IPv%4 endpoints only.")
                           << endpoint.string() << endpoint.ip_address().type() << defined->name() << family);
            }
            // Only results that passed every check reach the writers.
            converted.push_back(result);
        }
    }
    return converted;
}

std::vector<CGeneralPtr<COption>>
CExpressionIO::writers(const std::vector<CVariant>& results, COption* option,
                       const CGeneralPtr<COptionAttributes>& defined) const {
    const COptionAttributes& own = option->definition();
    CGeneralPtr<COptionFactory> factory = context()->mediator()->optionFactory();
    std::vector<CGeneralPtr<COption>> made;
    for (const CVariant& result : results) {
        // The value is written by an option of the defined type: its codec decides every byte.
        const int32_t type = defined->type().type();
        if (type == OPTION_STRING || type == OPTION_DNSNAME) {
            // A text result is one string, whatever commas or quotes it holds.
            CGeneralPtr<COption> temporary =
                factory->create(own.tag(), own.vendorId(), type, option->parent());
            temporary->storage<std::vector<std::string>>().push_back(result.string());
            made.push_back(temporary);
            continue;
        }
        // For other types, the factory builds the option from the variant itself.
        made.push_back(factory->create(own.tag(), own.vendorId(), result, option->parent()));
    }
    return made;
}

uint8_t* CExpressionIO::valueOutput(uint8_t* destination, uint32_t available, Values& values, COption* option,
                                    COptionOutputContext* context) {
    CGeneralPtr<COptionAttributes> defined;
    return writeValue(writers(results(values, option, defined), option, defined), destination, available,
                      context);
}

uint8_t* CExpressionIO::writeValue(const std::vector<CGeneralPtr<COption>>& writers, uint8_t* destination,
                                   uint32_t available, COptionOutputContext* context) {
    uint8_t* position = destination;
    // Each temporary writes right after the previous one, in the space left over; values are
    // joined with no separator or prefix.
    for (const CGeneralPtr<COption>& temporary : writers) {
        const uint32_t used = static_cast<uint32_t>(position - destination);
        position = temporary->valueOutput(position, available - used, context);
    }
    return position;
}

uint32_t CExpressionIO::valueLength(const Values& values, const COption*) const {
    // Gives 1 for any non-empty list and 0 for an empty one, without evaluating the expressions.
    return values.empty() ? 0 : 1;
}

std::string CExpressionIO::string(const Values& values, const COption*, bool json) const {
    return _joined(values, [json](const CExpression& expression) {
        // The JSON form quotes the text and escapes control characters; set() undoes both when
        // json is true.
        return json ? "\"" + escape_control_chars(expression.text()) + "\"" : expression.text();
    });
}

bool CExpressionIO::set(std::string text, Values& values, COption* option, COptionInputContext*, bool json) {
    // JSON text is trimmed of blanks, loses one surrounding pair of quotes, and has its
    // control-character escapes turned back.
    if (json) {
        std::string bare = text;
        trim_left_set(bare, " \t\n");
        trim_right_set(bare, " \t\n");
        if (bare.size() >= 2 && bare.front() == '"' && bare.back() == '"')
            bare = bare.substr(1, bare.size() - 2);
        text = process_control_chars(bare);
    }
    // Only the text and the evaluator are stored; evaluation waits until output, in results().
    values.push_back(CExpression(context()->mediator()->expressionEvaluator().get(), text));
    // The option's own type becomes OPTION_EXPRESSION; the type used for encoding is looked up
    // again in results().
    option->attributes().setType(COptionType(OPTION_EXPRESSION));
    return true;
}

} // namespace tav
