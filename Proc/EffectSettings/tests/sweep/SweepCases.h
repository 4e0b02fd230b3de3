#pragma once

// The rows of the registry sweep: one row per registered effect class, kept in one file per
// family of effects so that each family adds its rows without touching the others.

#include "PropertyTree.h"
#include "TreeBuilders.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Sweep {

struct Case
{
    std::string classId;
    // What a default object writes beside "name".
    PropertyTree saved;
    // Every property by name with its default value, in the form GetProperty gives it; empty
    // only for a class without property access.
    std::optional<PropertyTree> properties;
    // For a class without property access: the numbers its Deserialize reads that a default
    // object does not write, each with a value of its kind (a map, null when there are none).
    PropertyTree unsavedNumbers = {};
};

// Called once by each family's file while the test program loads; answers true.
bool AddCases(std::vector<Case> cases);

// Every row added so far, in class-id order.
std::vector<Case> AllCases();

inline void PrintTo(const Case& row, std::ostream* os)
{
    *os << row.classId;
}

} // namespace Sweep
