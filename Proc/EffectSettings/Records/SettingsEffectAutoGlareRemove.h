/*
 * Wraps one face's landmarks as an effect record; equality, emptiness and saving all go through
 * the single Face member.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "FaceFields.h"
#include "FieldTable.h"
#include "Proc/Face.h"
#include "Proc/Settings.h"

#include <string>

namespace Proc {

// Parameters of glare removal: the landmarks of the face to clear of glare.
class EFFECT_SETTINGS_EXPORT SettingsEffectAutoGlareRemove : public SettingsRecord<SettingsEffectAutoGlareRemove>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_AUTO_GLARE_REMOVE";

    SettingsEffectAutoGlareRemove() = default;
    SettingsEffectAutoGlareRemove(const SettingsEffectAutoGlareRemove&) = default;
    SettingsEffectAutoGlareRemove& operator=(const SettingsEffectAutoGlareRemove&) = default;
    ~SettingsEffectAutoGlareRemove() override;

    // Equal exactly when the faces are, by Face's own operator==.
    bool operator==(const SettingsEffectAutoGlareRemove& other) const { return m_face == other.m_face; }
    bool operator!=(const SettingsEffectAutoGlareRemove& other) const { return !(*this == other); }

    // Overrides the base rule: the record has nothing to do when its face is empty, so Face
    // decides.
    bool IsEmpty() const override { return m_face.IsEmpty(); }

    const Face& GetFace() const { return m_face; }
    void SetFace(const Face& face) { m_face = face; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectAutoGlareRemove>;

    Face m_face;
};

} // namespace Proc

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectAutoGlareRemove>
{
    // The whole face is one entry, read straight into m_face.
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(Proc::SettingsEffectAutoGlareRemove, m_face));
};
