// CMasterControllerTest.cpp - the controller base: start-up, directories, shared key, queries, platform.
#include "extended/CMasterController.h"

#include "exp_eval/CExpression.h"

#include "TestController.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

using tav::test::TempDir;
using tav::test::TestController;

namespace {

struct DirectoryCase {
    std::string name;
    std::string path;
    std::string directory;
};

const DirectoryCase kDirectoryCases[] = {
    {"ForwardSlashes", "/opt/vornalix/bin/vornalix", "/opt/vornalix/bin"},
    {"NoSeparator", "vornalix", "vornalix"},
    {"Backslashes", "C:\\Program Files\\vornalix.exe", "C:\\Program Files"},
    {"RootFile", "/vornalix", ""},
};

class DirectoryOf : public testing::TestWithParam<DirectoryCase> {};

bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

TEST_P(DirectoryOf, CutsAtTheLastSeparator) {
    EXPECT_EQ(CMasterController::directoryOf(GetParam().path), GetParam().directory);
}

INSTANTIATE_TEST_SUITE_P(CMasterController, DirectoryOf, testing::ValuesIn(kDirectoryCases),
                         tav::test::CaseName());

// The expected directory is worked out independently of the controller: canonicalise
// /proc/self/exe, which only exists on Linux, then cut at the last '/'. The storage path is set
// before the first query so that query picks it up.
TEST(CMasterController, DirectoriesComeFromTheExecutableAndTheConfiguration) {
    TestController controller;
    const std::string executable = std::filesystem::canonical("/proc/self/exe").string();
    const std::string directory = executable.substr(0, executable.rfind('/'));
    controller.config()->set("system.storage.path", "/srv/storage");
    EXPECT_EQ(controller.applicationDirectory(), directory);
    EXPECT_EQ(controller.storagePath(), "/srv/storage");
    // Only the plug-ins directory adds a component ("/plugins"). The home and definitions
    // directories are expected to equal the application directory itself.
    EXPECT_EQ(controller.pluginsDirectory(), directory + "/plugins");
    EXPECT_EQ(controller.homeDirectory(), directory);
    EXPECT_EQ(controller.definitionsDirectory(), directory);
    // No system.db.path is set here, so the database path is expected to fall back to the storage
    // path.
    EXPECT_EQ(controller.databasePath(), "/srv/storage");
    // Computed once: later configuration changes do not move them.
    controller.config()->set("system.storage.path", "/elsewhere");
    // Both settings change after the first queries, and the next two checks expect the cached
    // values, not "/elsewhere" or a path built from "db".
    controller.config()->set("system.db.path", "db");
    EXPECT_EQ(controller.storagePath(), "/srv/storage");
    EXPECT_EQ(controller.databasePath(), "/srv/storage");
}

// Three settings are checked. A relative path is joined to the application directory with '/', an
// absolute one is kept as given, and an empty one is not treated specially.
TEST(CMasterController, DatabasePathLiesUnderTheApplicationUnlessAbsolute) {
    TestController relative;
    relative.config()->set("system.db.path", "data/db");
    EXPECT_EQ(relative.databasePath(), relative.applicationDirectory() + "/data/db");
    TestController absolute;
    absolute.config()->set("system.db.path", "/var/lib/vornalix");
    EXPECT_EQ(absolute.databasePath(), "/var/lib/vornalix");
    TestController empty;
    empty.config()->set("system.db.path", "");
    // An empty setting counts as relative, so the join still adds the separator, for example
    // "/app" becomes "/app/".
    EXPECT_EQ(empty.databasePath(), empty.applicationDirectory() + "/");
}

// The recorder is attached before the first key read so any warning would be caught. "0A-1B"
// yields two bytes, 0x0A and 0x1B, so '-' only separates byte pairs.
TEST(CMasterController, ConfiguredSharedKeyIsReadAsHex) {
    TestController controller;
    controller.attachRecorder();
    controller.config()->set("system.shared_key", "0A-1B");
    const tav::CHexStore& key = controller.sharedKey();
    ASSERT_EQ(key.size(), 2u);
    EXPECT_EQ(key[0], 0x0A);
    EXPECT_EQ(key[1], 0x1B);
    EXPECT_FALSE(controller.sharedKeyIsDefault());
    // A configured key must produce no log line at all.
    EXPECT_TRUE(controller.recorder.lines.empty());
}

// sharedKey is called three times here, yet exactly one warning is expected, so the fallback is
// resolved once and then reused. Both string forms must match the default from CConfigNames.
TEST(CMasterController, MissingSharedKeyWarnsOnceAndNeverLogsTheKey) {
    TestController controller;
    controller.attachRecorder();
    const std::string first = controller.sharedKey().string();
    const std::string second = controller.sharedKey().string();
    EXPECT_EQ(first, second);
    EXPECT_EQ(controller.sharedKey().size(), 4u);
    EXPECT_EQ(first, tav::CConfigNames::defaultValue("system.shared_key"));
    EXPECT_TRUE(controller.sharedKeyIsDefault());
    ASSERT_EQ(controller.recorder.lines.size(), 1u);
    EXPECT_EQ(controller.recorder.lines[0].level, tav::SEVERITY_WARNING);
    EXPECT_EQ(controller.recorder.lines[0].text, "The config file does not define a shared server key "
                                                 "('system.shared_key'). A default value will be used.");
    // The warning text must not contain the key in its string form.
    EXPECT_EQ(controller.recorder.lines[0].text.find(first), std::string::npos);
}

// isQueryName takes a pointer and a length, not a terminated string. The prefix must be exactly
// "query_" or "config_" and is case-sensitive. With length 5, "query_x" is cut before its
// underscore, so it fails. A null pointer is refused.
TEST(CMasterController, QueryNames) {
    EXPECT_TRUE(CMasterController::isQueryName("query_", 6));
    EXPECT_TRUE(CMasterController::isQueryName("config_", 7));
    EXPECT_FALSE(CMasterController::isQueryName("config", 6));
    EXPECT_FALSE(CMasterController::isQueryName("Query_x", 7));
    EXPECT_FALSE(CMasterController::isQueryName("query_x", 5));
    EXPECT_FALSE(CMasterController::isQueryName(nullptr, 10));
}

// The name is 6 + 294 = 300 characters and is registered under its first 256. A lookup with the
// full 300-character name still finds it, so lookups compare only the first 256 characters.
// Unregistering uses the same 256-character key.
TEST(CMasterController, RegisteredQueriesAnswerByTheirFirst256Characters) {
    TestController controller;
    const std::string name = "query_" + std::string(294, 'x');
    controller.registerQueryResponse(name.substr(0, 256), "answer");
    std::string response;
    EXPECT_TRUE(controller.queryResponse(name.c_str(), name.size(), response));
    EXPECT_EQ(response, "answer");
    EXPECT_FALSE(controller.queryResponse("query_none", 10, response));
    controller.unregisterQuery(name.substr(0, 256));
    EXPECT_FALSE(controller.queryResponse(name.c_str(), name.size(), response));
    // Registration also enforces the prefix rule and throws with a message and reason instead of
    // storing "status".
    EXPECT_THROW_TEXT(controller.registerQueryResponse("status", "x"), "Failed to register query 'status'.",
                      "A registered query must begin with 'query_' or 'config_'.");
}

// A limit of 0 throws. Asking for 100 returns at least 2048, so the requested value is raised to a
// floor. getrlimit confirms the process soft limit really changed.
TEST(CMasterController, OpenFileLimit) {
    TestController controller;
    EXPECT_THROW_TEXT(controller.setOpenFileLimit(0), "Cannot set max open file limit to 0.",
                      "Invalid limit.");
    EXPECT_GE(controller.setOpenFileLimit(100), 2048);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    EXPECT_GE(limit.rlim_cur, 2048u);
}

// Extras given to addDescription override built-in keys ("platform" becomes "replaced") and add
// new ones ("role"). describePlatform clears its output map first, which is why "stale"
// disappears.
TEST(CMasterController, DescribesThePlatformWithItsExtras) {
    TestController controller;
    tav::CStringMap extras;
    extras.set("platform", "replaced");
    extras.set("role", "editor");
    controller.addDescription(extras);
    tav::CStringMap description;
    description.set("stale", "1");
    controller.describePlatform(description);
    EXPECT_FALSE(description.exists("stale"));
    EXPECT_EQ(description.get("platform"), "replaced");
    EXPECT_EQ(description.get("role"), "editor");
    EXPECT_EQ(description.get("version"), "1.2");
    EXPECT_EQ(description.get("build"), "b7");
    EXPECT_EQ(description.get("index"), "0");
}

// The same thread gets the same facade pointer on every call. A second thread gets a different,
// non-null one.
TEST(CMasterController, EachThreadGetsItsOwnExceptionFacade) {
    TestController controller;
    CExceptionFacade* mine = controller.exceptionFacade();
    EXPECT_EQ(controller.exceptionFacade(), mine);
    CExceptionFacade* other = nullptr;
    // The lambda captures by reference, and join() makes sure 'other' is written before it is
    // read.
    std::thread([&] { other = controller.exceptionFacade(); }).join();
    EXPECT_NE(other, nullptr);
    EXPECT_NE(other, mine);
}

// This runs the whole start-up from a real configuration file. initialize returns 0 on success,
// reads system.index, takes the storage path from the file, applies and folds in
// storage/merge.conf, creates the key file and reports plug-ins.
TEST(CMasterController, InitializeRunsTheWholeStartUp) {
    TempDir dir;
    const std::string storage = dir.mkdir("storage");
    // The "null" target keeps output off the console, and level "*" lets every severity through,
    // so the plug-in report reaches the recorder.
    const std::string config = dir.write("app.conf", "system.storage.path=" + storage +
                                                         "\nsystem.log.targets=null\nsystem.index=7\n"
                                                         "system.log.levels=*\n");
    // Merge files use "set key=value" lines. After initialize the test expects the line in the
    // main configuration and the merge file gone.
    dir.write("storage/merge.conf", "set system.msg.locale=de_DE\n");
    TestController controller(config);
    controller.attachRecorder();
    ASSERT_EQ(controller.initialize(), 0);
    EXPECT_FALSE(controller.hostName().empty());
    EXPECT_EQ(controller.index(), 7);
    EXPECT_EQ(controller.storagePath(), storage);
    // The merge was saved into the configuration file, then its file removed.
    std::ifstream in(config);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("system.msg.locale=de_DE\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(storage + "/merge.conf"));
    // The key file is new, readable by its owner alone.
    struct stat status {};
    ASSERT_EQ(stat((storage + "/private_key.bin").c_str(), &status), 0);
    // Masking with 0777 keeps only the permission bits. 0600 means read and write for the owner
    // only.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_GT(status.st_size, 0);
    // No plug-ins directory: nothing is loaded, and its path is not tried as a library.
    const std::vector<std::string> texts = controller.recorder.texts();
    // With no plug-ins, the list after the colon is empty, so the line ends in ": .".
    EXPECT_TRUE(contains(texts, "Loaded 0 plugins: ."));
    for (const std::string& line : texts)
        EXPECT_EQ(line.find("Failed to load plugin"), std::string::npos) << line;
}

// The configuration file does not exist, so initialize throws with the path in the message and the
// system error as the reason.
TEST(CMasterController, InitializeStopsWhenTheConfigurationCannotBeRead) {
    TempDir dir;
    const std::string missing = dir.path() + "/missing.conf";
    TestController controller(missing);
    EXPECT_THROW_TEXT(controller.initialize(), "Failed to read configuration file '" + missing + "'.",
                      "No such file or directory.");
    // The host name is already set, so it is looked up before the configuration is read. The
    // registry has no targets, so log configuration never ran.
    EXPECT_FALSE(controller.hostName().empty());
    EXPECT_EQ(controller.syncLog().registry().targets().size(), 0u);
}

// The catalogue holds a message with an en_US and a de_DE text. The locale list "de_DE,en_US"
// makes its first entry the default.
TEST(CMasterController, InitializeReadsTheMessageCatalogue) {
    TempDir dir;
    dir.write("messages.cat", "id=1\nen_US=Loaded %1 plugins: %2.\nde_DE=%1 Plugins geladen: %2.\n");
    const std::string config =
        dir.write("app.conf", "system.storage.path=" + dir.path() +
                                  "\nsystem.log.targets=null\nsystem.msg.file=messages.cat\n"
                                  "system.msg.locale=de_DE,en_US\n");
    TestController controller(config);
    controller.attachRecorder();
    controller.initialize();
    EXPECT_EQ(controller.messageStore().defaultLocale(), "de_DE");
    // The plug-in report comes out in German with %1 = 0 and %2 = empty.
    EXPECT_TRUE(contains(controller.recorder.texts(), "0 Plugins geladen: ."));
}

// The evaluator is made once: repeated calls and evaluatorRef return the same object. An
// expression evaluated through it gives "3" for "[1 + 2]".
TEST(CMasterController, MakesOneEvaluatorWithItselfAsHost) {
    TestController controller;
    tav::CExpEval& evaluator = controller.evaluator();
    EXPECT_EQ(&controller.evaluator(), &evaluator);
    EXPECT_EQ(controller.evaluatorRef(), &evaluator);
    tav::CExpression expression(&evaluator, "[1 + 2]");
    EXPECT_EQ((*expression).begin()->string(), "3");
}

// The directory holds broken.so, which is not a library, and skipped.SO. "Found 1" shows that only
// the lower-case suffix matches. libc.so.6 is listed twice by bare name, with no path.
TEST(CMasterController, PluginLoadingTakesOnlyLibraryPaths) {
    TempDir dir;
    dir.mkdir("plugins");
    dir.write("plugins/broken.so", "not a library");
    dir.write("plugins/skipped.SO", "");
    TestController controller;
    controller.config()->set("system.log.targets", "null");
    controller.config()->set("system.log.levels", "error,warning,debug");
    // The recorder is attached after configureLog so that it joins the registry that configureLog
    // just built.
    controller.configureLog();
    controller.attachRecorder();
    controller.config()->set("system.plugins", dir.path() + "/plugins,libc.so.6,libc.so.6");
    controller._loadPlugins(controller.store());
    controller._reportPlugins();
    const std::vector<std::string> texts = controller.recorder.texts();
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0], "Scanning for plugins in '" + dir.path() + "/plugins'.");
    EXPECT_EQ(texts[1], "Found 1 available plugins.");
    // Only the prefix is compared, because the loader's own error text after it depends on the
    // system.
    EXPECT_EQ(texts[2].rfind("Failed to load plugin '" + dir.path() + "/plugins/broken.so' with error '", 0),
              0u)
        << texts[2];
    // A bare name would be searched along the library path: refused, and refused again as not loaded.
    EXPECT_EQ(texts[3],
              "Failed to load plugin 'libc.so.6' with error 'A plugin must be given by its path.'.");
    // The duplicate bare name is not removed, so it yields the same refusal a second time.
    EXPECT_EQ(texts[4], texts[3]);
    EXPECT_EQ(texts[5], "Loaded 0 plugins: .");
    EXPECT_TRUE(controller.plugins().empty());
}

// a.so is written after b.so but is listed first, so the files are sorted by name.
TEST(CMasterController, PluginsDirectoryIsExpandedSorted) {
    TempDir dir;
    dir.write("b.so", "");
    dir.write("a.so", "");
    dir.mkdir("sub.so");
    TestController controller;
    controller.config()->set("system.log.targets", "null");
    controller.configureLog();
    // A directory entry is replaced by its sorted "*.so" files. The directory sub.so is left out.
    // The other entries, including " y" with its leading space, pass through unchanged.
    EXPECT_EQ(controller._expandPluginList(dir.path() + ",x, y"),
              dir.path() + "/a.so," + dir.path() + "/b.so,x, y");
    EXPECT_EQ(controller._expandPluginList(""), "");
}
