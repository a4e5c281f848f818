// CConfigNames.cpp - the catalogue's keys, their texts, their defaults and the check of a configuration.
#include "extended/CConfigNames.h"

#include "standard/CThrowSite.h"

namespace tav {

// Fills the catalogue that contains and validate read: every key a configuration may hold, mapped
// to a text that starts with the value's type name, a dash and a description. _add sets its key,
// so order matters only where a key comes twice, and then the later text is kept.
CConfigNames::CConfigNames() {
    // The descriptions are only text. Nothing here checks a value against the type named at its
    // start, and defaults are kept apart in defaultValue.
    _add(systemMsgLocale(), "string - A locale specifier for the system having the format "
                            "'language_territory'. The default is 'en_us'.");
    _add(systemMsgFile(), "string - The path to a file containing translations for system messages. If not "
                          "specified, messages are displayed in US English.");
    _add(systemSharedKey(), "string - An encryption key to be used between cooperating servers.");
    _add(systemIndex(), "int - If multiple servers operate as a single unit, this value should be unique per "
                        "server within the unit.");
    // The four log target keys have no accessor among those below, so their spelling exists only
    // in these literals and must be changed here alone.
    _add("system.log.target.file", "string - When the 'file' log target is active, this setting specifies a "
                                   "file name where log messages will be written.");
    _add("system.log.target.rsyslog", "string - When the 'rsyslog' log target is active, this setting "
                                      "specifies a remote syslog server ip:port.");
    _add("system.log.target.eventlog",
         "string - When the 'eventlog' log target is active, this setting specifies options for logging to "
         "the local system event log. There are currently no options.");
    _add("system.log.target.stdout", "string - When the 'stdout' log target is active, this setting "
                                     "specifies options for logging to the terminal.");
    _add(
        systemLogSynchronous(),
        "bool - When true, the system logger operates synchronously, but performance is seriously degraded.");
    _add(systemLogTargets(), "string - A list of output devices for logging (stdout,eventlog,rsyslog,file).");
    _add(systemLogFacility(), "string - The facility with which syslog messages are logged.");
    _add(systemLogLevels(),
         "string - A list of names specifying the types of messages to log (error,warning,info,debug).");
    _add(systemPrivChrootPath(), "string - The path to use when changing the process root.");
    _add(systemPrivUid(), "int - The user id this process should assume.");
    _add(systemPrivGid(), "int - The group id this process should assume.");
    _add(systemPlugins(), "string - A list of plugins this process should load.");
    // A catalogue entry carries no default. Of the rconsole keys, only the private key file also
    // appears in defaultValue's table.
    _add(rconsolePort(), "int - The port on which the remote console listens.");
    _add(rconsoleGuestLogin(), "bool - When true, the remote console accepts guest logins.");
    _add(rconsoleMinClientVersion(), "int - The oldest remote console client version that may connect.");
    _add(rconsoleListenOn(), "string - The address on which the remote console listens.");
    _add(rconsoleDbSharedConnections(),
         "boolean - When true, remote console sessions share database connections.");
    _add(rconsoleEncryption(), "string - The encryption used between the remote console and its clients.");
    _add(rconsolePassword(), "string - The password that remote console clients must give.");
    _add(rconsolePrivateKeyFile(), "string - The (short) name of the file for storing the private key.");
    _add(rconsolePrivateKeyPath(), "string - The path to use when creating or loading the private key file.");
    _add(rconsoleForceCommitAfterSelect(),
         "bool - When true, the remote console commits after every select.");
    _add(rconsoleCommitTimeOut(),
         "long - The time after which an open remote console transaction is committed.");
    _add(rconsoleMaxSelectCount(), "long - The most rows a remote console select returns.");
    _add(udpPublisherSubscribersFile(), "string - The file listing the subscribers of the UDP publisher.");
    _add(udpPublisherMaxHistory(), "int - The number of published messages the UDP publisher keeps.");
    _add(udpPublisherLatency(), "string - The delay the UDP publisher allows before it sends.");
    _add(systemDbSoftVsHardCommitRatio(),
         "int - The number of soft commits per hard commit of the database.");
    _add(systemDbStatementsFile(), "string - The file holding the database statements.");
    _add(systemDbTableGroupsFile(), "string - The file holding the database table groups.");
    _add(systemDbUserSqlQueriesFile(), "string - The file holding user-defined SQL queries.");
    _add(systemDbUserSqlQueryGroupsFile(),
         "string - The file holding the groups of user-defined SQL queries.");
    _add(systemStoragePath(), "string - The path for all application storage.");
    _add(systemDbPath(),
         "string - The path where the database is located. The default is to use the system storage path.");
    _add(systemDbName(), "string - The name of the database.");
    _add(systemDbSyncQueries(), "boolean - When true, database queries run synchronously.");
    _add(systemDbHostname(), "string - The host on which the database runs.");
    _add(systemDbCacheBuffers(), "string - The number of database cache buffers.");
    _add(systemDbUser(), "string - The database user name.");
    _add(systemDbPassword(), "string - The database user's password.");
    _add(systemDbPageSize(), "string - The database page size.");
    _add(systemDbSchemaVersion(), "int - The database schema version.");
    _add(systemDbVersionsPath(), "string - The path holding the database schema versions.");
    _add(systemDbSecondaryFilesCount(), "int - The number of secondary database files.");
    _add(systemDbSecondaryFilesMaxSize(), "int - The largest size of a secondary database file.");
    // After this call every accessor the constructor uses has an entry. The seven database memory
    // and lock keys at the end of the file are never added.
    _add(ipv6Enable(), "boolean - When true, IPv6 is enabled.");
    // The key was entered above with an older description; this one, with its real type, replaces it.
    _add(systemSharedKey(), "byte sequence - A secret key used to authenticate cooperating servers.");
}

// Always raises, so the declared int32_t is never returned and callers only get the exception.
int32_t CConfigNames::dbValueDefaultSchemaVersionNumber() {
    raise(TAV_SITE("CConfigNames::dbValueDefaultSchemaVersionNumber"),
          CMessage("Cannot provide a default database schema number."),
          CMessage("This product does not have a database."));
}

// An exact lookup of the whole key, case-sensitive like every CStringMap key. For example,
// "system.index" is found and "System.Index" is not.
bool CConfigNames::contains(const std::string& key) const {
    return m_catalogue.exists(key);
}

void CConfigNames::validate(const CStringMap& configuration) const {
    // Only keys are checked, never values, and an empty configuration passes. The first unknown
    // key in the map's iteration order raises, so one call reports at most one bad key.
    for (const auto& entry : configuration) {
        if (contains(entry.first))
            continue;
        raise(TAV_SITE("CConfigNames::validate"),
              CMessage("Cannot validate configuration key '%1'.") << entry.first,
              CMessage("Unrecognized key."));
    }
}

// Uses set rather than add, so a key given twice keeps the second text and the catalogue holds
// each key once.
void CConfigNames::_add(const std::string& key, const std::string& text) {
    m_catalogue.set(key, text);
}

// The table is a function-local static, built from its key=value lines on the first call and then
// reused by every later call.
std::string CConfigNames::defaultValue(const std::string& key) {
    // The built-in shared server key is a setting default like the others: a configuration that gives
    // "system.shared_key" replaces it, and the controller warns whenever it falls back to it.
    static const CStringMap defaults(std::string("system.msg.locale=en_US\n"
                                                 "system.index=0\n"
                                                 "system.shared_key=5A-C3-19-E7\n"
                                                 "system.log.targets=stdout,eventlog\n"
                                                 "system.log.facility=daemon\n"
                                                 "system.log.levels=error,warning,info,audit,debug\n"
                                                 "rconsole.private_key_file=private_key.bin\n"));
    // Seven keys have a default in the text above. For example, "system.index" gives "0" and
    // "system.log.facility" gives "daemon".
    return defaults.get(key);
}

// Looks up "rconsole.private_key_file" in the defaults and gives "private_key.bin". A value
// configured for that key is not consulted here.
std::string CConfigNames::rconsoleDefaultPrivateKeyFile() {
    return defaultValue(rconsolePrivateKeyFile());
}

// Each accessor builds its key text anew on every call. Lookups compare whole texts, so the
// catalogue, defaultValue's table and configuration files must spell a key alike. Renaming a key
// here leaves the literal in defaultValue's table unchanged.
std::string CConfigNames::systemMsgLocale() {
    return "system.msg.locale";
}

std::string CConfigNames::systemMsgFile() {
    return "system.msg.file";
}

// The constructor adds this key twice, and it also appears in defaultValue's table, so a
// configuration without it still has a default to fall back on.
std::string CConfigNames::systemSharedKey() {
    return "system.shared_key";
}

std::string CConfigNames::systemIndex() {
    return "system.index";
}

std::string CConfigNames::systemLogSynchronous() {
    return "system.log.synchronous";
}

// Targets, facility and levels all have defaults. The targets and levels defaults are
// comma-separated lists, and the facility default is a single name.
std::string CConfigNames::systemLogTargets() {
    return "system.log.targets";
}

std::string CConfigNames::systemLogFacility() {
    return "system.log.facility";
}

std::string CConfigNames::systemLogLevels() {
    return "system.log.levels";
}

std::string CConfigNames::systemPrivChrootPath() {
    return "system.priv.chroot_path";
}

std::string CConfigNames::systemPrivUid() {
    return "system.priv.uid";
}

std::string CConfigNames::systemPrivGid() {
    return "system.priv.gid";
}

std::string CConfigNames::systemPlugins() {
    return "system.plugins";
}

std::string CConfigNames::rconsolePort() {
    return "rconsole.port";
}

std::string CConfigNames::rconsoleGuestLogin() {
    return "rconsole.guest_login";
}

std::string CConfigNames::rconsoleMinClientVersion() {
    return "rconsole.min_client_version";
}

std::string CConfigNames::rconsoleListenOn() {
    return "rconsole.listen_on";
}

std::string CConfigNames::rconsoleDbSharedConnections() {
    return "rconsole.db.shared_connections";
}

std::string CConfigNames::rconsoleEncryption() {
    return "rconsole.encryption";
}

std::string CConfigNames::rconsolePassword() {
    return "rconsole.password";
}

// The only rconsole key with a default; rconsoleDefaultPrivateKeyFile reads it through this
// accessor.
std::string CConfigNames::rconsolePrivateKeyFile() {
    return "rconsole.private_key_file";
}

std::string CConfigNames::rconsolePrivateKeyPath() {
    return "rconsole.private_key_path";
}

std::string CConfigNames::rconsoleForceCommitAfterSelect() {
    return "rconsole.force_commit_after_select";
}

std::string CConfigNames::rconsoleCommitTimeOut() {
    return "rconsole.commit_time_out";
}

std::string CConfigNames::rconsoleMaxSelectCount() {
    return "rconsole.max_select_count";
}

std::string CConfigNames::udpPublisherSubscribersFile() {
    return "udp_publisher.subscribers.file";
}

std::string CConfigNames::udpPublisherMaxHistory() {
    return "udp_publisher.max_history";
}

std::string CConfigNames::udpPublisherLatency() {
    return "udp_publisher.latency";
}

// Every key from here through ipv6Enable is in the catalogue, and none of them has a default in
// defaultValue's table.
std::string CConfigNames::systemDbSoftVsHardCommitRatio() {
    return "system.db.soft_vs_hard_commit_ratio";
}

std::string CConfigNames::systemDbStatementsFile() {
    return "system.db.statements.file";
}

std::string CConfigNames::systemDbTableGroupsFile() {
    return "system.db.table_groups.file";
}

std::string CConfigNames::systemDbUserSqlQueriesFile() {
    return "system.db.user_sql_queries.file";
}

std::string CConfigNames::systemDbUserSqlQueryGroupsFile() {
    return "system.db.user_sql_query_groups.file";
}

std::string CConfigNames::systemStoragePath() {
    return "system.storage.path";
}

std::string CConfigNames::systemDbPath() {
    return "system.db.path";
}

std::string CConfigNames::systemDbName() {
    return "system.db.name";
}

std::string CConfigNames::systemDbSyncQueries() {
    return "system.db.sync_queries";
}

std::string CConfigNames::systemDbHostname() {
    return "system.db.hostname";
}

std::string CConfigNames::systemDbCacheBuffers() {
    return "system.db.cache_buffers";
}

std::string CConfigNames::systemDbUser() {
    return "system.db.user";
}

std::string CConfigNames::systemDbPassword() {
    return "system.db.password";
}

std::string CConfigNames::systemDbPageSize() {
    return "system.db.page_size";
}

// The schema version key is in the catalogue, but dbValueDefaultSchemaVersionNumber raises instead
// of giving a number for it.
std::string CConfigNames::systemDbSchemaVersion() {
    return "system.db.schema.version";
}

std::string CConfigNames::systemDbVersionsPath() {
    return "system.db.versions_path";
}

std::string CConfigNames::systemDbSecondaryFilesCount() {
    return "system.db.secondary_files.count";
}

std::string CConfigNames::systemDbSecondaryFilesMaxSize() {
    return "system.db.secondary_files.max_size";
}

std::string CConfigNames::ipv6Enable() {
    return "ipv6.enable";
}

// This key and the six after it are not added by the constructor, so contains answers false for
// them and validate raises for a configuration that sets any of them.
std::string CConfigNames::systemDbLocksExclusive() {
    return "system.db.locks.exclusive";
}

std::string CConfigNames::systemDbMemBlocksCacheStart() {
    return "system.db.mem_blocks.cache.start";
}

std::string CConfigNames::systemDbMemBlocksCacheExtend() {
    return "system.db.mem_blocks.cache.extend";
}

std::string CConfigNames::systemDbMemBlocksSize() {
    return "system.db.mem_blocks.size";
}

std::string CConfigNames::systemDbMemSizeBuffer() {
    return "system.db.mem_size_buffer";
}

std::string CConfigNames::systemDbMemSizeSortBuffer() {
    return "system.db.mem_size_sort_buffer";
}

std::string CConfigNames::systemDbMemStartMax() {
    return "system.db.mem_start_max";
}

} // namespace tav
