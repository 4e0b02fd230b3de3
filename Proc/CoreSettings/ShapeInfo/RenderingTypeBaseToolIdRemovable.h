#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/RenderingTypeBase.h"

namespace PhotoCore {

// The rendering-type base whose removal can also detach the shape from its tool.
struct CORE_SETTINGS_EXPORT RenderingTypeBaseToolIdRemovable : RenderingTypeBase
{
    RenderingTypeBaseToolIdRemovable() = default;
    RenderingTypeBaseToolIdRemovable(const RenderingTypeBaseToolIdRemovable&) = default;
    RenderingTypeBaseToolIdRemovable(RenderingTypeBaseToolIdRemovable&&) = default;
    RenderingTypeBaseToolIdRemovable& operator=(const RenderingTypeBaseToolIdRemovable&) = default;
    RenderingTypeBaseToolIdRemovable& operator=(RenderingTypeBaseToolIdRemovable&&) = default;
    ~RenderingTypeBaseToolIdRemovable() override;

    // The base's removal; then, when removeTool is set, the shape's tool becomes NONE through
    // its virtual SetCurrentTool (preserve flag true).
    void Remove(ShapeInfoBase& shape, bool removeTool) override;
};

} // namespace PhotoCore
