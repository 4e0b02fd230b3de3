/*
 * Holds the one parameter of the gradient posterize effect, a colour count kept in a single byte,
 * so it ranges from 0 to 255. The default count of 0 makes IsEmpty true, and equality compares
 * only that count. The FieldTable specialisation lists the count as the record's single field and
 * reaches the private member through the friend declaration.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Parameters of the gradient posterize effect: how many colours to keep.
class EFFECT_SETTINGS_EXPORT SettingsEffectGradientPosterize : public SettingsRecord<SettingsEffectGradientPosterize>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_GRADIENT_POSTERIZE";

    SettingsEffectGradientPosterize() = default;
    SettingsEffectGradientPosterize(const SettingsEffectGradientPosterize&) = default;
    SettingsEffectGradientPosterize& operator=(const SettingsEffectGradientPosterize&) = default;
    ~SettingsEffectGradientPosterize() override;

    bool operator==(const SettingsEffectGradientPosterize& other) const { return m_colorCount == other.m_colorCount; }
    bool operator!=(const SettingsEffectGradientPosterize& other) const { return !(*this == other); }

    // Only a count of exactly 0 is empty; any count from 1 to 255 is not.
    bool IsEmpty() const override { return m_colorCount == 0; }

    std::uint8_t GetColorCount() const { return m_colorCount; }
    void SetColorCount(std::uint8_t colorCount) { m_colorCount = colorCount; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectGradientPosterize>;

    std::uint8_t m_colorCount = 0;
};

} // namespace Proc

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectGradientPosterize>
{
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(Proc::SettingsEffectGradientPosterize, m_colorCount));
};
