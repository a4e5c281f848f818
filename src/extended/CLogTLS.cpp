// CLogTLS.cpp - registering, replacing and deleting log targets.
#include "extended/CLogTLS.h"

#include "standard/CThrowSite.h"

using tav::CMessage;

CLogTLS::CLogTLS(CMasterController* controller, const std::string& programName, const CLogFacility& facility)
    : m_controller(controller), m_facility(facility), m_programName(programName) {}

CLogTLS::~CLogTLS() {
    _deleteOwnedTargets();
}

// The slot comes from operator[], so a new name first gets a null entry that is then filled.
// Registering the same pointer again only updates its owned flag and never deletes it.
void CLogTLS::registerTarget(tav::CLogTarget* target, bool owned) {
    if (target == nullptr)
        tav::raise(TAV_SITE("CLogTLS::registerTarget"), CMessage("Failed to register log target."),
                   CMessage("Invalid target."));
    target->setOwned(owned);
    tav::CLogTarget*& slot = m_targets[target->name()];
    // The registry is the only holder of an owned target: once replaced nobody could delete it.
    if (slot != nullptr && slot != target && slot->isOwned())
        delete slot;
    slot = target;
}

void CLogTLS::deregisterTarget(tav::CLogTarget* target) {
    // Only targets their registrant owns may leave this way; registry-owned ones are deleted by
    // the registry itself. A null pointer is reported with an empty name.
    if (target == nullptr || target->isOwned())
        tav::raise(TAV_SITE("CLogTLS::deregisterTarget"),
                   CMessage("Failed to deregister log target '%1'.")
                       << (target == nullptr ? "" : target->name()),
                   CMessage("Invalid or unmanaged target."));
    const auto found = m_targets.find(target->name());
    // The slot must still hold this very pointer: a different target registered later under the
    // same name stays.
    if (found != m_targets.end() && found->second == target)
        m_targets.erase(found);
}

void CLogTLS::_deleteOwnedTargets() {
    // The iterator advances either by increment or by the iterator that erase returns, so erasing
    // never invalidates the loop position.
    for (auto it = m_targets.begin(); it != m_targets.end();) {
        if (!it->second->isOwned()) {
            ++it;
            continue;
        }
        delete it->second;
        it = m_targets.erase(it);
    }
}
