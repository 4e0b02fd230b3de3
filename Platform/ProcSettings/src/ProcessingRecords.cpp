/*
 * Defines the colour and blur processing settings: colour balance, smart blur, sharpen, colour mix
 * burn, channel mixer, colour filter, pixel format converter, colourspace converter and blur. Most
 * records get a CLASS_ID, a defaulted destructor and memberwise equality. Two kinds of emptiness
 * test appear. Colour balance counts as empty only when every compared field equals its default.
 * Smart blur counts as empty when its four blur and sharpen amounts are all zero. The pixel format
 * converter keeps an ordered list of required formats without duplicates, and that order counts in
 * its equality.
 */
#include "Proc/SettingsColorspaceConverter.h"
#include "Proc/SettingsEffectBlur.h"
#include "Proc/SettingsEffectColorBalance.h"
#include "Proc/SettingsEffectColorChannelMixer.h"
#include "Proc/SettingsEffectColorFilter.h"
#include "Proc/SettingsEffectColorMixBurn.h"
#include "Proc/SettingsEffectSharpen.h"
#include "Proc/SettingsEffectSmartBlur.h"

#include <algorithm>

namespace Proc {

const std::string SettingsEffectColorBalance::CLASS_ID = "Proc::SettingsEffectColorBalance";

SettingsEffectColorBalance::~SettingsEffectColorBalance() = default;

// Nine fields are compared: brightness, contrast, saturation, hue, the master gamma, the three
// channel gammas and the gamma weight.
bool SettingsEffectColorBalance::operator==(const SettingsEffectColorBalance& other) const
{
    return m_brightness == other.m_brightness && m_contrast == other.m_contrast && m_saturation == other.m_saturation
        && m_hue == other.m_hue && m_gamma == other.m_gamma && m_gammaRed == other.m_gammaRed
        && m_gammaGreen == other.m_gammaGreen && m_gammaBlue == other.m_gammaBlue
        && m_gammaWeight == other.m_gammaWeight;
}

// Compares against a default-constructed record, so changing even one channel gamma from its
// default makes the balance non-empty.
bool SettingsEffectColorBalance::IsEmpty() const
{
    return *this == SettingsEffectColorBalance();
}

// Returns the stored saturation unchanged.
int SettingsEffectColorBalance::GetSaturation() const
{
    return m_saturation;
}

// Stores the value with no range check; any int is accepted.
void SettingsEffectColorBalance::SetSaturation(int saturation)
{
    m_saturation = saturation;
}

int SettingsEffectColorBalance::GetGamma() const
{
    return m_gamma;
}

// Stores the gamma with no range check, in the same way as SetSaturation.
void SettingsEffectColorBalance::SetGamma(int gamma)
{
    m_gamma = gamma;
}

const std::string SettingsEffectSmartBlur::CLASS_ID = "Proc::SettingsEffectSmartBlur";

SettingsEffectSmartBlur::~SettingsEffectSmartBlur() = default;

// The radii and thresholds count here even though IsEmpty ignores them.
bool SettingsEffectSmartBlur::operator==(const SettingsEffectSmartBlur& other) const
{
    return m_lumaRadius == other.m_lumaRadius && m_chromaRadius == other.m_chromaRadius
        && m_lumaBlur == other.m_lumaBlur && m_chromaBlur == other.m_chromaBlur
        && m_lumaSharpen == other.m_lumaSharpen && m_chromaSharpen == other.m_chromaSharpen
        && m_lumaThreshold == other.m_lumaThreshold && m_chromaThreshold == other.m_chromaThreshold;
}

// Only the four blur and sharpen amounts decide emptiness. A luma radius of 5 with all four
// amounts at zero is empty, yet it still compares unequal to a record with a different radius.
bool SettingsEffectSmartBlur::IsEmpty() const
{
    return m_lumaBlur == 0 && m_chromaBlur == 0 && m_lumaSharpen == 0 && m_chromaSharpen == 0;
}

const std::string SettingsEffectSharpen::CLASS_ID = "Proc::SettingsEffectSharpen";

SettingsEffectSharpen::~SettingsEffectSharpen() = default;

// Stores the level as given, with no clamping.
void SettingsEffectSharpen::SetLevel(double level)
{
    m_level = level;
}

const std::string SettingsEffectColorMixBurn::CLASS_ID = "Proc::SettingsEffectColorMixBurn";

SettingsEffectColorMixBurn::~SettingsEffectColorMixBurn() = default;

// Stores the strength as given, with no clamping.
void SettingsEffectColorMixBurn::SetStrength(double strength)
{
    m_strength = strength;
}

const std::string SettingsEffectColorChannelMixer::CLASS_ID = "Proc::SettingsEffectColorChannelMixer";

SettingsEffectColorChannelMixer::~SettingsEffectColorChannelMixer() = default;

// All sixteen coefficients must match.
bool SettingsEffectColorChannelMixer::operator==(const SettingsEffectColorChannelMixer& o) const
{
    return m_RR == o.m_RR && m_RG == o.m_RG && m_RB == o.m_RB && m_RA == o.m_RA && m_GR == o.m_GR && m_GG == o.m_GG
        && m_GB == o.m_GB && m_GA == o.m_GA && m_BR == o.m_BR && m_BG == o.m_BG && m_BB == o.m_BB && m_BA == o.m_BA
        && m_AR == o.m_AR && m_AG == o.m_AG && m_AB == o.m_AB && m_AA == o.m_AA;
}

const std::string SettingsEffectColorFilter::CLASS_ID = "Proc::SettingsEffectColorFilter";

SettingsEffectColorFilter::~SettingsEffectColorFilter() = default;

// The preset, filter id, the three channel factors, the colour factor and the intensity must all
// match.
bool SettingsEffectColorFilter::operator==(const SettingsEffectColorFilter& other) const
{
    return m_preset == other.m_preset && m_filterId == other.m_filterId && m_RFactor == other.m_RFactor
        && m_GFactor == other.m_GFactor && m_BFactor == other.m_BFactor && m_colorFactor == other.m_colorFactor
        && m_intensity == other.m_intensity;
}

// Unlike its neighbours, no CLASS_ID is defined here for this class.
SettingsPixelFormatConverter::~SettingsPixelFormatConverter() = default;

// The format list is compared element by element in order, so the same formats added in a
// different order make two converters unequal.
bool SettingsPixelFormatConverter::operator==(const SettingsPixelFormatConverter& other) const
{
    return m_padColorR == other.m_padColorR && m_padColorG == other.m_padColorG && m_padColorB == other.m_padColorB
        && m_hasAlpha == other.m_hasAlpha && m_multiplyAlpha == other.m_multiplyAlpha
        && m_forceDropAlpha == other.m_forceDropAlpha && m_requiredFormats == other.m_requiredFormats;
}

// Each component is a byte, 0 to 255; the three are always set together.
void SettingsPixelFormatConverter::SetPadColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    m_padColorR = red;
    m_padColorG = green;
    m_padColorB = blue;
}

