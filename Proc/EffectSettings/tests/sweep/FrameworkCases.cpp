// Sweep rows of the framework's own effect classes.

#include "SweepCases.h"

#include <cstdint>

using TestTrees::List;
using TestTrees::Map;
using TestTrees::Value;

namespace {

// Adds this family's three rows at load time. The brush package nests an "alpha" map with the
// shape-mask keys and two empty effect lists. Its backgroundIndex is spelled as std::int64_t
// because the number exceeds a 32-bit int, so a bare literal would be long or long long depending
// on the platform; the explicit type keeps the argument's type the same everywhere.
const bool kFrameworkAdded = Sweep::AddCases({
    {"EFFECT_ACID", Map({}), Map({{"radius", Value(0)}, {"sigma", Value(0.5)}})},
    {"EFFECT_EMPTY", Map({}), Map({{"value", Value("")}})},
    {"EffectsPackageOneInputWithBrush", Map({}),
     Map({{"alpha", Map({{"shape", Value("Ellipse")}, {"thresholdMode", Value("ShapeSizeBased")}, {"x", Value(0.5)},
                         {"y", Value(0.5)}, {"width", Value(1.0)}, {"height", Value(1.0)}, {"threshold", Value(0.0)},
                         {"rotationAngle", Value(0.0)}, {"foreground", Value(0)}, {"background", Value(255)},
                         {"foregroundTilt", Value(0.0)}, {"backgroundTilt", Value(0.0)}})},
          {"backgroundEffects", List({})}, {"backgroundIndex", Value(std::int64_t{4294967295})},
          {"blendingStrength", Value(0)}, {"foregroundEffects", List({})}, {"optimizationMode", Value("None")},
          {"swapFramesIfMaskFound", Value(false)}, {"useExternalMask", Value(false)}})},
});

} // namespace
