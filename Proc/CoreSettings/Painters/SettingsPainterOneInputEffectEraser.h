#pragma once

#include "CoreSettingsGlobal.h"
#include "Painters/RegisteredPainter.h"
#include "Painters/SettingsPainterEffectsPackageWithBrush.h"
#include "Painters/SettingsPainterSelSmooth.h"
#include "Painters/SettingsPainterWithSelection.h"

#include <string>

namespace PhotoCore {

// The effects-package eraser: as the effects-package brush, but its embedded smoothing painter
// starts as an eraser.
class CORE_SETTINGS_EXPORT SettingsPainterOneInputEffectEraser
    : public RegisteredPainter<
          SettingsPainterOneInputEffectEraser,
          SettingsPainterWithSelection<SettingsPainterEffectsPackageWithBrush, SettingsPainterSelSmooth>>
{
public:
    // "typePaintEffectsPackageEraser".
    static const std::string CLASS_ID;

    SettingsPainterOneInputEffectEraser();

    const std::string& GetClassId() const override;
};

} // namespace PhotoCore
