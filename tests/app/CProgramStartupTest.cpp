// CProgramStartupTest.cpp - start-up: help, bad arguments, sockets, the spec directory scan, exit codes, the
// window on the shipped definitions, the default definitions directory, and how run.sh starts the program.
#include "app/CProgramStartup.h"

#include "FakeDialogs.h"
#include "app/QCVornalix.h"
#include "dhcp_base/COption.h"
#include "docsis_base/CDocsisAttributes.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocsisController.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

using tav::CProgramStartup;
using tav::CSocketGrant;
using tav::CSpecMap;
using tav::QCVornalix;
using tav::test::FakeDialogs;
using tav::test::TempDir;

namespace {

/// Names the definitions directory of a program whose command line names none.
const char* const kDefinitionsVariable = "VORNALIX_DEFINITIONS";

/// A spec file of one option, enough to make a context.
std::string specText(const std::string& name) {
    return "spec_name = " + name +
           "\nspec_generator = docsis-generic\nrequires_secret = true\n\ntagpath = 3\nname = NetworkAccess\n"
           "type = 8bit\n";
}

class ProgramStartup : public testing::Test {
protected:
    void SetUp() override {
        QSettings().clear();
        ::unsetenv(kDefinitionsVariable);
    }
    void TearDown() override {
        QSettings().clear();
        ::unsetenv(kDefinitionsVariable);
    }

    /// Runs the start-up on the arguments; the event loop, when reached, records the window and returns 7.
    int run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "vornalix");
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        CProgramStartup startup(m_dialogs, m_out);
        testing::internal::CaptureStderr();
        const int result =
            startup.run(*qApp, static_cast<int>(arguments.size()), argv.data(), [this](QCVornalix& window) {
                m_loopReached = true;
                m_title = window.windowTitle().toStdString();
                m_visible = window.isVisible();
                m_fileName = window.fileName().toStdString();
                m_options = window.rootOption().isValid() ? window.rootOption()->string() : "(no document)";
                return 7;
            });
        m_errors = testing::internal::GetCapturedStderr();
        return result;
    }

    FakeDialogs m_dialogs;
    std::ostringstream m_out;
    /// What the start-up wrote to standard error.
    std::string m_errors;
    bool m_loopReached = false;
    bool m_visible = false;
    std::string m_title;
    std::string m_fileName;
    std::string m_options;
};

struct HelpCase {
    const char* name;
    std::vector<std::string> arguments;
};

void PrintTo(const HelpCase& c, std::ostream* out) {
    *out << c.name;
}

class ProgramStartupHelp : public ProgramStartup, public testing::WithParamInterface<HelpCase> {};

TEST_P(ProgramStartupHelp, PrintsTheUsageAndEndsWithZero) {
    EXPECT_EQ(run(GetParam().arguments), 0);
    const std::string usage = "--definitions, -d   The directory containing spec files               \n"
                              "--file              A document to open or a boot file to import       \n"
                              "--help, -h          Show this help text                               \n";
    const std::string text = m_out.str();
    const size_t banner = text.find('\n');
    ASSERT_NE(banner, std::string::npos);
    EXPECT_EQ(text.substr(banner), "\n\nCommand line arguments:\n\n" + usage + "\n");
    EXPECT_TRUE(m_dialogs.shown.empty());
    EXPECT_FALSE(m_loopReached);
}

const HelpCase kHelpCases[] = {
    {"LongForm", {"--help"}},
    {"ShortForm", {"-h"}},
    {"WithAValue", {"--help=all"}},
    {"AfterADirectoryWithoutSpecs", {"--definitions", "/nonexistent", "-h"}},
    // The argument after -h is its value, whatever it looks like: no directory joined to the letter.
    {"WithAValueLikeAJoinedDirectory", {"-h", "-dmydefs"}},
};
INSTANTIATE_TEST_SUITE_P(Forms, ProgramStartupHelp, testing::ValuesIn(kHelpCases), tav::test::CaseName());

