/*
 * Defines the class identifier, defaulted destructor and memberwise equality for seven settings
 * records: three denoise variants, edge detection, emboss, tilt shift and vignette. Each CLASS_ID
 * is the text "Proc::" followed by the class name. Each operator== joins every field it lists with
 * &&, so two records are equal only when each listed field compares equal; a field left out of a
 * list never affects equality. Only the tilt-shift record has a constructor here, and it is the
 * only one given starting values that differ from its members' own defaults.
 */
#include "Proc/SettingsEffectDenoiseChromaLuma.h"
#include "Proc/SettingsEffectDenoiseDCT.h"
#include "Proc/SettingsEffectDenoiseOvercompleteWavelet.h"
#include "Proc/SettingsEffectEdgeDetect.h"
#include "Proc/SettingsEffectEmboss.h"
#include "Proc/SettingsEffectTiltShift.h"
#include "Proc/SettingsEffectVignetteFilter.h"

namespace Proc {

// A static string, defined once per class; it holds the namespace-qualified class name as text.
const std::string SettingsEffectDenoiseChromaLuma::CLASS_ID = "Proc::SettingsEffectDenoiseChromaLuma";

SettingsEffectDenoiseChromaLuma::~SettingsEffectDenoiseChromaLuma() = default;

// The temporal strengths take part, so two settings that differ only in temporal luma or chroma
// strength compare unequal.
bool SettingsEffectDenoiseChromaLuma::operator==(const SettingsEffectDenoiseChromaLuma& other) const
{
    return m_lumaStrength == other.m_lumaStrength && m_chromaStrength == other.m_chromaStrength
        && m_lumaStrengthTemporal == other.m_lumaStrengthTemporal
        && m_chromaStrengthTemporal == other.m_chromaStrengthTemporal;
}

const std::string SettingsEffectDenoiseDCT::CLASS_ID = "Proc::SettingsEffectDenoiseDCT";

SettingsEffectDenoiseDCT::~SettingsEffectDenoiseDCT() = default;

// Sigma, overlap size and block size bits must all match.
bool SettingsEffectDenoiseDCT::operator==(const SettingsEffectDenoiseDCT& other) const
{
    return m_sigma == other.m_sigma && m_overlapSize == other.m_overlapSize
        && m_blockSizeBits == other.m_blockSizeBits;
}

const std::string SettingsEffectDenoiseOvercompleteWavelet::CLASS_ID =
    "Proc::SettingsEffectDenoiseOvercompleteWavelet";

SettingsEffectDenoiseOvercompleteWavelet::~SettingsEffectDenoiseOvercompleteWavelet() = default;

// Depth and both strengths must match.
bool SettingsEffectDenoiseOvercompleteWavelet::operator==(const SettingsEffectDenoiseOvercompleteWavelet& other) const
{
    return m_depth == other.m_depth && m_lumaStrength == other.m_lumaStrength
        && m_chromaStrength == other.m_chromaStrength;
}

const std::string SettingsEffectEdgeDetect::CLASS_ID = "Proc::SettingsEffectEdgeDetect";

SettingsEffectEdgeDetect::~SettingsEffectEdgeDetect() = default;

// The mode and both thresholds must match, so the same mode with a different low threshold
// compares unequal.
bool SettingsEffectEdgeDetect::operator==(const SettingsEffectEdgeDetect& other) const
{
    return m_mode == other.m_mode && m_lowThreshold == other.m_lowThreshold
        && m_highThreshold == other.m_highThreshold;
}

const std::string SettingsEffectEmboss::CLASS_ID = "Proc::SettingsEffectEmboss";

SettingsEffectEmboss::~SettingsEffectEmboss() = default;

bool SettingsEffectEmboss::operator==(const SettingsEffectEmboss& other) const
{
    return m_x == other.m_x && m_y == other.m_y && m_colored == other.m_colored;
}

const std::string SettingsEffectTiltShift::CLASS_ID = "Proc::SettingsEffectTiltShift";

// Only the mask's shape and height are set here, to a rectangle of height 0.25; every other mask
// field keeps whatever default the mask itself starts with.
SettingsEffectTiltShift::SettingsEffectTiltShift()
{
    m_alpha.SetShape(SettingsEffectShapeMask::Rectangle);
    m_alpha.SetHeight(0.25);
}

SettingsEffectTiltShift::~SettingsEffectTiltShift() = default;

// The mask is compared as a whole through its own operator==, then the blur and sharpen values.
bool SettingsEffectTiltShift::operator==(const SettingsEffectTiltShift& other) const
{
    return m_alpha == other.m_alpha && m_blur == other.m_blur && m_sharpen == other.m_sharpen;
}

const std::string SettingsEffectVignetteFilter::CLASS_ID = "Proc::SettingsEffectVignetteFilter";

SettingsEffectVignetteFilter::~SettingsEffectVignetteFilter() = default;

// All nine listed fields must match, the colour, the centre coordinates and both radii included.
bool SettingsEffectVignetteFilter::operator==(const SettingsEffectVignetteFilter& other) const
{
    return m_form == other.m_form && m_smooth == other.m_smooth && m_aspect == other.m_aspect
        && m_color == other.m_color && m_x0 == other.m_x0 && m_y0 == other.m_y0 && m_RInternal == other.m_RInternal
        && m_RExternal == other.m_RExternal && m_intensity == other.m_intensity;
}

} // namespace Proc
