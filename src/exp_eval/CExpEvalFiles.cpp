// CExpEvalFiles.cpp - the built-ins that test files, read value files and write to the error stream or log.
#include "exp_eval/CBuiltinArguments.h"
#include "exp_eval/CExpEval.h"
#include "exp_eval/CExpression.h"
#include "exp_eval/CNestedEvaluation.h"
#include "standard/CFileLoader.h"
#include "standard/CThrowSite.h"
#include "standard/Platform.h"
#include "standard/tav_text.h"

#include <iostream>
#include <sstream>

namespace tav {

namespace {

// Value files hold a few key=value lines; a larger file is refused rather than read without end.
constexpr size_t kMaxValueFile = 1024 * 1024;

// Closes a handle on every way out.
struct FileHandle {
    int handle = -1;
    explicit FileHandle(int opened) : handle(opened) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (handle >= 0)
            sys::closeFile(handle);
    }
};

// Built out of line: a message is large, and VALUE stays on the stack while the expression it read
// runs, so its frame must not hold one.
[[noreturn]] [[gnu::noinline]] void failWithoutResult(const CBuiltinArguments& args, const std::string& key) {
    args.fail(CMessage("Executing with argument '%1' returned an expression that gave no result.") << key);
}

std::string trimmedKey(std::string key) {
    trim_left(key, ' ');
    trim_left(key, '\t');
    trim_right(key, ' ');
    trim_right(key, '\t');
    return key;
}

} // namespace

void CExpEval::_fileExists(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "FILE.EXISTS", "CExpEval::_fileExists");
    CVariant path{CVariantType(CVariantType::String)};
    path.set(args.takeText());
    args.finish();
    // Both built-ins look at files the user names, so they take only regular files.
    const FileHandle file(sys::openRegularFile(path.string()));
    results.push_back(CVariant(file.handle >= 0));
}

bool CExpEval::_readValue(const std::string& file, const std::string& key, std::string& value) {
    value.clear();
    const CFileLoader::Result loaded = CFileLoader::read(file, kMaxValueFile);
    if (loaded.step == CFileLoader::Result::Step::Open)
        raise(TAV_STATIC_SITE("CExpEval::_readValue"),
              CMessage("Failed to open file '%1' when executing function $VALUE().") << file,
              CFileLoader::reason(loaded, kMaxValueFile), loaded.error);
    if (!loaded.ok())
        raise(TAV_STATIC_SITE("CExpEval::_readValue"),
              CMessage("Failed to read file '%1' when executing function $VALUE().") << file,
              CFileLoader::reason(loaded, kMaxValueFile), loaded.error);
    const std::string& content = loaded.content;

    std::istringstream in(content);

    bool found = false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t equals = line.find('=');
        const std::string lineKey = trimmedKey(line.substr(0, equals));
        if (lineKey.empty() || lineKey[0] == '#' || lineKey[0] == ';')
            continue;
        std::string rest;
        if (equals != std::string::npos) {
            rest = line.substr(equals + 1);
            rest = rest.substr(0, rest.find('='));
        }
        if (lineKey == "<default>") {
            value = rest;
            found = true;
            continue;
        }
        if (lineKey != key)
            continue;
        if (equals != std::string::npos)
            value = rest;
        return true;
    }
    return found;
}

void CExpEval::_value(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments) {
    CBuiltinArguments args(arguments, "VALUE", "CExpEval::_value");
    const std::string file = args.takeText();
    const std::string key = args.takeText();
    args.finish();
    std::string text;
    if (!_readValue(file, key, text))
        return;
    if (!text.empty() && is_bracketed(text)) {
        CNestedEvaluation nested(eval, args);
        CExpression expression(&eval, text);
        const CMultiVariant values = *expression;
        if (values.empty())
            failWithoutResult(args, key);
        results = values;
        return;
    }
    CVariant value;
    value.set(text);
    results.push_back(value);
}

void CExpEval::_print(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    results = arguments;
    if (arguments.empty()) {
        results.push_back(CVariant());
        return;
    }
    int number = 1;
    for (auto it = arguments.rbegin(); it != arguments.rend(); ++it, ++number) {
        std::cerr << "arg_num=" << number << "\n" << std::flush;
        std::cerr << "type=" << it->type().string() << "\n" << std::flush;
        std::cerr << "value=" << it->string() << "\n" << std::flush;
    }
    std::cerr << "\n" << std::flush;
}

void CExpEval::_log(CExpEval& eval, CMultiVariant& results, CMultiVariant& arguments) {
    results = arguments;
    if (arguments.empty()) {
        results.push_back(CVariant());
        return;
    }
    std::string text;
    for (auto it = arguments.rbegin(); it != arguments.rend(); ++it)
        text += it->string();
    if (eval.host() == nullptr)
        CBuiltinArguments(arguments, "LOG", "CExpEval::_log").fail(CMessage("The evaluator has no log."));
    // The text is the message itself: a %1 in it stays as written, since the message has no arguments.
    eval.host()->logMessage(SEVERITY_AUDIT, CMessage(text), 0);
}

} // namespace tav
