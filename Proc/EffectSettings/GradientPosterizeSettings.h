/*
 * Declares the gradient posterisation as a one-input effect whose behaviour comes entirely from
 * the reflection base. The class adds only constructors, copy assignment and a destructor, all
 * defined out of line.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "SettingsEffectGradientPosterize.h"

namespace PhotoCore {

// The gradient posterisation. Never empty itself, even where its record is.
class EFFECT_SETTINGS_EXPORT GradientPosterizeSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectGradientPosterize, GradientPosterizeSettings>
{
public:
    // Defaults to a freshly constructed record.
    explicit GradientPosterizeSettings(
        const Proc::SettingsEffectGradientPosterize& settings = Proc::SettingsEffectGradientPosterize());
    GradientPosterizeSettings(const GradientPosterizeSettings& other);
    GradientPosterizeSettings& operator=(const GradientPosterizeSettings& other);
    ~GradientPosterizeSettings() override;
};

} // namespace PhotoCore
