#pragma once

#include "CoreSettingsGlobal.h"
#include "Painters/RegisteredPainter.h"
#include "Painters/SettingsPainterSelSmooth.h"

#include <string>

namespace PhotoCore {

// The colour brush: a smoothing selection painter with a class id of its own.
class CORE_SETTINGS_EXPORT SettingsPainterColorBrush
    : public RegisteredPainter<SettingsPainterColorBrush, SettingsPainterSelSmooth>
{
public:
    // "typePaintColorBrush".
    static const std::string CLASS_ID;

    const std::string& GetClassId() const override;
};

} // namespace PhotoCore
