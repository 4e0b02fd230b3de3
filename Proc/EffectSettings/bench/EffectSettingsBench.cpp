// Saves and loads one object of every registered effect class, through our PropertyTree and,
// for comparison, through boost::property_tree holding the same keys and values.

#include "EffectSettings.h"
#include "IEffectSettings.h"
#include "PropertyTree.h"

#include <benchmark/benchmark.h>
#include <boost/property_tree/ptree.hpp>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using PhotoCore::EffectSettings;
using PhotoCore::IEffectSettings;
using boost::property_tree::ptree;

// One node of a saved tree as a peer library would hold it. Scalars keep their kind so that
// reading back uses the matching get_value<T>.
struct Recipe
{
    enum class Kind { Null, Bool, Int, Double, String, Map, List };

    Kind kind = Kind::Null;
    std::string key; // empty for list elements
    bool boolValue = false;
    std::int64_t intValue = 0;
    double doubleValue = 0.0;
    std::string stringValue;
    std::vector<Recipe> children;
};

Recipe ToRecipe(const PropertyTree& tree, std::string key = {})
{
    Recipe recipe;
    recipe.key = std::move(key);
    if (tree.isScalar()) {
        const PropertyTreeScalar& scalar = tree.getScalar();
        switch (scalar.kind()) {
        case PropertyTreeScalar::Kind::Bool:
            recipe.kind = Recipe::Kind::Bool;
            scalar.convertTo(recipe.boolValue);
            break;
        case PropertyTreeScalar::Kind::Int:
            recipe.kind = Recipe::Kind::Int;
            recipe.intValue = scalar.toInt();
            break;
        case PropertyTreeScalar::Kind::Double:
            recipe.kind = Recipe::Kind::Double;
            recipe.doubleValue = scalar.toDouble();
            break;
        case PropertyTreeScalar::Kind::String:
            recipe.kind = Recipe::Kind::String;
            recipe.stringValue = scalar.toString();
            break;
        }
    } else if (tree.isMap()) {
        recipe.kind = Recipe::Kind::Map;
        for (const auto& [childKey, child] : tree.getMap())
            recipe.children.push_back(ToRecipe(child, childKey));
    } else if (tree.isList()) {
        recipe.kind = Recipe::Kind::List;
        for (const PropertyTree& child : tree.getList())
            recipe.children.push_back(ToRecipe(child));
    }
    return recipe;
}

// Keys are taken whole: a '.' inside a key is no path separator here.
ptree::path_type PathOf(const std::string& key)
{
    return ptree::path_type(key, '\0');
}

bool IsScalar(const Recipe& recipe)
{
    return recipe.kind == Recipe::Kind::Bool || recipe.kind == Recipe::Kind::Int
        || recipe.kind == Recipe::Kind::Double || recipe.kind == Recipe::Kind::String;
}

void PutScalar(ptree& map, const Recipe& child)
{
    switch (child.kind) {
    case Recipe::Kind::Bool:
        map.put(PathOf(child.key), child.boolValue);
        break;
    case Recipe::Kind::Int:
        map.put(PathOf(child.key), child.intValue);
        break;
    case Recipe::Kind::Double:
        map.put(PathOf(child.key), child.doubleValue);
        break;
    case Recipe::Kind::String:
        map.put(PathOf(child.key), child.stringValue);
        break;
    case Recipe::Kind::Null:
    case Recipe::Kind::Map:
    case Recipe::Kind::List:
        break;
    }
}

// Fills target with the recipe's value or children; list elements go under the empty key,
// as boost's own JSON reader stores them.
void Store(ptree& target, const Recipe& recipe)
{
    switch (recipe.kind) {
    case Recipe::Kind::Null:
        break;
    case Recipe::Kind::Bool:
        target.put_value(recipe.boolValue);
        break;
    case Recipe::Kind::Int:
        target.put_value(recipe.intValue);
        break;
    case Recipe::Kind::Double:
        target.put_value(recipe.doubleValue);
        break;
    case Recipe::Kind::String:
        target.put_value(recipe.stringValue);
        break;
    case Recipe::Kind::Map:
        for (const Recipe& child : recipe.children) {
            if (IsScalar(child))
                PutScalar(target, child);
            else
                Store(target.add_child(PathOf(child.key), ptree()), child);
        }
        break;
    case Recipe::Kind::List:
        for (const Recipe& child : recipe.children)
            Store(target.push_back(ptree::value_type(std::string(), ptree()))->second, child);
        break;
    }
}

