// Saves and loads one object of every registered effect class, through our PropertyTree and,
// for comparison, through boost::property_tree holding the same keys and values.

#include "EffectSettings.h"
#include "IEffectSettings.h"
#include "PropertyTree.h"
#include "TreeRecipe.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using PhotoCore::EffectSettings;
using PhotoCore::IEffectSettings;
using SettingsBench::Recipe;

// One perturbed object per registered class, and its saved tree as a recipe.
struct Corpus
{
    // Both lists are filled in the same loop, so element i of each comes from the same class. Each
    // benchmark walks only one of the two.
    std::vector<std::shared_ptr<const IEffectSettings>> effects;
    std::vector<Recipe> recipes;
};

// Built on the first call and kept afterwards, so both benchmarks share one corpus. The build runs
// before either timed loop begins.
const Corpus& TheCorpus()
{
    static const Corpus corpus = [] {
        Corpus made;
        for (const std::string& classId : PhotoCore::RegisteredEffectClassIds()) {
            std::shared_ptr<IEffectSettings> effect = IEffectSettings::CreateEffectSettings(classId);
            // Without this, the saved trees would hold only what differs from the defaults, and
            // both benchmarks would time nearly empty trees.
            SettingsBench::Perturb(*effect);
            PropertyTree tree;
            EffectSettings::SerializePtr(tree, effect);
            // The recipe is taken from the tree saved here, so the boost side stores the same keys
            // and scalar kinds.
            made.recipes.push_back(SettingsBench::ToRecipe(tree));
            made.effects.push_back(std::move(effect));
        }
        return made;
    }();
    return corpus;
}

void ReportPerObject(benchmark::State& state, std::size_t objects)
{
    const auto count = static_cast<std::int64_t>(objects);
    // Example: 1000 iterations over 40 objects in 2 s of real time give 40000 items, and the
    // counter below reads 2 / 40000 = 50 µs per object.
    state.SetItemsProcessed(state.iterations() * count);
    // Seconds per object, from the real time (both benchmarks use it).
    state.counters["time_per_object"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SaveLoadPropertyTree(benchmark::State& state)
{
    const Corpus& corpus = TheCorpus();
    // An errored run is left out by MeanReporter, so main then prints n/a for the ratio.
    if (corpus.effects.empty()) {
        state.SkipWithError("no effect classes registered");
        return;
    }
    for (auto _ : state) {
        for (const auto& effect : corpus.effects) {
            // A fresh tree for each object, so the timing covers building the tree as well as
            // reading it back.
            PropertyTree tree;
            EffectSettings::SerializePtr(tree, effect);
            std::shared_ptr<IEffectSettings> loaded;
            EffectSettings::DeserializePtr(tree, loaded);
            benchmark::DoNotOptimize(loaded.get());
        }
    }
    ReportPerObject(state, corpus.effects.size());
}
BENCHMARK(BM_SaveLoadPropertyTree)->UseRealTime();

void BM_SaveLoadBoostPtree(benchmark::State& state)
{
    const Corpus& corpus = TheCorpus();
    if (corpus.recipes.empty()) {
        state.SkipWithError("no effect classes registered");
        return;
    }
    for (auto _ : state) {
        // Store and Load walk the same recipe, so each read goes to the key just written.
        for (const Recipe& recipe : corpus.recipes) {
            SettingsBench::BoostTree::ptree tree;
            SettingsBench::BoostTree::Store(tree, recipe);
            double sink = 0.0;
            SettingsBench::BoostTree::Load(tree, recipe, sink);
            benchmark::DoNotOptimize(sink);
        }
    }
    ReportPerObject(state, corpus.recipes.size());
}
BENCHMARK(BM_SaveLoadBoostPtree)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SettingsBench::MeanReporter reporter("time_per_object");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // MeanOf gives zero for a benchmark that was filtered out or failed; the check below then
    // prints n/a instead of dividing.
    const double ours = reporter.MeanOf("BM_SaveLoadPropertyTree");
    const double boost = reporter.MeanOf("BM_SaveLoadBoostPtree");
    // Example: 30 µs per object here against 20 µs through boost prints 1.50.
    if (ours > 0.0 && boost > 0.0)
        std::printf("ratio ours/boost = %.2f\n", ours / boost);
    else
        std::printf("ratio ours/boost = n/a (both benchmarks must run)\n");
    return 0;
}
