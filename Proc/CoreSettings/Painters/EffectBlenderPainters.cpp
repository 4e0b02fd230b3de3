/*
 * Gives the effect-blender base and the effect brush their field tables and tree methods, and
 * gives three painter classes their class ids. Each Serialize and Deserialize runs its base class
 * first and then its own table, so one tree holds the base keys followed by this class's keys.
 */
#include "Painters/PainterFields.h"
#include "Painters/SettingsPainterEffectBlenderBase.h"
#include "Painters/SettingsPainterEffectBlenderWithBrush.h"
#include "Painters/SettingsPainterEffectBlenderWithErase.h"
#include "Painters/SettingsPainterEffectBrush.h"
#include "Util/SerializableMember.h"

namespace PhotoCore {

template <>
struct FieldTable<SettingsPainterEffectBlenderBase>
{
    using R = SettingsPainterEffectBlenderBase;
    // m_effectsSettings is stored under the single key "core" through a serializable-member entry
    // rather than a KALEON_FIELD.
    static constexpr auto kEntries = std::make_tuple(MakeSerializableMember<R, &R::m_effectsSettings>("core"));
};

template <>
struct FieldTable<SettingsPainterEffectBrush>
{
    using R = SettingsPainterEffectBrush;
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(R, m_packageName), KALEON_FIELD(R, m_presetName), KALEON_FIELD(R, m_packageIndex),
                        KALEON_FIELD(R, m_applyLocal), KALEON_FIELD(R, m_singleEffect));
};

void SettingsPainterEffectBlenderBase::Serialize(PropertyTree& tree) const
{
    // The blend base builds on the non-indexed brush, so its tree also carries that painter's
    // opacity key.
    SettingsPainterSelBrushNonIndexed::Serialize(tree);
    WriteFields(*this, tree, kPainterWrite);
}

void SettingsPainterEffectBlenderBase::Deserialize(const PropertyTree& tree)
{
    SettingsPainterSelBrushNonIndexed::Deserialize(tree);
    ReadFields(*this, tree.getMap(), kPainterRead);
}

const std::string& SettingsPainterEffectBlenderWithBrush::GetClassId() const
{
    return CLASS_ID;
}

const std::string& SettingsPainterEffectBlenderWithErase::GetClassId() const
{
    return CLASS_ID;
}

const std::string& SettingsPainterEffectBrush::GetClassId() const
{
    return CLASS_ID;
}

void SettingsPainterEffectBrush::Serialize(PropertyTree& tree) const
{
    // The effect brush chains to SettingsPainter directly, so this chain writes no opacity key.
    SettingsPainter::Serialize(tree);
    WriteFields(*this, tree, kPainterWrite);
}

void SettingsPainterEffectBrush::Deserialize(const PropertyTree& tree)
{
    SettingsPainter::Deserialize(tree);
    ReadFields(*this, tree.getMap(), kPainterRead);
}

} // namespace PhotoCore
