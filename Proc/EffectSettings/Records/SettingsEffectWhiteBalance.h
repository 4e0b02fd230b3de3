#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Color.h"
#include "Proc/Settings.h"

#include <string>

namespace Proc {

// Parameters of the photo white balance: the colour that should come out neutral.
class EFFECT_SETTINGS_EXPORT SettingsEffectWhiteBalance : public SettingsRecord<SettingsEffectWhiteBalance>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_WHITE_BALANCE_PHOTO";

    SettingsEffectWhiteBalance() = default;
    SettingsEffectWhiteBalance(const SettingsEffectWhiteBalance&) = default;
    SettingsEffectWhiteBalance& operator=(const SettingsEffectWhiteBalance&) = default;
    ~SettingsEffectWhiteBalance() override;

    // All four bytes.
    bool operator==(const SettingsEffectWhiteBalance& other) const { return m_color == other.m_color; }
    bool operator!=(const SettingsEffectWhiteBalance& other) const { return !(*this == other); }

    // A grey reference is neutral already: its first three bytes are equal, whatever the fourth.
    bool IsEmpty() const override { return m_color.r == m_color.g && m_color.g == m_color.b; }

    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectWhiteBalance>;

    Color m_color = Color::FromUnit(0xFF000000);
};

} // namespace Proc

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectWhiteBalance>
{
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(Proc::SettingsEffectWhiteBalance, m_color));
};
