/*
 * Gives the clone tool its class id and its save and load: each runs the opacity painter's step
 * first, then handles the two offsets listed in the field table.
 */
#include "Painters/SettingsPainterClone.h"

#include "Painters/PainterFields.h"

namespace PhotoCore {

template <>
struct FieldTable<SettingsPainterClone>
{
    using R = SettingsPainterClone;
    // Only the offsets are listed here, because the opacity is saved and loaded by the base.
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_offsetX), KALEON_FIELD(R, m_offsetY));
};

const std::string& SettingsPainterClone::GetClassId() const
{
    return CLASS_ID;
}

void SettingsPainterClone::Serialize(PropertyTree& tree) const
{
    SettingsPainterSelBrushNonIndexed::Serialize(tree);
    WriteFields(*this, tree, kPainterWrite);
}

void SettingsPainterClone::Deserialize(const PropertyTree& tree)
{
    SettingsPainterSelBrushNonIndexed::Deserialize(tree);
    ReadFields(*this, tree.getMap(), kPainterRead);
}

} // namespace PhotoCore
