// DocsisBench.cpp - the roads of a full-size document under the shipped profiles: import, generate, text.
//
// Every figure is taken the way the program runs: the shipped spec files, read into a context whose
// mediator makes the option factory and the pools as it does for a user (nothing here raises a limit),
// and documents of the largest size a boot file allows. Every generated file is checked against its
// integrity checks, computed here from the file's own bytes. After the benchmarks the program prints one
// line per goal: the road, the goal, the least and the median of this run and whether the median meets
// the goal, then how many goals were met. It ends with status 1 when a road erred or took no sample.
#include "GoalTable.h"
#include "dhcp_base/COptionFactory.h"
#include "docsis_base/CBootfileImpl.h"
#include "docsis_base/CDocument.h"
#include "docsis_base/CReadOtherwiseCheck.h"
#include "docsis_base/CSpecGuess.h"
#include "docsis_base/DocsisFixture.h"
#include "docsis_base/FileChecks.h"
#include "security/CHMAC.h"
#include "security/CMD5.h"
#include "security/CSHA1.h"
#include "support/HexBytes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using tav::CGeneralPtr;
using tav::CHexStore;
using tav::COption;
using tav::bench::Clock;
using tav::bench::Goal;
using tav::bench::GoalTable;
using tav::bench::millisecondsSince;
using tav::test::Document;

const std::string kDefinitions = std::string(VORNALIX_SOURCE_DIR) + "/definitions";
const std::string kDocsis30 = "generic-docsis-3.0.spec";
const std::string kPacketCable20 = "generic-packetcable-2.0.spec";

/// Options of the full-size DOCSIS document: with its integrity checks it fills about 64 KiB.
constexpr int kFullOptions = 20000;
constexpr int kHalfOptions = kFullOptions / 2;

// ---- Documents ----

/// A DOCSIS document of the given number of top-level options: per 20 options one 6-byte sequence
/// and 19 one-byte values, so that 20,000 options with the integrity checks fill about 64 KiB.
std::string docsisText(int options) {
    std::string text;
    for (int i = 0; i < options; ++i)
        text += i % 20 == 19 ? "option SnmpWriteControl = 01-02-03-04-05-06\n" : "option NetworkAccess = 1\n";
    return text;
}

/// A PacketCable document of SNMP objects of every value kind a terminal adapter is given, about 64 KiB
/// once generated.
std::string packetCableText() {
    static const char* const kObjects[] = {
        "option SnmpMibObject = 1.3.6.1.4.1.4491.2.2.1.1.1.1.0;integer=1\n",
        "option SnmpMibObject = 1.3.6.1.4.1.4491.2.2.1.1.3.1.0;string=voice.example.net\n",
        "option SnmpMibObject = 1.3.6.1.4.1.4491.2.2.1.1.3.7.0;ipaddress=10.0.0.5\n",
        "option SnmpMibObject = 1.3.6.1.4.1.4491.2.2.1.1.3.9.0;byte_sequence=01-02-FF\n"};
    std::string text;
    for (int i = 0; i < 2100; ++i)
        text += kObjects[i % 4];
    return text;
}

/// A controller and one shipped profile read into its context, as the program has them after start.
struct Profile {
    explicit Profile(const std::string& spec)
        : controller("vornalix", "1.1", "bench"), context(&controller, &attributes, spec, kDefinitions) {}

    CGeneralPtr<COption> newRoot() {
        return context.mediator()->optionFactory()->createStore(tav::CDocument::kStoreName,
                                                                tav::CDocument::kStorePrefix);
    }

    /// The file read into a new document by the program's own import, which also takes out what
    /// generating makes afresh; null when the import reports anything not read as defined.
    CGeneralPtr<COption> import(const CHexStore& file) {
        CGeneralPtr<COption> root = newRoot();
        const tav::CBootfileImpl::ImportReport report = tav::CBootfileImpl(&context).importBootfile(
            root, file.data(), static_cast<uint32_t>(file.size()));
        return report.partial() || !report.failures.empty() ? CGeneralPtr<COption>() : root;
    }

