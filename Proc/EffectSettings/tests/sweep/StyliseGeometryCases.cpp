// Sweep rows of the stylise and geometry effect classes.

#include "SweepCases.h"

using TestTrees::List;
using TestTrees::Map;
using TestTrees::Value;

namespace {

const bool kAdded = Sweep::AddCases({});

} // namespace
