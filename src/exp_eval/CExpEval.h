// CExpEval.h - the expression evaluator: compiles "[...]" expressions, runs them, and keeps the built-ins.
#pragma once

#include "exp_eval/CIExpEvalHost.h"
#include "exp_eval/CNodeBaseFactory.h"
#include "exp_eval/COperator.h"
#include "exp_eval/CSyntaxTreeProxy.h"
#include "exp_eval/CToken.h"
#include "security/CBlowfish.h"
#include "standard/CGeneralPtr.h"
#include "standard/CModuleName.h"
#include "standard/CMultiVariant.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

class CExpEval;

/// Failures of the pointers that own an evaluator carry this module's name.
template <> struct CModuleName<CExpEval> { static constexpr const char* value = "exp_eval"; };

/// A built-in function: the evaluator that runs the expression, the empty result list and the argument
/// list (last element = first argument). The call's value is the last value it appends.
using CExpEvalCallback = void (*)(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);

/// A compiled expression as compile() hands it out.
using CSyntaxTreePtr = CGeneralPtr<CSyntaxTreeProxy>;

/// The one evaluator of the application. It parses an expression into postfix form (operator codes are
/// precedences, and only a strictly lower code pops, so operators of one code group to the right),
/// builds the syntax tree, runs it, and calls the built-in functions by their exact, case-sensitive
/// names. It takes no locks: the application uses it from one thread.
class CExpEval {
public:
    /// Registers every built-in. The cipher stays unkeyed: it is keyed from host->sharedKey() on the
    /// first use of a cipher built-in, so an evaluator made before the key is configured works, and a
    /// program that never enciphers never reads the key.
    explicit CExpEval(CIExpEvalHost* host);
    CExpEval(const CExpEval&) = delete;
    CExpEval& operator=(const CExpEval&) = delete;
    virtual ~CExpEval();

    /// Parses and builds the text; an empty text after stripping gives a tree without roots.
    virtual CSyntaxTreePtr compile(const std::string& text);
    /// Interprets every root and fills the results with one value per top-level expression.
    virtual void execute(CMultiVariant& results, const CSyntaxTreePtr& tree);
    /// The value of the last top-level expression.
    virtual void execute(CVariant& value, const CSyntaxTreePtr& tree);
    /// Enters or replaces the function under the name; trees compiled before see the new one.
    virtual void registerFunction(const std::string& name, CExpEvalCallback function);
    /// The text, taken by value, into postfix tokens; the list is emptied first.
    virtual void parse(std::string text, CTokenList& postfix);
    /// A factory fed with every token of the list; its stack holds the roots.
    virtual CGeneralPtr<CNodeBaseFactory> createFactory(const CTokenList& postfix);
    /// Whether a reserved word starts the rest of the text; this evaluator knows none. A claimed word
    /// is read like a function name after "$" and called through the reserved-word operator "$$".
    /// The rest is a view into the text being parsed, valid during the call.
    virtual bool _isReservedWord(bool afterOperator, std::string_view rest);

    /// Calls the function registered under exactly that name.
    void callback(CMultiVariant& results, const std::string& name, CMultiVariant& arguments);

    /// The registered names in byte order.
    std::vector<std::string> functionNames() const;

    CIExpEvalHost* host() const { return m_host; }

    /// The evaluator's cipher, keyed first when it is not yet (see initCipher).
    CBlowfish& cipher();
    /// Keys the cipher from the host's shared key. The host calls it again when the key changes. An
    /// empty key throws and leaves the cipher unkeyed, so the next cipher call tries again.
    void initCipher();
    bool isCipherKeyed() const { return m_cipherKeyed; }

    /// Takes the operands of an operator from a value stack (last element on top): the first from the
    /// top and, for a two-operand operator, the second from the new top.
    static void _getOperands(const COperator& op, CVariant& first, CVariant& second, CMultiVariant& stack);

    /// The most nested evaluations (EVAL or VALUE inside EVAL or VALUE) one expression may start. A
    /// value file whose value reads itself would otherwise recurse until the stack runs out.
    static constexpr int32_t kMaxNesting = 32;

private:
    friend class CNestedEvaluation;

    /// The code of the operator at the position, which then moves past its characters; 0 when none
    /// starts there, 2 when the reserved-word hook claims the position (which then stays). Neither
    /// copies nor shortens the text, so that a long expression parses in linear time.
    int32_t _getOperator(const std::string& text, size_t& position, bool& afterOperator);

    // Conversion and choice.
    static void _cond(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _unknown(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _ip(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _bool(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _int(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _bytes(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _str(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _text(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _map_address(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _unmap_address(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _if(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _eval(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _default(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);

    // Text.
    static void _len(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _instr(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _startswith(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _match(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _ucase(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _lcase(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _left(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _mid(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _right(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);

    // Date and time.
    static void _date(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _time(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _day(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _month(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _year(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _timeUTC(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _timeFormatUTC(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _timeFormatLocal(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _usleep(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);

    // Files, values and output.
    static void _fileExists(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _value(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _print(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _log(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    /// Looks the key up in a value file of key=value lines, opened read-only: true with the key's value,
    /// else with the last "<default>" value when there is one; false with an empty value otherwise.
    static bool _readValue(const std::string& file, const std::string& key, std::string& value);

    // Digests, Base64 and cipher.
    static void _md5(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _sha1(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _base64Encode(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _base64Decode(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _encrypt(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _decrypt(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _sencrypt(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);
    static void _sdecrypt(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments);

    std::map<std::string, CExpEvalCallback> m_registry;
    CIExpEvalHost* m_host;
    CBlowfish m_cipher;
    bool m_cipherKeyed = false;
    int32_t m_nesting = 0;
};

} // namespace tav
