// DocsisBench.cpp - the roads of a full-size document under the shipped profiles: import, generate, text.
//
// Every figure is taken the way the program runs: the shipped spec files, read into a context whose
// mediator makes the option factory and the pools as it does for a user (nothing here raises a limit),
// and documents of the largest size a boot file allows. After the benchmarks the program prints one
// line per goal: the road, the goal, the figure measured in this run and whether it is met.
#include "dhcp_base/COptionFactory.h"
#include "dhcp_base/COptionInputContext.h"
#include "docsis_base/DocsisFixture.h"
#include "security/CHMAC.h"
#include "security/CMD5.h"
#include "security/CSHA1.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using tav::CGeneralPtr;
using tav::CHexStore;
using tav::COption;
using tav::test::Document;

const std::string kDefinitions = std::string(VORNALIX_SOURCE_DIR) + "/definitions";
const std::string kDocsis30 = "generic-docsis-3.0.spec";
const std::string kPacketCable20 = "generic-packetcable-2.0.spec";

/// Options of the full-size DOCSIS document: with its integrity checks it fills about 64 KiB.
constexpr int kFullOptions = 20000;
constexpr int kHalfOptions = kFullOptions / 2;

// ---- The goal table ----

struct Goal {
    std::string goal;
    std::string figure;
    bool met;
};

/// One row per road, in the order the benchmarks first report them; a later run of a road replaces
/// its row.
class Goals {
public:
    static Goals& instance() {
        static Goals goals;
        return goals;
    }

    void report(const std::string& road, const std::string& goal, const std::string& figure, bool met) {
        if (m_rows.count(road) == 0)
            m_order.push_back(road);
        m_rows[road] = Goal{goal, figure, met};
    }

    void print() const {
        if (m_order.empty())
            return;
        std::printf("\n%-58s %-28s %-28s %s\n", "road", "goal", "measured", "met");
        for (const std::string& road : m_order) {
            const Goal& row = m_rows.at(road);
            std::printf("%-58s %-28s %-28s %s\n", road.c_str(), row.goal.c_str(), row.figure.c_str(),
                        row.met ? "yes" : "NO");
        }
    }

private:
    std::vector<std::string> m_order;
    std::map<std::string, Goal> m_rows;
};

std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// ---- Timing ----

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The least of the samples: a busy machine only ever adds time to a run, so the fastest run is the
/// closest to what the road itself costs.
double least(const std::vector<double>& samples) {
    return samples.empty() ? 0.0 : *std::min_element(samples.begin(), samples.end());
}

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
        return context.mediator()->optionFactory()->createStore("docsis-options", "option ");
    }

    /// The file read into a new document, as the import of the program reads it.
    CGeneralPtr<COption> import(const CHexStore& file) {
        CGeneralPtr<COption> root = newRoot();
        tav::COptionInputContext input(file.data(), root.get());
        root->valueInput(file.data(), static_cast<uint32_t>(file.size()), &input);
        return root;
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

/// The imported document must hold every option of the file: the document's and the two MICs.
bool complete(const CGeneralPtr<COption>& root, int options) {
    return root->size() == static_cast<uint32_t>(options) + 2;
}

// ---- bytes -> tree ----

/// The first import of a run: a context freshly made from the shipped profile, its pools empty, reads
/// the file. Also the half-size file in the same way, for the linearity of the road.
void ImportFirst(benchmark::State& state) {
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
                state.SkipWithError("the import lost options");
                return;
            }
            (isFull ? fullTimes : halfTimes).push_back(ms);
            if (isFull)
                state.SetIterationTime(ms / 1000.0);
        }
    }
    const double fullMs = least(fullTimes);
    const double ratio = fullMs / least(halfTimes);
    state.counters["bytes"] = static_cast<double>(full.size());
    state.counters["options"] = kFullOptions;
    state.counters["least_ms"] = fullMs;
    state.counters["half_ms"] = least(halfTimes);
    state.counters["ratio_2x"] = ratio;
    Goals::instance().report("bytes -> tree, Generic DOCSIS 3.0, first import of the run", "<= 5 ms",
                             format("%.2f ms", fullMs), fullMs <= 5.0);
    Goals::instance().report("bytes -> tree, first import, 2x size (linear)", "<= 2.2x time",
                             format("%.2fx", ratio), ratio <= 2.2);
}
BENCHMARK(ImportFirst)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

/// Later imports: the same context reads the file again and again; each import replaces the document
/// of the one before, whose options go back to the pools, as a new import in the program does.
void ImportLater(benchmark::State& state) {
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
            (isFull ? fullTimes : halfTimes).push_back(ms);
            if (isFull)
                state.SetIterationTime(ms / 1000.0);
        }
        if (!complete(root, kFullOptions)) {
            state.SkipWithError("the import lost options");
            return;
        }
    }
    const double fullMs = least(fullTimes);
    const double ratio = fullMs / least(halfTimes);
    state.counters["bytes"] = static_cast<double>(full.size());
    state.counters["least_ms"] = fullMs;
    state.counters["half_ms"] = least(halfTimes);
    state.counters["ratio_2x"] = ratio;
    Goals::instance().report("bytes -> tree, later imports", "<= 3 ms", format("%.2f ms", fullMs),
                             fullMs <= 3.0);
    Goals::instance().report("bytes -> tree, later imports, 2x size (linear)", "<= 2.2x time",
                             format("%.2fx", ratio), ratio <= 2.2);
}
BENCHMARK(ImportLater)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

// ---- tree -> bytes ----

