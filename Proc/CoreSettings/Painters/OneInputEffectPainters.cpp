/*
 * Gives the one-input effect painters their class ids, and gives the rectangle painter its one
 * extra key, the radius. The rectangle writes and reads its table through the kept-fields helpers
 * rather than with the painter options used elsewhere.
 */
#include "Painters/SettingsPainterOneInputEffectBrush.h"
#include "Painters/SettingsPainterOneInputEffectEraser.h"
#include "Painters/SettingsPainterOneInputEffectLasso.h"
#include "Painters/SettingsPainterOneInputEffectPolygon.h"
#include "Painters/SettingsPainterOneInputEffectRectangle.h"
#include "Painters/SettingsPainterOneInputEffectStub.h"
#include "Painters/SettingsPainterOneInputEffectWand.h"
#include "Util/KeptFields.h"

namespace PhotoCore {

template <>
struct FieldTable<SettingsPainterOneInputEffectRectangle>
{
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(SettingsPainterOneInputEffectRectangle, m_radius));
};

const std::string& SettingsPainterOneInputEffectBrush::GetClassId() const
{
    return CLASS_ID;
}

SettingsPainterOneInputEffectEraser::SettingsPainterOneInputEffectEraser()
{
    // A newly constructed eraser has its embedded selection set to erase.
    m_selection.SetIsEraser(true);
}

const std::string& SettingsPainterOneInputEffectEraser::GetClassId() const
{
    return CLASS_ID;
}

const std::string& SettingsPainterOneInputEffectLasso::GetClassId() const
{
    return CLASS_ID;
}

const std::string& SettingsPainterOneInputEffectPolygon::GetClassId() const
{
    return CLASS_ID;
}

const std::string& SettingsPainterOneInputEffectRectangle::GetClassId() const
{
    return CLASS_ID;
}

void SettingsPainterOneInputEffectRectangle::Serialize(PropertyTree& tree) const
{
    // RegisteredPainter declares no Serialize of its own, so this call reaches the class it wraps
    // and writes that class's keys before the radius.
    RegisteredPainter::Serialize(tree);
    WriteAllFields(*this, tree);
}

void SettingsPainterOneInputEffectRectangle::Deserialize(const PropertyTree& tree)
{
    RegisteredPainter::Deserialize(tree);
    // Likewise the base part is read first, then the radius.
    ReadPresentFields(*this, tree);
}

const std::string& SettingsPainterOneInputEffectStub::GetClassId() const
{
    return CLASS_ID;
}

const std::string& SettingsPainterOneInputEffectWand::GetClassId() const
{
    return CLASS_ID;
}

} // namespace PhotoCore
