/*
 * Gives the selection painters their class ids, and gives the non-indexed brush and the smoothing
 * painter their tree forms. These are chained as SettingsPainter, then the opacity, then the
 * colour and eraser flag. The smoothing painter answers GetBlenderSettingsSetter and GetSelSmooth
 * with itself, and the wand answers GetSelWand with itself; this is how
 * ISettingsPainter::SetCurrentTool and other callers reach them inside a painter.
 */
#include "Painters/PainterFields.h"
#include "Painters/SettingsPainterColorBrush.h"
#include "Painters/SettingsPainterSelBrush.h"
#include "Painters/SettingsPainterSelBrushNonIndexed.h"
#include "Painters/SettingsPainterSelEraser.h"
#include "Painters/SettingsPainterSelLasso.h"
#include "Painters/SettingsPainterSelPolygon.h"
#include "Painters/SettingsPainterSelSmooth.h"
#include "Painters/SettingsPainterSelWand.h"

namespace PhotoCore {

template <>
struct FieldTable<SettingsPainterSelBrushNonIndexed>
{
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(SettingsPainterSelBrushNonIndexed, m_opacityPct));
};

template <>
struct FieldTable<SettingsPainterSelSmooth>
{
    using R = SettingsPainterSelSmooth;
    // m_blenderInitializer has no entry, so it is never written to a tree and a read leaves it as
    // it was.
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_color), KALEON_FIELD(R, m_isEraser));
};

const std::string& SettingsPainterSelBrush::GetClassId() const
{
    return CLASS_ID;
}

const std::string& SettingsPainterSelEraser::GetClassId() const
{
    return CLASS_ID;
}

const std::string& SettingsPainterSelLasso::GetClassId() const
{
    return CLASS_ID;
}

const std::string& SettingsPainterSelPolygon::GetClassId() const
{
    return CLASS_ID;
}

void SettingsPainterSelBrushNonIndexed::Serialize(PropertyTree& tree) const
{
    SettingsPainter::Serialize(tree);
    WriteFields(*this, tree, kPainterWrite);
}

void SettingsPainterSelBrushNonIndexed::Deserialize(const PropertyTree& tree)
{
    SettingsPainter::Deserialize(tree);
    ReadFields(*this, tree.getMap(), kPainterRead);
}

void SettingsPainterSelSmooth::Serialize(PropertyTree& tree) const
{
    SettingsPainterSelBrushNonIndexed::Serialize(tree);
    WriteFields(*this, tree, kPainterWrite);
}

void SettingsPainterSelSmooth::Deserialize(const PropertyTree& tree)
{
    SettingsPainterSelBrushNonIndexed::Deserialize(tree);
    ReadFields(*this, tree.getMap(), kPainterRead);
}

Blender::IBlenderSettingsSetter* SettingsPainterSelSmooth::GetBlenderSettingsSetter()
{
    // The smoothing painter is itself an IBlenderSettingsSetter, so this pointer converts
    // implicitly to that base.
    return this;
}

const Blender::IBlenderSettingsSetter* SettingsPainterSelSmooth::GetBlenderSettingsSetter() const
{
    return this;
}

SettingsPainterSelSmooth* SettingsPainterSelSmooth::GetSelSmooth()
{
    // Returning this, not null, tells SetCurrentTool that the painter is its own smoothing
    // painter, so it does not pass the tool on to itself.
    return this;
}

const SettingsPainterSelSmooth* SettingsPainterSelSmooth::GetSelSmooth() const
{
    return this;
}

const Blender::IBlender::Initializer& SettingsPainterSelSmooth::GetBlenderInitializer() const
{
    return m_blenderInitializer;
}

void SettingsPainterSelSmooth::SetBlenderInitializer(const Blender::IBlender::Initializer& initializer)
{
    m_blenderInitializer = initializer;
}

const std::string& SettingsPainterColorBrush::GetClassId() const
{
    return CLASS_ID;
}

const std::string& SettingsPainterSelWand::GetClassId() const
{
    return CLASS_ID;
}

SettingsPainterSelWand* SettingsPainterSelWand::GetSelWand()
{
    // Same pattern for the wand: SetCurrentTool sees the painter itself and skips handing the tool
    // on.
    return this;
}

const SettingsPainterSelWand* SettingsPainterSelWand::GetSelWand() const
{
    return this;
}

} // namespace PhotoCore
