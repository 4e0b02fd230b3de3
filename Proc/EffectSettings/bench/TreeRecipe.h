#pragma once

// What the settings benchmarks share: a saved tree taken apart into typed values (a recipe)
// that peer libraries can store and read back, the same through Boost.PropertyTree, effects
// moved off their defaults, and a reporter that keeps each benchmark's mean time.

#include "IEffectSettings.h"
#include "PropertyTree.h"

#include <benchmark/benchmark.h>
#include <boost/property_tree/ptree.hpp>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace SettingsBench {

// One node of a saved tree as a peer library would hold it. Scalars keep their kind so that
// reading back uses the matching typed getter.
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

inline Recipe ToRecipe(const PropertyTree& tree, std::string key = {})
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

inline bool IsScalar(const Recipe& recipe)
{
    return recipe.kind == Recipe::Kind::Bool || recipe.kind == Recipe::Kind::Int
        || recipe.kind == Recipe::Kind::Double || recipe.kind == Recipe::Kind::String;
}

// ---------------------------------------------------------------------------------------
// Boost.PropertyTree

namespace BoostTree {

using boost::property_tree::ptree;

// Keys are taken whole: a '.' inside a key is no path separator here.
inline ptree::path_type PathOf(const std::string& key)
{
    return ptree::path_type(key, '\0');
}

inline void PutScalar(ptree& map, const Recipe& child)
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
inline void Store(ptree& target, const Recipe& recipe)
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
inline void Load(const ptree& source, const Recipe& recipe, double& sink)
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
        // Boost's text form of an infinity or NaN does not read back: those count as zero.
        sink += source.get_value<double>(0.0);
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

} // namespace BoostTree

// ---------------------------------------------------------------------------------------
// Effects with values

// Moves every numeric and bool property off its default so that the saved trees carry values.
// Texts (free texts, enumerations by name) have no safe other value and stay as they are.
inline void Perturb(PhotoCore::IEffectSettings& effect)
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
            std::fprintf(stderr, "%s.%s keeps its default (%s)\n", effect.GetClassId().c_str(), name.c_str(),
                         error.what());
        }
    }
}

// ---------------------------------------------------------------------------------------
// Reporting

// The console output, plus the mean of one counter (the real time when none is named) of
// every benchmark, by its function name and arguments ("BM_Load/64"), for the ratios
// printed after the run.
class MeanReporter : public benchmark::ConsoleReporter
{
public:
    explicit MeanReporter(std::string counter = {})
        : m_counter(std::move(counter))
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const double value = m_counter.empty() ? run.GetAdjustedRealTime() : run.counters.at(m_counter).value;
            const std::string& args = run.run_name.args;
            Mean& mean = m_means[run.run_name.function_name + (args.empty() ? "" : "/" + args)];
            // With repetitions reported as aggregates only, the mean aggregate is all there is.
            if (run.run_type == Run::RT_Iteration) {
                mean.sum += value;
                ++mean.count;
            } else if (run.aggregate_name == "mean") {
                mean.sum = value;
                mean.count = 1;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Zero when the benchmark did not run (filtered out or failed).
    double MeanOf(const std::string& name) const
    {
        const auto it = m_means.find(name);
        return it == m_means.end() || it->second.count == 0 ? 0.0 : it->second.sum / it->second.count;
    }

private:
    struct Mean
    {
        double sum = 0.0;
        int count = 0;
    };
    std::string m_counter;
    std::map<std::string, Mean> m_means;
};

} // namespace SettingsBench
