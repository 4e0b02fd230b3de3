/*
 * Builds the sketch's own defaults for its nested records and compares all five members. Noise and
 * compose get theirs through constructor arguments; motion and charcoal start default-built and
 * are then changed by setters.
 */
#include "SettingsEffectSketch.h"

namespace Proc {

SettingsEffectSketch::SettingsEffectSketch()
    : m_noise(100, SettingsEffectNoiseVideo::Gaussian)
    , m_compose(SettingsEffectCompose::ColorDodgeCompositeOp)
{
    m_motion.SetMode(SettingsEffectBlurRadial::Linear);
    m_motion.SetStrength(0.1);
    m_motion.SetAngle(135.0);
    m_charcoal.SetRadius(3);
    m_charcoal.SetSigma(3.0);
}

SettingsEffectSketch::~SettingsEffectSketch() = default;

bool SettingsEffectSketch::operator==(const SettingsEffectSketch& other) const
{
    return m_color == other.m_color && m_noise == other.m_noise && m_motion == other.m_motion
        && m_charcoal == other.m_charcoal && m_compose == other.m_compose;
}

} // namespace Proc
