// CMasterControllerPluginsTest.cpp - plug-in loading with real libraries: the directory scan, the init
// order and its report, dependencies, init and run results, run ranks, stop order and unloading.
#include "extended/CMasterController.h"

#include "PluginScript.h"
#include "TestController.h"
#include "extended/CPlugin.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using tav::test::PluginRole;
using tav::test::TempDir;
using tav::test::TestController;

namespace {

using Strings = std::vector<std::string>;

/// A controller whose log keeps every line from verbose up, and a directory of plug-in libraries.
class PluginLoading : public testing::Test {
protected:
    // Loads copies of a scripted plug-in library through TestController and checks the outcome:
    // which libraries a directory scan picks, the order in which plug-ins initialise and the line
    // reporting it, dependency and init failures, run ranks, the stop and finish order, and
    // whether unloading frees the library. Each copy is registered under its file name with a
    // PluginRole that scripts its dependencies and its init, run and rank results, and the
    // plug-ins note their calls in the controller's script so tests compare call sequences. Log
    // lines go to a recorder, and load repeats the start-up steps of setting system.plugins,
    // loading and reporting.
    PluginLoading() {
        controller.config()->set("system.log.targets", "null");
        controller.config()->set("system.log.levels", "error,warning,debug,verbose");
        controller.configureLog();
        controller.attachRecorder();
        dir.mkdir("plugins");
    }

    /// A copy of the scripted library that plays the plug-in of that name.
    std::string plugin(const std::string& name, const PluginRole& role = PluginRole()) {
        controller.script.roles[name] = role;
        const std::string path = dir.path() + "/plugins/" + name + ".so";
        // Every plug-in is a copy of the same scripted library under its own file name, so the
        // role stored for that name decides how it behaves.
        std::filesystem::copy_file(SCRIPTED_PLUGIN, path, std::filesystem::copy_options::overwrite_existing);
        return path;
    }

    /// Loads the comma list as the start-up does and reports the result.
    void load(const std::string& list) {
        controller.config()->set("system.plugins", list);
        // The report runs after the load because it writes the final "Loaded N plugins" debug line
        // that the tests check.
        controller._loadPlugins(controller.store());
        controller._reportPlugins();
    }

    Strings names() {
        Strings result;
        for (CPlugin* loaded : controller.plugins())
            result.push_back(loaded->name());
        return result;
    }
    /// The log lines of the given level.
    Strings lines(int level) const {
        Strings result;
        for (const tav::test::TargetLine& line : controller.recorder.lines)
            if (line.level == level)
                result.push_back(line.text);
        return result;
    }
    /// The calls noted by the plug-ins, without their load confirmations.
    Strings calls() const {
        Strings result;
        for (const std::string& call : controller.script.calls)
            if (call.find(".load") == std::string::npos)
                result.push_back(call);
        return result;
    }

