/*
 * Declares the eraser painter of the background-removal tool, registered over the shared
 * background-removal selection base; the only thing it adds is its own class id.
 */
#pragma once

#include "CoreSettingsGlobal.h"
#include "Painters/RegisteredPainter.h"
#include "Painters/SettingsPainterSelCommonRemoveBackground.h"

#include <string>

namespace PhotoCore {

// The eraser of the background-removal tool.
class CORE_SETTINGS_EXPORT SettingsPainterSelEraserRemoveBackground
    : public RegisteredPainter<SettingsPainterSelEraserRemoveBackground, SettingsPainterSelCommonRemoveBackground>
{
public:
    // "typePaintSelEraserBackground".
    static const std::string CLASS_ID;

    const std::string& GetClassId() const override;
};

} // namespace PhotoCore
