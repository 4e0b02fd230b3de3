// Sweep rows of the colour and tone effect classes.

#include "SweepCases.h"

using TestTrees::List;
using TestTrees::Map;
using TestTrees::Value;

namespace {

// Builds the expected colour-balance map in one place because two rows need it: the standalone
// Proc::SettingsEffectColorBalance row and the adjuster's nested colorBalance entry. Editing it
// changes both expectations at once, so a change meant for one class only needs a separate map
// written inline in that row.
PropertyTree ColorBalanceDefaults()
{
    // Every field is the int 0 except gammaWeight, which is 50. Value deduces its template
    // argument from the literal, so Value(0) builds an int scalar while the adjuster's own
    // top-level fields use Value(0.0) and build double scalars; writing 0 where 0.0 stood changes
    // the type of the expected scalar, not just how it looks.
    return Map({{"brightness", Value(0)}, {"contrast", Value(0)}, {"saturation", Value(0)}, {"hue", Value(0)},
                {"gamma", Value(0)}, {"gammaRed", Value(0)}, {"gammaGreen", Value(0)}, {"gammaBlue", Value(0)},
                {"gammaWeight", Value(50)}});
}

// Builds the expected map for automatic colour balance, shared in the same way by the
// EFFECT_COLOR_BALANCE_AUTO row and the adjuster's colorBalanceAuto entry.
PropertyTree ColorBalanceAutoDefaults()
{
    // Both balance switches are bool false, and exposure is the int 0.
    return Map({{"whiteBalance", Value(false)}, {"lightBalance", Value(false)}, {"exposure", Value(0)}});
}

// Registers the first batch of rows while this file's namespace-scope objects are initialised; the
// bool only gives the call a place to run, and the unnamed namespace keeps it private to this
// file. Each row holds a class id, an empty map as its second tree and the expected field map as
// its third. Ids in EFFECT_ form and in Proc:: qualified form appear side by side. Nested maps
// such as vibrance and detailsEnhance repeat the shape of the standalone EFFECT_VIBRANCE row, and
// requiredFormats expects the key to be present with an empty list.
const bool kColourToneAdded = Sweep::AddCases({
    {"EFFECT_ADJUSTER", Map({}),
     Map({{"colorBalanceAuto", ColorBalanceAutoDefaults()},
          {"colorBalance", ColorBalanceDefaults()},
          {"vibrance", Map({{"strength", Value(0)}})},
          {"detailsEnhance", Map({{"strength", Value(0)}})},
          // The adjuster's own smart blur starts with both radii at 100.
          {"smartBlur", Map({{"lumaRadius", Value(100)}, {"lumaBlur", Value(0)}, {"lumaSharpen", Value(0)},
                             {"lumaThreshold", Value(10)}, {"chromaRadius", Value(100)}, {"chromaBlur", Value(0)},
                             {"chromaSharpen", Value(0)}, {"chromaThreshold", Value(10)}})},
          {"colorizeHue", Value(0.0)}, {"colorizeSaturation", Value(0.0)}, {"colorizeLightness", Value(0.0)},
          {"colorizeIntensity", Value(1.0)}, {"temperature", Value(0.0)}, {"temperatureIntensity", Value(1.0)},
          {"brightness", Value(0.0)}, {"contrast", Value(0.0)}, {"gamma", Value(0.0)}, {"hue", Value(0.0)},
          {"hueIntensity", Value(1.0)}, {"highlights", Value(0.0)}, {"highlightsIntensity", Value(1.0)},
          {"shadows", Value(0.0)}, {"shadowsIntensity", Value(1.0)}})},
    {"EFFECT_AUTO_ENHANCE", Map({}), Map({{"intensity", Value(100.0)}})},
    {"EFFECT_BALANCE_LUMA", Map({}),
     Map({{"shadows", Value(0)}, {"highlights", Value(0)}, {"exposure", Value(0)}, {"autoContrast", Value(false)}})},
    {"EFFECT_BI_COLOR_TONING", Map({}), Map({{"colorFirst", Value("000000ff")}, {"colorSecond", Value("ffffffff")}})},
    {"EFFECT_BLACK_WHITE", Map({}),
     Map({{"threshold", Value(0.5)}, {"black", Value("000000ff")}, {"white", Value("ffffffff")}})},
    {"EFFECT_COLOR_BALANCE_AUTO", Map({}), ColorBalanceAutoDefaults()},
    {"Proc::SettingsEffectColorBalance", Map({}), ColorBalanceDefaults()},
    {"Proc::SettingsEffectColorChannelMixer", Map({}),
     Map({{"RR", Value(1.0)}, {"RG", Value(0.0)}, {"RB", Value(0.0)}, {"RA", Value(0.0)},
          {"GR", Value(0.0)}, {"GG", Value(1.0)}, {"GB", Value(0.0)}, {"GA", Value(0.0)},
          {"BR", Value(0.0)}, {"BG", Value(0.0)}, {"BB", Value(1.0)}, {"BA", Value(0.0)},
          {"AR", Value(0.0)}, {"AG", Value(0.0)}, {"AB", Value(0.0)}, {"AA", Value(1.0)}})},
    {"Proc::SettingsEffectColorFilter", Map({}),
     Map({{"preset", Value("enPraset01")}, {"filterId", Value(1)}, {"RFactor", Value(1.0)}, {"GFactor", Value(1.0)},
          {"BFactor", Value(1.0)}, {"colorFactor", Value(0.5)}, {"intensity", Value(1.0)}})},
    {"Proc::SettingsEffectColorMixBurn", Map({}), Map({{"strength", Value(0.5)}})},
    {"EFFECT_COLOR_REDUCE", Map({}), Map({{"threshold", Value(1.2)}, {"reducedColor", Value("Red")}})},
    {"Proc::SettingsColorspaceConverter", Map({}),
     Map({{"padColorR", Value(16)}, {"padColorG", Value(128)}, {"padColorB", Value(128)}, {"hasAlpha", Value(true)},
          {"multiplyAlpha", Value(false)}, {"forceDropAlpha", Value(false)}, {"requiredFormats", List({})}})},
    {"EFFECT_TINT_TEMPERATURE", Map({}), Map({{"tint", Value(0)}, {"temperature", Value(0)}})},
    {"EFFECT_VIBRANCE", Map({}), Map({{"strength", Value(0)}})},
});

} // namespace

