#pragma once

#include "ColourToneFields.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"

namespace PhotoCore {

// The smart blur, separately for luma and chroma.
class EFFECT_SETTINGS_EXPORT SmartBlurSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectSmartBlur, SmartBlurSettings>
{
public:
    explicit SmartBlurSettings(const Proc::SettingsEffectSmartBlur& settings = Proc::SettingsEffectSmartBlur());
    SmartBlurSettings(const SmartBlurSettings& other);
    SmartBlurSettings& operator=(const SmartBlurSettings& other);
    ~SmartBlurSettings() override;

private:
    // The record's own emptiness.
    bool IsEmpty() const override;
};

} // namespace PhotoCore
