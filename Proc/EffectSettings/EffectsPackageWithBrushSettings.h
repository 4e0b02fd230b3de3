#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "SettingsEffectMaskBlender.h"

#include <string>

namespace PhotoCore {

// The effects package with brush: foreground and background effects blended through a
// shape mask. Copies, clones and moves share the nested effects.
class EFFECT_SETTINGS_EXPORT EffectsPackageWithBrushSettings
    : public EffectSettingsOneInputReflection<SettingsEffectMaskBlender, EffectsPackageWithBrushSettings>
{
public:
    explicit EffectsPackageWithBrushSettings(const SettingsEffectMaskBlender& settings = SettingsEffectMaskBlender());
    EffectsPackageWithBrushSettings(const EffectsPackageWithBrushSettings& other);
    // Moves the implementation name and the apply modes; the record is copied.
    EffectsPackageWithBrushSettings(EffectsPackageWithBrushSettings&& other);
    EffectsPackageWithBrushSettings& operator=(const EffectsPackageWithBrushSettings& other);
    EffectsPackageWithBrushSettings& operator=(EffectsPackageWithBrushSettings&& other);
    ~EffectsPackageWithBrushSettings() override;

    const std::string& GetClassId() const override;
    // The record's emptiness.
    bool IsEmpty() const override;
};

} // namespace PhotoCore
