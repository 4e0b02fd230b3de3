#pragma once

#include "CoreSettingsGlobal.h"
#include "Painters/RegisteredPainter.h"
#include "Painters/SettingsPainterEffectsPackage.h"

#include <string>

namespace PhotoCore {

// The two-input effects-package tool: only the package painter's fields.
class CORE_SETTINGS_EXPORT SettingsPainterEffectsPackageTwoInput
    : public RegisteredPainter<SettingsPainterEffectsPackageTwoInput, SettingsPainterEffectsPackage>
{
public:
    // "typePaintEffectsPackageTwoInput".
    static const std::string CLASS_ID;

    const std::string& GetClassId() const override;
};

} // namespace PhotoCore
