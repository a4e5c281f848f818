// Platform.cpp - the thin layer over the operating system: error codes and texts, thread ids, paths.
#include "standard/Platform.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tav::sys {

int lastError() {
    return errno;
}

void setLastError(int code) {
    errno = code;
}

std::string errorText(int code) {
    // strerrordesc_np returns null for codes the system does not know, where strerror would invent
    // a text of its own.
    const char* text = strerrordesc_np(code);
    std::string result = text != nullptr ? text : "Unknown error code " + std::to_string(code);
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r'))
        result.pop_back();
    // A reason reads as a sentence wherever it comes from: the program's own end with a period, and so
    // does the system's text here.
    if (!result.empty() && result.back() != '.')
        result += '.';
    return result;
}

namespace {

// The id is asked for on every pool push and take, far too often for a system call each time; it is
// asked of the system once per thread. A child made by fork() starts with the parent thread's cached
// id and must ask again.
thread_local uint32_t t_threadId = 0;

void forgetThreadId() {
    t_threadId = 0;
}

} // namespace

uint32_t currentThreadId() {
    if (t_threadId == 0) {
        static const int registered = ::pthread_atfork(nullptr, nullptr, &forgetThreadId);
        static_cast<void>(registered);
        t_threadId = static_cast<uint32_t>(::gettid());
    }
    return t_threadId;
}

std::string joinPath(const std::string& directory, const std::string& name) {
    if (directory.empty() || (!name.empty() && name.front() == '/'))
        return name;
    if (directory.back() == '/')
        return directory + name;
    return directory + '/' + name;
}

std::string reachedPath(const std::string& path) {
    std::string whole = path;
    if (whole.empty() || whole.front() != '/') {
        char* workingDirectory = ::getcwd(nullptr, 0);
        if (workingDirectory == nullptr)
            return path;
        whole = joinPath(workingDirectory, path);
        std::free(workingDirectory);
    }

    std::string existing = "/";
    std::string rest;
    for (size_t start = 0; start < whole.size();) {
        size_t end = whole.find('/', start);
        if (end == std::string::npos)
            end = whole.size();
        const std::string step = whole.substr(start, end - start);
        start = end + 1;
        if (step.empty() || step == ".")
            continue;
        if (rest.empty() && fileStatus(joinPath(existing, step)).exists) {
            existing = joinPath(existing, step);
            continue;
        }
        rest = joinPath(rest, step);
    }

    // The system resolves the part that exists; were that to fail now, its name as given still says where.
    if (char* resolved = ::realpath(existing.c_str(), nullptr); resolved != nullptr) {
        existing = resolved;
        std::free(resolved);
    }
    return rest.empty() ? existing : joinPath(existing, rest);
}

// ---- New files with exact permission bits (key files) ----

int createNewFile(const std::string& path, unsigned mode) {
    int handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    if (handle < 0)
        return -1;
    // The process's umask may have taken bits away; the caller asked for exactly these.
    if (::fchmod(handle, static_cast<mode_t>(mode)) != 0) {
        int error = errno;
        ::close(handle);
        ::unlink(path.c_str());
        errno = error;
        return -1;
    }
    return handle;
}

size_t writeFile(int handle, const void* data, size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t written = ::write(handle, bytes + done, size - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return done;
        }
        // A regular file answers a write it cannot begin with an error, never with 0; a device that does
        // would be asked again without end.
        if (written == 0) {
            errno = EIO;
            return done;
        }
        done += static_cast<size_t>(written);
    }
    return done;
}

bool mayWrite(const std::string& path) {
    return ::access(path.c_str(), W_OK) == 0;
}

bool closeFile(int handle) {
    return ::close(handle) == 0;
}

bool syncFile(int handle) {
    return ::fsync(handle) == 0;
}

// ---- Files the user names, read whole ----

namespace {

// True for a regular file; false with errno set to EISDIR for a directory, to 0 for anything else.
bool isRegular(const struct stat& info) {
    if (S_ISREG(info.st_mode))
        return true;
    errno = S_ISDIR(info.st_mode) ? EISDIR : 0;
    return false;
}

} // namespace

int openRegularFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !isRegular(info))
        return -1;
    const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (handle < 0)
        return -1;
    if (::fstat(handle, &info) == 0 && isRegular(info))
        return handle;
    const int error = errno;
    ::close(handle);
    errno = error;
    return -1;
}

bool readFile(int handle, size_t limit, std::string& content) {
    constexpr size_t kChunk = 64 * 1024;
    content.clear();
    while (content.size() <= limit) {
        const size_t room = limit - content.size();
        const size_t wanted = room >= kChunk ? kChunk : room + 1;
        const size_t used = content.size();
        content.resize(used + wanted);
        const ssize_t count = ::read(handle, content.data() + used, wanted);
        const int error = errno;
        content.resize(used + (count > 0 ? static_cast<size_t>(count) : 0));
        if (count == 0)
            return true;
        if (count < 0 && error != EINTR) {
            errno = error;
            return false;
        }
    }
    return true;
}

// ---- Internet addresses: socket address families and the text forms of addresses ----

static_assert(kAfUnspec == AF_UNSPEC && kAfInet == AF_INET && kAfInet6 == AF_INET6,
              "the address family constants must be the system's");

