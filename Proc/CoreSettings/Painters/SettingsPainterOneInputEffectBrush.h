#pragma once

#include "CoreSettingsGlobal.h"
#include "Painters/RegisteredPainter.h"
#include "Painters/SettingsPainterEffectsPackageWithBrush.h"
#include "Painters/SettingsPainterSelSmooth.h"
#include "Painters/SettingsPainterWithSelection.h"

#include <string>

namespace PhotoCore {

// The effects-package brush: a package painter with brush that marks its region with an
// embedded smoothing painter (GetSelSmooth), saved into the painter's own map.
class CORE_SETTINGS_EXPORT SettingsPainterOneInputEffectBrush
    : public RegisteredPainter<
          SettingsPainterOneInputEffectBrush,
          SettingsPainterWithSelection<SettingsPainterEffectsPackageWithBrush, SettingsPainterSelSmooth>>
{
public:
    // "typePaintEffectsPackageBrush".
    static const std::string CLASS_ID;

    const std::string& GetClassId() const override;
};

} // namespace PhotoCore
