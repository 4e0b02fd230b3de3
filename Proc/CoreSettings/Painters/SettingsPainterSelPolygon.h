#pragma once

#include "CoreSettingsGlobal.h"
#include "Painters/RegisteredPainter.h"
#include "Painters/SettingsPainter.h"

#include <string>

namespace PhotoCore {

// The polygon selection: only the base painter's fields; its class id names the tool.
class CORE_SETTINGS_EXPORT SettingsPainterSelPolygon
    : public RegisteredPainter<SettingsPainterSelPolygon, SettingsPainter>
{
public:
    // "typePaintSelPolygon".
    static const std::string CLASS_ID;

    const std::string& GetClassId() const override;
};

} // namespace PhotoCore
