// WindowBench.cpp - the main window opening and importing a document of 20,000 options under the shipped
// "Generic DOCSIS 3.0" profile: the time until the tree is filled and shown, and the resident memory.
#include "app/FakeDialogs.h"
#include "app/QCProgramArtwork.h"
#include "app/QCVornalix.h"
#include "dhcp_base/COptionFactory.h"
#include "docsis_base/CDocsisAttributes.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocsisController.h"
#include "docsis_base/CDocsisMediator.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QSettings>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

namespace {

using tav::QCVornalix;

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

int rows(QCVornalix& window) {
    int count = 0;
    for (QTreeWidgetItemIterator it(window.findChild<QTreeWidget*>(QStringLiteral("m_listOptions"))); *it;
         ++it)
        ++count;
    return count;
}

/// One command of the window per iteration on a fresh window, timed from the command until the tree is
/// filled and painted; the window is made and destroyed outside the timing.
template <typename Command> void runWindow(benchmark::State& state, Command command) {
    Profile profile;
    tav::test::FakeDialogs dialogs;
    int shown = 0;
    double memory = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* window = new QCVornalix(qApp, profile.specs, dialogs);
        window->show();
        QApplication::processEvents();
        state.ResumeTiming();

        command(*window, dialogs);
        QApplication::processEvents();

        state.PauseTiming();
        shown = rows(*window);
        memory = residentMiB();
        window->setModified(0);
        delete window;
        QApplication::processEvents();
        // Memory freed by one run goes back to the system, so that the next run's figure is its own.
        malloc_trim(0);
        state.ResumeTiming();
    }
    // The root row is not an option; a count below the options written means the document was cut.
    state.counters["rows"] = shown - 1;
    state.counters["written"] = kOptions;
    state.counters["rss_mb"] = memory;
    state.counters["messages"] = static_cast<double>(dialogs.shown.size());
    state.counters["goal_ms"] = 300;
    state.counters["goal_rss_mb"] = 100;
}

void openDocument(benchmark::State& state) {
    const tav::test::TempDir files("window-bench");
    const QString path = QString::fromStdString(files.write("document.cfg", documentText()));
    runWindow(state, [&path](QCVornalix& window, tav::test::FakeDialogs& dialogs) {
        dialogs.fileNames.push_back(path);
        window.fileOpen();
    });
}
BENCHMARK(openDocument)->Unit(benchmark::kMillisecond)->Iterations(5);

void importBootfile(benchmark::State& state) {
    const tav::test::TempDir files("window-bench");
    const QString path = QString::fromStdString(files.write("boot.bin", bootBytes()));
    runWindow(state, [&path](QCVornalix& window, tav::test::FakeDialogs& dialogs) {
        dialogs.fileNames.push_back(path);
        dialogs.specs.push_back(QString::fromLatin1(kSpec));
        window.fileImportBootfile();
    });
}
BENCHMARK(importBootfile)->Unit(benchmark::kMillisecond)->Iterations(5);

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
    benchmark::Shutdown();
    tav::QCProgramArtwork::unregisterResources();
    return 0;
}
