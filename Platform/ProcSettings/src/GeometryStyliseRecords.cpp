/*
 * Defines identifiers, destructors and equality for geometry and stylising settings: crop,
 * fish-eye, half-tone, light leaks, oil paint, pop art, retro artefacts, rotation and the resizer.
 * Crop, fish-eye, light leaks and oil paint get only an identifier and a destructor here. The
 * resizer is the one record with behaviour: its two setters switch the size mode and store that
 * mode's parameters. Neither setter clears the values of the other mode, and equality compares all
 * four resizer fields whatever the active mode is.
 */
#include "Proc/SettingsEffectCrop.h"
#include "Proc/SettingsEffectFishEye.h"
#include "Proc/SettingsEffectHalfTone.h"
#include "Proc/SettingsEffectLightLeaks.h"
#include "Proc/SettingsEffectOilPaint.h"
#include "Proc/SettingsEffectPopArt.h"
#include "Proc/SettingsEffectRetroArtefacts.h"
#include "Proc/SettingsEffectRotate.h"
#include "Proc/SettingsResizer.h"

namespace Proc {

// CLASS_ID follows the same "Proc::" plus class name form as the other records.
const std::string SettingsEffectCrop::CLASS_ID = "Proc::SettingsEffectCrop";

SettingsEffectCrop::~SettingsEffectCrop() = default;

const std::string SettingsResizer::CLASS_ID = "Proc::SettingsResizer";

SettingsResizer::~SettingsResizer() = default;

// All four fields are compared regardless of m_sizeMode, so values belonging to the inactive mode
// still decide equality.
bool SettingsResizer::operator==(const SettingsResizer& other) const
{
    return m_sizeMode == other.m_sizeMode && m_customMode == other.m_customMode && m_frameInfo == other.m_frameInfo
        && m_scaleFactor == other.m_scaleFactor;
}

// Switches to the custom-frame mode and leaves m_scaleFactor untouched. After SetCustomScale(2.0)
// and then SetCustomMode(mode, frame), the factor is still 2.0, so this resizer is not equal to
// one that only had SetCustomMode(mode, frame) called.
void SettingsResizer::SetCustomMode(CustomModes mode, Conf::FrameInfo frame)
{
    m_sizeMode = enSizeCustomFrame;
    m_customMode = mode;
    m_frameInfo = frame;
}

// Switches to the custom-scale mode; m_customMode and m_frameInfo keep their earlier values and
// still count in operator==.
void SettingsResizer::SetCustomScale(double factor)
{
    m_sizeMode = enSizeCustomScale;
    m_scaleFactor = factor;
}

const std::string SettingsEffectRotate::CLASS_ID = "Proc::SettingsEffectRotate";

SettingsEffectRotate::~SettingsEffectRotate() = default;

// The angle, the output size mode with width and height, the bilinear flag and the colour must all
// match.
bool SettingsEffectRotate::operator==(const SettingsEffectRotate& other) const
{
    return m_angle == other.m_angle && m_outputSizeMode == other.m_outputSizeMode && m_width == other.m_width
        && m_height == other.m_height && m_isBilinear == other.m_isBilinear && m_color == other.m_color;
}

const std::string SettingsEffectFishEye::CLASS_ID = "Proc::SettingsEffectFishEye";

SettingsEffectFishEye::~SettingsEffectFishEye() = default;

const std::string SettingsEffectPopArt::CLASS_ID = "Proc::SettingsEffectPopArt";

SettingsEffectPopArt::~SettingsEffectPopArt() = default;

// Ten fields are compared, the disproportion policy included, so two records that differ only in
// that policy compare unequal.
bool SettingsEffectPopArt::operator==(const SettingsEffectPopArt& other) const
{
    return m_saturation == other.m_saturation && m_hue == other.m_hue && m_offset == other.m_offset
        && m_scale == other.m_scale && m_levels == other.m_levels && m_amountVertical == other.m_amountVertical
        && m_amountHorizontal == other.m_amountHorizontal && m_invertScale == other.m_invertScale
        && m_intensity == other.m_intensity && m_disproportionPolicy == other.m_disproportionPolicy;
}

const std::string SettingsEffectHalfTone::CLASS_ID = "Proc::SettingsEffectHalfTone";

SettingsEffectHalfTone::~SettingsEffectHalfTone() = default;

// Both colours, both sizes, the threshold and the angle must match.
bool SettingsEffectHalfTone::operator==(const SettingsEffectHalfTone& other) const
{
    return m_backgroundColor == other.m_backgroundColor && m_dotColor == other.m_dotColor
        && m_colourSize == other.m_colourSize && m_dotSize == other.m_dotSize && m_threshold == other.m_threshold
        && m_angle == other.m_angle;
}

const std::string SettingsEffectLightLeaks::CLASS_ID = "Proc::SettingsEffectLightLeaks";

SettingsEffectLightLeaks::~SettingsEffectLightLeaks() = default;

const std::string SettingsEffectOilPaint::CLASS_ID = "Proc::SettingsEffectOilPaint";

SettingsEffectOilPaint::~SettingsEffectOilPaint() = default;

const std::string SettingsEffectRetroArtefacts::CLASS_ID = "Proc::SettingsEffectRetroArtefacts";

SettingsEffectRetroArtefacts::~SettingsEffectRetroArtefacts() = default;

// Each artefact field and the overall intensity must match.
bool SettingsEffectRetroArtefacts::operator==(const SettingsEffectRetroArtefacts& other) const
{
    return m_shake == other.m_shake && m_vignetting == other.m_vignetting && m_grain == other.m_grain
        && m_scratches == other.m_scratches && m_rollerTrack == other.m_rollerTrack
        && m_intensity == other.m_intensity;
}

} // namespace Proc
