#pragma once

#include "EffectSettingsGlobal.h"
#include "FaceFields.h"
#include "FieldTable.h"
#include "IEffectSettings.h"
#include "Proc/Face.h"
#include "Proc/Settings.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace PhotoCore {

// Parameters of the face package: the faces of a photo, each with the effect chosen for
// it, and which of them is current. Each item owns its effect: every copy of an item, and
// so of the record, holds a clone, never the same object.
class EFFECT_SETTINGS_EXPORT SettingsEffectFacePackage : public Proc::SettingsRecord<SettingsEffectFacePackage>
{
public:
    struct EFFECT_SETTINGS_EXPORT FaceItem
    {
        Proc::Face face;
        std::shared_ptr<IEffectSettings> effect;

        FaceItem();
        // Takes the given effect as it is, shared with the caller.
        FaceItem(Proc::Face itemFace, std::shared_ptr<IEffectSettings> itemEffect);
        // Clones the source's effect; an item without effect stays without one.
        FaceItem(const FaceItem& other);
        FaceItem& operator=(const FaceItem& other);
        // Hands the effect over, leaving the source without one: a list that grows, or is read
        // item by item, would otherwise clone every nested effect again at each level.
        FaceItem(FaceItem&& other) noexcept;
        FaceItem& operator=(FaceItem&& other) noexcept;
        ~FaceItem();

        // Equal faces and the very same effect object (or none on both sides).
        bool operator==(const FaceItem& other) const;
        bool operator!=(const FaceItem& other) const { return !(*this == other); }
    };

    inline static const std::string CLASS_ID = "SettingsEffectFacePackage";

    SettingsEffectFacePackage() = default;
    // Takes over the items of the list as they are, their effects included.
    SettingsEffectFacePackage(std::size_t currentFaceIndex, std::vector<FaceItem> faces);
    SettingsEffectFacePackage(const SettingsEffectFacePackage& other) = default;
    SettingsEffectFacePackage& operator=(const SettingsEffectFacePackage& other);
    ~SettingsEffectFacePackage() override;

    // The index, then the items in order: faces exactly, effects by value (the same object
    // or both empty also count as equal).
    bool operator==(const SettingsEffectFacePackage& other) const;
    bool operator!=(const SettingsEffectFacePackage& other) const { return !(*this == other); }

    // Compares with the other record on the left. Throws std::bad_cast for another record type.
    bool IsEqualTo(const Proc::Settings& other) const override;
    // No item, whatever the index.
    bool IsEmpty() const override { return m_facesEffects.empty(); }

    std::size_t GetCurrentFace() const { return m_currentFaceIndex; }
    // Note: not checked against the list; whoever reads the index must check it.
    void SetCurrentFace(std::size_t index) { m_currentFaceIndex = index; }
    const std::vector<FaceItem>& GetFaces() const { return m_facesEffects; }
    // Copies the list, cloning its effects; given the record's own list it does nothing.
    void SetFaces(const std::vector<FaceItem>& faces);

private:
    friend struct FieldTable<SettingsEffectFacePackage>;

    std::size_t m_currentFaceIndex = 0;
    std::vector<FaceItem> m_facesEffects;
};

} // namespace PhotoCore

// An item's face and effect carry no prefix and are their own keys.
template <>
struct PhotoCore::FieldTable<PhotoCore::SettingsEffectFacePackage::FaceItem>
{
    using R = PhotoCore::SettingsEffectFacePackage::FaceItem;
    static constexpr auto kEntries = std::make_tuple(MakeField<R>("face", &R::face), MakeField<R>("effect", &R::effect));
};

// Read element by element: a failing nested effect keeps the items completed before it.
template <>
struct PhotoCore::FieldTable<PhotoCore::SettingsEffectFacePackage>
{
    using R = PhotoCore::SettingsEffectFacePackage;
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(R, m_currentFaceIndex), KALEON_FIELD(R, m_facesEffects));
};
