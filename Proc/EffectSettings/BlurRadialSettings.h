/*
 * Declares radial-blur settings as a one-input reflection wrapper. The file includes no record
 * header of its own and relies on the headers it does include.
 */
#pragma once

#include "DetailBlurNoiseFields.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"

namespace PhotoCore {

// The radial, linear or traced blur.
class EFFECT_SETTINGS_EXPORT BlurRadialSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectBlurRadial, BlurRadialSettings>
{
public:
    explicit BlurRadialSettings(const Proc::SettingsEffectBlurRadial& settings = Proc::SettingsEffectBlurRadial());
    // Copy and destructor are user-declared, so no implicit move exists and moves copy.
    BlurRadialSettings(const BlurRadialSettings& other);
    BlurRadialSettings& operator=(const BlurRadialSettings& other);
    ~BlurRadialSettings() override;
};

} // namespace PhotoCore
