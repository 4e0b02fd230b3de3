// Sweep rows of the neural, face and mask effect classes.

#include "SweepCases.h"

using TestTrees::List;
using TestTrees::Map;
using TestTrees::Value;

namespace {

const bool kAdded = Sweep::AddCases({});

} // namespace
