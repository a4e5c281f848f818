// CTaskRegistry.cpp - names of the tasks that threads run, so that every log line can say who wrote it.
#include "standard/CTaskRegistry.h"

#include "standard/CThrowSite.h"
#include "standard/Platform.h"

// The count check must come before emplace: emplace on an id already present inserts nothing and
// reports no error, so a second registration would go unnoticed.
void CTaskRegistry::registerTask(const std::string& name) {
    const uint32_t id = tav::sys::currentThreadId();
    if (m_tasks.count(id) != 0)
        tav::raise(TAV_SITE("CTaskRegistry::registerTask"),
                   tav::CMessage("Failed to register thread %1 with name %2 in the task registry.")
                       << id << name,
                   tav::CMessage("Task already registered."));
    m_tasks.emplace(id, name);
}

void CTaskRegistry::deregisterTask() {
    const uint32_t id = tav::sys::currentThreadId();
    // erase returns how many entries it removed, so 0 means the calling thread was never
    // registered or has already deregistered.
    if (m_tasks.erase(id) == 0)
        tav::raise(TAV_SITE("CTaskRegistry::deregisterTask"),
                   tav::CMessage("Failed to de-register thread %1 from the task registry.") << id,
                   tav::CMessage("Task not registered."));
}

std::string CTaskRegistry::taskName(uint32_t threadId) const {
    // Any thread's id can be looked up; the name is returned by value, so the caller's copy
    // outlives a later deregistration.
    const auto found = m_tasks.find(threadId);
    if (found == m_tasks.end())
        return "unregistered-task";
    return found->second;
}