TEST_F(ProgramStartup, BadArgumentShowsTheParsersErrorAndEndsWithOne) {
    EXPECT_EQ(run({"--colour", "blue"}), 1);
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].icon, QMessageBox::Critical);
    EXPECT_EQ(m_dialogs.shown[0].title, "Error");
    EXPECT_TRUE(m_dialogs.shown[0].text.contains("--colour")) << m_dialogs.shown[0].text.toStdString();
    EXPECT_FALSE(m_loopReached);
}

TEST_F(ProgramStartup, DirectoryWithoutALoadableSpecEndsWithTwo) {
    TempDir dir;
    dir.write("notes.txt", "spec_name = Not Me\n");
    dir.write("UPPER.SPEC", specText("Upper"));
    dir.write(".spec", specText("Hidden"));
    dir.mkdir("folder.spec");
    EXPECT_EQ(run({"--definitions", dir.path()}), 2);
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].icon, QMessageBox::Critical);
    EXPECT_EQ(m_dialogs.shown[0].title, "Error");
    EXPECT_EQ(m_dialogs.shown[0].text.toStdString(), "No spec files found in '" + dir.path() + "'.");
    EXPECT_FALSE(m_loopReached);
    // No window, and so no log: standard error says why, where no box can be seen.
    EXPECT_EQ(m_errors, "No spec files found in '" + dir.path() + "'.\n");
}

struct MissingDirectoryCase {
    const char* name;
    /// The directory named; "@" stands for the test's directory, which holds real/sub and a link lnk to it.
    const char* argument;
    /// The directory the box names; "@" as above, "." for the working directory.
    const char* named;
};

void PrintTo(const MissingDirectoryCase& c, std::ostream* out) {
    *out << c.name;
}

class ProgramStartupMissingDirectory : public ProgramStartup,
                                       public testing::WithParamInterface<MissingDirectoryCase> {};

// A directory that does not exist holds no spec files, but "missing" says why, and the absolute path says
// where the system looked: a relative name from the directory the program runs in, and past a link ".."
// out of where the link points.
TEST_P(ProgramStartupMissingDirectory, IsCalledMissingByItsAbsolutePath) {
    const MissingDirectoryCase& c = GetParam();
    TempDir dir("start-missing");
    dir.mkdir("real");
    dir.mkdir("real/sub");
    std::filesystem::create_directory_symlink("real/sub", dir.path() + "/lnk");
    const auto expand = [&](std::string text) {
        const std::string pid = std::to_string(::getpid());
        for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$'))
            text.replace(at, 1, pid);
        if (text[0] == '@')
            text.replace(0, 1, dir.path());
        if (text[0] == '.')
            text.replace(0, 1, std::filesystem::current_path().string());
        return text;
    };
    EXPECT_EQ(run({"--definitions", expand(c.argument)}), 2);
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].icon, QMessageBox::Critical);
    EXPECT_EQ(m_dialogs.shown[0].title, "Error");
    EXPECT_EQ(m_dialogs.shown[0].text.toStdString(),
              "The definitions directory '" + expand(c.named) + "' is missing.");
    EXPECT_EQ(m_errors, "The definitions directory '" + expand(c.named) + "' is missing.\n");
    EXPECT_FALSE(m_loopReached);
}

// "$" stands for the test program's process id, so that no directory of that name is found by chance.
const MissingDirectoryCase kMissingDirectoryCases[] = {
    {"Relative", "vornalix-missing-$", "./vornalix-missing-$"},
    {"PastALinksTarget", "@/lnk/../nodir", "@/real/nodir"},
};
INSTANTIATE_TEST_SUITE_P(Names, ProgramStartupMissingDirectory, testing::ValuesIn(kMissingDirectoryCases),
                         tav::test::CaseName());

TEST_F(ProgramStartup, WithoutDefinitionsTheExecutablesDirectoryIsScanned) {
    const std::string directory = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    EXPECT_EQ(run({}), 2);
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].text.toStdString(), "No spec files found in '" + directory + "'.");

    // An empty variable names no directory either.
    ::setenv(kDefinitionsVariable, "", 1);
    m_dialogs.shown.clear();
    EXPECT_EQ(run({}), 2);
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].text.toStdString(), "No spec files found in '" + directory + "'.");
}

