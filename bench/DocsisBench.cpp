// DocsisBench.cpp - the cost of generating a full-size DOCSIS file and of loading the shipped specs.
#include "dhcp_base/COptionFactory.h"
#include "docsis_base/DocsisFixture.h"
#include "security/CHMAC.h"
#include "security/CMD5.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using tav::test::Document;

const std::string kDefinitions = std::string(VORNALIX_SOURCE_DIR) + "/definitions";

/// The shipped DOCSIS 3.0 profile with a document of 20,000 top-level options: 19,000 one-byte values
/// and 1,000 six-byte sequences, which with the integrity options fill about 64 KiB.
struct FullDocument {
    FullDocument()
        : controller("vornalix", "1.1", "bench"),
          context(&controller, &attributes, "generic-docsis-3.0.spec", kDefinitions), document(context) {
        // The pools hold every option a document keeps; this one keeps 20,000.
        context.mediator()->optionFactory()->setMaxPoolSize(40000);
        std::string text;
        for (int i = 0; i < 19000; ++i)
            text += "option NetworkAccess = 1\n";
        for (int i = 0; i < 1000; ++i)
            text += "option SnmpWriteControl = 01-02-03-04-05-06\n";
        document.add(text);
    }

    CDocsisController controller;
    tav::CDocsisAttributes attributes;
    tav::CDocsisContext context;
    Document document;
};

/// Generating the file, against its own digests (MD5 and HMAC-MD5 over the same bytes) timed in the same
/// run: "ratio" is what the generator costs in units of those digests.
void generateDocsisFile(benchmark::State& state) {
    FullDocument full;
    const tav::CHexStore key("73-65-63-72-65-74", "-");
    tav::CHexStore file;
    const auto generateStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        file = full.document.writer.generateBootfile(full.document.root, key);
        benchmark::DoNotOptimize(file.data());
    }
    const double generateNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - generateStart).count() /
        static_cast<double>(state.iterations());

    const auto start = std::chrono::steady_clock::now();
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
        tav::CMD5 md5;
        md5.update(file.data(), static_cast<uint32_t>(file.size()));
        tav::CHexStore digest = md5.digest();
        CHMAC<tav::CMD5> hmac(key);
        hmac.update(file.data(), static_cast<uint32_t>(file.size()));
        tav::CHexStore mac = hmac.digest();
        benchmark::DoNotOptimize(digest.data());
        benchmark::DoNotOptimize(mac.data());
    }
    const double digestsNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(file.size());
    state.counters["options"] = 20000;
    state.counters["digests_us"] = digestsNs / 1000.0;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
    state.counters["ratio"] = generateNs / digestsNs;
}
BENCHMARK(generateDocsisFile)->Unit(benchmark::kMicrosecond);

/// Every spec file of the shipped definitions read into its context, as the program does at start.
void loadShippedSpecs(benchmark::State& state) {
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
BENCHMARK(loadShippedSpecs)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