// A linear search keeps the list free of duplicates and in first-insertion order. Adding A, B and
// then A again leaves [A, B].
void SettingsPixelFormatConverter::AddPixFmt(PixFmt format)
{
    if (std::find(m_requiredFormats.begin(), m_requiredFormats.end(), format) == m_requiredFormats.end())
        m_requiredFormats.push_back(format);
}

const std::string SettingsColorspaceConverter::CLASS_ID = "Proc::SettingsColorspaceConverter";

SettingsColorspaceConverter::~SettingsColorspaceConverter() = default;

const std::string SettingsEffectBlur::CLASS_ID = "Proc::SettingsEffectBlur";

// Only the algorithm is set here; every other field keeps its member default.
SettingsEffectBlur::SettingsEffectBlur(Algorithm algorithm)
    : m_algorithm(algorithm)
{
}

SettingsEffectBlur::~SettingsEffectBlur() = default;

// Ten fields are compared, so two blurs that differ only in pixel format or in one scale factor
// compare unequal.
bool SettingsEffectBlur::operator==(const SettingsEffectBlur& other) const
{
    return m_algorithm == other.m_algorithm && m_kernelLength == other.m_kernelLength && m_devX == other.m_devX
        && m_devY == other.m_devY && m_iterations == other.m_iterations && m_planesMask == other.m_planesMask
        && m_pixelFormat == other.m_pixelFormat && m_scaleType == other.m_scaleType && m_scaleX == other.m_scaleX
        && m_scaleY == other.m_scaleY;
}

} // namespace Proc
