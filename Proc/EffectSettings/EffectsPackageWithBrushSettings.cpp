/*
 * Defines the brush package effect over a SettingsEffectMaskBlender record. Construction hands the
 * record to the one-input reflection base, copies and moves are defaulted, and both the class id
 * and the emptiness come from the record.
 */
#include "EffectsPackageWithBrushSettings.h"

namespace PhotoCore {

EffectsPackageWithBrushSettings::EffectsPackageWithBrushSettings(const SettingsEffectMaskBlender& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

EffectsPackageWithBrushSettings::EffectsPackageWithBrushSettings(const EffectsPackageWithBrushSettings& other) = default;
EffectsPackageWithBrushSettings::EffectsPackageWithBrushSettings(EffectsPackageWithBrushSettings&& other) = default;
EffectsPackageWithBrushSettings&
EffectsPackageWithBrushSettings::operator=(const EffectsPackageWithBrushSettings& other) = default;
EffectsPackageWithBrushSettings&
EffectsPackageWithBrushSettings::operator=(EffectsPackageWithBrushSettings&& other) = default;
EffectsPackageWithBrushSettings::~EffectsPackageWithBrushSettings() = default;

const std::string& EffectsPackageWithBrushSettings::GetClassId() const
{
    // This is the same id the inherited template method gives, because the record type is
    // SettingsEffectMaskBlender.
    return SettingsEffectMaskBlender::CLASS_ID;
}

bool EffectsPackageWithBrushSettings::IsEmpty() const
{
    return GetTypedSettings().IsEmpty();
}

} // namespace PhotoCore
