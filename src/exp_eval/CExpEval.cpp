// CExpEval.cpp - the expression evaluator: compiles "[...]" expressions, runs them, and keeps the built-ins.
#include "exp_eval/CExpEval.h"

#include "standard/CException.h"
#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

#include <deque>
#include <exception>

namespace tav {

namespace {

// Tried in this order at each position: every two-character operator before its one-character prefix.
const char* const kScanOrder[] = {"<=", "<",  "$", ">=", ">", "+",  "-", "*", "/", "(", ")", "&&",
                                  "&",  "||", "|", "!=", "!", "==", "=", "^", "~", "?", ":", ","};

// Leading blanks, then leading tabs, then the same at the end.
void stripOperand(std::string& text) {
    // Each trim is one pass, so a blank after a tab survives: " \t x" loses its space, then its
    // tab, and ends as " x".
    trim_left(text, ' ');
    trim_left(text, '\t');
    trim_right(text, ' ');
    trim_right(text, '\t');
}

// Built out of line: a message is large, and execute and callback stay on the stack while the
// evaluations that functions start (EVAL, VALUE) run, so their frames must not hold any.
[[noreturn]] [[gnu::noinline]] void fail(const CThrowSite& site, const char* message, const char* reason) {
    raise(site, CMessage(message), CMessage(reason));
}

[[noreturn]] [[gnu::noinline]] void failUnknownFunction(const CThrowSite& site, const std::string& name) {
    raise(site, CMessage("Runtime error."), CMessage("Unknown function '%1'.") << name);
}

[[noreturn]] [[gnu::noinline]] void failSlip(const CThrowSite& site, const std::string& name,
                                             const char* what) {
    raise(site, CMessage("Failed to execute function '%1'.") << name, CMessage("%1") << std::string(what));
}

// Comma and colon only separate: they are pushed and pop other operators like any operator, but
// they are never emitted into the postfix.
bool isDropped(const COperator& op) {
    return op.value() == COperator::Comma || op.value() == COperator::Colon;
}

// The value of an operand whose type is deduced from its text. The deduction takes any text whose third
// character is '-' for a byte sequence; a single-quoted literal is one only when all of it reads as
// one, so that patterns and formats such as '[a-c][0-9]' or '%Y-%m-%d' stay texts.
CVariant literal(const std::string& operand) {
    // Taken from the untrimmed operand, so only text that starts and ends with a single quote
    // counts as quoted.
    const bool quoted = operand.size() >= 2 && operand.front() == '\'' && operand.back() == '\'';
    try {
        // The Unknown type makes CVariant deduce the type from the text; it throws CException when
        // no reading fits.
        return CVariant(CVariantType(CVariantType::Unknown), operand);
    } catch (const CException&) {
        std::string text = operand;
        trim_left(text, '\'', 0);
        trim_right(text, '\'', 0);
        // Only the byte-sequence reading fails on a text that is not empty: every other one declines.
        const bool bytesShape = text.size() >= 3 && text[0] != '-' && text[1] != '-' && text[2] == '-';
        // An unquoted operand, or one of another shape, rethrows the original failure.
        if (!quoted || !bytesShape)
            throw;
        // Example: 'ab-cd' has "ab-cd" inside, with '-' third and none earlier, so it becomes the
        // String "ab-cd" without its quotes.
        return CVariant(CVariantType(CVariantType::String), text);
    }
}

} // namespace

// INT and INTEGER, MAC and BYTES, and STR and STRING register one body under two names.
CExpEval::CExpEval(CIExpEvalHost* host) : m_host(host) {
    registerFunction("COND", _cond);
    registerFunction("UCASE", _ucase);
    registerFunction("LCASE", _lcase);
    registerFunction("BASE64.ENCODE", _base64Encode);
    registerFunction("BASE64.DECODE", _base64Decode);
    registerFunction("ENCRYPT", _encrypt);
    registerFunction("SENCRYPT", _sencrypt);
    registerFunction("DECRYPT", _decrypt);
    registerFunction("SDECRYPT", _sdecrypt);
    registerFunction("MD5", _md5);
    registerFunction("SHA1", _sha1);
    registerFunction("USLEEP", _usleep);
    registerFunction("DATE", _date);
    registerFunction("TIME", _time);
    registerFunction("DAY", _day);
    registerFunction("MONTH", _month);
    registerFunction("YEAR", _year);
    registerFunction("IP", _ip);
    registerFunction("IP.MAP", _map_address);
    registerFunction("IP.UNMAP", _unmap_address);
    registerFunction("BOOL", _bool);
    registerFunction("INT", _int);
    registerFunction("INTEGER", _int);
    registerFunction("MAC", _bytes);
    registerFunction("BYTES", _bytes);
    registerFunction("STR", _str);
    registerFunction("STRING", _str);
    registerFunction("TEXT", _text);
    registerFunction("EVAL", _eval);
    registerFunction("VALUE", _value);
    registerFunction("LEFT", _left);
    registerFunction("MID", _mid);
    registerFunction("RIGHT", _right);
    registerFunction("LEN", _len);
    registerFunction("INSTR", _instr);
    registerFunction("STARTSWITH", _startswith);
    registerFunction("IF", _if);
    registerFunction("PRINT", _print);
    registerFunction("LOG", _log);
    registerFunction("DEFAULT", _default);
    registerFunction("FILE.EXISTS", _fileExists);
    registerFunction("MATCH", _match);
    registerFunction("UNKNOWN", _unknown);
    registerFunction("TIME.UTC", _timeUTC);
    registerFunction("TIME.FORMAT.UTC", _timeFormatUTC);
    registerFunction("TIME.FORMAT.LOCAL", _timeFormatLocal);
}

CExpEval::~CExpEval() = default;

// The proxy receives both the factory that built the nodes and the postfix list.
CSyntaxTreePtr CExpEval::compile(const std::string& text) {
    CTokenList postfix;
    parse(text, postfix);
    CGeneralPtr<CNodeBaseFactory> factory = createFactory(postfix);
    return CSyntaxTreePtr(new CSyntaxTreeProxy(factory, postfix));
}

// A tree without roots, such as one compiled from "[ ]", runs no node and then fails with "No
// result calculated.".
void CExpEval::execute(CMultiVariant& results, const CSyntaxTreePtr& tree) {
    if (tree.get() == nullptr)
        fail(TAV_SITE("CExpEval::execute"), "Cannot execute expression.", "Invalid syntax tree.");
    CSyntaxTreeProxy& proxy = *tree.get();
    const auto count = static_cast<int32_t>(proxy.size());
    for (int32_t index = 0; index < count; ++index)
        proxy._find(index).get()->interpret();
    // Cleared first, so the caller's list holds only this run's values.
    results.clear();
    proxy.results(results);
    if (results.empty())
        fail(TAV_SITE("CExpEval::execute"), "No result calculated.", "Expression evaluates to nothing.");
}

void CExpEval::execute(CVariant& value, const CSyntaxTreePtr& tree) {
    CMultiVariant results;
    execute(results, tree);
    // The other overload throws on an empty list, so back() always has an element here.
    value = results.back();
}

void CExpEval::registerFunction(const std::string& name, CExpEvalCallback function) {
    // operator[] overwrites an existing entry, which is how a name is replaced.
    m_registry[name] = function;
}

void CExpEval::parse(std::string text, CTokenList& postfix) {
    // Kept unstripped for the mismatched-parentheses message.
    const std::string original = text;
    postfix.clear();
    // Blanks outside the brackets go here; blanks inside them stay until stripOperand trims each
    // operand.
    trim_left(text, ' ');
    trim_left(text, '[');
    trim_right(text, ' ');
    trim_right(text, ']');
    if (text.empty())
        return;

    std::string operand;
    bool quoted = false;
    // Starting as an operator makes a leading minus unary: "-5" scans Subtract with previous
    // Assign and turns it into Negate.
    COperator previous(COperator::Assign);
    bool functionName = false;
    // Set by the scanner right after an operator and kept over blanks; only the reserved-word hook reads
    // it. It belongs to this parse alone.
    bool afterOperator = false;
    std::deque<COperator> stack;

    auto flushOperand = [&] {
        stripOperand(operand);
        if (operand.empty())
            return;
        if (functionName) {
            CVariant name(CVariantType(CVariantType::String), operand);
            name.setSubtype(CVariantSubType(CVariantSubType::FunctionName));
            postfix.emplace_back(name);
        } else {
            postfix.emplace_back(literal(operand));
        }
        operand.clear();
    };

    size_t position = 0;
    while (position < text.size()) {
        int32_t code = COperator::Unknown;
        // Inside quotes nothing is scanned for operators, so "a+b" in quotes stays one operand.
        if (!quoted) {
            code = _getOperator(text, position, afterOperator);
            // A name right after "$" is never claimed as a reserved word, so it stays a plain
            // function name.
            if (functionName && code == COperator::ReservedWord)
                code = COperator::Unknown;
        }
        if (code == COperator::Unknown) {
            const char c = text[position];
            // Both quote characters toggle the same flag, and the quotes stay part of the operand.
            if (c == '"' || c == '\'')
                quoted = !quoted;
            operand += c;
            // After an operand character a following minus stays binary: "a-b" gives Subtract.
            previous = COperator(COperator::Unknown);
            ++position;
            continue;
        }

        // The pending operand must reach the postfix before any operator that follows it.
        flushOperand();
        // A minus is unary at the start, after "(" and after any operator but ")".
        if (code == COperator::Subtract && previous.value() != COperator::Unknown &&
            previous.value() != COperator::CloseParen)
            code = COperator::Negate;
        previous = COperator(code);
        // A claimed reserved word is then read as the name of the "$$" call, as a name after "$".
        functionName = code == COperator::Function || code == COperator::ReservedWord;

        // "(" pops nothing: it only marks where the matching ")" stops popping.
        if (code == COperator::OpenParen) {
            stack.push_back(previous);
            continue;
        }
        // Emits every operator down to the nearest "(", which is discarded, not emitted.
        if (code == COperator::CloseParen) {
            while (!stack.empty()) {
                const COperator top = stack.back();
                stack.pop_back();
                if (top.value() == COperator::OpenParen)
                    break;
                if (!isDropped(top))
                    postfix.emplace_back(top);
            }
            continue;
        }
        // Only strictly lower codes pop, so an equal code stays on the stack: a+b+c becomes a b c
        // + +.
        while (!stack.empty() && stack.back().value() < code) {
            const COperator top = stack.back();
            stack.pop_back();
            if (!isDropped(top))
                postfix.emplace_back(top);
        }
        stack.push_back(previous);
    }
    flushOperand();

    // A "(" still on the stack at the end had no ")".
    while (!stack.empty()) {
        const COperator top = stack.back();
        stack.pop_back();
        if (top.value() == COperator::OpenParen)
            raise(TAV_SITE("CExpEval::parse"), CMessage("Cannot parse expression '%1'.") << original,
                  CMessage("Mismatched parentheses."));
        if (!isDropped(top))
            postfix.emplace_back(top);
    }
}

int32_t CExpEval::_getOperator(const std::string& text, size_t& position, bool& afterOperator) {
    // The first match in kScanOrder wins, so "<=" is found before "<" can match.
    for (const char* candidate : kScanOrder) {
        if (!COperator::matches(text, position, candidate))
            continue;
        const COperator op{std::string(candidate)};
        position += std::char_traits<char>::length(candidate);
        afterOperator = true;
        return op.value();
    }
    // Reached only when no operator starts here; position does not move, and the caller adds the
    // character to the operand.
    const bool claimed = _isReservedWord(afterOperator, std::string_view(text).substr(position));
    // The flag survives blanks only: in "+ x" it is still set when the hook looks at 'x', then
    // cleared there.
    afterOperator = afterOperator && text[position] == ' ';
    return claimed ? COperator::ReservedWord : COperator::Unknown;
}

// Both arguments are ignored here; an override that returns true makes the scanner emit the
// reserved-word operator.
bool CExpEval::_isReservedWord(bool, std::string_view) {
    return false;
}

CGeneralPtr<CNodeBaseFactory> CExpEval::createFactory(const CTokenList& postfix) {
    CGeneralPtr<CNodeBaseFactory> factory(new CNodeBaseFactory(this));
    CNodeBaseFactory& builder = *factory.get();
    // Tokens are dispatched in postfix order, so the factory's stack ends with the roots.
    for (const CToken& token : postfix)
        builder.dispatch(token);
    return factory;
}

void CExpEval::callback(CMultiVariant& results, const std::string& name, CMultiVariant& arguments) {
    const auto it = m_registry.find(name);
    // The lookup is exact, so "ucase" does not find "UCASE".
    if (it == m_registry.end())
        failUnknownFunction(TAV_STATIC_SITE("CExpEval::callback"), name);
    // An exception derived from std::exception is rethrown as the function's failure, carrying its
    // what() text.
    try {
        it->second(*this, results, arguments);
    } catch (const std::exception& e) {
        // A slip inside a function must not take the program down: it becomes the system's failure.
        failSlip(TAV_STATIC_SITE("CExpEval::callback"), name, e.what());
    }
}

std::vector<std::string> CExpEval::functionNames() const {
    std::vector<std::string> names;
    // The map iterates in key order, which gives the byte order of the names.
    for (const auto& entry : m_registry)
        names.push_back(entry.first);
    return names;
}

CBlowfish& CExpEval::cipher() {
    // The cipher is keyed lazily, on the first use.
    if (!m_cipherKeyed)
        initCipher();
    return m_cipher;
}

void CExpEval::initCipher() {
    // Cleared before the checks, so a missing host, an empty key or a throwing init_from_store
    // leaves the cipher unkeyed, and the next cipher() call tries again.
    m_cipherKeyed = false;
    if (m_host == nullptr)
        raise(TAV_SITE("CExpEval::initCipher"), CMessage("Cannot initialize the cipher."),
              CMessage("The evaluator has no host to give the shared key."));
    const CHexStore& key = m_host->sharedKey();
    if (key.empty())
        raise(TAV_SITE("CExpEval::initCipher"), CMessage("Cannot initialize the cipher."),
              CMessage("No shared key is configured."));
    m_cipher.init_from_store(key);
    m_cipherKeyed = true;
}

void CExpEval::_getOperands(const COperator& op, CVariant& first, CVariant& second, CMultiVariant& stack) {
    if (stack.empty()) {
        if (op.value() == COperator::Function)
            raise(TAV_STATIC_SITE("CExpEval::_getOperands"), CMessage("Failed to execute expression."),
                  CMessage("Operator %1 requires a function name.") << op.string());
        raise(TAV_STATIC_SITE("CExpEval::_getOperands"), CMessage("Failed to execute expression."),
              CMessage("Operator %1 requires at least one operand.") << op.string());
    }
    // With values pushed in order a then b, first is b (the top) and second is a.
    first = stack.back();
    stack.pop_back();
    // A one-operand operator takes only first and leaves second untouched.
    if (!op.isBinary())
        return;
    if (stack.empty())
        raise(TAV_STATIC_SITE("CExpEval::_getOperands"), CMessage("Failed to execute expression."),
              CMessage("Operator %1 requires two operands.") << op.string());
    second = stack.back();
    stack.pop_back();
}

} // namespace tav
