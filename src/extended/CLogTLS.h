// CLogTLS.h - the registry of named log targets with the level mask and facility they share.
#pragma once

#include "standard/CLogFacility.h"
#include "standard/CLogTarget.h"

#include <cstdint>
#include <map>
#include <string>

class CMasterController;

/// Holds the log's targets by name, one per name, in name order. Targets whose owned flag is set belong
/// to the registry, which deletes them when it rebuilds its targets, when one of them is replaced by a
/// target of the same name, and when it is destroyed; the others belong to whoever registered them.
class CLogTLS {
public:
    CLogTLS(CMasterController* controller, const std::string& programName, const CLogFacility& facility);
    CLogTLS(const CLogTLS&) = delete;
    CLogTLS& operator=(const CLogTLS&) = delete;
    virtual ~CLogTLS();

    /// Enters the target under its name with the given owned flag; an owned target it replaces is
    /// deleted. A null target throws.
    void registerTarget(tav::CLogTarget* target, bool owned);

    /// Removes a target that its registrant owns; a null or registry-owned target throws.
    void deregisterTarget(tav::CLogTarget* target);

    /// Deletes every owned target; the others stay registered.
    void _deleteOwnedTargets();

    CMasterController* controller() const { return m_controller; }
    const std::string& programName() const { return m_programName; }
    const std::map<std::string, tav::CLogTarget*>& targets() const { return m_targets; }
    CLogFacility facility() const { return m_facility; }
    void setFacility(const CLogFacility& facility) { m_facility = facility; }
    int32_t levelMask() const { return m_levelMask; }
    void setLevelMask(int32_t mask) { m_levelMask = mask; }

private:
    CMasterController* m_controller;
    std::map<std::string, tav::CLogTarget*> m_targets;
    CLogFacility m_facility;
    std::string m_programName;
    int32_t m_levelMask = -1;
};
