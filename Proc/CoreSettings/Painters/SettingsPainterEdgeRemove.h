#pragma once

#include "CoreSettingsGlobal.h"
#include "Painters/RegisteredPainter.h"
#include "Painters/SettingsPainterEffectsPackageBlendSource.h"

#include <string>

namespace PhotoCore {

// The edge-removal tool: a blend-source painter whose mask mode starts as Used. It saves and
// loads as its base does, against the base's defaults: a tree without "maskMode" reads NotUsed.
class CORE_SETTINGS_EXPORT SettingsPainterEdgeRemove
    : public RegisteredPainter<SettingsPainterEdgeRemove, SettingsPainterEffectsPackageBlendSource>
{
public:
    // "typePaintEdgeRemove".
    static const std::string CLASS_ID;

    SettingsPainterEdgeRemove();

    const std::string& GetClassId() const override;
};

} // namespace PhotoCore
