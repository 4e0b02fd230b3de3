/*
 * Out-of-line members of the gradient settings: the constructor forwards the record to the
 * one-input base, and the rest are defaulted.
 */
#include "GradientSettings.h"

namespace PhotoCore {

GradientSettings::GradientSettings(const Proc::SettingsEffectGradient& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

GradientSettings::GradientSettings(const GradientSettings& other) = default;
GradientSettings& GradientSettings::operator=(const GradientSettings& other) = default;
GradientSettings::~GradientSettings() = default;

} // namespace PhotoCore
