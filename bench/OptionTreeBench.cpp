// OptionTreeBench.cpp - the main road of a document through its forms: text to tree, tree to bytes,
// bytes to tree and tree to text, over documents of flat and nested options.
#include "dhcp_base/COptionInputContext.h"
#include "dhcp_base/COptionStore.h"
#include "dhcp_base/TreeProtocol.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using tav::CGeneralPtr;
using tav::COption;
using tav::COptionStore;

/// Five options in 15 bytes: a flat 8-bit, a 16-bit and a container with two 8-bit children.
const char kUnit[] = "option A = 5\noption Flags = 513\noption Flow = { Ref = 1 }, { Ref = 2 }\n";
// Options added by each copy of kUnit; the constructor repeats kUnit options / 5 times, rounding
// down, so 10,000 options give 2,000 copies and 12 options would give 2 copies, or 10 options.
constexpr int64_t kOptionsPerUnit = 5;

class Document {
public:
    // The four definitions go on the context before any store is made; tag path 24/1 defines Ref
    // as a child of Flow at tag 24, which is what lets the braces of kUnit parse as a container.
    explicit Document(int64_t options) {
        context.define("tagpath=3\ntype=8bit\nname=A");
        context.define("tagpath=4\ntype=16bit\nname=Flags");
        context.define("tagpath=24\ntype=subencoded\nname=Flow");
        context.define("tagpath=24/1\ntype=8bit\nname=Ref");
        for (int64_t i = 0; i < options / kOptionsPerUnit; ++i)
            text += kUnit;
    }

    // Each call gives a new, empty store built on this Document's context, so the Document must
    // outlive every store it hands out.
    CGeneralPtr<COption> store() {
        return CGeneralPtr<COption>(new COptionStore(&context, "bench", "option "));
    }

    tav::test::TreeContext context;
    std::string text;
};

// With these flags the per_option counter shows time per option: the count is multiplied by the
// iterations, divided by the elapsed time, then inverted, so 10,000 options at 5 ms per iteration
// read 0.5 us.
void report(benchmark::State& state, int64_t bytes) {
    state.counters["options"] = static_cast<double>(state.range(0));
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["per_option"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Writes into 1 MiB and trims to the end pointer the store returns; 20,000 options make 4,000
// units of 15 bytes, 60,000 bytes.
std::vector<uint8_t> encode(COption& store) {
    std::vector<uint8_t> buffer(1 << 20);
    uint8_t* end = store.valueOutput(buffer.data(), static_cast<uint32_t>(buffer.size()), nullptr);
    buffer.resize(static_cast<size_t>(end - buffer.data()));
    return buffer;
}

void TextToTree(benchmark::State& state) {
    Document document(state.range(0));
    for (auto _ : state) {
        CGeneralPtr<COption> store = document.store();
        store->string(document.text);
        benchmark::DoNotOptimize(store->size());
    }
    // Untimed: parses once more, only so that the bytes counter holds the encoded size, as in the
    // other three benchmarks.
    CGeneralPtr<COption> store = document.store();
    store->string(document.text);
    report(state, static_cast<int64_t>(encode(*store.get()).size()));
}

void TreeToBytes(benchmark::State& state) {
    Document document(state.range(0));
    CGeneralPtr<COption> store = document.store();
    store->string(document.text);
    // Allocated once outside the loop, so that only encoding is timed.
    std::vector<uint8_t> buffer(1 << 20);
    int64_t bytes = 0;
    for (auto _ : state) {
        uint8_t* end = store->valueOutput(buffer.data(), static_cast<uint32_t>(buffer.size()), nullptr);
        bytes = end - buffer.data();
        benchmark::DoNotOptimize(end);
    }
    report(state, bytes);
}

void BytesToTree(benchmark::State& state) {
    Document document(state.range(0));
    CGeneralPtr<COption> source = document.store();
    source->string(document.text);
    // Encoded once, untimed; each iteration then decodes into a fresh store.
    const std::vector<uint8_t> bytes = encode(*source.get());
    for (auto _ : state) {
        CGeneralPtr<COption> store = document.store();
        tav::COptionInputContext input(bytes.data(), store.get());
        store->valueInput(bytes.data(), static_cast<uint32_t>(bytes.size()), &input);
        benchmark::DoNotOptimize(store->size());
    }
    report(state, static_cast<int64_t>(bytes.size()));
}

void TreeToText(benchmark::State& state) {
    Document document(state.range(0));
    CGeneralPtr<COption> store = document.store();
    store->string(document.text);
    for (auto _ : state) {
        std::string text = store->string();
        benchmark::DoNotOptimize(text.data());
    }
    report(state, static_cast<int64_t>(encode(*store.get()).size()));
}

// Each size runs as its own benchmark, with state.range(0) set to the option count.
BENCHMARK(TextToTree)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(TreeToBytes)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BytesToTree)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(TreeToText)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
