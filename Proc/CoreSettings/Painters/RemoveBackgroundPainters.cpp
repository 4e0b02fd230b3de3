/*
 * Gives the remove-background selection painters their class ids, and gives their common painter
 * its one extra key, the smooth-boundary flag. The common painter writes SettingsPainter's keys
 * and then m_smoothBoundary, and reads them in the same order, so a failure in the base part
 * leaves the flag untouched.
 */
#include "Painters/PainterFields.h"
#include "Painters/SettingsPainterSelBrushBackgroundRemoveBackground.h"
#include "Painters/SettingsPainterSelBrushForegroundRemoveBackground.h"
#include "Painters/SettingsPainterSelBrushRefineRemoveBackground.h"
#include "Painters/SettingsPainterSelCommonRemoveBackground.h"
#include "Painters/SettingsPainterSelEraserRemoveBackground.h"
#include "Painters/SettingsPainterSelPolygonRemoveBackground.h"
#include "Painters/SettingsPainterSelSmoothRemoveBackground.h"

namespace PhotoCore {

template <>
struct FieldTable<SettingsPainterSelCommonRemoveBackground>
{
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(SettingsPainterSelCommonRemoveBackground, m_smoothBoundary));
};

void SettingsPainterSelCommonRemoveBackground::Serialize(PropertyTree& tree) const
{
    // Calling SettingsPainter directly means that none of the brush painters' keys, such as the
    // opacity, come from this chain.
    SettingsPainter::Serialize(tree);
    WriteFields(*this, tree, kPainterWrite);
}

void SettingsPainterSelCommonRemoveBackground::Deserialize(const PropertyTree& tree)
{
    SettingsPainter::Deserialize(tree);
    ReadFields(*this, tree.getMap(), kPainterRead);
}

// Each class id is a reference to a static string of its class, so it stays valid for the
// program's whole run.
const std::string& SettingsPainterSelBrushForegroundRemoveBackground::GetClassId() const
{
    return CLASS_ID;
}

const std::string& SettingsPainterSelBrushBackgroundRemoveBackground::GetClassId() const
{
    return CLASS_ID;
}

const std::string& SettingsPainterSelBrushRefineRemoveBackground::GetClassId() const
{
    return CLASS_ID;
}

const std::string& SettingsPainterSelEraserRemoveBackground::GetClassId() const
{
    return CLASS_ID;
}

const std::string& SettingsPainterSelSmoothRemoveBackground::GetClassId() const
{
    return CLASS_ID;
}

const std::string& SettingsPainterSelPolygonRemoveBackground::GetClassId() const
{
    return CLASS_ID;
}

} // namespace PhotoCore