    TempDir dir{"plugins-test"};
    TestController controller;
};

TEST_F(PluginLoading, ADirectoryLoadsItsLibrariesWhichInitInReverse) {
    plugin("A");
    plugin("B");
    dir.mkdir("plugins/sub");
    // A library in a subdirectory and one with an upper-case ".SO" suffix are not picked up, so
    // only A and B count as found.
    std::filesystem::copy_file(SCRIPTED_PLUGIN, dir.path() + "/plugins/sub/C.so");
    std::filesystem::copy_file(SCRIPTED_PLUGIN, dir.path() + "/plugins/D.SO");
    load(dir.path() + "/plugins");

    EXPECT_EQ(lines(tav::SEVERITY_DEBUG), Strings({"Scanning for plugins in '" + dir.path() + "/plugins'.",
                                                   "Found 2 available plugins.", "Loaded 2 plugins: B, A."}));
    // Libraries load in the order A, B but initialise in reverse, and the plug-in list follows the
    // init order.
    EXPECT_EQ(controller.script.calls, Strings({"A.load", "B.load", "B.init", "A.init"}));
    EXPECT_EQ(names(), Strings({"B", "A"}));
    EXPECT_EQ(controller.findPlugins("A").size(), 1u);
    EXPECT_TRUE(controller.findPlugins("C").empty());
}

TEST_F(PluginLoading, AnItemGivenTwiceIsLoadedOnceAndWarnedAbout) {
    const std::string a = plugin("A");
    load(a + "," + a);

    // The repeated item only earns a warning; the plug-in is not loaded twice.
    EXPECT_EQ(lines(tav::SEVERITY_WARNING), Strings({"Plugin '" + a + "' is already loaded."}));
    EXPECT_EQ(names(), Strings({"A"}));
}

TEST_F(PluginLoading, ACreatorWithoutAPluginCostsOnlyItsItem) {
    const std::string a = plugin("A");
    load(std::string(NULL_PLUGIN) + "," + a);

    // A library whose creator yields no plug-in costs only its own item; A still loads.
    EXPECT_EQ(lines(tav::SEVERITY_ERROR),
              Strings({"Failed to create plugin '" + std::string(NULL_PLUGIN) + "'."}));
    EXPECT_EQ(names(), Strings({"A"}));
}

/// One loading pass over plug-ins with scripted roles: which plug-ins end in the list, in which order,
/// with which error lines, and which were destroyed.
struct InitCase {
    std::string name;
    // Listed in the order written to system.plugins.
    std::vector<std::pair<std::string, PluginRole>> plugins; // in configured order
    Strings loaded;
    Strings errors;
    Strings calls; // init and destruction, in order
};

class PluginInit : public PluginLoading, public testing::WithParamInterface<InitCase> {};

TEST_P(PluginInit, InitialisesInDependencyOrder) {
    const InitCase& c = GetParam();
    std::string list;
    for (const auto& [name, role] : c.plugins)
        list += (list.empty() ? "" : ",") + plugin(name, role);
    load(list);

    EXPECT_EQ(names(), c.loaded);
    EXPECT_EQ(lines(tav::SEVERITY_ERROR), c.errors);
    EXPECT_EQ(calls(), c.calls);
    std::string joined;
    for (const std::string& name : c.loaded)
        joined += (joined.empty() ? "" : ", ") + name;
    ASSERT_FALSE(lines(tav::SEVERITY_DEBUG).empty());
    // The last debug line lists the plug-ins in their final order, so a case's loaded list also
    // fixes the report text.
    EXPECT_EQ(lines(tav::SEVERITY_DEBUG).back(),
              "Loaded " + std::to_string(c.loaded.size()) + " plugins: " + joined + ".");
}

PluginRole needs(const std::string& dependencies) {
    PluginRole role;
    role.dependencies = dependencies;
    return role;
}

PluginRole initResult(int32_t result) {
    PluginRole role;
    role.init = result;
    return role;
}

// Without dependencies plug-ins initialise in reverse of the configured order; one whose
// dependencies are not yet initialised waits for a later round, and one whose dependencies are
// never met is destroyed without init and reported. Dependency names are split at commas without
// trimming, so "A, B" asks for " B", which never exists. A negative init result is reported as an
// error and a positive one unloads without an error line; either way the plug-in is destroyed and
// its dependents fail.
const InitCase kInitCases[] = {
    {"NoneLoaded", {}, {}, {}, {}},
    {"DependentInitsInTheRoundAfterItsDependency",
     {{"C", needs("A")}, {"A", {}}, {"B", {}}},
     {"B", "A", "C"},
     {},
     {"B.init", "A.init", "C.init"}},
    {"EveryNameOfTheListIsRequired",
     {{"A", {}}, {"B", {}}, {"C", needs("A,B")}},
     {"B", "A", "C"},
     {},
     {"B.init", "A.init", "C.init"}},
    {"MissingDependencyIsReportedAndUnloaded",
     {{"A", {}}, {"X", needs("Missing")}},
     {"A"},
     {"Dependency failure for plugin 'X'. This plugin requires: 'Missing'."},
     {"A.init", "X.destroyed"}},
    {"MutualDependenciesBothFail",
     {{"Y", needs("Z")}, {"Z", needs("Y")}},
     {},
     {"Dependency failure for plugin 'Y'. This plugin requires: 'Z'.",
      "Dependency failure for plugin 'Z'. This plugin requires: 'Y'."},
     {"Y.destroyed", "Z.destroyed"}},
    {"BlankAfterACommaAsksForAnotherName",
     {{"A", {}}, {"B", {}}, {"C", needs("A, B")}},
     {"B", "A"},
     {"Dependency failure for plugin 'C'. This plugin requires: 'A, B'."},
     {"B.init", "A.init", "C.destroyed"}},
    {"NegativeInitIsReportedAndUnloaded",
     {{"A", {}}, {"N", initResult(-1)}},
     {"A"},
     {"Failed to initialize plugin 'N'."},
     {"N.init", "N.destroyed", "A.init"}},
    {"PositiveInitUnloadsQuietly",
     {{"A", {}}, {"Q", initResult(1)}},
     {"A"},
     {},
     {"Q.init", "Q.destroyed", "A.init"}},
    {"DependentOfAFailedInitFails",
     {{"N", initResult(-1)}, {"C", needs("N")}},
     {},
     {"Failed to initialize plugin 'N'.", "Dependency failure for plugin 'C'. This plugin requires: 'N'."},
     {"N.init", "N.destroyed", "C.destroyed"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PluginInit, testing::ValuesIn(kInitCases), tav::test::CaseName());

// Builds a role with a run rank and a run result; the default result 0 is what the plug-ins that
// stay loaded after running return below.
PluginRole rank(uint8_t runOrder, int32_t runResult = 0) {
    PluginRole role;
    role.runOrder = runOrder;
    role.run = runResult;
    return role;
}

TEST_F(PluginLoading, RunByRankStopInReverseFiniFromTheLastAndUnloadFromTheLast) {
    // Initialised in reverse, so the list is P, Q, R.
    load(plugin("R", rank(1)) + "," + plugin("Q", rank(1)) + "," + plugin("P", rank(3)));
    ASSERT_EQ(names(), Strings({"P", "Q", "R"}));
    controller.script.calls.clear();

    controller.runPlugins();
    // Run goes by ascending rank, and equal ranks keep list order, so Q and R with rank 1 run
    // before P with rank 3.
    EXPECT_EQ(calls(), Strings({"Q.run", "R.run", "P.run"}));
    controller.script.calls.clear();
    controller.stopPlugins();
    // Stop goes in the reverse of the run order, then fini goes from the last list entry to the
    // first; neither step removes plug-ins from the list.
    EXPECT_EQ(calls(), Strings({"P.stop", "R.stop", "Q.stop", "R.fini", "Q.fini", "P.fini"}));
    EXPECT_EQ(names(), Strings({"P", "Q", "R"}));
    controller.script.calls.clear();
    controller.recorder.lines.clear();
    controller.unloadPlugins();
    // Unloading also starts from the last entry, closing and then unloading each plug-in, and
    // empties the list.
    EXPECT_EQ(calls(), Strings({"R.destroyed", "Q.destroyed", "P.destroyed"}));
    EXPECT_EQ(lines(tav::SEVERITY_VERBOSE),
              Strings({"Closing plugin 'R'.", "Unloading plugin 'R'.", "Closing plugin 'Q'.",
                       "Unloading plugin 'Q'.", "Closing plugin 'P'.", "Unloading plugin 'P'."}));
    EXPECT_TRUE(controller.plugins().empty());
}

TEST_F(PluginLoading, AFailedRunIsReportedFinishedAndUnloaded) {
    load(plugin("B", rank(2)) + "," + plugin("A", rank(1, 5)));
    controller.script.calls.clear();

    controller.runPlugins();
    // A run result of 5 from A, which has the lower rank, has it finished and destroyed at once,
    // before B runs.
    EXPECT_EQ(calls(), Strings({"A.run", "A.fini", "A.destroyed", "B.run"}));
    EXPECT_EQ(lines(tav::SEVERITY_ERROR),
              Strings({"Failed to run plugin 'A'. This plugin will be unloaded."}));
    EXPECT_EQ(names(), Strings({"B"}));
}

TEST_F(PluginLoading, UnloadingFreesTheLibraryUnlessLibrariesAreKept) {
    const std::string freed = plugin("A");
    const std::string kept = plugin("B");
    load(freed);
    controller.unloadPlugins();
    // RTLD_NOLOAD only finds a library that is already resident, so a null result shows that
    // unloading released it.
    EXPECT_EQ(::dlopen(freed.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);

    // With libraries kept, unloading leaves the library resident, which the second lookup
    // confirms.
    controller.setKeepLibraries(1);
    load(kept);
    controller.unloadPlugins();
    void* library = ::dlopen(kept.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(library, nullptr);
    if (library != nullptr) {
        ::dlclose(library); // the reference just taken
        ::dlclose(library); // the one the controller kept
    }
}

} // namespace
