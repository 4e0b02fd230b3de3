#pragma once

#include "EffectSettingsGlobal.h"
#include "Proc/Settings.h"

#include <string>

namespace PhotoCore {

// The record of the tile effect, which keeps all its parameters (nested effects and the
// grid) in the effect class itself. It has no members, so two stubs are always equal.
class EFFECT_SETTINGS_EXPORT TileSettingsStub : public Proc::SettingsRecord<TileSettingsStub>
{
public:
    inline static const std::string CLASS_ID = "effectSettingsTileStub";

    TileSettingsStub() = default;
    TileSettingsStub(const TileSettingsStub&) = default;
    TileSettingsStub& operator=(const TileSettingsStub&) = default;
    ~TileSettingsStub() override;

    bool operator==(const TileSettingsStub&) const { return true; }
    bool operator!=(const TileSettingsStub& other) const { return !(*this == other); }
};

} // namespace PhotoCore
