#pragma once

#include "CoreSettingsGlobal.h"
#include "Painters/RegisteredPainter.h"
#include "Painters/SettingsPainterEffectsPackage.h"

#include <string>

namespace PhotoCore {

// The one-input effects-package tool: only the package painter's fields.
class CORE_SETTINGS_EXPORT SettingsPainterEffectsPackageOneInput
    : public RegisteredPainter<SettingsPainterEffectsPackageOneInput, SettingsPainterEffectsPackage>
{
public:
    // "typePaintEffectsPackage".
    static const std::string CLASS_ID;

    const std::string& GetClassId() const override;
};

} // namespace PhotoCore
