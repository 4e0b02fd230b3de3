/*
 * Declares the sharpen wrapper and the field table that gives its record a single serialised key,
 * "level", read and written through the record's setter and getter.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectSharpen.h"

namespace PhotoCore {

template <>
struct FieldTable<Proc::SettingsEffectSharpen>
{
    using R = Proc::SettingsEffectSharpen;
    static constexpr auto kEntries = std::make_tuple(MakeAccessor<R>("level", &R::SetLevel, &R::GetLevel));
};

// The sharpening filter.
class EFFECT_SETTINGS_EXPORT SharpenSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectSharpen, SharpenSettings>
{
public:
    // Explicit, so a bare record never converts to the wrapper implicitly; with no argument it
    // starts from a default-constructed record.
    explicit SharpenSettings(const Proc::SettingsEffectSharpen& settings = Proc::SettingsEffectSharpen());
    SharpenSettings(const SharpenSettings& other);
    SharpenSettings& operator=(const SharpenSettings& other);
    ~SharpenSettings() override;
};

} // namespace PhotoCore
