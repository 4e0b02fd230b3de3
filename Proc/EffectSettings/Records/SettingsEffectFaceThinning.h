#pragma once

#include "EffectSettingsGlobal.h"
#include "FaceFields.h"
#include "FieldTable.h"
#include "Proc/FaceParts.h"
#include "Proc/Settings.h"

#include <string>

namespace Proc {

// Parameters of face thinning: the outline of one face and how strongly to narrow it.
class EFFECT_SETTINGS_EXPORT SettingsEffectFaceThinning : public SettingsRecord<SettingsEffectFaceThinning>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_FACE_THINNING";

    // The strength starts at 0.0.
    explicit SettingsEffectFaceThinning(FaceOutline faceOutline = FaceOutline());
    SettingsEffectFaceThinning(const SettingsEffectFaceThinning&) = default;
    SettingsEffectFaceThinning& operator=(const SettingsEffectFaceThinning&) = default;
    ~SettingsEffectFaceThinning() override;

    // The outline's points in order, then the strength exactly.
    bool operator==(const SettingsEffectFaceThinning& other) const
    {
        return m_faceOutline == other.m_faceOutline && m_strength == other.m_strength;
    }
    bool operator!=(const SettingsEffectFaceThinning& other) const { return !(*this == other); }

    // Only the strength decides; the outline is not looked at.
    bool IsEmpty() const override { return m_strength == 0.0; }

    const FaceOutline& GetFaceOutline() const { return m_faceOutline; }
    void SetFaceOutline(const FaceOutline& faceOutline) { m_faceOutline = faceOutline; }
    double GetStrength() const { return m_strength; }
    void SetStrength(double strength) { m_strength = strength; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectFaceThinning>;

    FaceOutline m_faceOutline;
    double m_strength = 0.0;
};

} // namespace Proc

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectFaceThinning>
{
    using R = Proc::SettingsEffectFaceThinning;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_faceOutline), KALEON_FIELD(R, m_strength));
};