TEST_F(ProgramStartup, BrokenSpecIsReportedAndSkippedAndTheLaterOfTwoEqualNamesWins) {
    TempDir dir;
    dir.write("a.spec", specText("Same Name"));
    dir.write("b.spec", specText("Same Name"));
    dir.write("c.spec", specText("Other"));
    dir.write("broken.spec", "spec_name = Broken\n");
    CDocsisController controller("vornalix", "1.1", "test");
    tav::CDocsisAttributes attributes;
    CSpecMap specs;
    CProgramStartup startup(m_dialogs, m_out);
    EXPECT_TRUE(startup.loadSpecFiles(dir.path(), controller, specs, attributes));
    ASSERT_EQ(specs.size(), 2u);
    ASSERT_EQ(specs.count("Same Name"), 1u);
    ASSERT_EQ(specs.count("Other"), 1u);
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].icon, QMessageBox::Warning);
    EXPECT_EQ(m_dialogs.shown[0].title, "Warning");
    EXPECT_EQ(m_dialogs.shown[0].text.toStdString(),
              "Cannot deserialize Cablelabs context. (Missing spec generator.)");
    // The directory lists in no fixed order; the one of "a" and "b" listed later is the one kept.
    std::string later;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name == "a.spec" || name == "b.spec")
            later = name;
    }
    EXPECT_EQ(specs.at("Same Name")->specDirectory(), dir.path());
    EXPECT_EQ(specs.at("Same Name")->name(), later);
}

TEST_F(ProgramStartup, ShippedDefinitionsOpenTheWindowTitledKTZ) {
    EXPECT_EQ(run({"--definitions", VORNALIX_SOURCE_DIR "/definitions"}), 7);
    EXPECT_TRUE(m_loopReached);
    EXPECT_TRUE(m_visible);
    EXPECT_EQ(m_title, "KTZ");
    for (const auto& box : m_dialogs.shown)
        ADD_FAILURE() << "unexpected box: " << box.text.toStdString();
}

/// A spec that documents and boot files can be read with: the pad the option pools are made of too.
std::string readableSpecText(const std::string& name) {
    return specText(name) + "\ntagpath = 0\nname = Pad\ntype = control\nuser_definable = disallowed\n";
}

TEST_F(ProgramStartup, DocumentNamedOnTheCommandLineIsOpened) {
    TempDir dir;
    dir.write("net.spec", readableSpecText("Net"));
    const std::string document =
        dir.write("doc.cfg", "generator=docsis-generic\nspec_name=Net\n\noption NetworkAccess = 1\n\n");
    EXPECT_EQ(run({"--definitions", dir.path(), document}), 7);
    for (const auto& box : m_dialogs.shown)
        ADD_FAILURE() << "unexpected box: " << box.text.toStdString();
    EXPECT_EQ(m_fileName, document);
    EXPECT_EQ(m_title, "doc.cfg[*] - KTZ");
    EXPECT_EQ(m_options, "option NetworkAccess = 1\n");
}

TEST_F(ProgramStartup, BootFileNamedOnTheCommandLineIsImportedAfterTheSpecChoice) {
    TempDir dir;
    dir.write("net.spec", readableSpecText("Net"));
    dir.write("other.spec", readableSpecText("Other"));
    const std::string bootfile = dir.write("modem.bin", std::string("\x03\x01\x01\xff", 4));
    m_dialogs.specs.push_back("Net");
    EXPECT_EQ(run({"--definitions", dir.path(), bootfile}), 7);
    EXPECT_EQ(m_dialogs.offered, QStringList({"Net", "Other"}));
    EXPECT_TRUE(m_fileName.empty());
    EXPECT_EQ(m_title, "Untitled (from modem.bin)[*] - KTZ");
    EXPECT_EQ(m_options, "option NetworkAccess = 1\n");
}

