/*
 * Gives the background-removal tool's background brush a class id; all its data, save and load
 * come from the shared base.
 */
#pragma once

#include "CoreSettingsGlobal.h"
#include "Painters/RegisteredPainter.h"
#include "Painters/SettingsPainterSelCommonRemoveBackground.h"

#include <string>

namespace PhotoCore {

// The background brush of the background-removal tool.
class CORE_SETTINGS_EXPORT SettingsPainterSelBrushBackgroundRemoveBackground
    : public RegisteredPainter<SettingsPainterSelBrushBackgroundRemoveBackground,
                               SettingsPainterSelCommonRemoveBackground>
{
public:
    // "typePaintSelBrushBackground".
    static const std::string CLASS_ID;

    // This is the only member the class adds; its smoothing value comes from the base.
    const std::string& GetClassId() const override;
};

} // namespace PhotoCore
