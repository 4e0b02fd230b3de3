#pragma once

#include "CoreSettingsGlobal.h"
#include "Painters/RegisteredPainter.h"
#include "Painters/SettingsPainterEffectsPackageWithBrush.h"
#include "Painters/SettingsPainterSelWand.h"
#include "Painters/SettingsPainterWithSelection.h"

#include <string>

namespace PhotoCore {

// The effects-package magic wand: a package painter with brush that marks its region with an
// embedded wand (GetSelWand; GetSelSmooth stays null), saved into the painter's own map.
class CORE_SETTINGS_EXPORT SettingsPainterOneInputEffectWand
    : public RegisteredPainter<
          SettingsPainterOneInputEffectWand,
          SettingsPainterWithSelection<SettingsPainterEffectsPackageWithBrush, SettingsPainterSelWand>>
{
public:
    // "typePaintEffectsPackageWand".
    static const std::string CLASS_ID;

    const std::string& GetClassId() const override;
};

} // namespace PhotoCore