TEST_F(ProgramStartup, MissingFileOnTheCommandLineIsReportedAndTheWindowStaysEmpty) {
    TempDir dir;
    dir.write("net.spec", specText("Net"));
    EXPECT_EQ(run({"--definitions", dir.path(), dir.path() + "/absent.cfg"}), 7);
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].icon, QMessageBox::Critical);
    EXPECT_EQ(m_dialogs.shown[0].text.toStdString(),
              "Cannot open file '" + dir.path() + "/absent.cfg' for reading. (No such file or directory.)");
    EXPECT_EQ(m_title, "KTZ");
    EXPECT_EQ(m_options, "(no document)");
}

// An argument that names no parameter stands for the file; one that looks like an option is not opened.
TEST_F(ProgramStartup, UnknownOptionAloneIsNotTakenForTheFile) {
    EXPECT_EQ(run({"--colour"}), 1);
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].text,
              "Error parsing command line arguments. (Unrecognized parameter '--colour'.)");
    EXPECT_FALSE(m_loopReached);
}

// The program opens one file: a second name is refused rather than dropped unseen.
TEST_F(ProgramStartup, SecondFileIsRefused) {
    EXPECT_EQ(run({"a.cfg", "b.cfg"}), 1);
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].text,
              "Error parsing command line arguments. (Unrecognized parameter 'b.cfg'.)");
    EXPECT_FALSE(m_loopReached);
}

/// The arguments with "@" replaced by the caller's definitions directory and "#" by the document.
std::vector<std::string> callersArguments(std::vector<std::string> arguments, const std::string& own,
                                          const std::string& document) {
    for (std::string& argument : arguments) {
        if (const size_t at = argument.find('#'); at != std::string::npos)
            argument.replace(at, 1, document);
        if (const size_t at = argument.find('@'); at != std::string::npos)
            argument.replace(at, 1, own);
    }
    return arguments;
}

/// A document of the profile of the shipped definitions, or of the caller's own.
std::string documentText(bool shipped) {
    return std::string("generator=docsis-generic\nspec_name=") +
           (shipped ? "Shipped Profile" : "Own Profile") + "\n\noption NetworkAccess = 1\n";
}

struct DefaultDirectoryCase {
    const char* name;
    /// The program's arguments; "@" stands for the caller's own definitions directory, "#" for the
    /// document.
    std::vector<std::string> arguments;
    /// Whether the program is to load the directory the environment names, rather than the caller's own.
    bool byDefault;
    /// The document's name, of the profile the directory it is to load holds.
    const char* document;
};

void PrintTo(const DefaultDirectoryCase& c, std::ostream* out) {
    *out << c.name;
}

class ProgramStartupDefaultDirectory : public ProgramStartup,
                                       public testing::WithParamInterface<DefaultDirectoryCase> {};

// run.sh names the shipped definitions in the environment and hands the program the caller's arguments as
// given: a directory the command line names is the one loaded, however and wherever it is named, and the
// environment's only where it names none.
TEST_P(ProgramStartupDefaultDirectory, IsLoadedWhereTheCommandLineNamesNone) {
    const DefaultDirectoryCase& c = GetParam();
    TempDir shipped("start-shipped");
    shipped.write("shipped.spec", readableSpecText("Shipped Profile"));
    TempDir own("start-own");
    own.write("own.spec", readableSpecText("Own Profile"));
    TempDir files("start-files");
    const std::string document = files.write(c.document, documentText(c.byDefault));
    ::setenv(kDefinitionsVariable, shipped.path().c_str(), 1);

    EXPECT_EQ(run(callersArguments(c.arguments, own.path(), document)), 7);
    for (const auto& box : m_dialogs.shown)
        ADD_FAILURE() << "unexpected box: " << box.text.toStdString();
    EXPECT_EQ(m_fileName, document);
    EXPECT_EQ(m_options, "option NetworkAccess = 1\n");
}

