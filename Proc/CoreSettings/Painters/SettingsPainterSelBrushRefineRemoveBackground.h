/*
 * Gives the background-removal tool's refine brush a class id of its own over the shared smoothing
 * base.
 */
#pragma once

#include "CoreSettingsGlobal.h"
#include "Painters/RegisteredPainter.h"
#include "Painters/SettingsPainterSelCommonRemoveBackground.h"

#include <string>

namespace PhotoCore {

// The refine brush of the background-removal tool.
class CORE_SETTINGS_EXPORT SettingsPainterSelBrushRefineRemoveBackground
    : public RegisteredPainter<SettingsPainterSelBrushRefineRemoveBackground, SettingsPainterSelCommonRemoveBackground>
{
public:
    // "typePaintSelBrushRefine".
    static const std::string CLASS_ID;

    // Same shape as the background brush; only the returned id differs.
    const std::string& GetClassId() const override;
};

} // namespace PhotoCore
