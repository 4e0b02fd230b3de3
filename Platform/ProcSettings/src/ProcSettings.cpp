/*
 * Supplies the base Settings behaviour, the implementation-name constants and the shape mask
 * record. The base IsEmpty reports false and the base Deserialize ignores its input. The shape
 * mask's operator== compares twelve fields, so it decides equality wherever a mask is compared as
 * a whole.
 */
#include "Proc/ImplNames.h"
#include "Proc/Settings.h"
#include "Proc/SettingsEffectShapeMask.h"

namespace Proc {

Settings::~Settings() = default;

// The base never reports empty, so a record that does not override IsEmpty always counts as having
// settings.
bool Settings::IsEmpty() const
{
    return false;
}

// The argument is ignored and the object is left unchanged.
void Settings::Deserialize(const std::string&)
{
}

// Static strings naming implementations; code that compares names should use these constants and
// not repeat the text.
const std::string ImplNames::DEFAULT = "default";
const std::string ImplNames::FFMPEG = "ffmpeg";
const std::string ImplNames::MEDIA_FOUNDATION = "mediaFoundation";

const std::string SettingsEffectShapeMask::CLASS_ID = "Proc::SettingsEffectShapeMask";

SettingsEffectShapeMask::~SettingsEffectShapeMask() = default;

// Twelve fields are compared, the threshold mode, rotation and both tilts included.
bool SettingsEffectShapeMask::operator==(const SettingsEffectShapeMask& other) const
{
    return m_shape == other.m_shape && m_thresholdMode == other.m_thresholdMode && m_x == other.m_x
        && m_y == other.m_y && m_width == other.m_width && m_height == other.m_height
        && m_threshold == other.m_threshold && m_rotationAngle == other.m_rotationAngle
        && m_foreground == other.m_foreground && m_background == other.m_background
        && m_foregroundTilt == other.m_foregroundTilt && m_backgroundTilt == other.m_backgroundTilt;
}

} // namespace Proc