const DefaultDirectoryCase kDefaultDirectoryCases[] = {
    {"NoDirectoryOfItsOwn", {"#"}, true, "doc.cfg"},
    {"FileByItsParameter", {"--file", "#"}, true, "doc.cfg"},
    {"FileByItsParameterWithItsValue", {"--file=#"}, true, "doc.cfg"},
    // An empty value names no directory.
    {"EmptyValue", {"--definitions=", "#"}, true, "doc.cfg"},
    {"LongForm", {"--definitions", "@", "#"}, false, "doc.cfg"},
    {"LongFormWithItsValue", {"--definitions=@", "#"}, false, "doc.cfg"},
    {"ShortForm", {"-d", "@", "#"}, false, "doc.cfg"},
    {"ShortFormWithItsValue", {"-d=@", "#"}, false, "doc.cfg"},
    // The directory is named wherever it stands, not only first.
    {"AfterTheDocument", {"#", "--definitions", "@"}, false, "doc.cfg"},
    // A file of the caller's whose name merely holds the letters is no directory of definitions.
    {"DocumentNamedLikeTheParameter", {"#"}, true, "my-definitions.cfg"},
};
INSTANTIATE_TEST_SUITE_P(Callers, ProgramStartupDefaultDirectory, testing::ValuesIn(kDefaultDirectoryCases),
                         tav::test::CaseName());

struct JoinedShortFormCase {
    const char* name;
    /// "@" and "#" as in the default directory's cases.
    std::vector<std::string> arguments;
    /// The argument refused by name.
    const char* refused;
};

void PrintTo(const JoinedShortFormCase& c, std::ostream* out) {
    *out << c.name;
}

class ProgramStartJoinedShortForm : public ProgramStartup,
                                    public testing::WithParamInterface<JoinedShortFormCase> {};

// The program's parser reads "-dmydefs" as "-d" with the next argument for its value; rather than guess
// what was meant, the program refuses it by its name before anything starts.
TEST_P(ProgramStartJoinedShortForm, IsRefusedByName) {
    const JoinedShortFormCase& c = GetParam();
    TempDir own("start-own");
    own.write("own.spec", readableSpecText("Own Profile"));
    TempDir files("start-files");
    const std::string document = files.write("doc.cfg", documentText(false));
    const std::vector<std::string> arguments = callersArguments(c.arguments, own.path(), document);
    const std::string refused = callersArguments({c.refused}, own.path(), document)[0];

    EXPECT_EQ(run(arguments), 1);
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].icon, QMessageBox::Critical);
    EXPECT_EQ(m_dialogs.shown[0].title, "Error");
    EXPECT_EQ(m_dialogs.shown[0].text.toStdString(),
              "Error parsing command line arguments. (Unrecognized parameter '" + refused +
                  "': the value of '-d' follows as the next argument or after '='.)");
    EXPECT_FALSE(m_loopReached);
}

const JoinedShortFormCase kJoinedShortFormCases[] = {
    {"BeforeTheDocument", {"-d@", "#"}, "-d@"},
    // Alone the parser would miss the value it takes it to be followed by; the name is what is wrong.
    {"Alone", {"-d@"}, "-d@"},
    {"AfterTheDocument", {"#", "-d@"}, "-d@"},
    {"BeforeEquals", {"-dx=@", "#"}, "-dx"},
};
INSTANTIATE_TEST_SUITE_P(Callers, ProgramStartJoinedShortForm, testing::ValuesIn(kJoinedShortFormCases),
                         tav::test::CaseName());

/// A stand-in for the program, made executable: it writes the directory it runs in, the values of
/// VORNALIX_DEFINITIONS and QT_QPA_PLATFORM ("(unset)" for none) and then each argument it was given, a line
/// each, to the file of its name followed by ".given".
std::string writeStandIn(const TempDir& dir, const std::string& name) {
    const std::string path =
        dir.write(name, "#!/bin/sh\n{ pwd; printf '%s\\n' \"${VORNALIX_DEFINITIONS-(unset)}\" "
                        "\"${QT_QPA_PLATFORM-(unset)}\"; for a in \"$@\"; do printf "
                        "'%s\\n' \"$a\"; done; } >\"$0.given\"\n");
    std::filesystem::permissions(path, std::filesystem::perms(0755));
    return path;
}

/// How a stand-in was started; `ran` is false when it never was.
struct Started {
    bool ran = false;
    std::string directory;
    std::string definitions;
    std::string platform;
    std::vector<std::string> arguments;
};

