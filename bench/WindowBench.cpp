// WindowBench.cpp - the main window under the shipped "Generic DOCSIS 3.0" profile with documents of
// 20,000 options: opening and importing them (the time until the tree is filled and shown, and the
// resident memory) and the commands on them (select, insert, find, paste), each judged against its goal
// in the table printed after the runs.
#include "GoalTable.h"
#include "app/FakeDialogs.h"
#include "app/QCOptionSelector.h"
#include "app/QCProgramArtwork.h"
#include "app/QCVornalix.h"
#include "dhcp_base/COption.h"
#include "docsis_base/CDocsisAttributes.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocsisController.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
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

/// What a run must show: the options expected in the document, one row below the document's root per
/// option, and no message box. What is wrong, or nothing.
std::string fault(QCVornalix& window, const tav::test::FakeDialogs& dialogs, int expected) {
    if (!dialogs.shown.empty())
        return "a message box appeared: " + dialogs.shown.front().text.toStdString();
    const CGeneralPtr<COption> root = window.rootOption();
    const int options = root.isValid() ? countOptions(*root.get()) : 0;
    if (options != expected)
        return "the document holds " + std::to_string(options) + " of the " + std::to_string(expected) +
               " options expected";
    const auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("m_listOptions"));
    const int rows = tree->topLevelItemCount() == 1 ? countRows(*tree->topLevelItem(0)) : 0;
    if (rows != options)
        return "the tree shows " + std::to_string(rows) + " rows for " + std::to_string(options) + " options";
    return std::string();
}

/// The limits every road of the window is judged against: a command within 100 ms, a document opened
/// within 300 ms and 100 MiB.
constexpr double kCommandLimit = 100.0;
constexpr double kOpenLimit = 300.0;
constexpr double kMemoryLimit = 100.0;

/// What one road does to a fresh window: `prepare` brings it to the moment of the command (untimed),
/// `command` is the command timed until the tree is painted, `check` says what is wrong afterwards, or
/// nothing.
struct Road {
    std::string name;
    double limit;
    bool memory;
    std::function<void(QCVornalix&, tav::test::FakeDialogs&)> prepare;
    std::function<void(QCVornalix&, tav::test::FakeDialogs&)> command;
    std::function<std::string(QCVornalix&, const tav::test::FakeDialogs&)> check;
};

/// One command of the window per iteration on a fresh window, timed from the command until the tree is
/// filled and painted; the window is made, prepared and destroyed outside the timing. A run whose check
/// fails, or that shows a message box, ends with an error.
void runWindow(benchmark::State& state, const Road& road) {
    const Goal time{road.name + ", until the tree is shown",
                    "<= " + std::to_string(static_cast<int>(road.limit)) + " ms", road.limit, "%.0f ms"};
    const Goal memory{road.name + ", resident memory", "<= 100 MiB", kMemoryLimit, "%.1f MiB"};
    std::vector<Goal> goals{time};
    if (road.memory)
        goals.push_back(memory);
    GoalTable& table = GoalTable::instance();
    table.declare(goals);
    Profile profile;
    std::vector<double> times;
    std::vector<double> memories;
    for (auto _ : state) {
        // Fresh for each run, so that a box shown in this run is seen here.
        tav::test::FakeDialogs dialogs;
        auto* window = new QCVornalix(profile.specs, dialogs);
        window->resize(1024, 768);
        window->show();
        QApplication::processEvents();
        if (road.prepare) {
            road.prepare(*window, dialogs);
            QApplication::processEvents();
        }

        const Clock::time_point start = Clock::now();
        road.command(*window, dialogs);
        QApplication::processEvents();
        const double ms = millisecondsSince(start);

        const std::string wrong = dialogs.shown.empty()
                                      ? road.check(*window, dialogs)
                                      : "a message box appeared: " + dialogs.shown.front().text.toStdString();
        memories.push_back(residentMiB());
        window->setModified(false);
        delete window;
        QApplication::processEvents();
        // Memory freed by one run goes back to the system, so that the next run's figure is its own.
        malloc_trim(0);
        if (!wrong.empty()) {
            table.fail(state, goals, wrong);
            return;
        }
        times.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    table.measured(time, times);
    if (road.memory)
        table.measured(memory, memories);
}

/// The tree of the window.
QTreeWidget* treeOf(QCVornalix& window) {
    return window.findChild<QTreeWidget*>(QStringLiteral("m_listOptions"));
}

/// The row at that place in the order the tree shows its rows (the root row is 0), or null.
QTreeWidgetItem* rowAt(QCVornalix& window, int place) {
    QTreeWidgetItemIterator it(treeOf(window));
    for (int i = 0; *it != nullptr && i < place; ++i)
        ++it;
    return *it;
}

/// The last row the tree shows.
QTreeWidgetItem* lastRow(QCVornalix& window) {
    QTreeWidgetItem* last = nullptr;
    for (QTreeWidgetItemIterator it(treeOf(window)); *it != nullptr; ++it)
        last = *it;
    return last;
}

/// A click on the middle of the row, as the user gives it.
void click(QCVornalix& window, QTreeWidgetItem* row) {
    QTreeWidget* tree = treeOf(window);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(row).center());
}

