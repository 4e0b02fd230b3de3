#pragma once

#include "Conf/FrameInfo.h"
#include "Const.h"
#include "CoreSettingsGlobal.h"
#include "Proc/SettingsEffectTranspose.h"
#include "ShapeInfo/PositionType.h"

namespace PhotoCore {

// How a shape's rendering type follows a geometric change of the image. Sizes are fractions
// of the frame's width and height; a zero-sized frame or ROI gives non-finite sizes, which
// are stored as they come.
class CORE_SETTINGS_EXPORT IRenderingType
{
public:
    virtual void Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose) = 0;
    virtual void Resize(const Conf::FrameInfo& oldFrame, const Conf::FrameInfo& newFrame, PositionType& position) = 0;
    virtual void Crop(const Conf::FrameInfo& frame, const ROI& roi) = 0;
    virtual ~IRenderingType();

protected:
    IRenderingType() = default;
    IRenderingType(const IRenderingType&) = default;
    IRenderingType& operator=(const IRenderingType&) = default;

    // width *= W / roi.width; height *= H / roi.height.
    static void CropImpl(const Conf::FrameInfo& frame, const ROI& roi, double& width, double& height);

    // Re-fits a rectangle of relative size width x height, rotated by the position's angle,
    // to a resize that may scale the axes differently: the longer side after the resize keeps
    // its direction's stretch, the other keeps the area; the angle turns (keeping its sign)
    // and size is scaled across the new direction, rounded and at least 1. A scale that is
    // not finite or does not fit 32 bits (a zero-sized frame) keeps the old size.
    static void ResizeImpl(const Conf::FrameInfo& oldFrame, const Conf::FrameInfo& newFrame, double& width,
                           double& height, PositionType& position, unsigned int& size);

    // -1 for transpose types that keep the axes (0 and 2), else H / W.
    static double GetTransposeAspect(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose);
};

} // namespace PhotoCore
