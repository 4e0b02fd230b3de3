#pragma once

#include "CoreSettingsGlobal.h"
#include "Painters/RegisteredPainter.h"
#include "Painters/SettingsPainter.h"

#include <string>

namespace PhotoCore {

// The lasso selection: only the base painter's fields; its class id names the tool.
class CORE_SETTINGS_EXPORT SettingsPainterSelLasso : public RegisteredPainter<SettingsPainterSelLasso, SettingsPainter>
{
public:
    // "typePaintSelLasso".
    static const std::string CLASS_ID;

    const std::string& GetClassId() const override;
};

} // namespace PhotoCore
