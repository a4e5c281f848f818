// CExpEvalConversion.cpp - the built-ins that convert a value to another type or choose between values.
#include "exp_eval/CBuiltinArguments.h"
#include "exp_eval/CExpEval.h"
#include "exp_eval/CExpression.h"
#include "exp_eval/CNestedEvaluation.h"

namespace tav {

namespace {

// The default-constructed value stands for an unknown result. COND, UNKNOWN and DEFAULT push it
// when they have nothing else to give.
CVariant unknownValue() {
    return CVariant();
}

// BOOL, INT and BYTES: the conversion comes before the excess-argument test, so a failing conversion is
// reported even when arguments remain.
void convertOne(CMultiVariant& results, CBuiltinArguments& args, int type) {
    // Exactly one argument is used: take() reads it, and finish() then rejects any argument left
    // over.
    CVariant value = args.take();
    value.convert(CVariantType(type), CVariantSubType(CVariantSubType::General));
    args.finish();
    results.push_back(value);
}

// IP.MAP and IP.UNMAP convert every argument on its own to an IP address of the given subtype.
// This gives one result per argument, in the order taken, and the do-while always reads at least
// one.
void mapEach(CMultiVariant& results, CBuiltinArguments& args, int subtype) {
    do {
        CVariant value = args.take();
        value.convert(CVariantType(CVariantType::IPAddress), CVariantSubType(subtype));
        results.push_back(value);
    } while (!args.empty());
}

} // namespace

// Arguments are stored last-first, so back() is the first one written. Each false argument is
// popped until a true one is found. If none is true, or there are no arguments, the result is the
// unknown value.
void CExpEval::_cond(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    // The first true argument itself, not its boolean; the rest stay unread.
    while (!arguments.empty()) {
        if (arguments.back().boolean()) {
            results.push_back(arguments.back());
            return;
        }
        arguments.pop_back();
    }
    results.push_back(unknownValue());
}

// Ignores every argument and gives the unknown value.
void CExpEval::_unknown(CExpEval&, CMultiVariant& results, CMultiVariant&) {
    results.push_back(unknownValue());
}

void CExpEval::_ip(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "IP", "CExpEval::_ip");
    CVariant value = args.take();
    // An optional second argument chooses the address subtype and is passed through
    // CVariantSubType::type. Without it the subtype stays General.
    int subtype = CVariantSubType::General;
    if (!args.empty())
        subtype = CVariantSubType::type(static_cast<int>(args.takeInteger()));
    // finish() comes after the optional read, so only a third argument counts as surplus.
    args.finish();
    value.convert(CVariantType(CVariantType::IPAddress), CVariantSubType(subtype));
    results.push_back(value);
}

void CExpEval::_bool(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "BOOL", "CExpEval::_bool");
    convertOne(results, args, CVariantType::Boolean);
}

void CExpEval::_int(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "INT", "CExpEval::_int");
    convertOne(results, args, CVariantType::Integer);
}

void CExpEval::_bytes(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "BYTES", "CExpEval::_bytes");
    convertOne(results, args, CVariantType::ByteSequence);
}

void CExpEval::_str(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "STR", "CExpEval::_str");
    CVariant value = args.take();
    bool hasFormat = false;
    std::string format;
    if (!args.empty()) {
        format = args.takeText();
        hasFormat = true;
    }
    // Only a byte sequence uses the format: as the separator of its hex pairs.
    value.convert(CVariantType(CVariantType::String), CVariantSubType(CVariantSubType::General),
                  hasFormat ? format.c_str() : nullptr);
    // As in convertOne, finish() follows the conversion, so a failing conversion is reported
    // before any surplus argument.
    args.finish();
    results.push_back(value);
}

void CExpEval::_text(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "TEXT", "CExpEval::_text");
    CVariant value = args.take();
    args.finish();
    // A value that is not a byte sequence goes through STR with a single argument, and so without
    // a format.
    if (value.type().value() != CVariantType::ByteSequence) {
        CMultiVariant single;
        single.push_back(value);
        _str(eval, results, single);
        return;
    }
    const CHexStore bytes = value.hexstore();
    std::string text;
    // A byte sequence is read as a zero-terminated text: bytes 41 42 00 43 give "AB". Every byte
    // after the first zero is dropped.
    for (unsigned char byte : bytes) {
        if (byte == 0)
            break;
        text += static_cast<char>(byte);
    }
    CVariant result{CVariantType(CVariantType::String)};
    result.set(text);
    results.push_back(result);
}

void CExpEval::_map_address(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "IP.MAP", "CExpEval::_map_address");
    mapEach(results, args, CVariantSubType::IPv6);
}

void CExpEval::_unmap_address(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "IP.UNMAP", "CExpEval::_unmap_address");
    mapEach(results, args, CVariantSubType::IPv4);
}

// Both branches arrive already evaluated. The condition is converted to a boolean first, and the
// chosen argument is returned as it was, without conversion.
void CExpEval::_if(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "IF", "CExpEval::_if");
    CVariant condition = args.take();
    const CVariant whenTrue = args.take();
    const CVariant whenFalse = args.take();
    args.finish();
    condition.convert(CVariantType(CVariantType::Boolean), CVariantSubType(CVariantSubType::General));
    results.push_back(condition.boolean() ? whenTrue : whenFalse);
}

// Each text argument is compiled and run as an expression in turn, and all its results are
// appended. EVAL of two texts therefore yields the results of both, in the order taken. The
// nested-evaluation object is created and destroyed inside each pass, so it surrounds that one
// expression only.
void CExpEval::_eval(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "EVAL", "CExpEval::_eval");
    do {
        const std::string text = args.takeText();
        CNestedEvaluation nested(eval, args);
        CExpression expression(&eval, text);
        results.append(*expression);
    } while (!args.empty());
}

// With arguments, the result is a copy of the whole list in its stored order. Without any, it is
// the unknown value.
void CExpEval::_default(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    if (arguments.empty()) {
        results.push_back(unknownValue());
        return;
    }
    results = arguments;
}

} // namespace tav