/// What is wrong when the selected row is not the one of the text in that column, or nothing.
std::string selectedIs(QCVornalix& window, int column, const QString& text) {
    const QList<QTreeWidgetItem*> selected = treeOf(window)->selectedItems();
    if (selected.size() != 1)
        return std::to_string(selected.size()) + " rows are selected, not one";
    if (selected.first()->text(column) != text)
        return "the selected row shows '" + selected.first()->text(column).toStdString() + "', not '" +
               text.toStdString() + "'";
    return std::string();
}

/// The document written to a file of its own and opened by the window as File Open does.
struct Document {
    Document(const std::string& text, int options) : options(options) {
        path = QString::fromStdString(files.write("document.cfg", text));
    }

    void open(QCVornalix& window, tav::test::FakeDialogs& dialogs) const {
        dialogs.fileNames.push_back(path);
        window.fileOpen();
    }

    tav::test::TempDir files{"window-bench"};
    QString path;
    int options;
};

/// 20,000 SNMP objects, each of its own value, so that a find names one row.
std::string snmpText() {
    std::string text = "generator = docsis-generic\nspec_name = " + std::string(kSpec) + "\n\n";
    char value[16];
    for (int i = 1; i <= kOptions; ++i) {
        std::snprintf(value, sizeof value, "x%05d", i);
        text += "option SnmpMibObject = 1.3.6.1.2.1.1.5.0;string=" + std::string(value) + "\n";
    }
    return text;
}

/// One vendor-specific container of the general extension holding that many children (5,000 unless
/// said): its identifier and layer-2 VPN encodings of one sub-option each, all on the container's one line.
constexpr int kVendorChildren = 5000;
std::string vendorText(int children = kVendorChildren) {
    std::string text = "generator = docsis-generic\nspec_name = " + std::string(kSpec) +
                       "\n\noption VendorSpecific = {VendorIdentifier = FF-FF-FF}";
    for (int i = 1; i < children; ++i)
        text += ", {L2VPNEncoding = {IngressUserPriority = " + std::to_string(i % 8) + "}}";
    return text + "\n";
}

void runDocument(benchmark::State& state, const Document& document, Road road) {
    const auto check = road.check;
    const int options = document.options;
    road.check = [check, options](QCVornalix& window, const tav::test::FakeDialogs& dialogs) {
        const std::string wrong = fault(window, dialogs, options);
        return wrong.empty() && check ? check(window, dialogs) : wrong;
    };
    runWindow(state, road);
}