namespace {

// Adds the second batch through its own AddCases call and bool. Both initialisers sit in one file,
// so this batch is added after the first. Value kinds differ from row to row: EFFECT_HISTOGRAM
// holds the int -1 in sharpen and flags, while the Proc::SettingsEffectGIMP rows use doubles
// throughout, and each literal's type sets the scalar type the row expects.
// Proc::SettingsEffectNegateVideo expects its mode as a list of three strings in the order Red,
// Green, Blue.
const bool kAddedToneAndColourOperations = Sweep::AddCases({
    {"Proc::SettingsEffectGIMPColorCorrection", Map({}), Map({{"brightness", Value(0.0)}, {"contrast", Value(0.0)}})},
    {"Proc::SettingsEffectGIMPColorTemperature", Map({}),
     Map({{"originalTemperature", Value(6500.0)}, {"intendedTemperature", Value(6500.0)}, {"intensity", Value(1.0)}})},
    {"Proc::SettingsEffectGIMPColorize", Map({}),
     Map({{"hue", Value(180.0)}, {"saturation", Value(50.0)}, {"lightness", Value(0.0)}, {"red", Value(0.5)},
          {"green", Value(0.5)}, {"blue", Value(0.5)}, {"intensity", Value(1.0)}})},
    {"Proc::SettingsEffectGIMPHueSaturation", Map({}),
     Map({{"hueMaster", Value(0.0)}, {"lightnessMaster", Value(0.0)}, {"saturationMaster", Value(0.0)},
          {"intensity", Value(1.0)}, {"overlap", Value(0.0)}})},
    {"Proc::SettingsEffectGIMPShadowsHightlights", Map({}),
     Map({{"shadows", Value(50.0)}, {"shadowsColorCorrect", Value(100.0)}, {"highlights", Value(-50.0)},
          {"highlightsColorCorrect", Value(50.0)}, {"whitepoint", Value(10.0)}, {"compress", Value(50.0)},
          {"intensity", Value(1.0)}})},
    {"Proc::SettingsEffectPosterize", Map({}),
     Map({{"isPal", Value(false)}, {"seed", Value(1)}, {"colors", Value(8)}, {"intensity", Value(1.0)}})},
    {"EFFECT_GRADIENT_POSTERIZE", Map({}), Map({{"colorCount", Value(0)}})},
    {"EFFECT_GRAYSCALE", Map({}), Map({{"method", Value("Empty")}})},
    {"EFFECT_SEPIA", Map({}), Map({{"threshold", Value(0.0)}})},
    {"Proc::SettingsEffectNegateVideo", Map({}), Map({{"mode", List({Value("Red"), Value("Green"), Value("Blue")})}})},
    {"Proc::SettingsEffectRetroColors", Map({}), Map({{"type", Value("enRetro")}, {"intensity", Value(1.0)}})},
    {"EFFECT_HISTOGRAM", Map({}),
     Map({{"width", Value(256)}, {"heightLevel", Value(50)}, {"heightScale", Value(12)}, {"sharpen", Value(-1)},
          {"pixFmt", Value("RGB24")}, {"flags", Value(-1)}})},
    {"EFFECT_REDUCE_LOCAL_LUMA", Map({}),
     Map({{"x", Value(0)}, {"y", Value(0)}, {"width", Value(0)}, {"height", Value(0)}, {"strength", Value(1.0)}})},
    {"EFFECT_REPLACE_CHROMA", Map({}),
     Map({{"replaceColor", Value("ffffffff")}, {"baseColor", Value("000000ff")}, {"strength", Value(255)},
          {"maxValue", Value(255)}, {"minValue", Value(0)}, {"maxThreshold", Value(0.0)}, {"minThreshold", Value(1.0)},
          {"useBaseColor", Value(true)}, {"keepLuma", Value(true)}, {"correctLuma", Value(false)}, {"x", Value(0)},
          {"y", Value(0)}})},
    {"EFFECT_SPLIT_TONING", Map({}), Map({{"colorFirst", Value("000000ff")}, {"colorSecond", Value("ffffffff")}})},
    {"EFFECT_WHITE_BALANCE_PHOTO", Map({}), Map({{"color", Value("000000ff")}})},
});

} // namespace
