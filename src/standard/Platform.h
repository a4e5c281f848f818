// Platform.h - the thin layer over the operating system: error codes and texts, thread ids, paths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/// Every call that the system makes on the operating system's own interfaces goes through here, so the
/// rest of the code never includes a system header for errors, threads or paths.
namespace tav::sys {

/// The calling thread's last system error code (errno).
int lastError();

/// Sets the calling thread's last system error code.
void setLastError(int code);

/// The system's text for an error code, without a line end; "Unknown error code N" when the system
/// has no text for it.
std::string errorText(int code);

/// The calling thread's identifier as the kernel knows it.
uint32_t currentThreadId();

/// Joins a directory and a name with '/'; a name that starts with '/' is already absolute.
std::string joinPath(const std::string& directory, const std::string& name);

// ---- New files with exact permission bits (key files) ----

/// Creates a new file for writing only with exactly the given permission bits; fails when the path
/// exists already. Returns a handle, or -1 with lastError() telling why.
int createNewFile(const std::string& path, unsigned mode);

/// Writes the bytes in one call; returns how many were written (fewer on failure, with lastError()
/// telling why; EIO when the system wrote less without naming an error).
size_t writeFile(int handle, const void* data, size_t size);

/// Closes a handle; false with lastError() set when the close reported an error.
bool closeFile(int handle);

} // namespace tav::sys
