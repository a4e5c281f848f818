// CValueTypeInserter.cpp - puts typed values into an option after checking that its type takes them.
#include "dhcp_base/CValueTypeInserter.h"

#include "dhcp_base/COptionType.h"
#include "exp_eval/CExpression.h"
#include "standard/CThrowSite.h"

#include <initializer_list>
#include <vector>

namespace tav {

namespace {

// These are the site names passed to raise; every push_back reports as the first and every replace
// as the second.
constexpr const char* kPushBack = "CValueTypeInserter::push_back";
constexpr const char* kReplace = "CValueTypeInserter::replace";

// In the message, %1 is the value's text, %2 the option's tag path and %3 the name of its
// definition type.
constexpr const char* kValueText = "Cannot insert value '%1' into option %2, type '%3'.";
// This is used when a child option is refused; %1 is the child definition's tag path.
constexpr const char* kOptionText = "Cannot insert option '%1' into option %2, type '%3'.";
constexpr const char* kExpressionText = "Cannot insert expression '%1' into option %2, type '%3'.";

using Accepted = std::initializer_list<int32_t>;
// Each list names the definition types whose storage vector holds the C++ type of the matching
// overload; checkType compares the option's type against it.
constexpr Accepted k8bit = {OPTION_8BIT};
constexpr Accepted k16bit = {OPTION_16BIT};
// 24-bit and 32-bit options both store unsigned int, so a uint32_t value is taken by either.
constexpr Accepted k32bit = {OPTION_24BIT, OPTION_32BIT};
constexpr Accepted k64bit = {OPTION_64BIT};
// String and DNS name options both store std::string, so one overload serves both.
constexpr Accepted kText = {OPTION_STRING, OPTION_DNSNAME};
constexpr Accepted kAddress = {OPTION_IPADDRESS};
constexpr Accepted kBoolean = {OPTION_BOOLEAN};
constexpr Accepted kTime = {OPTION_TIME};
constexpr Accepted kBytes = {OPTION_BYTE_SEQUENCE};
/// Every container type: what holds options is the type's to say.
struct Containers {};
// This is a tag rather than a list: it picks the accepts overload that asks the type itself
// whether it holds options.
constexpr Containers kContainer;
constexpr Accepted kExpression = {OPTION_EXPRESSION};
constexpr Accepted kVarbind = {OPTION_SNMP_OID};
constexpr Accepted kEndpoint = {OPTION_IP_ENDPOINT};

/// The option itself; an empty pointer throws the smart pointer's own dereference failure.
COption& target(CGeneralPtr<COption>& option) {
    (void)option.operator->();
    return *option.get();
}

// The scan returns true on the first id in the list that equals the definition's type, and false
// for an empty list.
bool accepts(Accepted accepted, const COptionType& type) {
    for (int32_t id : accepted)
        if (id == type.type())
            return true;
    return false;
}

bool accepts(Containers, const COptionType& type) {
    // Whether the type holds options is asked of the type, so every container kind passes by this
    // one test.
    return type.isContainer();
}

/// Throws the type mismatch unless the option's definition type is accepted. The value text is built
/// only for the message, so a value without a text form fails only when it is refused.
template <class Kinds, class Text>
void checkType(const char* origin, CGeneralPtr<COption>& option, const Kinds& accepted, const char* format,
               Text text) {
    // The option is dereferenced here first, so an empty target throws before any value text is
    // built.
    const COptionType& own = target(option).definition().type();
    if (accepts(accepted, own))
        return;
    // The message takes the value's text, the option's tag path and its definition type's name, in
    // that order, with "Type mismatch." as the reason at warning severity.
    raise(TAV_STATIC_SITE(origin),
          CMessage(format) << text() << COption::tagPath(option.get()).string() << own.string(),
          CMessage("Type mismatch."), 0, SEVERITY_WARNING);
}

template <class T> std::vector<T>& values(CGeneralPtr<COption>& option) {
    // The element type must match what the definition type stores; every caller runs checkType
    // first, so the two agree.
    return target(option).storage<std::vector<T>>();
}

std::string number(uint64_t value) {
    // This is decimal text, used only in messages.
    return std::to_string(value);
}

} // namespace

void CValueTypeInserter::_throwSize(CGeneralPtr<COption> option, uint32_t index) {
    // The index must be below the option's count of values, so an option with none throws for any
    // index.
    if (index < target(option).size())
        return;
    raise(TAV_STATIC_SITE("CValueTypeInserter::_throwSize"),
          CMessage("Cannot access element %1 in option %2.")
              << index << COption::tagPath(option.get()).string(),
          CMessage("Index out of range."), 0, SEVERITY_WARNING);
}

void CValueTypeInserter::push_back(uint8_t value, CGeneralPtr<COption> option) {
    checkType(kPushBack, option, k8bit, kValueText, [&] { return number(value); });
    // The type is checked before the push, so a refused value leaves the option unchanged.
    values<unsigned char>(option).push_back(value);
}

void CValueTypeInserter::push_back(uint16_t value, CGeneralPtr<COption> option) {
    checkType(kPushBack, option, k16bit, kValueText, [&] { return number(value); });
    values<unsigned short>(option).push_back(value);
}

void CValueTypeInserter::push_back(uint32_t value, CGeneralPtr<COption> option) {
    checkType(kPushBack, option, k32bit, kValueText, [&] { return number(value); });
    values<unsigned int>(option).push_back(value);
}

void CValueTypeInserter::push_back(unsigned long long value, CGeneralPtr<COption> option) {
    // The message shows the low 32 bits, as the message arguments carry 32-bit numbers.
    checkType(kPushBack, option, k64bit, kValueText, [&] { return number(static_cast<uint32_t>(value)); });
    values<unsigned long long>(option).push_back(value);
}

void CValueTypeInserter::push_back(unsigned long value, CGeneralPtr<COption> option) {
    // An unsigned long goes through the 64-bit overload, so only 64-bit options take it, whatever
    // its width on the platform.
    push_back(static_cast<unsigned long long>(value), option);
}

void CValueTypeInserter::push_back(const std::string& value, CGeneralPtr<COption> option) {
    checkType(kPushBack, option, kText, kValueText, [&] { return value; });
    values<std::string>(option).push_back(value);
}

void CValueTypeInserter::push_back(const CIPAddress& value, CGeneralPtr<COption> option) {
    checkType(kPushBack, option, kAddress, kValueText, [&] { return value.string(); });
    values<CIPAddress>(option).push_back(value);
}

void CValueTypeInserter::push_back(bool value, CGeneralPtr<COption> option) {
    // In the message, a boolean reads "true" or "false".
    checkType(kPushBack, option, kBoolean, kValueText, [&] { return std::string(value ? "true" : "false"); });
    values<bool>(option).push_back(value);
}

void CValueTypeInserter::push_back(const CTimeT& value, CGeneralPtr<COption> option) {
    // In the message, a time shows as its duration text.
    checkType(kPushBack, option, kTime, kValueText, [&] { return value.duration(); });
    values<CTimeT>(option).push_back(value);
}

void CValueTypeInserter::push_back(const CHexStore& value, CGeneralPtr<COption> option) {
    checkType(kPushBack, option, kBytes, kValueText, [&] { return value.string(); });
    values<CHexStore>(option).push_back(value);
}

void CValueTypeInserter::push_back(CGeneralPtr<COption> value, CGeneralPtr<COption> option) {
    // The child's tag path is read only when the container's type is refused; with an accepted
    // type, an empty child is caught by the check that follows.
    checkType(kPushBack, option, kContainer, kOptionText,
              [&] { return target(value).definition().tagPath().string(); });
    // A container never holds an empty child: every walk through the tree would trip over it.
    (void)target(value);
    values<CGeneralPtr<COption>>(option).push_back(value);
}

void CValueTypeInserter::push_back(const CExpression& value, CGeneralPtr<COption> option) {
    checkType(kPushBack, option, kExpression, kExpressionText, [&] { return value.text(); });
    values<CExpression>(option).push_back(value);
}

void CValueTypeInserter::push_back(const CVarbind& value, CGeneralPtr<COption> option) {
    checkType(kPushBack, option, kVarbind, kValueText, [&] { return value.string(); });
    values<CVarbind>(option).push_back(value);
}

void CValueTypeInserter::push_back(const CEndpoint& value, CGeneralPtr<COption> option) {
    checkType(kPushBack, option, kEndpoint, kValueText, [&] { return value.string(); });
    values<CEndpoint>(option).push_back(value);
}

void CValueTypeInserter::replace(uint8_t value, CGeneralPtr<COption> option, uint32_t index) {
    checkType(kReplace, option, k8bit, kValueText, [&] { return number(value); });
    // The type is checked before the index, so a wrong type at a bad index reports the type
    // mismatch, not the range.
    _throwSize(option, index);
    // The assignment overwrites in place; the count of values stays the same.
    values<unsigned char>(option)[index] = value;
}

void CValueTypeInserter::replace(uint16_t value, CGeneralPtr<COption> option, uint32_t index) {
    checkType(kReplace, option, k16bit, kValueText, [&] { return number(value); });
    _throwSize(option, index);
    values<unsigned short>(option)[index] = value;
}

void CValueTypeInserter::replace(uint32_t value, CGeneralPtr<COption> option, uint32_t index) {
    checkType(kReplace, option, k32bit, kValueText, [&] { return number(value); });
    _throwSize(option, index);
    values<unsigned int>(option)[index] = value;
}

void CValueTypeInserter::replace(unsigned long long value, CGeneralPtr<COption> option, uint32_t index) {
    checkType(kReplace, option, k64bit, kValueText, [&] { return number(static_cast<uint32_t>(value)); });
    _throwSize(option, index);
    values<unsigned long long>(option)[index] = value;
}

void CValueTypeInserter::replace(unsigned long value, CGeneralPtr<COption> option, uint32_t index) {
    // As with push_back, an unsigned long is taken as a 64-bit value.
    replace(static_cast<unsigned long long>(value), option, index);
}

void CValueTypeInserter::replace(const std::string& value, CGeneralPtr<COption> option, uint32_t index) {
    checkType(kReplace, option, kText, kValueText, [&] { return value; });
    _throwSize(option, index);
    values<std::string>(option)[index] = value;
}

void CValueTypeInserter::replace(const CIPAddress& value, CGeneralPtr<COption> option, uint32_t index) {
    checkType(kReplace, option, kAddress, kValueText, [&] { return value.string(); });
    _throwSize(option, index);
    values<CIPAddress>(option)[index] = value;
}

void CValueTypeInserter::replace(bool value, CGeneralPtr<COption> option, uint32_t index) {
    checkType(kReplace, option, kBoolean, kValueText, [&] { return std::string(value ? "true" : "false"); });
    _throwSize(option, index);
    // Assigning into std::vector<bool> writes through its proxy.
    values<bool>(option)[index] = value;
}

void CValueTypeInserter::replace(const CTimeT& value, CGeneralPtr<COption> option, uint32_t index) {
    checkType(kReplace, option, kTime, kValueText, [&] { return value.duration(); });
    _throwSize(option, index);
    values<CTimeT>(option)[index] = value;
}

void CValueTypeInserter::replace(const CHexStore& value, CGeneralPtr<COption> option, uint32_t index) {
    checkType(kReplace, option, kBytes, kValueText, [&] { return value.string(); });
    _throwSize(option, index);
    values<CHexStore>(option)[index] = value;
}

void CValueTypeInserter::replace(CGeneralPtr<COption> value, CGeneralPtr<COption> option, uint32_t index) {
    checkType(kReplace, option, kContainer, kOptionText,
              [&] { return target(value).definition().tagPath().string(); });
    (void)target(value);
    _throwSize(option, index);
    // The child at that index is overwritten by the new one; the other children keep their places.
    values<CGeneralPtr<COption>>(option)[index] = value;
}

void CValueTypeInserter::replace(const CExpression& value, CGeneralPtr<COption> option, uint32_t index) {
    checkType(kReplace, option, kExpression, kExpressionText, [&] { return value.text(); });
    _throwSize(option, index);
    values<CExpression>(option)[index] = value;
}

void CValueTypeInserter::replace(const CVarbind& value, CGeneralPtr<COption> option, uint32_t index) {
    checkType(kReplace, option, kVarbind, kValueText, [&] { return value.string(); });
    _throwSize(option, index);
    values<CVarbind>(option)[index] = value;
}

void CValueTypeInserter::replace(const CEndpoint& value, CGeneralPtr<COption> option, uint32_t index) {
    checkType(kReplace, option, kEndpoint, kValueText, [&] { return value.string(); });
    _throwSize(option, index);
    // As in every replace, nothing is written unless both the type and the index pass.
    values<CEndpoint>(option)[index] = value;
}

} // namespace tav