void openDocument(benchmark::State& state) {
    const Document document(documentText(), kOptions);
    runDocument(
        state, document,
        {"open a document of 20,000 options", kOpenLimit, true, nullptr,
         [&document](QCVornalix& window, tav::test::FakeDialogs& dialogs) { document.open(window, dialogs); },
         nullptr});
}
BENCHMARK(openDocument)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void importBootfile(benchmark::State& state) {
    const tav::test::TempDir files("window-bench");
    const QString path = QString::fromStdString(files.write("boot.bin", bootBytes()));
    runWindow(state, {"import a boot file of 20,000 options", kOpenLimit, true, nullptr,
                      [&path](QCVornalix& window, tav::test::FakeDialogs& dialogs) {
                          dialogs.fileNames.push_back(path);
                          dialogs.specs.push_back(QString::fromLatin1(kSpec));
                          window.fileImportBootfile();
                      },
                      [](QCVornalix& window, const tav::test::FakeDialogs& dialogs) {
                          return fault(window, dialogs, kOptions);
                      }});
}
BENCHMARK(importBootfile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void openSnmpObjects(benchmark::State& state) {
    const Document document(snmpText(), kOptions);
    runDocument(
        state, document,
        {"open 20,000 SNMP objects", kOpenLimit, true, nullptr,
         [&document](QCVornalix& window, tav::test::FakeDialogs& dialogs) { document.open(window, dialogs); },
         nullptr});
}
BENCHMARK(openSnmpObjects)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void openBigContainer(benchmark::State& state) {
    const Document document(vendorText(), 2 * kVendorChildren);
    runDocument(
        state, document,
        {"open one VendorSpecific of 5,000 children", kOpenLimit, true, nullptr,
         [&document](QCVornalix& window, tav::test::FakeDialogs& dialogs) { document.open(window, dialogs); },
         nullptr});
}
BENCHMARK(openBigContainer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void selectFarDown(benchmark::State& state) {
    const Document document(documentText(), kOptions);
    runDocument(state, document,
                {"click on a row after scrolling to row 10,000", kCommandLimit, false,
                 [&document](QCVornalix& window, tav::test::FakeDialogs& dialogs) {
                     document.open(window, dialogs);
                     treeOf(window)->scrollToItem(rowAt(window, 10000), QAbstractItemView::PositionAtTop);
                 },
                 [](QCVornalix& window, tav::test::FakeDialogs&) { click(window, rowAt(window, 10002)); },
                 [](QCVornalix& window, const tav::test::FakeDialogs&) {
                     return rowAt(window, 10002)->isSelected()
                                ? std::string()
                                : std::string("the clicked row is not selected");
                 }});
}
BENCHMARK(selectFarDown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

/// Plays the chooser as the user plays it: the row of the tag path, then OK; the value editor then gets
/// the value.
void chooseAndType(tav::test::FakeDialogs& dialogs, const QString& tagPath, const QString& value) {
    dialogs.hand = [tagPath](QDialog& dialog) {
        auto& selector = dynamic_cast<tav::QCOptionSelector&>(dialog);
        const QList<QTreeWidgetItem*> found =
            selector.listOptions->findItems(tagPath, Qt::MatchExactly | Qt::MatchRecursive, 0);
        if (found.size() != 1)
            return;
        selector.listOptions->setCurrentItem(found.first());
        QTest::mouseClick(selector.buttonOK, Qt::LeftButton);
    };
    dialogs.values.push_back(value);
}

void insertAtRoot(benchmark::State& state) {
    const Document document(documentText(), kOptions + 1);
    runDocument(state, document,
                {"insert an SNMP object at the root, the chooser included", kCommandLimit, false,
                 [&document](QCVornalix& window, tav::test::FakeDialogs& dialogs) {
                     document.open(window, dialogs);
                     treeOf(window)->setCurrentItem(treeOf(window)->topLevelItem(0));
                     chooseAndType(dialogs, QStringLiteral("11"),
                                   QStringLiteral("1.3.6.1.2.1.1.6.0;string=inserted"));
                 },
                 [](QCVornalix& window, tav::test::FakeDialogs&) { window.insertProperty(); },
                 [](QCVornalix& window, const tav::test::FakeDialogs&) {
                     return selectedIs(window, 2, QStringLiteral("1.3.6.1.2.1.1.6.0;string=inserted"));
                 }});
}
BENCHMARK(insertAtRoot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

void insertIntoBigContainer(benchmark::State& state) {
    const Document document(vendorText(), 2 * kVendorChildren + 1);
    runDocument(state, document,
                {"insert into the VendorSpecific of 5,000 children, the chooser included", kCommandLimit,
                 false,
                 [&document](QCVornalix& window, tav::test::FakeDialogs& dialogs) {
                     document.open(window, dialogs);
                     treeOf(window)->setCurrentItem(treeOf(window)->topLevelItem(0)->child(0));
                     chooseAndType(dialogs, QStringLiteral("43/1"), QStringLiteral("7"));
                 },
                 [](QCVornalix& window, tav::test::FakeDialogs&) { window.insertProperty(); },
                 [](QCVornalix& window, const tav::test::FakeDialogs&) {
                     return selectedIs(window, 1, QStringLiteral("CMLoadBalancingPolicyID"));
                 }});
}
BENCHMARK(insertIntoBigContainer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

/// The row of the container of the vendor text, and of its child at the place.
QTreeWidgetItem* containerRow(QCVornalix& window) {
    return treeOf(window)->topLevelItem(0)->child(0);
}

/// The edits of one container of 20,000 children through the window: each costs what it touches, so
/// that it takes no longer than in a small container.
void insertIntoLargeContainer(benchmark::State& state) {
    const Document document(vendorText(kOptions), 2 * kOptions + 1);
    runDocument(state, document,
                {"insert into the VendorSpecific of 20,000 children, the chooser included", kCommandLimit,
                 false,
                 [&document](QCVornalix& window, tav::test::FakeDialogs& dialogs) {
                     document.open(window, dialogs);
                     treeOf(window)->setCurrentItem(containerRow(window));
                     chooseAndType(dialogs, QStringLiteral("43/1"), QStringLiteral("7"));
                 },
                 [](QCVornalix& window, tav::test::FakeDialogs&) { window.insertProperty(); },
                 [](QCVornalix& window, const tav::test::FakeDialogs&) {
                     return selectedIs(window, 1, QStringLiteral("CMLoadBalancingPolicyID"));
                 }});
}
BENCHMARK(insertIntoLargeContainer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void editInLargeContainer(benchmark::State& state) {
    const Document document(vendorText(kOptions), 2 * kOptions);
    runDocument(state, document,
                {"edit a value in the VendorSpecific of 20,000 children", kCommandLimit, false,
                 [&document](QCVornalix& window, tav::test::FakeDialogs& dialogs) {
                     document.open(window, dialogs);
                     treeOf(window)->setCurrentItem(containerRow(window)->child(10000)->child(0));
                     dialogs.values.push_back(QStringLiteral("5"));
                 },
                 [](QCVornalix& window, tav::test::FakeDialogs&) { window.editValue(); },
                 [](QCVornalix& window, const tav::test::FakeDialogs&) {
                     return containerRow(window)->child(10000)->child(0)->text(2) == QLatin1String("5")
                                ? std::string()
                                : std::string("the edited row does not show the new value");
                 }});
}
BENCHMARK(editInLargeContainer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void deleteInLargeContainer(benchmark::State& state) {
    const Document document(vendorText(kOptions), 2 * kOptions - 2);
    runDocument(state, document,
                {"delete in the VendorSpecific of 20,000 children, the question answered", kCommandLimit,
                 false,
                 [&document](QCVornalix& window, tav::test::FakeDialogs& dialogs) {
                     document.open(window, dialogs);
                     treeOf(window)->setCurrentItem(containerRow(window)->child(10000));
                     dialogs.answers.push_back(QMessageBox::Yes);
                 },
                 [](QCVornalix& window, tav::test::FakeDialogs& dialogs) {
                     window.editDelete();
                     // The question of a container with options inside is the command's own.
                     if (dialogs.shown.size() == 1 && dialogs.shown.front().title == QLatin1String("Delete"))
                         dialogs.shown.clear();
                 },
                 nullptr});
}
BENCHMARK(deleteInLargeContainer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

/// A Cut checks that a Paste gives the option back: that check costs the option, not its container.
void cutInLargeContainer(benchmark::State& state) {
    const Document document(vendorText(kOptions), 2 * kOptions - 2);
    runDocument(state, document,
                {"cut in the VendorSpecific of 20,000 children", kCommandLimit, false,
                 [&document](QCVornalix& window, tav::test::FakeDialogs& dialogs) {
                     document.open(window, dialogs);
                     treeOf(window)->setCurrentItem(containerRow(window)->child(10000));
                 },
                 [](QCVornalix& window, tav::test::FakeDialogs&) { window.editCut(); }, nullptr});
}
BENCHMARK(cutInLargeContainer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void cutAtRoot(benchmark::State& state) {
    const Document document(snmpText(), kOptions - 1);
    runDocument(state, document,
                {"cut one of 20,000 SNMP objects at the root", kCommandLimit, false,
                 [&document](QCVornalix& window, tav::test::FakeDialogs& dialogs) {
                     document.open(window, dialogs);
                     treeOf(window)->setCurrentItem(treeOf(window)->topLevelItem(0)->child(10000));
                 },
                 [](QCVornalix& window, tav::test::FakeDialogs&) { window.editCut(); }, nullptr});
}
BENCHMARK(cutAtRoot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void findNearTheEnd(benchmark::State& state) {
    const Document document(snmpText(), kOptions);
    runDocument(
        state, document,
        {"find a value near the end", kCommandLimit, false,
         [&document](QCVornalix& window, tav::test::FakeDialogs& dialogs) { document.open(window, dialogs); },
         [](QCVornalix& window, tav::test::FakeDialogs&) {
             // The find dialog is answered as the user answers it, once it is up.
             QTimer::singleShot(0, [] {
                 auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                 if (dialog == nullptr)
                     return;
                 auto* text = dialog->findChild<QComboBox*>(QStringLiteral("comboText"));
                 auto* find = dialog->findChild<QPushButton*>(QStringLiteral("buttonFind"));
                 // A dialog of other widgets is closed unanswered: the check then finds no match.
                 if (text == nullptr || find == nullptr) {
                     dialog->reject();
                     return;
                 }
                 text->setEditText(QStringLiteral("x19990"));
                 find->click();
             });
             window.editFind();
         },
         [](QCVornalix& window, const tav::test::FakeDialogs&) {
             return selectedIs(window, 2, QStringLiteral("1.3.6.1.2.1.1.5.0;string=x19990"));
         }});
}
BENCHMARK(findNearTheEnd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

/// Copies the last SNMP object and selects it, so that Paste puts its copy at the end.
void copyLast(QCVornalix& window) {
    treeOf(window)->setCurrentItem(lastRow(window));
    window.editCopy();
}

void pasteAtTheEnd(benchmark::State& state) {
    const Document document(snmpText(), kOptions + 1);
    runDocument(state, document,
                {"paste at the end of 20,000 SNMP objects", kCommandLimit, false,
                 [&document](QCVornalix& window, tav::test::FakeDialogs& dialogs) {
                     document.open(window, dialogs);
                     copyLast(window);
                 },
                 [](QCVornalix& window, tav::test::FakeDialogs&) { window.editPaste(); },
                 [](QCVornalix& window, const tav::test::FakeDialogs&) {
                     return selectedIs(window, 2, QStringLiteral("1.3.6.1.2.1.1.5.0;string=x20000"));
                 }});
}
BENCHMARK(pasteAtTheEnd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

void clickAfterPaste(benchmark::State& state) {
    const Document document(snmpText(), kOptions + 1);
    runDocument(state, document,
                {"click after a paste at the end", kCommandLimit, false,
                 [&document](QCVornalix& window, tav::test::FakeDialogs& dialogs) {
                     document.open(window, dialogs);
                     copyLast(window);
                     window.editPaste();
                 },
                 [](QCVornalix& window, tav::test::FakeDialogs&) {
                     click(window, lastRow(window)->parent()->child(kOptions - 2));
                 },
                 [](QCVornalix& window, const tav::test::FakeDialogs&) {
                     return selectedIs(window, 2, QStringLiteral("1.3.6.1.2.1.1.5.0;string=x19999"));
                 }});
}
BENCHMARK(clickAfterPaste)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

} // namespace

int main(int argc, char** argv) {
    // The benchmark needs no screen: the window paints into memory, unless a platform is named, as when
    // the window is watched on a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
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
