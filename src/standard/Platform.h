// Platform.h - the thin layer over the operating system: error codes and texts, thread ids, paths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

/// Every call that the system makes on the operating system's own interfaces goes through here, so the
/// rest of the code never includes a system header for errors, threads or paths: error codes and texts,
/// thread identifiers, path joining, creating and writing new files, address parsing and formatting,
/// name lookups, the clock and broken-down times, file status and removal, opening and reading the files
/// a user names. Code outside this layer uses these functions wherever one exists (no stat, unlink, time
/// or std::filesystem::exists of its own). Used directly, because they are portable standard C++ and
/// need no system header: reading whole files through std::FILE (fopen, fread) and std::ifstream, and
/// listing a directory through std::filesystem::directory_iterator.
namespace tav::sys {

/// The calling thread's last system error code (errno).
int lastError();

/// Sets the calling thread's last system error code.
void setLastError(int code);

/// The system's text for an error code as a sentence: without a line end, with a period at its end;
/// "Unknown error code N." when the system has no text for it.
std::string errorText(int code);

/// The calling thread's identifier as the kernel knows it.
uint32_t currentThreadId();

/// Joins a directory and a name with '/'; a name that starts with '/' is already absolute.
std::string joinPath(const std::string& directory, const std::string& name);

/// The absolute path the system reaches a name by, so that a failure names the place the system looked
/// in: the leading part that exists with its symbolic links followed and its "." and ".." steps taken as
/// the system takes them (a ".." after a link leads out of where the link points, not back beside the
/// link), then the rest as given without its "." steps (a ".." there comes after a name the system never
/// got past). No separator at the end; a relative name starts from the working directory.
std::string reachedPath(const std::string& path);

// ---- New files with exact permission bits (key files) ----

/// Creates a new file for writing only with exactly the given permission bits; fails when the path
/// exists already. Returns a handle, or -1 with lastError() telling why.
int createNewFile(const std::string& path, unsigned mode);

/// Writes all the bytes, calling the system again after a call that wrote part of them (a full disk
/// takes what fits and refuses the rest only on the next call) or was interrupted. Returns how many were
/// written: fewer on failure, with lastError() naming the error that stopped it (ENOSPC for a full disk).
size_t writeFile(int handle, const void* data, size_t size);

/// Whether the user may write the file at the path (access); false with lastError() telling why. A name
/// that does not exist may not be written either (ENOENT).
bool mayWrite(const std::string& path);

/// Closes a handle; false with lastError() set when the close reported an error.
bool closeFile(int handle);

/// Makes the bytes written to the handle durable on the device (fsync); false with lastError() set when
/// the system cannot.
bool syncFile(int handle);

// ---- Files the user names, read whole ----

/// Opens a file the user names for reading, and only a regular file: a directory is no file, a pipe or a
/// device may be read without end, opening a device may act on it, and opening a pipe that has no writer
/// waits for one (the program would hang in the open). The path is looked at before it is opened and the
/// open file again, since another file may take the name in between; the open never waits and makes no
/// terminal the program's own. Returns a handle, or -1 with lastError() telling why: the system's code
/// (EISDIR for a directory), or 0 for what exists but is no regular file (a pipe, a device, a socket).
int openRegularFile(const std::string& path);

/// Reads from the handle until the end of the file, or until more than `limit` bytes are read: the
/// content then holds limit + 1 bytes, which tells a file that is too long from one that fits. False
/// with lastError() set when a read fails (an interrupted read is made again).
bool readFile(int handle, size_t limit, std::string& content);

// ---- Internet addresses: socket address families and the text forms of addresses ----

/// The socket address families, as the system numbers them (checked against the system's headers).
inline constexpr int kAfUnspec = 0;
inline constexpr int kAfInet = 2;
inline constexpr int kAfInet6 = 10;

/// Reads IPv6 text (no scope suffix) into 16 bytes in network order; false when it is no address.
bool parseIPv6(const char* text, uint8_t out[16]);

/// Writes 4 (kAfInet) or 16 (kAfInet6) network-order bytes as the system's address text; false with the
/// system error set when the system cannot.
bool formatAddress(int family, const uint8_t* bytes, std::string& text);

/// True when the system can make IPv6 sockets (asked once, then remembered).
bool ipv6Available();

// ---- Name services: host names, addresses and service ports ----

/// One address answered by the system's name lookup.
struct ResolvedAddress {
    int family;          ///< kAfInet or kAfInet6
    uint8_t address[16]; ///< 4 or 16 bytes in network order
    uint16_t port;       ///< host order
    size_t sockaddrSize; ///< 16 for IPv4, 28 for IPv6
};

/// Asks getaddrinfo for a host (null for none) and a service (null for none) over UDP-style hints
/// (unspecified family, datagram sockets, the given protocol), with the canonical-name flag when asked.
/// Returns getaddrinfo's result: 0 on success, with the answers in order and the first canonical name.
int lookupAddresses(const char* host, const char* service, int protocol, bool wantCanonicalName,
                    std::vector<ResolvedAddress>& answers, std::string& canonicalName);

/// Asks getnameinfo for the host name of an address (4 or 16 bytes); false when there is none.
bool lookupHostName(int family, const uint8_t* address, std::string& name);

/// The local host's name (gethostname); false when the system cannot tell.
bool localHostName(std::string& name);

/// The port in host order of a service in the services database for "udp" or "tcp"; 0 when unknown.
uint16_t servicePortByName(const char* service, const char* protocol);

// ---- Calendar time: the clock and conversions between seconds and broken-down time ----

/// The current time in seconds since 1970-01-01 00:00:00 UTC.
int64_t currentTime();

/// Breaks seconds down in UTC (gmtime_r); false when the system cannot.
bool utcTime(int64_t seconds, std::tm& out);

/// Breaks seconds down in local time (localtime_r); false when the system cannot.
bool localTime(int64_t seconds, std::tm& out);

/// Reads broken-down local time (mktime, which normalises out-of-range fields and decides daylight
/// saving when tm_isdst is -1); false when the system cannot convert it (or the answer is -1).
bool makeLocalTime(std::tm& fields, int64_t& seconds);

/// Reads broken-down UTC time (timegm, normalising out-of-range fields); false when the system cannot.
bool makeUtcTime(std::tm& fields, int64_t& seconds);

// ---- File status and removal ----

/// What the file status of a path tells; `exists` is false when the status cannot be read.
struct FileStatus {
    bool exists = false;
    bool isDirectory = false;
    /// The permission bits (rwx for owner, group and others, and the set-id and sticky bits).
    unsigned mode = 0;
};

/// The file status of a path (stat). An empty path or one that cannot be examined counts as absent.
FileStatus fileStatus(const std::string& path);

/// Removes a file (unlink); false with the system's code in lastError() when that fails.
bool removeFile(const std::string& path);

/// Removes an empty directory (rmdir); false with the system's code in lastError() when that fails.
bool removeDirectory(const std::string& path);

} // namespace tav::sys