/// Times a generation of the document and the digests its generator computes over the same bytes;
/// returns the file.
template <class Digests>
CHexStore timeGeneration(Document& document, double& generateMs, double& digestsMs, Digests digests) {
    Clock::time_point start = Clock::now();
    CHexStore file = document.writer.generateBootfile(document.root, kKey);
    generateMs = millisecondsSince(start);
    // The digests are cheap: the least of several blocks of rounds gives a steady figure.
    constexpr int kRounds = 10;
    std::vector<double> blocks;
    for (int block = 0; block < 5; ++block) {
        start = Clock::now();
        for (int i = 0; i < kRounds; ++i)
            digests(file);
        blocks.push_back(millisecondsSince(start) / kRounds);
    }
    digestsMs = least(blocks);
    return file;
}

void docsisDigests(const CHexStore& file) {
    tav::CMD5 md5;
    md5.update(file.data(), static_cast<uint32_t>(file.size()));
    CHexStore digest = md5.digest();
    CHMAC<tav::CMD5> hmac(kKey);
    hmac.update(file.data(), static_cast<uint32_t>(file.size()));
    CHexStore mac = hmac.digest();
    benchmark::DoNotOptimize(digest.data());
    benchmark::DoNotOptimize(mac.data());
}

void packetCableDigest(const CHexStore& file) {
    tav::CSHA1 sha1;
    sha1.update(file.data(), static_cast<uint32_t>(file.size()));
    CHexStore digest = sha1.digest();
    benchmark::DoNotOptimize(digest.data());
}

/// The generation of a document, first (a document just read, as after opening or importing it) and
/// later (the same document again), each against the digests of its own file in the same run.
template <class Digests>
void generate(benchmark::State& state, const std::string& spec, const std::string& text, const char* road,
              Digests digests) {
    Profile profile(spec);
    std::vector<double> firstRatios;
    std::vector<double> laterRatios;
    std::vector<double> laterMs;
    double bytes = 0;
    for (auto _ : state) {
        Document document(profile.context, text);
        double generateMs = 0;
        double digestsMs = 0;
        timeGeneration(document, generateMs, digestsMs, digests);
        firstRatios.push_back(generateMs / digestsMs);
        CHexStore file;
        for (int again = 0; again < 3; ++again) {
            file = timeGeneration(document, generateMs, digestsMs, digests);
            laterRatios.push_back(generateMs / digestsMs);
            laterMs.push_back(generateMs);
        }
        bytes = static_cast<double>(file.size());
        state.SetIterationTime(generateMs / 1000.0);
    }
    const double first = least(firstRatios);
    const double later = least(laterRatios);
    state.counters["bytes"] = bytes;
    state.counters["least_ms"] = least(laterMs);
    state.counters["ratio_first"] = first;
    state.counters["ratio"] = later;
    Goals::instance().report(std::string(road), "<= 3x its digests", format("%.2fx", later), later <= 3.0);
    Goals::instance().report(std::string(road) + ", first generation", "<= 3x its digests",
                             format("%.2fx", first), first <= 3.0);
}

void GenerateDocsis(benchmark::State& state) {
    generate(state, kDocsis30, docsisText(kFullOptions), "generate DOCSIS (MD5 + HMAC-MD5)", docsisDigests);
}
BENCHMARK(GenerateDocsis)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

void GeneratePacketCable(benchmark::State& state) {
    generate(state, kPacketCable20, packetCableText(), "generate PacketCable (SHA-1)", packetCableDigest);
}
BENCHMARK(GeneratePacketCable)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// ---- text <-> tree ----

/// The document text read into a new document, and the document written as text, at full and half
/// size: the cost per option and the linearity of both roads.
void TextRoads(benchmark::State& state) {
    Profile profile(kDocsis30);
    const std::string fullText = docsisText(kFullOptions);
    const std::string halfText = docsisText(kHalfOptions);
    std::map<std::string, std::vector<double>> times;
    for (auto _ : state) {
        for (const bool isFull : {false, true}) {
            const std::string& text = isFull ? fullText : halfText;
            const char* size = isFull ? "full" : "half";
            CGeneralPtr<COption> root = profile.newRoot();
            Clock::time_point start = Clock::now();
            root->string(text);
            const double readMs = millisecondsSince(start);
            start = Clock::now();
            const std::string written = root->string();
            const double writeMs = millisecondsSince(start);
            if (written != text) {
                state.SkipWithError("the text did not come back");
                return;
            }
            times[std::string("read_") + size].push_back(readMs);
            times[std::string("write_") + size].push_back(writeMs);
            if (isFull)
                state.SetIterationTime(readMs / 1000.0);
            // The document goes before the next is read, as in the program.
            root = CGeneralPtr<COption>();
        }
    }
    const double readUs = least(times["read_full"]) * 1000.0 / kFullOptions;
    const double writeUs = least(times["write_full"]) * 1000.0 / kFullOptions;
    const double readRatio = least(times["read_full"]) / least(times["read_half"]);
    const double writeRatio = least(times["write_full"]) / least(times["write_half"]);
    state.counters["read_us_per_option"] = readUs;
    state.counters["write_us_per_option"] = writeUs;
    state.counters["read_ratio_2x"] = readRatio;
    state.counters["write_ratio_2x"] = writeRatio;
    Goals::instance().report("text -> tree, per option", "<= 2 us", format("%.2f us", readUs), readUs <= 2.0);
    Goals::instance().report("text -> tree, 2x size (linear)", "<= 2.2x time", format("%.2fx", readRatio),
                             readRatio <= 2.2);
    Goals::instance().report("tree -> text, per option", "(linear)", format("%.2f us", writeUs), true);
    Goals::instance().report("tree -> text, 2x size (linear)", "<= 2.2x time", format("%.2fx", writeRatio),
                             writeRatio <= 2.2);
}
BENCHMARK(TextRoads)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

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
    Goals::instance().print();
    benchmark::Shutdown();
    return 0;
}
