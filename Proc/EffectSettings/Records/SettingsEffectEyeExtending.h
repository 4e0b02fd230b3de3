#pragma once

#include "EffectSettingsGlobal.h"
#include "FaceFields.h"
#include "FieldTable.h"
#include "Proc/FaceParts.h"
#include "Proc/Settings.h"

#include <string>

namespace Proc {

// Parameters of eye extending: the two eyes of one face and how strongly to enlarge them.
class EFFECT_SETTINGS_EXPORT SettingsEffectEyeExtending : public SettingsRecord<SettingsEffectEyeExtending>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_EYE_EXTENDING";

    // The strength starts at 0.0.
    explicit SettingsEffectEyeExtending(FaceEyes eyes = FaceEyes());
    SettingsEffectEyeExtending(const SettingsEffectEyeExtending&) = default;
    SettingsEffectEyeExtending& operator=(const SettingsEffectEyeExtending&) = default;
    ~SettingsEffectEyeExtending() override;

    // The left eye, the right eye, then the strength exactly.
    bool operator==(const SettingsEffectEyeExtending& other) const
    {
        return m_eyes.m_left == other.m_eyes.m_left && m_eyes.m_right == other.m_eyes.m_right
            && m_strength == other.m_strength;
    }
    bool operator!=(const SettingsEffectEyeExtending& other) const { return !(*this == other); }

    // Without the contour of both eyes there is nothing to extend; the strength is not looked at.
    bool IsEmpty() const override;

    const FaceEyes& GetEyes() const { return m_eyes; }
    void SetEyes(const FaceEyes& eyes) { m_eyes = eyes; }
    double GetStrength() const { return m_strength; }
    void SetStrength(double strength) { m_strength = strength; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectEyeExtending>;

    FaceEyes m_eyes;
    double m_strength = 0.0;
};

} // namespace Proc

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectEyeExtending>
{
    using R = Proc::SettingsEffectEyeExtending;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_eyes), KALEON_FIELD(R, m_strength));
};