    CDocsisController controller;
    tav::CDocsisAttributes attributes;
    tav::CDocsisContext context;
};

const tav::CHexStore kKey("73-65-63-72-65-74", "-");

/// The boot file of a DOCSIS document of that many options, generated once per size and kept.
const CHexStore& docsisFile(int options) {
    static std::map<int, CHexStore> files;
    const auto found = files.find(options);
    if (found != files.end())
        return found->second;
    Profile profile(kDocsis30);
    Document document(profile.context, docsisText(options));
    return files.emplace(options, document.writer.generateBootfile(document.root, kKey)).first->second;
}

/// The imported document must hold every option of the document the file was generated from; the
/// import takes out the two MICs.
bool complete(const CGeneralPtr<COption>& root, int options) {
    return root.isValid() && root->size() == static_cast<uint32_t>(options);
}

// ---- bytes -> tree ----

/// The first import of a run: a context freshly made from the shipped profile, its pools empty, reads
/// the file. Also the half-size file in the same way, for the linearity of the road.
void ImportFirst(benchmark::State& state) {
    const Goal time{"bytes -> tree, Generic DOCSIS 3.0, first import of the run", "<= 5 ms", 5.0, "%.2f ms"};
    const Goal linear{"bytes -> tree, first import, 2x size (linear)", "<= 2.2x time", 2.2, "%.2fx"};
    GoalTable& table = GoalTable::instance();
    table.declare({time, linear});
    const CHexStore& full = docsisFile(kFullOptions);
    const CHexStore& half = docsisFile(kHalfOptions);
    std::vector<double> fullTimes;
    std::vector<double> halfTimes;
    for (auto _ : state) {
        for (const bool isFull : {false, true}) {
            // Memory freed by the runs before goes back to the system, so that each import finds the
            // heap as a program that has just started does, whichever size ran before it.
            malloc_trim(0);
            Profile profile(kDocsis30);
            const Clock::time_point start = Clock::now();
            CGeneralPtr<COption> root = profile.import(isFull ? full : half);
            const double ms = millisecondsSince(start);
            if (!complete(root, isFull ? kFullOptions : kHalfOptions)) {
                table.fail(state, {time, linear}, "the import lost options");
                return;
            }
            (isFull ? fullTimes : halfTimes).push_back(ms);
            if (isFull)
                state.SetIterationTime(ms / 1000.0);
        }
    }
    table.measured(time, fullTimes);
    table.measuredRatio(linear, fullTimes, halfTimes);
    state.counters["bytes"] = static_cast<double>(full.size());
    state.counters["options"] = kFullOptions;
}
BENCHMARK(ImportFirst)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

/// Later imports: the same context reads the file again and again; each import replaces the document
/// of the one before, whose options go back to the pools, as a new import in the program does.
void ImportLater(benchmark::State& state) {
    const Goal time{"bytes -> tree, later imports", "<= 3 ms", 3.0, "%.2f ms"};
    const Goal linear{"bytes -> tree, later imports, 2x size (linear)", "<= 2.2x time", 2.2, "%.2fx"};
    GoalTable& table = GoalTable::instance();
    table.declare({time, linear});
    const CHexStore& full = docsisFile(kFullOptions);
    const CHexStore& half = docsisFile(kHalfOptions);
    Profile profile(kDocsis30);
    CGeneralPtr<COption> root = profile.import(full);
    std::vector<double> fullTimes;
    std::vector<double> halfTimes;
    for (auto _ : state) {
        for (const bool isFull : {false, true}) {
            const Clock::time_point start = Clock::now();
            root = profile.import(isFull ? full : half);
            const double ms = millisecondsSince(start);
            if (!complete(root, isFull ? kFullOptions : kHalfOptions)) {
                table.fail(state, {time, linear}, "the import lost options");
                return;
            }
            (isFull ? fullTimes : halfTimes).push_back(ms);
            if (isFull)
                state.SetIterationTime(ms / 1000.0);
        }
    }
    table.measured(time, fullTimes);
    table.measuredRatio(linear, fullTimes, halfTimes);
    state.counters["bytes"] = static_cast<double>(full.size());
}
BENCHMARK(ImportLater)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

