// WindowBench.cpp - the main window opening and importing a document of 20,000 options under the shipped
// "Generic DOCSIS 3.0" profile: the time until the tree is filled and shown, and the resident memory,
// each judged against its goal in the table printed after the runs.
#include "GoalTable.h"
#include "app/FakeDialogs.h"
#include "app/QCProgramArtwork.h"
#include "app/QCVornalix.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/COptionFactory.h"
#include "docsis_base/CDocsisAttributes.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocsisController.h"
#include "docsis_base/CDocsisMediator.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QSettings>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using tav::CGeneralPtr;
using tav::COption;
using tav::QCVornalix;
using tav::bench::Clock;
using tav::bench::Goal;
using tav::bench::GoalTable;
using tav::bench::millisecondsSince;

const std::string kDefinitions = std::string(VORNALIX_SOURCE_DIR) + "/definitions";
const char* const kSpec = "Generic DOCSIS 3.0";
constexpr int kOptions = 20000;

/// The resident memory of the process in MiB, from the kernel's own account.
double residentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0.0;
}

/// The shipped profile loaded as the program loads it, with its own factory and pool limits.
struct Profile {
    Profile()
        : controller("vornalix", "1.1", "bench"),
          context(&controller, &attributes, "generic-docsis-3.0.spec", kDefinitions) {
        specs[kSpec] = &context;
    }

    CDocsisController controller;
    tav::CDocsisAttributes attributes;
    tav::CDocsisContext context;
    tav::CSpecMap specs;
};

/// A text document of 20,000 options in units of ten: a service flow with four sub-options (so that the
/// tree holds child tag paths such as 24/1), three SNMP objects and two network-access flags.
std::string documentText() {
    std::string text = "generator = docsis-generic\nspec_name = " + std::string(kSpec) + "\n\n";
    for (int unit = 0; unit < kOptions / 10; ++unit) {
        const std::string n = std::to_string(unit % 250);
        text += "option UpstreamServiceFlow = {ServiceFlowReference = " + n + "}, {ServiceFlowId = " + n +
                "}, {TrafficPriority = 3}, {MaxRateSustained = 1000000}\n";
        for (int i = 0; i < 3; ++i)
            text += "option SnmpMibObject = 1.3.6.1.2.1.1.4.0;string=noc" + n + "@example.net\n";
        text += "option NetworkAccess = 1\noption NetworkAccess = 0\n";
    }
    return text;
}

/// A boot file of 20,000 three-byte options, 60,000 bytes: the largest kind of file the import takes.
std::string bootBytes() {
    std::string bytes;
    const char flags[][3] = {{3, 1, 1}, {3, 1, 0}, {18, 1, 8}, {2, 1, 4}};
    for (int i = 0; i < kOptions; ++i)
        bytes.append(flags[i % 4], 3);
    bytes += '\xff';
    return bytes;
}

/// The options below the option, at every depth: a container holds its sub-options as its values.
int countOptions(const COption& option) {
    const auto* children = dynamic_cast<const std::vector<CGeneralPtr<COption>>*>(&option);
    if (children == nullptr)
        return 0;
    int count = 0;
    for (const CGeneralPtr<COption>& child : *children)
        count += 1 + countOptions(*child.get());
    return count;
}

/// The rows below the row, at every depth.
int countRows(const QTreeWidgetItem& row) {
    int count = 0;
    for (int i = 0; i < row.childCount(); ++i)
        count += 1 + countRows(*row.child(i));
    return count;
}

/// What a run must show: every option written in the document, one row below the document's root per
/// option, and no message box. What is wrong, or nothing.
std::string fault(QCVornalix& window, const tav::test::FakeDialogs& dialogs) {
    if (!dialogs.shown.empty())
        return "a message box appeared: " + dialogs.shown.front().text.toStdString();
    const CGeneralPtr<COption> root = window.rootOption();
    const int options = root.isValid() ? countOptions(*root.get()) : 0;
    if (options != kOptions)
        return "the document holds " + std::to_string(options) + " of the " + std::to_string(kOptions) +
               " options written";
    const auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("m_listOptions"));
    const int rows = tree->topLevelItemCount() == 1 ? countRows(*tree->topLevelItem(0)) : 0;
    if (rows != options)
        return "the tree shows " + std::to_string(rows) + " rows for " + std::to_string(options) + " options";
    return std::string();
}

/// One command of the window per iteration on a fresh window, timed from the command until the tree is
/// filled and painted; the window is made and destroyed outside the timing. A run that does not show the
/// whole document, or shows a message box, ends with an error.
template <typename Command>
void runWindow(benchmark::State& state, const std::string& road, Command command) {
    const Goal time{road + ", until the tree is shown", "<= 300 ms", 300.0, "%.0f ms"};
    const Goal memory{road + ", resident memory", "<= 100 MiB", 100.0, "%.1f MiB"};
    GoalTable& table = GoalTable::instance();
    table.declare({time, memory});
    Profile profile;
    std::vector<double> times;
    std::vector<double> memories;
    for (auto _ : state) {
        // Fresh for each run, so that a box shown in this run is seen here.
        tav::test::FakeDialogs dialogs;
        auto* window = new QCVornalix(qApp, profile.specs, dialogs);
        window->show();
        QApplication::processEvents();

        const Clock::time_point start = Clock::now();
        command(*window, dialogs);
        QApplication::processEvents();
        const double ms = millisecondsSince(start);

        const std::string wrong = fault(*window, dialogs);
        memories.push_back(residentMiB());
        window->setModified(0);
        delete window;
        QApplication::processEvents();
        // Memory freed by one run goes back to the system, so that the next run's figure is its own.
        malloc_trim(0);
        if (!wrong.empty()) {
            table.fail(state, {time, memory}, wrong);
            return;
        }
        times.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    table.measured(time, times);
    table.measured(memory, memories);
    state.counters["options"] = kOptions;
}

void openDocument(benchmark::State& state) {
    const tav::test::TempDir files("window-bench");
    const QString path = QString::fromStdString(files.write("document.cfg", documentText()));
    runWindow(state, "open a document of 20,000 options",
              [&path](QCVornalix& window, tav::test::FakeDialogs& dialogs) {
                  dialogs.fileNames.push_back(path);
                  window.fileOpen();
              });
}
BENCHMARK(openDocument)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void importBootfile(benchmark::State& state) {
    const tav::test::TempDir files("window-bench");
    const QString path = QString::fromStdString(files.write("boot.bin", bootBytes()));
    runWindow(state, "import a boot file of 20,000 options",
              [&path](QCVornalix& window, tav::test::FakeDialogs& dialogs) {
                  dialogs.fileNames.push_back(path);
                  dialogs.specs.push_back(QString::fromLatin1(kSpec));
                  window.fileImportBootfile();
              });
}
BENCHMARK(importBootfile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    // The benchmark needs no screen: the window paints into memory.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // That platform says on every show that it cannot size windows by their hints; nothing else is muted.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (!text.contains(QLatin1String("propagateSizeHints")))
            std::cerr << qPrintable(qFormatLogMessage(type, context, text)) << std::endl;
    });
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("VornalixBench"));
    QCoreApplication::setApplicationName(QStringLiteral("WindowBench"));
    const tav::test::TempDir settings("window-bench-settings");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(settings.path()));
    tav::QCProgramArtwork::registerResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const int status = GoalTable::instance().print();
    benchmark::Shutdown();
    tav::QCProgramArtwork::unregisterResources();
    return status;
}
