/*
 * Describes the four saved posterize fields and declares the one-input settings object over that
 * record.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectPosterize.h"

namespace PhotoCore {

template <>
struct FieldTable<Proc::SettingsEffectPosterize>
{
    using R = Proc::SettingsEffectPosterize;
    // All four go through the record's accessors, and the saved keys differ from the accessor
    // names: "isPal" pairs with SetPal/IsPal and "colors" with SetColorsNumber/GetColorsNumber, so
    // renaming a key changes the saved format.
    static constexpr auto kEntries = std::make_tuple(
        MakeAccessor<R>("isPal", &R::SetPal, &R::IsPal), MakeAccessor<R>("seed", &R::SetSeed, &R::GetSeed),
        MakeAccessor<R>("colors", &R::SetColorsNumber, &R::GetColorsNumber),
        MakeAccessor<R>("intensity", &R::SetIntensity, &R::GetIntensity));
};

// Posterisation: a palette flag, a seed, a number of colours and an intensity.
class EFFECT_SETTINGS_EXPORT PosterizeSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectPosterize, PosterizeSettings>
{
public:
    // Defaults to a default-constructed record.
    explicit PosterizeSettings(const Proc::SettingsEffectPosterize& settings = Proc::SettingsEffectPosterize());
    PosterizeSettings(const PosterizeSettings& other);
    PosterizeSettings& operator=(const PosterizeSettings& other);
    ~PosterizeSettings() override;
};

} // namespace PhotoCore