// ---- The integrity checks of a generated file ----

/// The bytes each integrity check of a generated file covers, gathered from the file itself and not
/// through the generator, so that they prove the file and time the digest work on their own.
struct Covered {
    /// DOCSIS: every byte before the CM MIC.
    std::vector<uint8_t> cmMic;
    /// DOCSIS: the whole TLVs of the CMTS MIC's types, type by type, within a type in file order.
    std::vector<uint8_t> cmtsMic;
    /// PacketCable: the file without its configuration hash object.
    std::vector<uint8_t> hash;
};

CHexStore md5Of(const std::vector<uint8_t>& bytes) {
    tav::CMD5 md5;
    md5.update(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return md5.digest();
}

CHexStore hmacMd5Of(const std::vector<uint8_t>& bytes) {
    CHMAC<tav::CMD5> hmac(kKey);
    hmac.update(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return hmac.digest();
}

CHexStore sha1Of(const std::vector<uint8_t>& bytes) {
    tav::CSHA1 sha1;
    sha1.update(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return sha1.digest();
}

/// The digest work a generator cannot avoid for the file, over its covered bytes prepared beforehand.
void digest(const Covered& covered) {
    if (!covered.cmMic.empty()) {
        const CHexStore cmMic = md5Of(covered.cmMic);
        benchmark::DoNotOptimize(cmMic.data());
    }
    if (!covered.cmtsMic.empty()) {
        const CHexStore cmtsMic = hmacMd5Of(covered.cmtsMic);
        benchmark::DoNotOptimize(cmtsMic.data());
    }
    if (!covered.hash.empty()) {
        const CHexStore hash = sha1Of(covered.hash);
        benchmark::DoNotOptimize(hash.data());
    }
}

/// Checks a generated file as a modem or terminal adapter would, then gathers from its own TLVs the bytes
/// its checks cover: for DOCSIS every byte before the CM MIC and the CMTS MIC's TLVs, for PacketCable the
/// file without its configuration hash object (the object before the end delimiter).
std::string verifyAndGather(const CHexStore& file, const tav::test::FileLayout& layout, Covered& covered) {
    const std::string fault = tav::test::verifyFile(file, layout, kKey);
    if (!fault.empty())
        return fault;
    std::vector<tav::test::FileTlv> tlvs;
    size_t end = 0;
    tav::test::readFileTlvs(file, layout, tlvs, end);
    const uint8_t* bytes = file.data();
    if (layout.packetCable) {
        const tav::test::FileTlv& hash = tlvs[tlvs.size() - 2];
        covered.hash.assign(bytes, bytes + hash.start);
        covered.hash.insert(covered.hash.end(), bytes + hash.end, bytes + file.size());
        return std::string();
    }
    covered.cmMic.assign(bytes, bytes + tlvs[tlvs.size() - 2].start);
    for (const uint32_t type : tav::CBootfileImpl::kCmtsMicOrder)
        for (const tav::test::FileTlv& tlv : tlvs)
            if (tlv.tag == type)
                covered.cmtsMic.insert(covered.cmtsMic.end(), bytes + tlv.start, bytes + tlv.end);
    return std::string();
}

// ---- tree -> bytes ----

/// The time of the digest work over the covered bytes. It is cheap: the least of several blocks of rounds
/// gives a steady figure.
double digestsMs(const Covered& covered) {
    constexpr int kRounds = 10;
    std::vector<double> blocks;
    for (int block = 0; block < 5; ++block) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kRounds; ++i)
            digest(covered);
        blocks.push_back(millisecondsSince(start) / kRounds);
    }
    return tav::bench::least(blocks);
}

/// The generation of a document, first (a document just read, as after opening or importing it) and
/// later (the same document again), each against the least digest work of its own file: the digests
/// over exactly the bytes they cover, gathered beforehand. Every file generated is verified; one that
/// does not ends the run.
void generate(benchmark::State& state, const std::string& spec, const std::string& text,
              const std::string& road, const tav::test::FileLayout& layout) {
    const Goal later{road, "<= 3x its digests", 3.0, "%.2fx"};
    const Goal first{road + ", first generation", "<= 3x its digests", 3.0, "%.2fx"};
    GoalTable& table = GoalTable::instance();
    table.declare({later, first});
    Profile profile(spec);
    std::vector<double> firstMs;
    std::vector<double> firstDigestsMs;
    std::vector<double> laterMs;
    std::vector<double> laterDigestsMs;
    double bytes = 0;
    for (auto _ : state) {
        Document document(profile.context, text);
        double generateMs = 0;
        for (int run = 0; run < 4; ++run) {
            const Clock::time_point start = Clock::now();
            const CHexStore file = document.writer.generateBootfile(document.root, kKey);
            generateMs = millisecondsSince(start);
            Covered covered;
            const std::string fault = verifyAndGather(file, layout, covered);
            if (!fault.empty()) {
                table.fail(state, {later, first}, "the generated file does not verify: " + fault);
                return;
            }
            (run == 0 ? firstMs : laterMs).push_back(generateMs);
            (run == 0 ? firstDigestsMs : laterDigestsMs).push_back(digestsMs(covered));
            bytes = static_cast<double>(file.size());
        }
        state.SetIterationTime(generateMs / 1000.0);
    }
    table.measuredRatio(later, laterMs, laterDigestsMs);
    table.measuredRatio(first, firstMs, firstDigestsMs);
    state.counters["bytes"] = bytes;
}

void GenerateDocsis(benchmark::State& state) {
    generate(state, kDocsis30, docsisText(kFullOptions), "generate DOCSIS (MD5 + HMAC-MD5 of covered TLVs)",
             tav::test::FileLayout{});
}
BENCHMARK(GenerateDocsis)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

void GeneratePacketCable(benchmark::State& state) {
    generate(state, kPacketCable20, packetCableText(), "generate PacketCable (SHA-1)",
             tav::test::FileLayout{true});
}
BENCHMARK(GeneratePacketCable)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// ---- The check before Generate ----

/// The check before Generate on the full-size document, which its import reads as it is, against the
/// roads it takes: a generation and an import of the document's file, each measured in the same run.
void CheckBeforeGenerate(benchmark::State& state) {
    const Goal time{"check before Generate, 20,000 options", "(none)", std::nullopt, "%.2f ms"};
    const Goal share{"check before Generate, against a generation and an import", "<= 2x", 2.0, "%.2fx"};
    GoalTable& table = GoalTable::instance();
    table.declare({time, share});
    Profile profile(kDocsis30);
    Document document(profile.context, docsisText(kFullOptions));
    std::vector<double> checkMs;
    std::vector<double> roadsMs;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        const std::vector<tav::CReadOtherwiseCheck::ReadOtherwise> readOtherwise =
            tav::CReadOtherwiseCheck(profile.context).readOtherwise(document.root);
        checkMs.push_back(millisecondsSince(start));
        if (!readOtherwise.empty()) {
            table.fail(state, {time, share}, "the check named an option the import reads as it is");
            return;
        }
        start = Clock::now();
        const CGeneralPtr<COption> root =
            profile.import(document.writer.generateBootfile(document.root, kKey));
        roadsMs.push_back(millisecondsSince(start));
        if (!complete(root, kFullOptions)) {
            table.fail(state, {time, share}, "the import lost options");
            return;
        }
        state.SetIterationTime(checkMs.back() / 1000.0);
    }
    table.measured(time, checkMs);
    table.measuredRatio(share, checkMs, roadsMs);
}
BENCHMARK(CheckBeforeGenerate)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// ---- text <-> tree ----

