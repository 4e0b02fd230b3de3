#pragma once

#include "CoreSettingsGlobal.h"
#include "Painters/RegisteredPainter.h"
#include "Painters/SettingsPainter.h"

#include <string>

namespace PhotoCore {

// The selection brush: only the base painter's fields; its class id names the tool.
class CORE_SETTINGS_EXPORT SettingsPainterSelBrush : public RegisteredPainter<SettingsPainterSelBrush, SettingsPainter>
{
public:
    // "typePaintSelBrush".
    static const std::string CLASS_ID;

    const std::string& GetClassId() const override;
};

} // namespace PhotoCore