bool parseIPv6(const char* text, uint8_t out[16]) {
    in6_addr address{};
    if (::inet_pton(AF_INET6, text, &address) != 1)
        return false;
    std::memcpy(out, &address, 16);
    return true;
}

bool formatAddress(int family, const uint8_t* bytes, std::string& text) {
    char buffer[INET6_ADDRSTRLEN];
    if (::inet_ntop(family, bytes, buffer, sizeof(buffer)) == nullptr)
        return false;
    text = buffer;
    return true;
}

bool ipv6Available() {
    static const bool available = [] {
        const int fd = ::socket(AF_INET6, SOCK_DGRAM, 0);
        if (fd < 0)
            return false;
        ::close(fd);
        return true;
    }();
    return available;
}

// ---- Name services: host names, addresses and service ports ----

int lookupAddresses(const char* host, const char* service, int protocol, bool wantCanonicalName,
                    std::vector<ResolvedAddress>& answers, std::string& canonicalName) {
    addrinfo hints{};
    hints.ai_flags = wantCanonicalName ? AI_CANONNAME : 0;
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_protocol = protocol;
    addrinfo* results = nullptr;
    const int rc = ::getaddrinfo(host, service, &hints, &results);
    if (rc != 0)
        return rc;
    answers.clear();
    canonicalName.clear();
    if (results != nullptr && results->ai_canonname != nullptr)
        canonicalName = results->ai_canonname;
    for (const addrinfo* r = results; r != nullptr; r = r->ai_next) {
        ResolvedAddress answer{};
        answer.sockaddrSize = r->ai_addrlen;
        if (r->ai_family == AF_INET && r->ai_addrlen == sizeof(sockaddr_in)) {
            const auto* in = reinterpret_cast<const sockaddr_in*>(r->ai_addr);
            answer.family = AF_INET;
            std::memcpy(answer.address, &in->sin_addr, 4);
            answer.port = ntohs(in->sin_port);
        } else if (r->ai_family == AF_INET6 && r->ai_addrlen == sizeof(sockaddr_in6)) {
            const auto* in6 = reinterpret_cast<const sockaddr_in6*>(r->ai_addr);
            answer.family = AF_INET6;
            std::memcpy(answer.address, &in6->sin6_addr, 16);
            answer.port = ntohs(in6->sin6_port);
        } else {
            answer.family = r->ai_family;
        }
        answers.push_back(answer);
    }
    ::freeaddrinfo(results);
    return 0;
}

bool lookupHostName(int family, const uint8_t* address, std::string& name) {
    sockaddr_storage storage{};
    socklen_t length = 0;
    if (family == AF_INET) {
        auto* in = reinterpret_cast<sockaddr_in*>(&storage);
        in->sin_family = AF_INET;
        std::memcpy(&in->sin_addr, address, 4);
        length = sizeof(sockaddr_in);
    } else {
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&storage);
        in6->sin6_family = AF_INET6;
        std::memcpy(&in6->sin6_addr, address, 16);
        length = sizeof(sockaddr_in6);
    }
    char host[1024];
    if (::getnameinfo(reinterpret_cast<const sockaddr*>(&storage), length, host, sizeof(host), nullptr, 0,
                      0) != 0)
        return false;
    name = host;
    return true;
}

bool localHostName(std::string& name) {
    char buffer[1024];
    if (::gethostname(buffer, sizeof(buffer)) != 0)
        return false;
    buffer[sizeof(buffer) - 1] = '\0';
    name = buffer;
    return true;
}

uint16_t servicePortByName(const char* service, const char* protocol) {
    const servent* entry = ::getservbyname(service, protocol);
    if (entry == nullptr)
        return 0;
    return ntohs(static_cast<uint16_t>(entry->s_port));
}

// ---- Calendar time ----

int64_t currentTime() {
    return static_cast<int64_t>(::time(nullptr));
}

bool utcTime(int64_t seconds, std::tm& out) {
    const auto t = static_cast<time_t>(seconds);
    return ::gmtime_r(&t, &out) != nullptr;
}

bool localTime(int64_t seconds, std::tm& out) {
    const auto t = static_cast<time_t>(seconds);
    return ::localtime_r(&t, &out) != nullptr;
}

// mktime and timegm answer -1 for failure, which is also one second before 1970: that time counts as a
// failure too.
bool makeLocalTime(std::tm& fields, int64_t& seconds) {
    const time_t t = ::mktime(&fields);
    if (t == static_cast<time_t>(-1))
        return false;
    seconds = static_cast<int64_t>(t);
    return true;
}

bool makeUtcTime(std::tm& fields, int64_t& seconds) {
    const time_t t = ::timegm(&fields);
    if (t == static_cast<time_t>(-1))
        return false;
    seconds = static_cast<int64_t>(t);
    return true;
}

// ---- File status and removal ----

FileStatus fileStatus(const std::string& path) {
    FileStatus status;
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return status;
    status.exists = true;
    status.isDirectory = S_ISDIR(info.st_mode);
    status.mode = static_cast<unsigned>(info.st_mode & 07777);
    return status;
}

bool removeFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool removeDirectory(const std::string& path) {
    return ::rmdir(path.c_str()) == 0;
}

} // namespace tav::sys
