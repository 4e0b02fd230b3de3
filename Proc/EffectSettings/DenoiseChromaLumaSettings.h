/*
 * Maps the chroma/luma denoiser record to four keys and wraps it in a one-input settings class.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectDenoiseChromaLuma.h"

namespace PhotoCore {

template <>
struct FieldTable<Proc::SettingsEffectDenoiseChromaLuma>
{
    using R = Proc::SettingsEffectDenoiseChromaLuma;
    // Each key goes through the record's getter and setter, so any limits the setters apply also
    // hold for values read from a tree.
    static constexpr auto kEntries = std::make_tuple(
        MakeAccessor<R>("lumaStrength", &R::SetLumaStrength, &R::GetLumaStrength),
        MakeAccessor<R>("chromaStrength", &R::SetChromaStrength, &R::GetChromaStrength),
        MakeAccessor<R>("lumaStrengthTemporal", &R::SetLumaStrengthTemporal, &R::GetLumaStrengthTemporal),
        MakeAccessor<R>("chromaStrengthTemporal", &R::SetChromaStrengthTemporal, &R::GetChromaStrengthTemporal));
};

// The denoiser with separate luma and chroma strengths.
class EFFECT_SETTINGS_EXPORT DenoiseChromaLumaSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectDenoiseChromaLuma, DenoiseChromaLumaSettings>
{
public:
    // A default-constructed record is the default argument, and explicit blocks implicit
    // conversion from a record.
    explicit DenoiseChromaLumaSettings(const Proc::SettingsEffectDenoiseChromaLuma& settings = Proc::SettingsEffectDenoiseChromaLuma());
    DenoiseChromaLumaSettings(const DenoiseChromaLumaSettings& other);
    DenoiseChromaLumaSettings& operator=(const DenoiseChromaLumaSettings& other);
    ~DenoiseChromaLumaSettings() override;
};

} // namespace PhotoCore
