// CExpEvalText.cpp - the built-ins that measure, search, test, cut and change the case of texts.
#include "exp_eval/CBuiltinArguments.h"
#include "exp_eval/CExpEval.h"
#include "standard/tav_text.h"

#include <cctype>
#include <cstdint>
#include <cstring>

namespace tav {

namespace {

// A text set into a string value loses surrounding blanks, tabs and quotes.
CVariant stringValue(const std::string& text) {
    CVariant value{CVariantType(CVariantType::String)};
    value.set(text);
    return value;
}

// LEN, LEFT, RIGHT and MID read their text through a string value, so they measure and cut the
// trimmed text. LEN of ' ab ' is 2.
std::string trimmedText(CBuiltinArguments& args) {
    return stringValue(args.takeText()).string();
}

// UCASE and LCASE change only String values and pass any other value on as it was. Each byte is
// first cast to unsigned char, because the ctype functions are undefined for negative values other
// than EOF.
void changeCase(CMultiVariant& results, CBuiltinArguments& args, int (*map)(int)) {
    do {
        CVariant value = args.take();
        if (value.type().value() == CVariantType::String) {
            std::string text = value.string();
            for (char& c : text)
                c = static_cast<char>(map(static_cast<unsigned char>(c)));
            value.set(text);
        }
        results.push_back(value);
    } while (!args.empty());
}

} // namespace

// One length per argument, in the order taken.
void CExpEval::_len(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "LEN", "CExpEval::_len");
    do
        results.push_back(CVariant(static_cast<long long>(trimmedText(args).size())));
    while (!args.empty());
}

// INSTR searches the untrimmed texts and gives the zero-based offset of the first match, or -1
// when there is none. An empty wanted text is found at 0.
void CExpEval::_instr(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "INSTR", "CExpEval::_instr");
    const std::string text = args.takeText();
    const std::string wanted = args.takeText();
    args.finish();
    const size_t found = text.find(wanted);
    results.push_back(CVariant(found == std::string::npos ? -1ll : static_cast<long long>(found)));
}

// On a match the result is the prefix itself; otherwise it is the unknown value. An empty prefix
// matches any text. The size test keeps strncmp within the text.
void CExpEval::_startswith(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "STARTSWITH", "CExpEval::_startswith");
    const std::string text = args.takeText();
    const std::string prefix = args.takeText();
    args.finish();
    if (text.size() >= prefix.size() && std::strncmp(text.c_str(), prefix.c_str(), prefix.size()) == 0) {
        CVariant value;
        value.set(prefix);
        results.push_back(value);
        return;
    }
    results.push_back(CVariant());
}

// On a match the original value is returned with its own type, not its string form; otherwise the
// result is the unknown value.
void CExpEval::_match(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "MATCH", "CExpEval::_match");
    const CVariant value = args.take();
    const std::string text = value.string();
    const std::string pattern = args.takeText();
    args.finish();
    // The matcher stops at the end of the pattern: a set left open matches nothing.
    results.push_back(wildcard_match(pattern, text) ? value : CVariant());
}

void CExpEval::_ucase(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "UCASE", "CExpEval::_ucase");
    changeCase(results, args, std::toupper);
}

void CExpEval::_lcase(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "LCASE", "CExpEval::_lcase");
    changeCase(results, args, std::tolower);
}

void CExpEval::_left(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "LEFT", "CExpEval::_left");
    const std::string text = trimmedText(args);
    // The integer is narrowed to 32 bits before the tests below.
    const auto count = static_cast<int32_t>(args.takeInteger());
    args.finish();
    // A negative count, like one past the end, takes the whole text.
    if (count < 0 || static_cast<size_t>(count) >= text.size()) {
        results.push_back(stringValue(text));
        return;
    }
    // LEFT('hello', 2) gives 'he'. The result passes through stringValue again, so a cut ending in
    // blanks loses them: LEFT('ab cd', 3) gives 'ab'.
    results.push_back(stringValue(text.substr(0, static_cast<size_t>(count))));
}

void CExpEval::_right(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "RIGHT", "CExpEval::_right");
    const std::string text = trimmedText(args);
    const auto count = static_cast<int32_t>(args.takeInteger());
    args.finish();
    // As LEFT: a negative count takes the whole text rather than reaching past its end.
    if (count < 0 || static_cast<size_t>(count) >= text.size()) {
        results.push_back(stringValue(text));
        return;
    }
    // RIGHT('hello', 2): 5 - 2 = 3, and the substring from offset 3 is 'lo'.
    results.push_back(stringValue(text.substr(text.size() - static_cast<size_t>(count))));
}

void CExpEval::_mid(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "MID", "CExpEval::_mid");
    const std::string text = trimmedText(args);
    // Read as unsigned 32 bits, a negative position becomes very large and fails the bounds test
    // below.
    const auto position = static_cast<uint32_t>(args.takeInteger());
    const auto length = static_cast<int32_t>(args.takeInteger());
    args.finish();
    // An empty text accepts position 0 alone; any other text positions up to its last byte.
    const bool inside = text.empty() ? position == 0 : position <= text.size() - 1;
    if (!inside)
        args.fail(CMessage("Position %1 is out of bounds in string %2.") << position << text);
    // A negative length takes the rest of the text, and a length past the end is cut by substr.
    // MID('hello', 1, 3) gives 'ell'; MID('hello', 1, -1) gives 'ello'.
    const size_t count = length < 0 ? std::string::npos : static_cast<size_t>(length);
    results.push_back(stringValue(text.substr(position, count)));
}

} // namespace tav