/// The document text read into a new document, and the document written as text, at full and half
/// size: the cost per option and the linearity of both roads.
void TextRoads(benchmark::State& state) {
    const Goal read{"text -> tree, per option", "<= 2 us", 2.0, "%.2f us"};
    const Goal readLinear{"text -> tree, 2x size (linear)", "<= 2.2x time", 2.2, "%.2fx"};
    const Goal write{"tree -> text, per option", "(none)", std::nullopt, "%.2f us"};
    const Goal writeLinear{"tree -> text, 2x size (linear)", "<= 2.2x time", 2.2, "%.2fx"};
    GoalTable& table = GoalTable::instance();
    table.declare({read, readLinear, write, writeLinear});
    Profile profile(kDocsis30);
    const std::string fullText = docsisText(kFullOptions);
    const std::string halfText = docsisText(kHalfOptions);
    std::vector<double> readTimes[2];
    std::vector<double> writeTimes[2];
    for (auto _ : state) {
        for (const bool isFull : {false, true}) {
            CGeneralPtr<COption> root = profile.newRoot();
            Clock::time_point start = Clock::now();
            root->string(isFull ? fullText : halfText);
            const double readMs = millisecondsSince(start);
            start = Clock::now();
            const std::string written = root->string();
            const double writeMs = millisecondsSince(start);
            if (written != (isFull ? fullText : halfText)) {
                table.fail(state, {read, readLinear, write, writeLinear}, "the text did not come back");
                return;
            }
            readTimes[isFull].push_back(readMs);
            writeTimes[isFull].push_back(writeMs);
            if (isFull)
                state.SetIterationTime(readMs / 1000.0);
            // The document goes before the next is read, as in the program.
            root = CGeneralPtr<COption>();
        }
    }
    // Milliseconds for the whole document to microseconds per option.
    constexpr double kPerOption = 1000.0 / kFullOptions;
    table.measured(read, readTimes[true], kPerOption);
    table.measuredRatio(readLinear, readTimes[true], readTimes[false]);
    table.measured(write, writeTimes[true], kPerOption);
    table.measuredRatio(writeLinear, writeTimes[true], writeTimes[false]);
}
BENCHMARK(TextRoads)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// ---- Edits inside one large container ----

