// Sweep rows of the detail, blur and noise effect classes.

#include "SweepCases.h"

using TestTrees::List;
using TestTrees::Map;
using TestTrees::Value;

namespace {

// Runs AddCases while the test program loads; the constant only gives the call a place in static
// initialisation. Each row holds the class id, the map a default object writes beside "name"
// (empty for every class here) and each property with its default. A literal's kind is part of the
// expectation: EFFECT_DETAILS has integer 0 for strength, while EFFECT_DETAILS_EX has 0.0. The
// nested "alpha" maps of the tilt-shift and vignette rows use the twelve keys of the
// Proc::SettingsEffectShapeMask row but their own values, such as foreground 0 and background 255
// under EFFECT_VIGNETTE, so they are not copies of it.
const bool kDetailBlurNoiseAdded = Sweep::AddCases({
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
    {"EFFECT_BLUR_ADAPTIVE", Map({}), Map({{"radius", Value(3.0)}, {"sigma", Value(1.0)}})},
    {"EFFECT_BLUR_BOKEH", Map({}),
     Map({{"bokeh", Value("")}, {"size", Value(0.05)}, {"bokehGain", Value(5.0)}, {"imageGain", Value(5.0)},
          {"strength", Value(0.0)}, {"threshold", Value(0.5)}, {"bokehThreshold", Value(0.75)},
          {"imageThreshold", Value(0.75)}})},
    {"EFFECT_BLUR_MOTION", Map({}), Map({{"radius", Value(0)}, {"sigma", Value(0.0)}, {"angle", Value(0.0)}})},
    {"Proc::SettingsEffectBlurRadial", Map({}),
     Map({{"mode", Value("Radial")}, {"x", Value(0.5)}, {"y", Value(0.5)}, {"strength", Value(0.5)},
          {"angle", Value(0.0)}, {"trace", List({})}})},
    {"Proc::SettingsEffectDenoiseChromaLuma", Map({}),
     Map({{"lumaStrength", Value(4.0)}, {"chromaStrength", Value(3.0)}, {"lumaStrengthTemporal", Value(6.0)},
          {"chromaStrengthTemporal", Value(4.5)}})},
    {"Proc::SettingsEffectDenoiseDCT", Map({}),
     Map({{"sigma", Value(5.0)}, {"overlapSize", Value(3)}, {"blockSizeBits", Value(4)}})},
    {"Proc::SettingsEffectDenoiseOvercompleteWavelet", Map({}),
     Map({{"depth", Value(3)}, {"lumaStrength", Value(0.5)}, {"chromaStrength", Value(0.25)}})},
    {"Proc::SettingsEffectEdgeDetect", Map({}),
     Map({{"mode", Value("Wires")}, {"lowThreshold", Value(0.25)}, {"highThreshold", Value(0.75)}})},
    {"Proc::SettingsEffectEmboss", Map({}), Map({{"x", Value(2)}, {"y", Value(2)}, {"colored", Value(false)}})},
    {"Proc::SettingsEffectNoiseVideo", Map({}),
     Map({{"method", Value("Gaussian")}, {"seed", Value(0)}, {"strength", Value(0)}})},
    {"Proc::SettingsEffectTiltShift", Map({}),
     Map({{"alpha", Map({{"shape", Value("Rectangle")}, {"thresholdMode", Value("ShapeSizeBased")}, {"x", Value(0.5)},
                         {"y", Value(0.5)}, {"width", Value(1.0)}, {"height", Value(0.25)}, {"threshold", Value(0.0)},
                         {"rotationAngle", Value(0.0)}, {"foreground", Value(255)}, {"background", Value(0)},
                         {"foregroundTilt", Value(0.0)}, {"backgroundTilt", Value(0.0)}})},
          {"blur", Value(8)}, {"sharpen", Value(0)}})},
    {"Proc::SettingsEffectVignetteFilter", Map({}),
     Map({{"form", Value("enForm2")}, {"smooth", Value("enCos")}, {"aspect", Value("enEql")}, {"x0", Value(0.5)},
          {"y0", Value(0.5)}, {"RInternal", Value(0.25)}, {"RExternal", Value(0.75)}, {"color", Value("000000ff")},
          {"intensity", Value(0.5)}})},
    {"EFFECT_VIGNETTE", Map({}),
     Map({{"alpha", Map({{"shape", Value("Ellipse")}, {"thresholdMode", Value("ShapeSizeBased")}, {"x", Value(0.5)},
                         {"y", Value(0.5)}, {"width", Value(1.0)}, {"height", Value(1.0)}, {"threshold", Value(0.0)},
                         {"rotationAngle", Value(0.0)}, {"foreground", Value(0)}, {"background", Value(255)},
                         {"foregroundTilt", Value(0.0)}, {"backgroundTilt", Value(0.0)}})},
          {"color", Value("000000ff")}})},
});

} // namespace
