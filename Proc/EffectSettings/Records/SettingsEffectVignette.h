#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Color.h"
#include "Proc/Settings.h"
#include "Proc/SettingsEffectShapeMask.h"
#include "ShapeMaskFields.h"

#include <string>

namespace Proc {

// Parameters of the vignette: the shape that stays clear and the colour that darkens the rest.
// Note: the shape starts from the shape mask's defaults with its foreground 0 and its
// background 255, the reverse of a plain mask.
class EFFECT_SETTINGS_EXPORT SettingsEffectVignette : public SettingsRecord<SettingsEffectVignette>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_VIGNETTE";

    SettingsEffectVignette();
    SettingsEffectVignette(const SettingsEffectVignette&) = default;
    SettingsEffectVignette& operator=(const SettingsEffectVignette&) = default;
    ~SettingsEffectVignette() override;

    bool operator==(const SettingsEffectVignette& other) const
    {
        return m_alpha == other.m_alpha && m_color == other.m_color;
    }
    bool operator!=(const SettingsEffectVignette& other) const { return !(*this == other); }

    // A uniform mask leaves no vignette.
    bool IsEmpty() const override { return m_alpha.IsForegroundOnly(); }

    const SettingsEffectShapeMask& GetAlpha() const { return m_alpha; }
    void SetAlpha(const SettingsEffectShapeMask& alpha) { m_alpha = alpha; }
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectVignette>;

    SettingsEffectShapeMask m_alpha;
    Color m_color = Color::FromUnit(0xFF000000);
};

} // namespace Proc

// An absent "alpha" restores the vignette's own alpha; the keys inside a present one reset to
// a default-constructed mask's.
template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectVignette>
{
    using R = Proc::SettingsEffectVignette;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_alpha), KALEON_FIELD(R, m_color));
};
