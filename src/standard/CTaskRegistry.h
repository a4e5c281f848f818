// CTaskRegistry.h - names of the tasks that threads run, so that every log line can say who wrote it.
#pragma once

#include "standard/CModuleName.h"

#include <cstdint>
#include <map>
#include <string>

/// Maps thread identifiers to task names. A thread registers and deregisters itself; any thread's name
/// can be asked for. The registry takes no lock of its own: it is shared through a locking smart pointer
/// whose access mutex serialises the calls.
class CTaskRegistry {
public:
    CTaskRegistry() = default;
    virtual ~CTaskRegistry() = default;

    /// Enters the calling thread under the name (stored as given, empty included); throws when the
    /// thread is already registered, keeping its first name.
    void registerTask(const std::string& name);

    /// Removes the calling thread's entry; throws when it has none.
    void deregisterTask();

    /// The name registered for the thread, or "unregistered-task".
    std::string taskName(uint32_t threadId) const;

private:
    std::map<uint32_t, std::string> m_tasks;
};

/// The task registry is held by the application framework's controller in the extended module.
template <> struct tav::CModuleName<CTaskRegistry> { static constexpr const char* value = "extended"; };
