// CConfigNames.h - the catalogue of configuration keys: names, types, descriptions and setting defaults.
#pragma once

#include "standard/CStringMap.h"

#include <string>

namespace tav {

/// Every configuration key the framework knows, each with a text made of its type, " - " and a
/// description. Code spells key names only through the static operations, so a misspelt key fails to
/// build instead of silently reading nothing.
class CConfigNames {
public:
    CConfigNames();
    virtual ~CConfigNames() = default;

    /// An application with a database answers its schema version; this catalogue has none and throws.
    virtual int32_t dbValueDefaultSchemaVersionNumber();

    /// True when the key is catalogued (exact, case-sensitive comparison).
    bool contains(const std::string& key) const;

    /// Throws for the first key of the configuration, in its key order, that is not catalogued.
    void validate(const CStringMap& configuration) const;

    /// A copy of the whole catalogue, key to text.
    CStringMap catalogue() const { return m_catalogue; }

    /// The value a setting takes when the configuration does not give it; empty for keys without one.
    /// Defaults live here, beside the key they belong to, rather than hidden in the code that reads it.
    static std::string defaultValue(const std::string& key);

    /// The default file name of the remote console's key file.
    static std::string rconsoleDefaultPrivateKeyFile();

    static std::string systemMsgLocale();
    static std::string systemMsgFile();
    static std::string systemSharedKey();
    static std::string systemIndex();
    static std::string systemLogSynchronous();
    static std::string systemLogTargets();
    static std::string systemLogFacility();
    static std::string systemLogLevels();
    static std::string systemPrivChrootPath();
    static std::string systemPrivUid();
    static std::string systemPrivGid();
    static std::string systemPlugins();
    static std::string rconsolePort();
    static std::string rconsoleGuestLogin();
    static std::string rconsoleMinClientVersion();
    static std::string rconsoleListenOn();
    static std::string rconsoleDbSharedConnections();
    static std::string rconsoleEncryption();
    static std::string rconsolePassword();
    static std::string rconsolePrivateKeyFile();
    static std::string rconsolePrivateKeyPath();
    static std::string rconsoleForceCommitAfterSelect();
    static std::string rconsoleCommitTimeOut();
    static std::string rconsoleMaxSelectCount();
    static std::string udpPublisherSubscribersFile();
    static std::string udpPublisherMaxHistory();
    static std::string udpPublisherLatency();
    static std::string systemDbSoftVsHardCommitRatio();
    static std::string systemDbStatementsFile();
    static std::string systemDbTableGroupsFile();
    static std::string systemDbUserSqlQueriesFile();
    static std::string systemDbUserSqlQueryGroupsFile();
    static std::string systemStoragePath();
    static std::string systemDbPath();
    static std::string systemDbName();
    static std::string systemDbSyncQueries();
    static std::string systemDbHostname();
    static std::string systemDbCacheBuffers();
    static std::string systemDbUser();
    static std::string systemDbPassword();
    static std::string systemDbPageSize();
    static std::string systemDbSchemaVersion();
    static std::string systemDbVersionsPath();
    static std::string systemDbSecondaryFilesCount();
    static std::string systemDbSecondaryFilesMaxSize();
    static std::string ipv6Enable();
    static std::string systemDbLocksExclusive();
    static std::string systemDbMemBlocksCacheStart();
    static std::string systemDbMemBlocksCacheExtend();
    static std::string systemDbMemBlocksSize();
    static std::string systemDbMemSizeBuffer();
    static std::string systemDbMemSizeSortBuffer();
    static std::string systemDbMemStartMax();

private:
    /// Sets a key's text, replacing the text of a key already present.
    void _add(const std::string& key, const std::string& text);

    CStringMap m_catalogue;
};

} // namespace tav
