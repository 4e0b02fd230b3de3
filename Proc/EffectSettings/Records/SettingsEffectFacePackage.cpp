/*
 * Implements the face package's deep-copy rules: copying a FaceItem clones its effect through
 * Clone, while moving hands the shared pointer over. The record's copy constructor and assignment
 * are built on these item copies, so each copy of the package owns fresh effects. Record equality
 * compares effects by value through IEffectSettings::Equals, whereas an item's own == compares
 * effect pointers. IsEqualTo casts the generic settings to this type before comparing.
 */
#include "SettingsEffectFacePackage.h"

#include <typeinfo>
#include <utility>

namespace PhotoCore {

namespace {

// A null effect stays null instead of being dereferenced; otherwise the effect produces its own
// copy.
std::shared_ptr<IEffectSettings> CloneOf(const std::shared_ptr<IEffectSettings>& effect)
{
    return effect ? effect->Clone() : nullptr;
}

} // namespace

SettingsEffectFacePackage::FaceItem::FaceItem() = default;

SettingsEffectFacePackage::FaceItem::FaceItem(Proc::Face itemFace, std::shared_ptr<IEffectSettings> itemEffect)
    : face(std::move(itemFace))
    , effect(std::move(itemEffect))
{
}

SettingsEffectFacePackage::FaceItem::FaceItem(const FaceItem& other)
    : face(other.face)
    , effect(CloneOf(other.effect))
{
}

SettingsEffectFacePackage::FaceItem& SettingsEffectFacePackage::FaceItem::operator=(const FaceItem& other)
{
    if (this != &other) {
        // Clone first: a failing clone leaves the item as it was.
        std::shared_ptr<IEffectSettings> cloned = CloneOf(other.effect);
        face = other.face;
        effect = std::move(cloned);
    }
    return *this;
}

SettingsEffectFacePackage::FaceItem::FaceItem(FaceItem&& other) noexcept = default;
SettingsEffectFacePackage::FaceItem& SettingsEffectFacePackage::FaceItem::operator=(FaceItem&& other) noexcept = default;
SettingsEffectFacePackage::FaceItem::~FaceItem() = default;

bool SettingsEffectFacePackage::FaceItem::operator==(const FaceItem& other) const
{
    // Compares pointer identity, so a copied item, whose effect is a fresh clone, is unequal to
    // its source unless neither has an effect.
    return face == other.face && effect == other.effect;
}

SettingsEffectFacePackage::SettingsEffectFacePackage(std::size_t currentFaceIndex, std::vector<FaceItem> faces)
    : m_currentFaceIndex(currentFaceIndex)
    , m_facesEffects(std::move(faces))
{
}

// Member by member: the list's assignment clones through FaceItem and leaves itself alone.
SettingsEffectFacePackage& SettingsEffectFacePackage::operator=(const SettingsEffectFacePackage& other) = default;

SettingsEffectFacePackage::~SettingsEffectFacePackage() = default;

bool SettingsEffectFacePackage::operator==(const SettingsEffectFacePackage& other) const
{
    // A different index or item count ends the check before any effect is compared.
    if (m_currentFaceIndex != other.m_currentFaceIndex || m_facesEffects.size() != other.m_facesEffects.size())
        return false;
    for (std::size_t i = 0; i < m_facesEffects.size(); ++i) {
        const FaceItem& mine = m_facesEffects[i];
        const FaceItem& theirs = other.m_facesEffects[i];
        if (mine.face != theirs.face || !IEffectSettings::Equals(mine.effect, theirs.effect))
            return false;
    }
    return true;
}

bool SettingsEffectFacePackage::IsEqualTo(const Proc::Settings& other) const
{
    return dynamic_cast<const SettingsEffectFacePackage&>(other) == *this;
}

void SettingsEffectFacePackage::SetFaces(const std::vector<FaceItem>& faces)
{
    if (&faces != &m_facesEffects)
        m_facesEffects = faces;
}

} // namespace PhotoCore
