#pragma once

#include "CoreSettingsGlobal.h"
#include "Painters/RegisteredPainter.h"
#include "Painters/SettingsPainter.h"

#include <string>

namespace PhotoCore {

// The selection eraser: only the base painter's fields; its class id names the tool.
class CORE_SETTINGS_EXPORT SettingsPainterSelEraser
    : public RegisteredPainter<SettingsPainterSelEraser, SettingsPainter>
{
public:
    // "typePaintSelEraser".
    static const std::string CLASS_ID;

    const std::string& GetClassId() const override;
};

} // namespace PhotoCore
