// Sweep rows of the neural, face and mask effect classes.

#include "SweepCases.h"

using TestTrees::List;
using TestTrees::Map;
using TestTrees::Point;
using TestTrees::Value;

namespace {

// Builds the default of one contour: a map whose only key, "contour", holds an empty list.
PropertyTree Contour()
{
    return Map({{"contour", List({})}});
}

PropertyTree Eye()
{
    // An eye's "contour" key holds a whole Contour() map, so its empty point list sits two levels
    // down, at contour.contour; the pupil is a point at (-1, -1).
    return Map({{"contour", Contour()}, {"pupil", Map({{"point", Point(-1, -1)}})}});
}

// A default face written in full.
PropertyTree FullFace()
{
    // Composes the face from the two helpers: eyebrows, nose and mouth each hold two contours, the
    // eyes hold two Eye() maps, and framePoints holds two points at (0, 0).
    return Map({{"outline", Contour()},
                {"eyebrows", Map({{"left", Contour()}, {"right", Contour()}})},
                {"nose", Map({{"vertical", Contour()}, {"horizontal", Contour()}})},
                {"eyes", Map({{"left", Eye()}, {"right", Eye()}})},
                {"mouth", Map({{"outer", Contour()}, {"inner", Contour()}})},
                {"framePoints", Map({{"first", Point(0, 0)}, {"second", Point(0, 0)}})}});
}

// A row whose saved map and property map are both empty; properties is an engaged empty map rather
// than std::nullopt, so these classes still count as having property access.
Sweep::Case WithoutKeys(const std::string& classId)
{
    return {classId, Map({}), Map({})};
}

// Rows built from the helpers reuse them: EFFECT_EYE_EXTENDING takes the same Eye() pair as
// FullFace, and EFFECT_FACE_THINNING takes a single Contour(). EFFECT_REMOVE_BACKGROUND is the
// only row here whose saved map is not empty. A default object writes an empty
// "backgroundSettings" map, while the property view fills that map with bgFileName and bgColor.
const bool kNeuralFaceMaskAdded = Sweep::AddCases({
    {"EFFECT_AUTO_GLARE_REMOVE", Map({}), Map({{"face", FullFace()}})},
    WithoutKeys("EFFECT_FACE_DETECTION"),
    {"SettingsEffectFacePackage", Map({}), Map({{"currentFaceIndex", Value(0)}, {"facesEffects", List({})}})},
    {"EFFECT_EYE_EXTENDING", Map({}),
     Map({{"eyes", Map({{"left", Eye()}, {"right", Eye()}})}, {"strength", Value(0.0)}})},
    {"EFFECT_FACE_THINNING", Map({}), Map({{"faceOutline", Contour()}, {"strength", Value(0.0)}})},
    {"Proc::SettingsEffectShapeMask", Map({}),
     Map({{"shape", Value("Ellipse")}, {"thresholdMode", Value("ShapeSizeBased")}, {"x", Value(0.5)},
          {"y", Value(0.5)}, {"width", Value(1.0)}, {"height", Value(1.0)}, {"threshold", Value(0.0)},
          {"rotationAngle", Value(0.0)}, {"foreground", Value(255)}, {"background", Value(0)},
          {"foregroundTilt", Value(0.0)}, {"backgroundTilt", Value(0.0)}})},
    WithoutKeys("Proc::SettingsEffectAlphaExtractor"),
    {"EFFECT_REMOVE_BACKGROUND", Map({{"backgroundSettings", Map({})}}),
     Map({{"smooth", Value(0)}, {"morph", Value(0)}, {"adapt", Value(0)}, {"x", Value(0.5)}, {"y", Value(0.5)},
          {"scaleX", Value(1.0)}, {"scaleY", Value(1.0)},
          {"backgroundSettings", Map({{"bgFileName", Value("")}, {"bgColor", Value("000000ff")}})}})},
    {"EFFECT_SEGMENTATION", Map({}),
     Map({{"algorithm", Value("GridGraph")}, {"foreground", Value(255)}, {"background", Value(0)},
          {"alpha", Value(255)}, {"smooth", Value(0)}, {"keepSelection", Value(false)},
          {"showProgress", Value(true)}, {"demoMode", Value(false)}, {"demoColor", Value("00ff00ff")}})},
    {"EFFECT_INPAINT", Map({}), Map({{"lookupSize", Value(0.0)}, {"patchSize", Value(11)}})},
    WithoutKeys("EFFECT_IMAGE_INPAINTER"),
    {"EFFECT_DEEP_ADJUSTER", Map({}),
     Map({{"brightness", Value(0)}, {"contrast", Value(0)}, {"vibrance", Value(0)}, {"exposure", Value(0)},
          {"shadows", Value(0)}, {"hightlights", Value(0)}})},
    {"EFFECT_DEEP_ALIGNER", Map({}), Map({{"angle", Value(0.0)}, {"horizonDetected", Value(false)}})},
    WithoutKeys("EFFECT_DEEP_AUTO_RETOUCHER"),
    WithoutKeys("EFFECT_DEEP_COLORIZER"),
    WithoutKeys("EFFECT_DEEP_DENOISER"),
    WithoutKeys("EFFECT_DEEP_ENHANCER"),
    WithoutKeys("EFFECT_DEEP_IMAGE_ENHANCER"),
    WithoutKeys("EFFECT_DEEP_LUMA_UPSCALER"),
    WithoutKeys("EFFECT_DEEP_RESTORER"),
    WithoutKeys("EFFECT_DEEP_SUPER_RESOLUTOR"),
});

} // namespace
