/*
 * Declares the matting record, which has no fields. Any two records compare equal, and the
 * FieldTable lists nothing, so there is no member to read or write by name.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Settings.h"

#include <string>

namespace Proc {

// Parameters of matting: none; the effect works from its inputs alone.
class EFFECT_SETTINGS_EXPORT SettingsEffectMatting : public SettingsRecord<SettingsEffectMatting>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_MATTING";

    SettingsEffectMatting() = default;
    SettingsEffectMatting(const SettingsEffectMatting&) = default;
    SettingsEffectMatting& operator=(const SettingsEffectMatting&) = default;
    ~SettingsEffectMatting() override;

    // There is nothing to compare, so this always returns true and != always returns false.
    bool operator==(const SettingsEffectMatting&) const { return true; }
    bool operator!=(const SettingsEffectMatting& other) const { return !(*this == other); }
};

} // namespace Proc

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectMatting>
{
    static constexpr auto kEntries = std::make_tuple();
};
