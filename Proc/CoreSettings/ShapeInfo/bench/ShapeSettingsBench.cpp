// Saves and loads a document-sized list of shapes (1,000, of every kind in turn, with their
// fields filled as an edited document would have them) and reports the time per shape.

#include "PropertyTree.h"
#include "ShapeDocument.h"
#include "ShapeInfo/ShapeInfo.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

namespace {

using PhotoCore::ShapeInfo;
using SettingsBench::Saved;

constexpr std::size_t kDocumentShapes = 1000;

// Reports the time per shape beside the time per document.
void CountShapes(benchmark::State& state, std::size_t shapes)
{
    state.counters["per_shape"] = benchmark::Counter(static_cast<double>(shapes),
                                                     benchmark::Counter::kIsIterationInvariantRate
                                                         | benchmark::Counter::kInvert);
}

void BM_SaveDocument(benchmark::State& state)
{
    const std::vector<ShapeInfo> shapes = SettingsBench::Document(kDocumentShapes);
    for (auto _ : state) {
        PropertyTree tree = Saved(shapes);
        benchmark::DoNotOptimize(tree);
    }
    CountShapes(state, kDocumentShapes);
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);

void BM_LoadDocument(benchmark::State& state)
{
    const PropertyTree tree = Saved(SettingsBench::Document(kDocumentShapes));
    for (auto _ : state) {
        std::vector<ShapeInfo> loaded;
        ShapeInfo::DeserializeList(tree, loaded);
        benchmark::DoNotOptimize(loaded);
    }
    CountShapes(state, kDocumentShapes);
}
BENCHMARK(BM_LoadDocument)->Unit(benchmark::kMillisecond);

void BM_SaveAndLoadDocument(benchmark::State& state)
{
    const std::vector<ShapeInfo> shapes = SettingsBench::Document(kDocumentShapes);
    for (auto _ : state) {
        std::vector<ShapeInfo> loaded;
        ShapeInfo::DeserializeList(Saved(shapes), loaded);
        benchmark::DoNotOptimize(loaded);
    }
    CountShapes(state, kDocumentShapes);
}
BENCHMARK(BM_SaveAndLoadDocument)->Unit(benchmark::kMillisecond);

// Loading should cost the same per shape at any depth.
constexpr std::size_t kChainShapes = 511;

void BM_LoadNestedChain(benchmark::State& state)
{
    const PropertyTree tree = Saved(SettingsBench::Chain(kChainShapes, static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        std::vector<ShapeInfo> loaded;
        ShapeInfo::DeserializeList(tree, loaded);
        benchmark::DoNotOptimize(loaded);
    }
    CountShapes(state, kChainShapes);
}
BENCHMARK(BM_LoadNestedChain)->Arg(1)->Arg(8)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
