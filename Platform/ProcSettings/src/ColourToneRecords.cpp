/*
 * Defines the out-of-line members of eight colour and tone settings records: for each, its
 * class-name string and destructor, and for most an equality operator and plain accessors.
 * Equality compares fields exactly, with == on floats, and each setter stores its argument
 * unchanged, so a getter returns exactly what was last set. The hue-saturation record keeps hue,
 * lightness and saturation per hue range and indexes them through at(); the others hold single
 * values. Nothing here depends on call order, and the records are independent values.
 */
#include "Proc/SettingsEffectGIMPColorCorrection.h"
#include "Proc/SettingsEffectGIMPColorTemperature.h"
#include "Proc/SettingsEffectGIMPColorize.h"
#include "Proc/SettingsEffectGIMPHueSaturation.h"
#include "Proc/SettingsEffectGIMPShadowsHightlights.h"
#include "Proc/SettingsEffectNegateVideo.h"
#include "Proc/SettingsEffectPosterize.h"
#include "Proc/SettingsEffectRetroColors.h"

namespace Proc {

// Each CLASS_ID spells out its class's namespace-qualified name. As a namespace-scope std::string
// it is built during dynamic initialization, so static initializers in other files must not rely
// on it being ready.
const std::string SettingsEffectGIMPColorCorrection::CLASS_ID = "Proc::SettingsEffectGIMPColorCorrection";

// The destructor is defaulted here, outside the header, which declares it with override.
SettingsEffectGIMPColorCorrection::~SettingsEffectGIMPColorCorrection() = default;

bool SettingsEffectGIMPColorCorrection::operator==(const SettingsEffectGIMPColorCorrection& other) const
{
    // Exact float comparison of both fields: a NaN brightness or contrast makes a record unequal
    // even to itself.
    return m_brightness == other.m_brightness && m_contrast == other.m_contrast;
}

// Stores the value as given, with no clamping; the contrast setter below does the same.
void SettingsEffectGIMPColorCorrection::SetBrightness(float brightness)
{
    m_brightness = brightness;
}

void SettingsEffectGIMPColorCorrection::SetContrast(float contrast)
{
    m_contrast = contrast;
}

const std::string SettingsEffectGIMPColorTemperature::CLASS_ID = "Proc::SettingsEffectGIMPColorTemperature";

SettingsEffectGIMPColorTemperature::~SettingsEffectGIMPColorTemperature() = default;

bool SettingsEffectGIMPColorTemperature::operator==(const SettingsEffectGIMPColorTemperature& other) const
{
    // All three floats are compared exactly, and the intensity counts too: two records with equal
    // temperatures but different intensities differ.
    return m_originalTemperature == other.m_originalTemperature
        && m_intendedTemperature == other.m_intendedTemperature && m_intensity == other.m_intensity;
}

float SettingsEffectGIMPColorTemperature::GetOriginalTemperature() const
{
    return m_originalTemperature;
}

// Both temperatures are stored unchecked; nothing ties the original to the intended one.
void SettingsEffectGIMPColorTemperature::SetOriginalTemperature(float temperature)
{
    m_originalTemperature = temperature;
}

float SettingsEffectGIMPColorTemperature::GetIntendedTemperature() const
{
    return m_intendedTemperature;
}

void SettingsEffectGIMPColorTemperature::SetIntendedTemperature(float temperature)
{
    m_intendedTemperature = temperature;
}

float SettingsEffectGIMPColorTemperature::GetIntensity() const
{
    return m_intensity;
}

void SettingsEffectGIMPColorTemperature::SetIntensity(float intensity)
{
    m_intensity = intensity;
}

const std::string SettingsEffectGIMPColorize::CLASS_ID = "Proc::SettingsEffectGIMPColorize";

SettingsEffectGIMPColorize::~SettingsEffectGIMPColorize() = default;

bool SettingsEffectGIMPColorize::operator==(const SettingsEffectGIMPColorize& other) const
{
    // Hue, saturation and lightness, plus the three colour channels and the intensity, must all
    // match exactly.
    return m_hue == other.m_hue && m_saturation == other.m_saturation && m_lightness == other.m_lightness
        && m_red == other.m_red && m_green == other.m_green && m_blue == other.m_blue
        && m_intensity == other.m_intensity;
}

float SettingsEffectGIMPColorize::GetHue() const
{
    return m_hue;
}

void SettingsEffectGIMPColorize::SetHue(float hue)
{
    m_hue = hue;
}

float SettingsEffectGIMPColorize::GetSaturation() const
{
    return m_saturation;
}

void SettingsEffectGIMPColorize::SetSaturation(float saturation)
{
    m_saturation = saturation;
}

float SettingsEffectGIMPColorize::GetLightness() const
{
    return m_lightness;
}

void SettingsEffectGIMPColorize::SetLightness(float lightness)
{
    m_lightness = lightness;
}

// Red, green and blue are stored separately from hue, saturation and lightness; setting one group
// leaves the other unchanged.
float SettingsEffectGIMPColorize::GetRed() const
{
    return m_red;
}

void SettingsEffectGIMPColorize::SetRed(float red)
{
    m_red = red;
}

float SettingsEffectGIMPColorize::GetGreen() const
{
    return m_green;
}

void SettingsEffectGIMPColorize::SetGreen(float green)
{
    m_green = green;
}

float SettingsEffectGIMPColorize::GetBlue() const
{
    return m_blue;
}

void SettingsEffectGIMPColorize::SetBlue(float blue)
{
    m_blue = blue;
}

float SettingsEffectGIMPColorize::GetIntensity() const
{
    return m_intensity;
}

void SettingsEffectGIMPColorize::SetIntensity(float intensity)
{
    m_intensity = intensity;
}

const std::string SettingsEffectGIMPHueSaturation::CLASS_ID = "Proc::SettingsEffectGIMPHueSaturation";

SettingsEffectGIMPHueSaturation::~SettingsEffectGIMPHueSaturation() = default;

bool SettingsEffectGIMPHueSaturation::operator==(const SettingsEffectGIMPHueSaturation& other) const
{
    // The per-range hue, lightness and saturation are compared with their own ==, covering every
    // range at once, then intensity and overlap exactly.
    return m_hue == other.m_hue && m_lightness == other.m_lightness && m_saturation == other.m_saturation
        && m_intensity == other.m_intensity && m_overlap == other.m_overlap;
}

// Reads through at(), which checks the range index. For a standard container, an index past the
// end throws std::out_of_range instead of reading past the storage.
float SettingsEffectGIMPHueSaturation::GetHue(HueRange range) const
{
    return m_hue.at(range);
}

void SettingsEffectGIMPHueSaturation::SetHue(HueRange range, float hue)
{
    // at() returns a reference, so the store writes the chosen range in place and leaves the
    // others untouched.
    m_hue.at(range) = hue;
}

float SettingsEffectGIMPHueSaturation::GetLightness(HueRange range) const
{
    return m_lightness.at(range);
}

void SettingsEffectGIMPHueSaturation::SetLightness(HueRange range, float lightness)
{
    m_lightness.at(range) = lightness;
}

float SettingsEffectGIMPHueSaturation::GetSaturation(HueRange range) const
{
    return m_saturation.at(range);
}

void SettingsEffectGIMPHueSaturation::SetSaturation(HueRange range, float saturation)
{
    m_saturation.at(range) = saturation;
}

float SettingsEffectGIMPHueSaturation::GetIntensity() const
{
    return m_intensity;
}

void SettingsEffectGIMPHueSaturation::SetIntensity(float intensity)
{
    m_intensity = intensity;
}

// Overlap is one value shared by all ranges, not kept per range.
float SettingsEffectGIMPHueSaturation::GetOverlap() const
{
    return m_overlap;
}

void SettingsEffectGIMPHueSaturation::SetOverlap(float overlap)
{
    m_overlap = overlap;
}

const std::string SettingsEffectGIMPShadowsHightlights::CLASS_ID = "Proc::SettingsEffectGIMPShadowsHightlights";

SettingsEffectGIMPShadowsHightlights::~SettingsEffectGIMPShadowsHightlights() = default;

bool SettingsEffectGIMPShadowsHightlights::operator==(const SettingsEffectGIMPShadowsHightlights& other) const
{
    // Seven floats are compared exactly: shadows and highlights with their colour corrections,
    // whitepoint, compress and intensity.
    return m_shadows == other.m_shadows && m_shadowsColorCorrect == other.m_shadowsColorCorrect
        && m_highlights == other.m_highlights && m_highlightsColorCorrect == other.m_highlightsColorCorrect
        && m_whitepoint == other.m_whitepoint && m_compress == other.m_compress && m_intensity == other.m_intensity;
}

float SettingsEffectGIMPShadowsHightlights::GetShadows() const
{
    return m_shadows;
}

// Like every setter in this file, stores without clamping.
void SettingsEffectGIMPShadowsHightlights::SetShadows(float shadows)
{
    m_shadows = shadows;
}

float SettingsEffectGIMPShadowsHightlights::GetShadowsColorCorrect() const
{
    return m_shadowsColorCorrect;
}

void SettingsEffectGIMPShadowsHightlights::SetShadowsColorCorrect(float correct)
{
    m_shadowsColorCorrect = correct;
}

float SettingsEffectGIMPShadowsHightlights::GetHighlights() const
{
    return m_highlights;
}

void SettingsEffectGIMPShadowsHightlights::SetHighlights(float highlights)
{
    m_highlights = highlights;
}

float SettingsEffectGIMPShadowsHightlights::GetHighlightsColorCorrect() const
{
    return m_highlightsColorCorrect;
}

void SettingsEffectGIMPShadowsHightlights::SetHighlightsColorCorrect(float correct)
{
    m_highlightsColorCorrect = correct;
}

float SettingsEffectGIMPShadowsHightlights::GetWhitepoint() const
{
    return m_whitepoint;
}

void SettingsEffectGIMPShadowsHightlights::SetWhitepoint(float whitepoint)
{
    m_whitepoint = whitepoint;
}

float SettingsEffectGIMPShadowsHightlights::GetCompress() const
{
    return m_compress;
}

void SettingsEffectGIMPShadowsHightlights::SetCompress(float compress)
{
    m_compress = compress;
}

float SettingsEffectGIMPShadowsHightlights::GetIntensity() const
{
    return m_intensity;
}

void SettingsEffectGIMPShadowsHightlights::SetIntensity(float intensity)
{
    m_intensity = intensity;
}

const std::string SettingsEffectPosterize::CLASS_ID = "Proc::SettingsEffectPosterize";

SettingsEffectPosterize::~SettingsEffectPosterize() = default;

bool SettingsEffectPosterize::operator==(const SettingsEffectPosterize& other) const
{
    // The palette flag, seed and colour count must match too: a record with colour count 8 and
    // another with 16 differ even if all else agrees.
    return m_isPal == other.m_isPal && m_seed == other.m_seed && m_colors == other.m_colors
        && m_intensity == other.m_intensity;
}

// Stores any int, zero or negative included.
void SettingsEffectPosterize::SetColorsNumber(int colors)
{
    m_colors = colors;
}

void SettingsEffectPosterize::SetIntensity(float intensity)
{
    m_intensity = intensity;
}

// This record gets only a class name and a destructor here.
const std::string SettingsEffectNegateVideo::CLASS_ID = "Proc::SettingsEffectNegateVideo";

SettingsEffectNegateVideo::~SettingsEffectNegateVideo() = default;

const std::string SettingsEffectRetroColors::CLASS_ID = "Proc::SettingsEffectRetroColors";

SettingsEffectRetroColors::~SettingsEffectRetroColors() = default;

bool SettingsEffectRetroColors::operator==(const SettingsEffectRetroColors& other) const
{
    // The type is compared by its enumerator value, so two records holding the same out-of-range
    // int32 cast to Type still match.
    return m_type == other.m_type && m_intensity == other.m_intensity;
}

void SettingsEffectRetroColors::SetIntensity(float intensity)
{
    // Stored unchecked, in line with the posterize intensity setter above.
    m_intensity = intensity;
}

} // namespace Proc
