/*
 * Crop settings that report themselves as additive and fold a later crop into this one.
 */
#include "CropSettings.h"

namespace PhotoCore {

CropSettings::CropSettings(const Proc::SettingsEffectCrop& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

CropSettings::CropSettings(const CropSettings& other) = default;
CropSettings& CropSettings::operator=(const CropSettings& other) = default;
CropSettings::~CropSettings() = default;

bool CropSettings::IsAdditive() const
{
    return true;
}

void CropSettings::Add(const CropSettings& other)
{
    Proc::SettingsEffectCrop& crop = GetTypedSettings();
    const Proc::SettingsEffectCrop& inner = other.GetTypedSettings();
    // Example: (10, 20, 100, 100) followed by (5, 5, 50, 40) gives (15, 25, 50, 40).
    crop.SetX(crop.GetX() + inner.GetX());
    crop.SetY(crop.GetY() + inner.GetY());
    // The size is taken, not added, because the inner rectangle's own size is the result.
    crop.SetWidth(inner.GetWidth());
    crop.SetHeight(inner.GetHeight());
}

} // namespace PhotoCore
