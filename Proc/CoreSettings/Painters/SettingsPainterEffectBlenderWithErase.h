#pragma once

#include "CoreSettingsGlobal.h"
#include "Painters/RegisteredPainter.h"
#include "Painters/SettingsPainterEffectBlenderBase.h"

#include <string>

namespace PhotoCore {

// The effect blender's eraser: an effects list under "core".
class CORE_SETTINGS_EXPORT SettingsPainterEffectBlenderWithErase
    : public RegisteredPainter<SettingsPainterEffectBlenderWithErase, SettingsPainterEffectBlenderBase>
{
public:
    // "typePaintEffectBlenderWithErase".
    static const std::string CLASS_ID;

    const std::string& GetClassId() const override;
};

} // namespace PhotoCore
