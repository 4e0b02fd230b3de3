#pragma once

#include "CoreSettingsGlobal.h"
#include "Painters/RegisteredPainter.h"
#include "Painters/SettingsPainterSelSmooth.h"

#include <string>

namespace PhotoCore {

// The smoothing brush of the background-removal tool: a smoothing selection painter with a class id of its own.
class CORE_SETTINGS_EXPORT SettingsPainterSelSmoothRemoveBackground
    : public RegisteredPainter<SettingsPainterSelSmoothRemoveBackground, SettingsPainterSelSmooth>
{
public:
    // "typePaintSelSmoothRemoveBackground".
    static const std::string CLASS_ID;

    const std::string& GetClassId() const override;
};

} // namespace PhotoCore
