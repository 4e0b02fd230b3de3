#pragma once

#include "EffectSettingsGlobal.h"
#include "EnumNames.h"
#include "FieldTable.h"
#include "FlipSettings.h"
#include "Proc/Settings.h"
#include "Proc/SettingsEffectFlip.h"
#include "Proc/SettingsEffectTranspose.h"
#include "TransposeSettings.h"

#include <array>
#include <cstdint>
#include <string>

namespace Proc {

// Parameters of the texture effect: which texture to lay over the photo, how opaque, how
// it is fitted and placed, and how the texture itself is mirrored and turned.
class EFFECT_SETTINGS_EXPORT SettingsEffectTexture : public SettingsRecord<SettingsEffectTexture>
{
public:
    enum ResizeMode : std::int32_t { Scale = 0, Tile = 1 };

    inline static const std::string CLASS_ID = "EFFECT_TEXTURE";

    SettingsEffectTexture() = default;
    SettingsEffectTexture(const SettingsEffectTexture&) = default;
    SettingsEffectTexture& operator=(const SettingsEffectTexture&) = default;
    ~SettingsEffectTexture() override;

    // Every member; doubles exactly.
    bool operator==(const SettingsEffectTexture& other) const;
    bool operator!=(const SettingsEffectTexture& other) const { return !(*this == other); }

    // No texture, or a fully transparent one (a NaN alpha is not empty).
    bool IsEmpty() const override { return m_texture.empty() || m_alpha == 0.0; }

    ResizeMode GetResizeMode() const { return m_resizeMode; }
    void SetResizeMode(ResizeMode mode) { m_resizeMode = mode; }
    double GetAlpha() const { return m_alpha; }
    void SetAlpha(double alpha) { m_alpha = alpha; }
    const SettingsEffectFlip& GetFlip() const { return m_flip; }
    void SetFlip(const SettingsEffectFlip& flip) { m_flip = flip; }
    const SettingsEffectTranspose& GetTranspose() const { return m_transpose; }
    void SetTranspose(const SettingsEffectTranspose& transpose) { m_transpose = transpose; }
    double GetX() const { return m_x; }
    void SetX(double x) { m_x = x; }
    double GetY() const { return m_y; }
    void SetY(double y) { m_y = y; }
    bool GetIsPreview() const { return m_isPreview; }
    void SetIsPreview(bool isPreview) { m_isPreview = isPreview; }
    const std::string& GetTexture() const { return m_texture; }
    void SetTexture(const std::string& texture) { m_texture = texture; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectTexture>;

    ResizeMode m_resizeMode = Scale;
    double m_alpha = 0.0;
    SettingsEffectFlip m_flip;
    SettingsEffectTranspose m_transpose;
    double m_x = 0.5;
    double m_y = 0.5;
    bool m_isPreview = false;
    std::string m_texture;
};

} // namespace Proc

// Any other name reads as Scale.
template <>
struct PhotoCore::EnumNames<Proc::SettingsEffectTexture::ResizeMode>
{
    using E = Proc::SettingsEffectTexture::ResizeMode;
    static constexpr std::array<EnumName<E>, 2> kTable{{
        {Proc::SettingsEffectTexture::Scale, "Scale"},
        {Proc::SettingsEffectTexture::Tile, "Tile"},
    }};
    static constexpr E kFallback = Proc::SettingsEffectTexture::Scale;
};

// A nested flip or transpose is left out when it equals the texture default's; inside it,
// each key when it equals the nested type's own default.
template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectTexture>
{
    using R = Proc::SettingsEffectTexture;
    static constexpr auto kEntries = std::make_tuple(
        KALEON_FIELD(R, m_resizeMode), KALEON_FIELD(R, m_alpha), KALEON_FIELD(R, m_flip), KALEON_FIELD(R, m_transpose),
        KALEON_FIELD(R, m_x), KALEON_FIELD(R, m_y), KALEON_FIELD(R, m_isPreview), KALEON_FIELD(R, m_texture));
};
