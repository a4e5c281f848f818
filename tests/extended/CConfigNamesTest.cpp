// CConfigNamesTest.cpp - the catalogue of configuration keys, its check and its setting defaults.
#include "extended/CConfigNames.h"

#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>

using tav::CConfigNames;
using tav::CStringMap;

// Pins down the configuration-key catalogue: its size and typed description texts, case-sensitive
// membership, validation of a whole configuration against it, the static key spellings and the
// defaults handed out for single settings. A CConfigNames instance supplies the catalogue and the
// checks, while key names and defaults come from static members, so the tests use both.
TEST(CConfigNames, HoldsFiftyKeysWithTypedTexts) {
    const CConfigNames names;
    const CStringMap catalogue = names.catalogue();
    EXPECT_EQ(catalogue.size(), 50u);
    EXPECT_EQ(catalogue.get("system.shared_key"),
              "byte sequence - A secret key used to authenticate cooperating servers.");
    EXPECT_EQ(catalogue.get("system.log.targets"),
              "string - A list of output devices for logging (stdout,eventlog,rsyslog,file).");
    // The map's first key is "ipv6.enable", which sorts before the "rconsole" and "system" keys.
    EXPECT_EQ(catalogue.begin()->first, "ipv6.enable");
}

TEST(CConfigNames, ContainsIsCaseSensitive) {
    const CConfigNames names;
    EXPECT_TRUE(names.contains("system.index"));
    // Membership is an exact string match, so a change of case alone makes the key unknown.
    EXPECT_FALSE(names.contains("System.index"));
    EXPECT_TRUE(names.contains("system.log.target.rsyslog"));
    EXPECT_FALSE(names.contains("system.log.target.null"));
}

TEST(CConfigNames, ValidateNamesTheFirstUncataloguedKey) {
    const CConfigNames names;
    CStringMap config;
    config.set("system.index", "1");
    // A configuration that holds only catalogued keys passes without throwing.
    names.validate(config);
    config.set("system.log.target.null", "");
    config.set(CConfigNames::systemDbMemStartMax(), "1");
    // Two uncatalogued keys are present, and only "system.db.mem_start_max", which sorts before
    // "system.log.target.null", is named in the message.
    EXPECT_THROW_TEXT(names.validate(config), "Cannot validate configuration key 'system.db.mem_start_max'.",
                      "Unrecognized key.");
}

TEST(CConfigNames, HasNoDatabaseSchema) {
    CConfigNames names;
    // Asking for a schema default always throws, with a reason saying there is no database.
    EXPECT_THROW_TEXT(names.dbValueDefaultSchemaVersionNumber(),
                      "Cannot provide a default database schema number.",
                      "This product does not have a database.");
}

TEST(CConfigNames, StaticNamesSpellTheKeys) {
    EXPECT_EQ(CConfigNames::systemLogTargets(), "system.log.targets");
    EXPECT_EQ(CConfigNames::rconsolePrivateKeyFile(), "rconsole.private_key_file");
    EXPECT_EQ(CConfigNames::systemDbSoftVsHardCommitRatio(), "system.db.soft_vs_hard_commit_ratio");
    EXPECT_EQ(CConfigNames::systemDbMemBlocksCacheExtend(), "system.db.mem_blocks.cache.extend");
    EXPECT_EQ(CConfigNames::rconsoleDefaultPrivateKeyFile(), "private_key.bin");
}

TEST(CConfigNames, SettingDefaults) {
    EXPECT_EQ(CConfigNames::defaultValue("system.log.targets"), "stdout,eventlog");
    EXPECT_EQ(CConfigNames::defaultValue("system.log.levels"), "error,warning,info,audit,debug");
    EXPECT_EQ(CConfigNames::defaultValue("system.log.facility"), "daemon");
    EXPECT_EQ(CConfigNames::defaultValue("system.msg.locale"), "en_US");
    // Only the length of the shared-key default is checked, not its bytes.
    EXPECT_EQ(CConfigNames::defaultValue("system.shared_key").size(), 11u);
    // The plug-in list defaults to the empty string.
    EXPECT_EQ(CConfigNames::defaultValue("system.plugins"), "");
}
