// Sweep rows of the detail, blur and noise effect classes.

#include "SweepCases.h"

using TestTrees::List;
using TestTrees::Map;
using TestTrees::Value;

namespace {

const bool kAdded = Sweep::AddCases({
    {"Proc::SettingsEffectBlur", Map({}),
     Map({{"algorithm", Value("Gaussian")}, {"scaleType", Value("Absolute")}, {"pixelFormat", Value("RGB24")},
          {"kernelLength", Value(5)}, {"iterations", Value(1)}, {"planesMask", Value(7)}, {"devX", Value(1.5)},
          {"devY", Value(1.5)}, {"scaleX", Value(1.0)}, {"scaleY", Value(1.0)}})},
    {"EFFECT_DETAILS", Map({}), Map({{"strength", Value(0)}})},
    {"EFFECT_DETAILS_EX", Map({}), Map({{"strength", Value(0.0)}})},
    {"Proc::SettingsEffectSharpen", Map({}), Map({{"level", Value(0.5)}})},
    {"Proc::SettingsEffectSmartBlur", Map({}),
     Map({{"lumaRadius", Value(3)}, {"lumaBlur", Value(0)}, {"lumaSharpen", Value(0)}, {"lumaThreshold", Value(10)},
          {"chromaRadius", Value(3)}, {"chromaBlur", Value(0)}, {"chromaSharpen", Value(0)},
          {"chromaThreshold", Value(10)}})},
});

} // namespace
