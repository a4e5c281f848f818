// CExpEvalFiles.cpp - the built-ins that test files, read value files and write to the error stream or log.
#include "exp_eval/CBuiltinArguments.h"
#include "exp_eval/CExpEval.h"
#include "exp_eval/CExpression.h"
#include "exp_eval/CNestedEvaluation.h"
#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

#include <cerrno>
#include <fcntl.h>
#include <iostream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tav {

namespace {

// Value files hold a few key=value lines; a larger file is refused rather than read without end.
constexpr size_t kMaxValueFile = 1024 * 1024;

// Closes a descriptor on every way out.
struct FileDescriptor {
    int fd = -1;
    FileDescriptor() = default;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

// False with the system's error, or with error 0 for a file that exists but is not a regular one.
bool isRegular(const struct stat& status, int& error) {
    if (S_ISREG(status.st_mode))
        return true;
    error = S_ISDIR(status.st_mode) ? EISDIR : 0;
    return false;
}

// Both built-ins look at files the user names, so they take only regular files: a directory is no
// file, a pipe or a device could be read without end, and opening a device may already act on it, so
// the path is looked at before it is opened. The open is read-only (they neither need nor take the
// right to change a file) and never waits (a pipe put in the file's place would block it); the open
// file is looked at again.
bool openRegularFile(const std::string& path, FileDescriptor& file, int& error) {
    error = 0;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        error = errno;
        return false;
    }
    if (!isRegular(status, error))
        return false;
    file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (file.fd < 0 || ::fstat(file.fd, &status) != 0) {
        error = errno;
        return false;
    }
    return isRegular(status, error);
}

// Reads the whole file, at most kMaxValueFile bytes; false with the system's error, or with error 0
// for a file that is larger.
bool readAtMost(int fd, std::string& content, int& error) {
    content.clear();
    char chunk[8192];
    while (content.size() <= kMaxValueFile) {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count == 0)
            return true;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        content.append(chunk, static_cast<size_t>(count));
    }
    error = 0;
    return false;
}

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
    FileDescriptor file;
    int error = 0;
    results.push_back(CVariant(openRegularFile(path.string(), file, error)));
}

bool CExpEval::_readValue(const std::string& file, const std::string& key, std::string& value) {
    value.clear();
    FileDescriptor descriptor;
    int error = 0;
    if (!openRegularFile(file, descriptor, error))
        raise(TAV_STATIC_SITE("CExpEval::_readValue"),
              CMessage("Failed to open file '%1' when executing function $VALUE().") << file,
              error != 0 ? CMessage() : CMessage("Not a regular file."), error);
    std::string content;
    if (!readAtMost(descriptor.fd, content, error))
        raise(TAV_STATIC_SITE("CExpEval::_readValue"),
              CMessage("Failed to read file '%1' when executing function $VALUE().") << file,
              error != 0 ? CMessage() : CMessage("The file is larger than %1 bytes.") << kMaxValueFile,
              error);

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