// Reads every value back as its kind; the sum keeps the reads from being optimised away.
void Load(const ptree& source, const Recipe& recipe, double& sink)
{
    switch (recipe.kind) {
    case Recipe::Kind::Null:
        break;
    case Recipe::Kind::Bool:
        sink += source.get_value<bool>() ? 1.0 : 0.0;
        break;
    case Recipe::Kind::Int:
        sink += static_cast<double>(source.get_value<std::int64_t>());
        break;
    case Recipe::Kind::Double:
        sink += source.get_value<double>();
        break;
    case Recipe::Kind::String:
        sink += static_cast<double>(source.get_value<std::string>().size());
        break;
    case Recipe::Kind::Map:
        for (const Recipe& child : recipe.children)
            Load(source.get_child(PathOf(child.key)), child, sink);
        break;
    case Recipe::Kind::List: {
        auto element = source.begin();
        for (const Recipe& child : recipe.children)
            Load((element++)->second, child, sink);
        break;
    }
    }
}

// Moves every numeric and bool property off its default so that the saved trees carry values.
// Texts (free texts, enumerations by name) have no safe other value and stay as they are.
void Perturb(IEffectSettings& effect)
{
    const auto access = effect.GetPropertyAccess();
    if (!access)
        return;
    for (const std::string& name : access->GetPropertyNames()) {
        const PropertyTree value = access->GetProperty(name);
        if (!value.isScalar())
            continue;
        const PropertyTreeScalar& scalar = value.getScalar();
        PropertyTree changed;
        switch (scalar.kind()) {
        case PropertyTreeScalar::Kind::Bool: {
            bool flag = false;
            scalar.convertTo(flag);
            changed = PropertyTree(PropertyTreeScalar(!flag));
            break;
        }
        case PropertyTreeScalar::Kind::Int:
            // Wraps instead of overflowing at the top of the range.
            changed = PropertyTree(
                PropertyTreeScalar(static_cast<std::int64_t>(static_cast<std::uint64_t>(scalar.toInt()) + 1)));
            break;
        case PropertyTreeScalar::Kind::Double: {
            const double number = scalar.toDouble();
            changed = PropertyTree(PropertyTreeScalar(number == 0.0 ? 0.75 : number * 1.25));
            break;
        }
        case PropertyTreeScalar::Kind::String:
            continue;
        }
        try {
            access->SetProperty(name, changed);
        } catch (const std::exception& error) {
            // A class may reject values outside its range; that property then keeps its default.
            std::fprintf(stderr, "EffectSettingsBench: %s.%s keeps its default (%s)\n",
                         effect.GetClassId().c_str(), name.c_str(), error.what());
        }
    }
}

// One perturbed object per registered class, and its saved tree as a boost recipe.
struct Corpus
{
    std::vector<std::shared_ptr<const IEffectSettings>> effects;
    std::vector<Recipe> recipes;
};

const Corpus& TheCorpus()
{
    static const Corpus corpus = [] {
        Corpus made;
        for (const std::string& classId : PhotoCore::RegisteredEffectClassIds()) {
            std::shared_ptr<IEffectSettings> effect = IEffectSettings::CreateEffectSettings(classId);
            Perturb(*effect);
            PropertyTree tree;
            EffectSettings::SerializePtr(tree, effect);
            made.recipes.push_back(ToRecipe(tree));
            made.effects.push_back(std::move(effect));
        }
        return made;
    }();
    return corpus;
}

void ReportPerObject(benchmark::State& state, std::size_t objects)
{
    const auto count = static_cast<std::int64_t>(objects);
    state.SetItemsProcessed(state.iterations() * count);
    // Seconds per object, from the real time (both benchmarks use it).
    state.counters["time_per_object"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SaveLoadPropertyTree(benchmark::State& state)
{
    const Corpus& corpus = TheCorpus();
    if (corpus.effects.empty()) {
        state.SkipWithError("no effect classes registered");
        return;
    }
    for (auto _ : state) {
        for (const auto& effect : corpus.effects) {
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
        for (const Recipe& recipe : corpus.recipes) {
            ptree tree;
            Store(tree, recipe);
            double sink = 0.0;
            Load(tree, recipe, sink);
            benchmark::DoNotOptimize(sink);
        }
    }
    ReportPerObject(state, corpus.recipes.size());
}
BENCHMARK(BM_SaveLoadBoostPtree)->UseRealTime();

// The console output, plus the mean time per object of each benchmark for the closing ratio.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            Mean& mean = m_perObject[run.run_name.function_name];
            mean.sum += run.counters.at("time_per_object").value;
            ++mean.count;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Zero when the benchmark did not run (filtered out or failed).
    double PerObject(const std::string& function) const
    {
        const auto it = m_perObject.find(function);
        return it == m_perObject.end() ? 0.0 : it->second.sum / it->second.count;
    }

private:
    struct Mean
    {
        double sum = 0.0;
        int count = 0;
    };
    std::map<std::string, Mean> m_perObject;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double ours = reporter.PerObject("BM_SaveLoadPropertyTree");
    const double boost = reporter.PerObject("BM_SaveLoadBoostPtree");
    if (ours > 0.0 && boost > 0.0)
        std::printf("ratio ours/boost = %.2f\n", ours / boost);
    else
        std::printf("ratio ours/boost = n/a (both benchmarks must run)\n");
    return 0;
}
