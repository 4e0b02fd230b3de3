#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "SettingsEffectReplaceChroma.h"

namespace PhotoCore {

// Chroma replacement: one colour by another, within value and threshold ranges. Never empty
// itself, even where its record is.
class EFFECT_SETTINGS_EXPORT ReplaceChromaSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectReplaceChroma, ReplaceChromaSettings>
{
public:
    explicit ReplaceChromaSettings(
        const Proc::SettingsEffectReplaceChroma& settings = Proc::SettingsEffectReplaceChroma());
    ReplaceChromaSettings(const ReplaceChromaSettings& other);
    ReplaceChromaSettings& operator=(const ReplaceChromaSettings& other);
    ~ReplaceChromaSettings() override;
};

} // namespace PhotoCore
