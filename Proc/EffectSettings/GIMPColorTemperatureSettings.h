/*
 * Declares the colour-temperature settings and the field table through which the reflection base
 * reaches the original temperature, the intended temperature and the intensity of its record.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectGIMPColorTemperature.h"

namespace PhotoCore {

// Each entry binds one name to the record's matching setter and getter pair.
template <>
struct FieldTable<Proc::SettingsEffectGIMPColorTemperature>
{
    using R = Proc::SettingsEffectGIMPColorTemperature;
    // The strings are the keys by which each field is found, so renaming one leaves the field
    // unreachable under its old name.
    static constexpr auto kEntries = std::make_tuple(
        MakeAccessor<R>("originalTemperature", &R::SetOriginalTemperature, &R::GetOriginalTemperature),
        MakeAccessor<R>("intendedTemperature", &R::SetIntendedTemperature, &R::GetIntendedTemperature),
        MakeAccessor<R>("intensity", &R::SetIntensity, &R::GetIntensity));
};

// The colour temperature: the original and the intended temperature and an intensity.
class EFFECT_SETTINGS_EXPORT GIMPColorTemperatureSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectGIMPColorTemperature, GIMPColorTemperatureSettings>
{
public:
    // Defaults to a freshly constructed record, so a bare construction takes that record's initial
    // values.
    explicit GIMPColorTemperatureSettings(
        const Proc::SettingsEffectGIMPColorTemperature& settings = Proc::SettingsEffectGIMPColorTemperature());
    GIMPColorTemperatureSettings(const GIMPColorTemperatureSettings& other);
    GIMPColorTemperatureSettings& operator=(const GIMPColorTemperatureSettings& other);
    ~GIMPColorTemperatureSettings() override;
};

} // namespace PhotoCore
