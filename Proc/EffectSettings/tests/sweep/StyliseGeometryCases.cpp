// Sweep rows of the stylise and geometry effect classes.

#include "SweepCases.h"

using TestTrees::List;
using TestTrees::Map;
using TestTrees::Value;

namespace {

// Registers this family's rows at load time. Two rows give std::nullopt as properties, for classes
// without property access. Proc::SettingsResizer adds a fourth member: the numbers its Deserialize
// reads that a default object does not write (resolution -1.0, scaleFactor 1.0).
// effectSettingsTileStub leaves that member at its default and expects an empty "effectRows" list
// in the saved map. The maps nested in EFFECT_SKETCH and EFFECT_TEXTURE repeat the keys of the
// noise, radial-blur, charcoal, flip and transpose rows with their own values, such as noise
// strength 100 against 0, so they are kept separately.
const bool kStyliseGeometryAdded = Sweep::AddCases({
    {"Proc::SettingsEffectCrop", Map({}),
     Map({{"x", Value(0)}, {"y", Value(0)}, {"width", Value(0)}, {"height", Value(0)}})},
    {"Proc::SettingsEffectFlip", Map({}), Map({{"horizontal", Value(false)}, {"vertical", Value(false)}})},
    {"Proc::SettingsEffectTranspose", Map({}), Map({{"angle", Value("NoRotation")}})},
    {"Proc::SettingsResizer", Map({}), std::nullopt,
     Map({{"resolution", Value(-1.0)}, {"scaleFactor", Value(1.0)}})},
    {"Proc::SettingsEffectRotate", Map({}),
     Map({{"outputSizeMode", Value("enOutputSizeOriginal")}, {"angle", Value(0.0)}, {"width", Value(0)},
          {"height", Value(0)}, {"isBilinear", Value(true)}, {"color", Value("000000ff")}})},
    {"Proc::SettingsEffectFishEye", Map({}), Map({{"deviation", Value(0.0)}, {"intensity", Value(1.0)}})},
    {"EFFECT_IMPLODE", Map({}), Map({{"strength", Value(0.0)}, {"mode", Value("Shrink")}})},
    {"effectSettingsTileStub", Map({{"effectRows", List({})}}), std::nullopt},
    {"EFFECT_TEXTURE", Map({}),
     Map({{"resizeMode", Value("Scale")}, {"alpha", Value(0.0)},
          {"flip", Map({{"horizontal", Value(false)}, {"vertical", Value(false)}})},
          {"transpose", Map({{"angle", Value("NoRotation")}})}, {"x", Value(0.5)}, {"y", Value(0.5)},
          {"isPreview", Value(false)}, {"texture", Value("")}})},
    {"EFFECT_GRADIENT", Map({}), Map({{"gradient", List({})}})},
    {"EFFECT_CHARCOAL", Map({}), Map({{"radius", Value(0)}, {"sigma", Value(0.5)}})},
    {"EFFECT_SKETCH", Map({}),
     Map({{"color", Value("000000ff")},
          {"noise", Map({{"method", Value("Gaussian")}, {"seed", Value(0)}, {"strength", Value(100)}})},
          {"motion", Map({{"mode", Value("Linear")}, {"x", Value(0.5)}, {"y", Value(0.5)}, {"strength", Value(0.1)},
                          {"angle", Value(135.0)}, {"trace", List({})}})},
          {"charcoal", Map({{"radius", Value(3)}, {"sigma", Value(3.0)}})},
          {"compose", Map({{"operator", Value("ColorDodgeCompositeOp")}})}})},
    {"EFFECT_DIRECTIONAL_AREA_DEFORMATION", Map({}),
     Map({{"strength", Value(0.0)}, {"fromX", Value(0)}, {"fromY", Value(0)}, {"toX", Value(0)}, {"toY", Value(0)},
          {"size", Value(0)}})},
    {"EFFECT_RAVARARIDA", Map({}),
     Map({{"modelName", Value("")}, {"model64Bit", Value(true)}, {"workingSize", Value(768)},
          {"denoiseChroma", Value(30)}, {"denoiseBlurRadius", Value(5.0)}, {"denoiseBlurSigma", Value(10)}})},
    {"Proc::SettingsEffectPopArt", Map({}),
     Map({{"saturation", Value(1.0)}, {"hue", Value(0.0)}, {"offset", Value(0.0)}, {"scale", Value(1.0)},
          {"levels", Value(4)}, {"amountVertical", Value(2)}, {"amountHorizontal", Value(2)},
          {"invertScale", Value(false)}, {"intensity", Value(1.0)}, {"disproportionPolicy", Value("Shrink")}})},
    {"Proc::SettingsEffectHalfTone", Map({}),
     Map({{"backgroundColor", Value("ffffffff")}, {"dotColor", Value("000000ff")}, {"colourSize", Value(4.0)},
          {"dotSize", Value(4.0)}, {"threshold", Value(0.5)}, {"angle", Value(45)}})},
    {"Proc::SettingsEffectLightLeaks", Map({}), Map({{"preset", Value("enPreset1")}})},
    {"Proc::SettingsEffectOilPaint", Map({}), Map({{"radius", Value(3)}, {"intensity", Value(1.0)}})},
    {"Proc::SettingsEffectRetroArtefacts", Map({}),
     Map({{"shake", Value(false)}, {"vignetting", Value(false)}, {"grain", Value(0)}, {"scratches", Value(0)},
          {"rollerTrack", Value(0)}, {"intensity", Value(1.0)}})},
    {"EFFECT_PIXELATE", Map({}),
     Map({{"strength", Value(0.0)}, {"methodDownscale", Value("enBilinear")}, {"methodUpscale", Value("enPoint")}})},
    {"EFFECT_COLORED_GLASS", Map({}), Map({{"color", Value("000000ff")}, {"alpha", Value(0)}})},
});

} // namespace
