/*
 * Gives the effects-package painters their tree forms and class ids. The package painter writes
 * SettingsPainter's keys and then its package info. The blend-source painter chains to it and adds
 * the mask mode and blend source, so its tree holds all three layers. The one-input, two-input and
 * edge-remove painters add only a class id here.
 */
#include "Painters/PainterFields.h"
#include "Painters/SettingsPainterEdgeRemove.h"
#include "Painters/SettingsPainterEffectsPackage.h"
#include "Painters/SettingsPainterEffectsPackageBlendSource.h"
#include "Painters/SettingsPainterEffectsPackageOneInput.h"
#include "Painters/SettingsPainterEffectsPackageTwoInput.h"

namespace PhotoCore {

template <>
struct FieldTable<SettingsPainterEffectsPackage>
{
    using R = SettingsPainterEffectsPackage;
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD_AS(R, m_packageInfo, AlwaysWrittenNestedCodec<R::PackageInfo>));
};

template <>
struct FieldTable<SettingsPainterEffectsPackageBlendSource>
{
    using R = SettingsPainterEffectsPackageBlendSource;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_maskMode), KALEON_FIELD(R, m_blendSource));
};

void SettingsPainterEffectsPackage::Serialize(PropertyTree& tree) const
{
    SettingsPainter::Serialize(tree);
    WriteFields(*this, tree, kPainterWrite);
}

void SettingsPainterEffectsPackage::Deserialize(const PropertyTree& tree)
{
    SettingsPainter::Deserialize(tree);
    ReadFields(*this, tree.getMap(), kPainterRead);
}

const std::string& SettingsPainterEffectsPackageOneInput::GetClassId() const
{
    return CLASS_ID;
}

const std::string& SettingsPainterEffectsPackageTwoInput::GetClassId() const
{
    return CLASS_ID;
}

const std::string& SettingsPainterEffectsPackageBlendSource::GetClassId() const
{
    return CLASS_ID;
}

void SettingsPainterEffectsPackageBlendSource::Serialize(PropertyTree& tree) const
{
    // Chaining to the package painter, not to SettingsPainter, is what keeps the package info in
    // this tree.
    SettingsPainterEffectsPackage::Serialize(tree);
    WriteFields(*this, tree, kPainterWrite);
}

void SettingsPainterEffectsPackageBlendSource::Deserialize(const PropertyTree& tree)
{
    SettingsPainterEffectsPackage::Deserialize(tree);
    ReadFields(*this, tree.getMap(), kPainterRead);
}

SettingsPainterEdgeRemove::SettingsPainterEdgeRemove()
{
    // Every newly constructed edge-remove painter starts with mask mode Used.
    SetMaskMode(Used);
}

const std::string& SettingsPainterEdgeRemove::GetClassId() const
{
    return CLASS_ID;
}

} // namespace PhotoCore
