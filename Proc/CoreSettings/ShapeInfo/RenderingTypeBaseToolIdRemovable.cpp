/*
 * Extends removal so the base first hides and unsaves the shape, and then, only when asked, clears
 * the shape's current tool to NONE.
 */
#include "ShapeInfo/RenderingTypeBaseToolIdRemovable.h"

#include "ShapeInfo/ShapeInfoBase.h"

namespace PhotoCore {

RenderingTypeBaseToolIdRemovable::~RenderingTypeBaseToolIdRemovable() = default;

void RenderingTypeBaseToolIdRemovable::Remove(ShapeInfoBase& shape, bool removeTool)
{
    RenderingTypeBase::Remove(shape, removeTool);
    if (removeTool)
        shape.SetCurrentTool(IToolsId::NONE);
}

} // namespace PhotoCore