/// Children of the one vendor-specific container of the edit roads.
constexpr int kContainerChildren = 20000;

/// A document of one VendorSpecific of the general extension: its identifier and 19,999 layer-2 VPN
/// encodings of one sub-option each, all on the container's one line.
std::string containerText() {
    std::string text = "generator=docsis-generic\nspec_name=Generic DOCSIS 3.0\n\n"
                       "option VendorSpecific = { VendorIdentifier = FF-FF-FF }";
    for (int i = 1; i < kContainerChildren; ++i)
        text += ", { L2VPNEncoding = { IngressUserPriority = " + std::to_string(i % 8) + " } }";
    return text + "\n";
}

/// One edit of the document: the container, its children and the edit's own check.
struct Edit {
    const char* name;
    /// Ratio of the edit's time to the open of the whole document: its goal.
    double share;
    std::function<tav::CDocument::Change(tav::CDocument&, const CGeneralPtr<COption>&)> play;
    /// What the document's one line must start with afterwards, and the children it holds.
    std::string starts;
    size_t children;
};

/// The edits a user makes in a container of 20,000 children, each against the open of that document:
/// an insert, a value edit and a delete cost what they touch, a small share of the open; a change of the
/// vendor identifier reads every child again, no more than the open did.
void ContainerEdits(benchmark::State& state) {
    using tav::CDocument;
    const Edit edits[] = {
        {"insert", 0.1,
         [](CDocument& document, const CGeneralPtr<COption>& container) {
             const auto definition = document.rules().childDefinition(container.get(), 1);
             return document.insert(container, *definition.get(), "7");
         },
         "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding", kContainerChildren + 1},
        {"value edit of one leaf", 0.1,
         [](CDocument& document, const CGeneralPtr<COption>& container) {
             const CGeneralPtr<COption> encoding =
                 container->storage<std::vector<CGeneralPtr<COption>>>()[9999];
             return document.setValue(encoding.get(),
                                      encoding->storage<std::vector<CGeneralPtr<COption>>>()[0], "5");
         },
         "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding", kContainerChildren},
        {"delete", 0.1,
         [](CDocument& document, const CGeneralPtr<COption>& container) {
             return document.remove(container,
                                    container->storage<std::vector<CGeneralPtr<COption>>>()[10000].get());
         },
         "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding", kContainerChildren - 1},
        {"change of the vendor identifier", 1.0,
         [](CDocument& document, const CGeneralPtr<COption>& container) {
             return document.setValue(container.get(),
                                      container->storage<std::vector<CGeneralPtr<COption>>>()[0], "00-10-95");
         },
         "option VendorSpecific = { VendorIdentifier = 00-10-95 }, { 5 = 08-01-01 }", kContainerChildren},
    };
    std::vector<Goal> goals;
    for (const Edit& edit : edits) {
        char text[32];
        std::snprintf(text, sizeof text, "<= %.2gx the open", edit.share);
        goals.push_back(
            Goal{std::string("edit in a container of 20,000 children: ") + edit.name + ", share of the open",
                 text, edit.share, "%.3fx"});
    }
    const Goal open{"open a document of one container of 20,000 children", "(none)", std::nullopt, "%.1f ms"};
    goals.push_back(open);
    GoalTable& table = GoalTable::instance();
    table.declare(goals);
    Profile profile(kDocsis30);
    const tav::CSpecGuess::Profiles profiles{{"Generic DOCSIS 3.0", &profile.context}};
    const std::string text = containerText();
    std::vector<double> opens;
    std::vector<std::vector<double>> times(std::size(edits));
    std::vector<std::vector<double>> opensOf(std::size(edits));
    for (auto _ : state) {
        for (size_t e = 0; e < std::size(edits); ++e) {
            CDocument document(profiles);
            Clock::time_point start = Clock::now();
            const CDocument::Opened opened = document.open(text, "container.cfg");
            const double openMs = millisecondsSince(start);
            if (!opened.failure.empty()) {
                table.fail(state, goals, "the document did not open: " + opened.failure);
                return;
            }
            const CGeneralPtr<COption> container =
                document.root()->storage<std::vector<CGeneralPtr<COption>>>()[0];
            start = Clock::now();
            const CDocument::Change change = edits[e].play(document, container);
            const double ms = millisecondsSince(start);
            const std::string line = document.root()->string();
            if (!change.modified || line.rfind(edits[e].starts, 0) != 0 ||
                container->storage<std::vector<CGeneralPtr<COption>>>().size() != edits[e].children) {
                table.fail(state, goals,
                           std::string("the ") + edits[e].name +
                               " did not do what it names: " + line.substr(0, 120));
                return;
            }
            opens.push_back(openMs);
            opensOf[e].push_back(openMs);
            times[e].push_back(ms);
            state.SetIterationTime(ms / 1000.0);
        }
    }
    for (size_t e = 0; e < std::size(edits); ++e)
        table.measuredRatio(goals[e], times[e], opensOf[e]);
    table.measured(open, opens);
}
BENCHMARK(ContainerEdits)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

// ---- start ----

/// Every spec file of the shipped definitions read into its context, as the program does at start.
void LoadShippedSpecs(benchmark::State& state) {
    std::vector<std::string> specs;
    for (const auto& entry : std::filesystem::directory_iterator(kDefinitions))
        if (entry.path().extension() == ".spec")
            specs.push_back(entry.path().filename().string());
    CDocsisController controller("vornalix", "1.1", "bench");
    tav::CDocsisAttributes attributes;
    for (auto _ : state) {
        std::vector<std::unique_ptr<tav::CDocsisContext>> contexts;
        for (const std::string& spec : specs)
            contexts.push_back(
                std::make_unique<tav::CDocsisContext>(&controller, &attributes, spec, kDefinitions));
        benchmark::DoNotOptimize(contexts.data());
    }
    state.counters["specs"] = static_cast<double>(specs.size());
}
BENCHMARK(LoadShippedSpecs)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    const int status = GoalTable::instance().print();
    benchmark::Shutdown();
    return status;
}
