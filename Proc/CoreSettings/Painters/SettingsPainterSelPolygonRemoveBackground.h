#pragma once

#include "CoreSettingsGlobal.h"
#include "Painters/RegisteredPainter.h"
#include "Painters/SettingsPainterSelPolygon.h"
#include "Painters/SettingsPainterSelSmooth.h"
#include "Painters/SettingsPainterWithSelection.h"

#include <string>

namespace PhotoCore {

// The polygon of the background-removal tool: a polygon painter that embeds a smoothing
// painter (reached through GetSelSmooth and GetBlenderSettingsSetter) and saves it into its
// own map: "drawingTool" and "ToolName" hold the embedded painter's values, and after loading
// both painters hold the same drawing tool, mode and tool.
class CORE_SETTINGS_EXPORT SettingsPainterSelPolygonRemoveBackground
    : public RegisteredPainter<SettingsPainterSelPolygonRemoveBackground,
                               SettingsPainterWithSelection<SettingsPainterSelPolygon, SettingsPainterSelSmooth>>
{
public:
    // "typePaintSelPolygonRemoveBackground".
    static const std::string CLASS_ID;

    const std::string& GetClassId() const override;
};

} // namespace PhotoCore
