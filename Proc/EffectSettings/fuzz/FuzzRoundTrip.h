#pragma once

#include "FuzzTree.h"
#include "PropertyTree.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>
#include <vector>

// What the settings fuzz targets share: the outcome of one input and the round-trip check.
namespace Fuzz {

enum class Outcome {
    Refused,    // the loader threw a standard exception: hostile input may be refused
    RoundTrips, // loaded, and the loaded object re-saves, reloads and clones to the same tree
    Mismatch,   // a fault: the caller aborts
};

struct Result
{
    Outcome outcome;
    std::string detail; // for a mismatch: which step and the two trees
};

// One seed of a corpus: a class's saved default in the fuzzers' byte form.
struct Seed
{
    std::string name;
    std::string bytes;
};

// Loads the decoded input with load (which throws to refuse it), then checks that what it
// saves reloads to the same tree and that a clone saves the same tree. Object is a pointer
// type; an empty one stands for a null tree.
template <class Load, class Save, class Clone>
Result RoundTrip(const std::uint8_t* data, std::size_t size, Load load, Save save, Clone clone)
{
    const PropertyTree input = FuzzTree::Decode(data, size);
    decltype(load(input)) loaded;
    try {
        loaded = load(input);
    } catch (const std::exception&) {
        return {Outcome::Refused, {}};
    }
    const PropertyTree saved = save(loaded);
    const auto mismatch = [&saved](const char* step, const PropertyTree& other) {
        std::ostringstream text;
        text << step << ":\n  saved " << saved << "\n  then  " << other;
        return Result{Outcome::Mismatch, text.str()};
    };
    PropertyTree reloaded;
    try {
        reloaded = save(load(saved));
    } catch (const std::exception& e) {
        return mismatch("what was saved does not load", PropertyTree(PropertyTreeScalar(e.what())));
    }
    if (reloaded != saved)
        return mismatch("reloaded", reloaded);
    if (const PropertyTree cloned = save(clone(loaded)); cloned != saved)
        return mismatch("cloned", cloned);
    return {Outcome::RoundTrips, {}};
}

// A saved tree as a seed file: its name made safe for a file name.
Seed MakeSeed(const std::string& name, const PropertyTree& saved);

} // namespace Fuzz