Started started(const std::string& standIn) {
    Started result;
    std::ifstream in(standIn + ".given");
    result.ran = static_cast<bool>(std::getline(in, result.directory));
    std::getline(in, result.definitions);
    std::getline(in, result.platform);
    for (std::string line; std::getline(in, line);)
        result.arguments.push_back(line);
    return result;
}

/// A script run to its end: its exit code (-1 when it did not end by itself) and what it wrote.
struct ScriptRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

ScriptRun runScript(const std::string& script, const std::vector<std::string>& arguments,
                    const std::string& directory, const QProcessEnvironment& environment) {
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(directory));
    process.setProcessEnvironment(environment);
    process.start(QString::fromStdString(script), list);
    ScriptRun result;
    if (!process.waitForFinished(60000)) {
        ADD_FAILURE() << script << " did not end: " << process.errorString().toStdString();
        process.kill();
        process.waitForFinished();
        return result;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput().toStdString();
    result.err = process.readAllStandardError().toStdString();
    return result;
}

struct RunScriptCase {
    const char* name;
    /// What the caller gives run.sh; "@" stands for the caller's own definitions directory and "#" for the
    /// document, by their absolute paths; in the caller's directory they are "my-specs" and `document`.
    std::vector<std::string> arguments;
    /// Whether the document is of the shipped profile, rather than of the caller's own.
    bool shipped;
    /// What the caller's environment sets of DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM: one
    /// "NAME=value", or nothing (null).
    const char* environment;
    /// The platform the program is started on; "(unset)" where run.sh leaves it to Qt.
    const char* platform;
    /// The document's name in the caller's directory.
    const char* document;
};

void PrintTo(const RunScriptCase& c, std::ostream* out) {
    *out << c.name;
}

class ProgramRunScript : public ProgramStartup, public testing::WithParamInterface<RunScriptCase> {};

// run.sh installs what is missing, builds the release and starts the program in the directory it was
// called from, on the offscreen platform where no display is set. Here it runs in a copy of the tree whose
// install step and program are stand-ins, with a stand-in cmake first on the PATH, so that nothing is
// installed or built and no display is needed: the steps are recorded, and so is how the program was
// started; the start-up then runs where and as the program was started.
TEST_P(ProgramRunScript, BuildsAndStartsTheProgramInTheCallersDirectory) {
    const RunScriptCase& c = GetParam();
    TempDir tree("run-tree");
    const std::string steps = tree.path() + "/steps";
    const std::string record = "#!/bin/sh\necho \"$(basename \"$0\")\" \"$@\" >>'" + steps + "'\n";
    std::filesystem::copy_file(VORNALIX_SOURCE_DIR "/run.sh", tree.path() + "/run.sh");
    std::filesystem::permissions(tree.path() + "/run.sh", std::filesystem::perms(0755));
    tree.mkdir("definitions");
    tree.write("definitions/shipped.spec", readableSpecText("Shipped Profile"));
    const std::string install = tree.write("install-deps.sh", record);
    std::filesystem::permissions(install, std::filesystem::perms(0755));
    for (const char* directory : {"build", "build/release", "build/release/src", "build/release/src/app"})
        tree.mkdir(directory);
    const std::string standIn = writeStandIn(tree, "build/release/src/app/vornalix");
    TempDir tools("run-tools");
    const std::string cmake = tools.write("cmake", record);
    std::filesystem::permissions(cmake, std::filesystem::perms(0755));

    TempDir caller("run-caller");
    const std::string own = caller.mkdir("my-specs");
    caller.write("my-specs/own.spec", readableSpecText("Own Profile"));
    const std::string document = caller.write(c.document, documentText(c.shipped));
    const std::vector<std::string> arguments = callersArguments(c.arguments, own, document);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", kDefinitionsVariable})
        environment.remove(name);
    if (c.environment != nullptr) {
        const QStringList set = QString(c.environment).split('=');
        environment.insert(set[0], set[1]);
    }
    environment.insert("PATH", QString::fromStdString(tools.path()) + ":" + environment.value("PATH"));
    environment.insert("CMAKE_BUILD_PARALLEL_LEVEL", "3");
    const ScriptRun script = runScript(tree.path() + "/run.sh", arguments, caller.path(), environment);
    ASSERT_EQ(script.exitCode, 0) << script.err;
    std::ifstream recorded(steps);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(recorded), std::istreambuf_iterator<char>()),
              "install-deps.sh\n"
              "cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORNALIX_BUILD_TESTS=OFF\n"
              "cmake --build build/release -j 3\n");

    // The caller's arguments go to the program as given, the shipped definitions as its default.
    const Started program = started(standIn);
    ASSERT_TRUE(program.ran);
    EXPECT_EQ(program.directory, caller.path());
    EXPECT_EQ(program.definitions, tree.path() + "/definitions");
    EXPECT_EQ(program.arguments, arguments);
    EXPECT_EQ(program.platform, c.platform);
    // Where the window cannot be seen, run.sh says so.
    EXPECT_EQ(script.err.find("run.sh: no display") != std::string::npos, c.environment == nullptr)
        << script.err;

    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(program.directory);
    ::setenv(kDefinitionsVariable, program.definitions.c_str(), 1);
    const int result = run(program.arguments);
    std::filesystem::current_path(here);
    EXPECT_EQ(result, 7);
    for (const auto& box : m_dialogs.shown)
        ADD_FAILURE() << "unexpected box: " << box.text.toStdString();
    EXPECT_EQ(m_title, std::string(c.document) + "[*] - KTZ");
    EXPECT_EQ(m_options, "option NetworkAccess = 1\n");
}

