/*
 * Defines the gradient posterisation settings' members. The record goes straight to the one-input
 * reflection base, and the copy constructor, copy assignment and destructor are defaulted here.
 */
#include "GradientPosterizeSettings.h"

namespace PhotoCore {

GradientPosterizeSettings::GradientPosterizeSettings(const Proc::SettingsEffectGradientPosterize& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

GradientPosterizeSettings::GradientPosterizeSettings(const GradientPosterizeSettings& other) = default;
GradientPosterizeSettings& GradientPosterizeSettings::operator=(const GradientPosterizeSettings& other) = default;
GradientPosterizeSettings::~GradientPosterizeSettings() = default;

} // namespace PhotoCore
