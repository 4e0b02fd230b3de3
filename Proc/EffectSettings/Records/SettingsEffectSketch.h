#pragma once

#include "DetailBlurNoiseFields.h"
#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Color.h"
#include "Proc/Settings.h"
#include "Proc/SettingsEffectBlurRadial.h"
#include "Proc/SettingsEffectNoiseVideo.h"
#include "SettingsEffectCharcoal.h"
#include "SettingsEffectCompose.h"

#include <string>

namespace Proc {

// Parameters of the sketch effect: a drawing colour and the four steps that make the
// drawing (noise, motion blur, charcoal, compositing).
// Note: the nested records start from the sketch's own defaults, not from theirs: noise
// strength 100, a linear motion of strength 0.1 at 135 degrees, charcoal radius 3 and
// sigma 3.0, and colour dodge.
class EFFECT_SETTINGS_EXPORT SettingsEffectSketch : public SettingsRecord<SettingsEffectSketch>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_SKETCH";

    SettingsEffectSketch();
    SettingsEffectSketch(const SettingsEffectSketch&) = default;
    SettingsEffectSketch& operator=(const SettingsEffectSketch&) = default;
    ~SettingsEffectSketch() override;

    // Colour, noise, motion, charcoal and compose, in this order; doubles exactly.
    bool operator==(const SettingsEffectSketch& other) const;
    bool operator!=(const SettingsEffectSketch& other) const { return !(*this == other); }

    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    const SettingsEffectNoiseVideo& GetNoise() const { return m_noise; }
    void SetNoise(const SettingsEffectNoiseVideo& noise) { m_noise = noise; }
    const SettingsEffectBlurRadial& GetMotion() const { return m_motion; }
    void SetMotion(const SettingsEffectBlurRadial& motion) { m_motion = motion; }
    const SettingsEffectCharcoal& GetCharcoal() const { return m_charcoal; }
    void SetCharcoal(const SettingsEffectCharcoal& charcoal) { m_charcoal = charcoal; }
    const SettingsEffectCompose& GetCompose() const { return m_compose; }
    void SetCompose(const SettingsEffectCompose& compose) { m_compose = compose; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectSketch>;

    Color m_color = Color::FromUnit(0xFF000000);
    SettingsEffectNoiseVideo m_noise;
    SettingsEffectBlurRadial m_motion;
    SettingsEffectCharcoal m_charcoal;
    SettingsEffectCompose m_compose;
};

} // namespace Proc

// A nested record is left out when it equals the sketch default's (noise 100, a linear motion,
// charcoal 3 and 3.0, colour dodge); inside a written one, each key is left out, and an
// absent key restored, against the nested type's own default (noise 0, a default radial blur,
// charcoal 0 and 0.5, no operator). So a charcoal of 0 and 0.5 is written as an empty map.
template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectSketch>
{
    using R = Proc::SettingsEffectSketch;
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(R, m_color), KALEON_FIELD(R, m_noise), KALEON_FIELD(R, m_motion),
                        KALEON_FIELD(R, m_charcoal), KALEON_FIELD(R, m_compose));
};