const RunScriptCase kRunScriptCases[] = {
    {"NoDirectoryOfItsOwn", {"doc.cfg"}, true, "DISPLAY=:99", "(unset)", "doc.cfg"},
    {"OwnAfterTheDocument", {"#", "--definitions", "@"}, false, "DISPLAY=:99", "(unset)", "doc.cfg"},
    {"OwnByARelativeName", {"-d", "my-specs", "doc.cfg"}, false, "DISPLAY=:99", "(unset)", "doc.cfg"},
    {"NoDisplay", {"#"}, true, nullptr, "offscreen", "doc.cfg"},
    {"WaylandDisplay", {"#"}, true, "WAYLAND_DISPLAY=wayland-0", "(unset)", "doc.cfg"},
    {"PlatformOfTheCallers", {"#"}, true, "QT_QPA_PLATFORM=minimal", "minimal", "doc.cfg"},
    // An argument is handed on whole, its blank included, not split into two names.
    {"ADocumentNameWithABlank", {"my doc.cfg"}, true, "DISPLAY=:99", "(unset)", "my doc.cfg"},
};
INSTANTIATE_TEST_SUITE_P(Callers, ProgramRunScript, testing::ValuesIn(kRunScriptCases),
                         tav::test::CaseName());

struct SocketCase {
    const char* name;
    CSocketGrant grant;
    int exitCode;
    const char* text;
};

void PrintTo(const SocketCase& c, std::ostream* out) {
    *out << c.name;
}

class ProgramStartupSockets : public ProgramStartup, public testing::WithParamInterface<SocketCase> {};

TEST_P(ProgramStartupSockets, AnswerTheExitCodeAndText) {
    CProgramStartup startup(m_dialogs, m_out);
    EXPECT_EQ(startup.checkSockets(GetParam().grant), GetParam().exitCode);
    if (GetParam().text == nullptr) {
        EXPECT_TRUE(m_dialogs.shown.empty());
        return;
    }
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].title, "Error");
    EXPECT_EQ(m_dialogs.shown[0].text, GetParam().text);
}

const SocketCase kSocketCases[] = {
    {"Granted", {true, 1, 1}, 0, nullptr},
    {"NotStarted", {false, 1, 1}, 1, "Startup error: Ensure TCP/IP is properly installed"},
    {"OtherVersion",
     {true, 2, 2},
     2,
     "Your IP stack reports that it doesn't support Windows Sockets version 1.1"},
    {"OtherMinor",
     {true, 1, 0},
     2,
     "Your IP stack reports that it doesn't support Windows Sockets version 1.1"},
};
INSTANTIATE_TEST_SUITE_P(Grants, ProgramStartupSockets, testing::ValuesIn(kSocketCases),
                         tav::test::CaseName());

} // namespace
