#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/GroupInfoDetails.h"
#include "ShapeInfo/ShapeInfoT.h"

namespace PhotoCore {

extern template struct ShapeInfoT<GroupInfoDetails::RenderingType>;

// The group shape, class id "GroupInfo": other shapes that move, crop, resize and transpose
// as one.
struct CORE_SETTINGS_EXPORT GroupInfo : ShapeInfoT<GroupInfoDetails::RenderingType>
{
    KALEON_SHAPE_KIND(GroupInfo)

    // Turns the group's position and its members (each keeping its angle), then moves each
    // member so that it keeps, in pixels, its offset from the group's anchor.
    void Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose) override;
    // Moves the group and every member (nested groups recurse).
    void Shift(const Point& delta) override;
};

} // namespace PhotoCore
