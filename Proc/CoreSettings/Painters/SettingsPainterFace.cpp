/*
 * Gives the face tool its class id and its save and load. Each runs the package painter's step,
 * then the faces, the index and the default effect in table order. It also sets the clone-on-set
 * rule for that effect.
 */
#include "Painters/SettingsPainterFace.h"

#include "FaceFields.h"
#include "Painters/PainterFields.h"

namespace PhotoCore {

template <>
struct FieldTable<SettingsPainterFace>
{
    using R = SettingsPainterFace;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_faces), KALEON_FIELD(R, m_currentFaceIndex),
                                                     KALEON_FIELD(R, m_defaultEffect));
};

const std::string& SettingsPainterFace::GetClassId() const
{
    return CLASS_ID;
}

void SettingsPainterFace::Serialize(PropertyTree& tree) const
{
    SettingsPainterEffectsPackage::Serialize(tree);
    WriteFields(*this, tree, kPainterWrite);
}

void SettingsPainterFace::Deserialize(const PropertyTree& tree)
{
    SettingsPainterEffectsPackage::Deserialize(tree);
    ReadFields(*this, tree.getMap(), kPainterRead);
}

// Cloning keeps the stored effect apart from the caller's object, whatever else still holds that
// object.
void SettingsPainterFace::SetDefaultEffect(const std::shared_ptr<const IEffectSettings>& effect)
{
    // Note: an empty pointer clears rather than failing on the missing object.
    m_defaultEffect = effect ? effect->Clone() : nullptr;
}

} // namespace PhotoCore
