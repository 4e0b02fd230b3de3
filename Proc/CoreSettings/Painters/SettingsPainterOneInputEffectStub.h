#pragma once

#include "CoreSettingsGlobal.h"
#include "Painters/RegisteredPainter.h"
#include "Painters/SettingsPainterEffectsPackageWithBrush.h"
#include "Painters/SettingsPainterSelSmooth.h"
#include "Painters/SettingsPainterWithSelection.h"

#include <string>

namespace PhotoCore {

// The effects-package stub tool: the data of the effects-package brush under a class id of
// its own.
class CORE_SETTINGS_EXPORT SettingsPainterOneInputEffectStub
    : public RegisteredPainter<
          SettingsPainterOneInputEffectStub,
          SettingsPainterWithSelection<SettingsPainterEffectsPackageWithBrush, SettingsPainterSelSmooth>>
{
public:
    // "typePaintEffectsPackageStub".
    static const std::string CLASS_ID;

    const std::string& GetClassId() const override;
};

} // namespace PhotoCore
