#pragma once

#include "CoreSettingsGlobal.h"
#include "Painters/RegisteredPainter.h"
#include "Painters/SettingsPainterEffectBlenderBase.h"

#include <string>

namespace PhotoCore {

// The effect blender's brush: an effects list under "core".
class CORE_SETTINGS_EXPORT SettingsPainterEffectBlenderWithBrush
    : public RegisteredPainter<SettingsPainterEffectBlenderWithBrush, SettingsPainterEffectBlenderBase>
{
public:
    // "typePaintEffectBlenderWithBrush".
    static const std::string CLASS_ID;

    const std::string& GetClassId() const override;
};

} // namespace PhotoCore
