/*
 * Defines face equality and emptiness, and the identifiers, destructors and equality of the video
 * noise, radial blur, flip and transpose settings. A Face is empty when it equals a
 * default-constructed Face, so changing any compared field from its default makes it non-empty.
 * The video noise constructor sets the method and strength but not the seed, and the seed still
 * takes part in equality.
 */
#include "Proc/Face.h"
#include "Proc/SettingsEffectBlurRadial.h"
#include "Proc/SettingsEffectFlip.h"
#include "Proc/SettingsEffectNoiseVideo.h"
#include "Proc/SettingsEffectTranspose.h"

namespace Proc {

// The outline, eyebrows, nose, eyes, mouth and frame points must all match.
bool Face::operator==(const Face& other) const
{
    return m_outline == other.m_outline && m_eyebrows == other.m_eyebrows && m_nose == other.m_nose
        && m_eyes == other.m_eyes && m_mouth == other.m_mouth && m_framePoints == other.m_framePoints;
}

// Builds a default Face on each call and compares against it.
bool Face::IsEmpty() const
{
    return *this == Face();
}

const std::string SettingsEffectNoiseVideo::CLASS_ID = "Proc::SettingsEffectNoiseVideo";

// m_seed is not set here, so two records built with the same arguments compare equal only while
// their seeds also match.
SettingsEffectNoiseVideo::SettingsEffectNoiseVideo(std::int32_t strength, Method method)
    : m_method(method)
    , m_strength(strength)
{
}

SettingsEffectNoiseVideo::~SettingsEffectNoiseVideo() = default;

bool SettingsEffectNoiseVideo::operator==(const SettingsEffectNoiseVideo& other) const
{
    return m_method == other.m_method && m_seed == other.m_seed && m_strength == other.m_strength;
}

const std::string SettingsEffectBlurRadial::CLASS_ID = "Proc::SettingsEffectBlurRadial";

SettingsEffectBlurRadial::~SettingsEffectBlurRadial() = default;

// The mode, both coordinates, strength, angle and trace must all match.
bool SettingsEffectBlurRadial::operator==(const SettingsEffectBlurRadial& other) const
{
    return m_mode == other.m_mode && m_x == other.m_x && m_y == other.m_y && m_strength == other.m_strength
        && m_angle == other.m_angle && m_trace == other.m_trace;
}

const std::string SettingsEffectFlip::CLASS_ID = "Proc::SettingsEffectFlip";

SettingsEffectFlip::~SettingsEffectFlip() = default;

const std::string SettingsEffectTranspose::CLASS_ID = "Proc::SettingsEffectTranspose";

SettingsEffectTranspose::~SettingsEffectTranspose() = default;

} // namespace Proc
