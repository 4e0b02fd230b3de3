/*
 * Implements the additive rotation: IsAdditive reports true, and Add turns this record further by
 * the other's angle through repeated quarter turns.
 */
#include "TransposeSettings.h"

#include <cstdint>

namespace PhotoCore {

TransposeSettings::TransposeSettings(const Proc::SettingsEffectTranspose& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

TransposeSettings::TransposeSettings(const TransposeSettings& other) = default;
TransposeSettings::TransposeSettings(TransposeSettings&& other) = default;
TransposeSettings& TransposeSettings::operator=(const TransposeSettings& other) = default;
TransposeSettings& TransposeSettings::operator=(TransposeSettings&& other) = default;
TransposeSettings::~TransposeSettings() = default;

bool TransposeSettings::IsAdditive() const
{
    // Always additive, so two successive rotations can be merged through Add.
    return true;
}

void TransposeSettings::Add(const TransposeSettings& other)
{
    // A zero or negative angle turns nothing.
    const std::int32_t quarterTurns = static_cast<std::int32_t>(other.GetTypedSettings().GetAngle());
    for (std::int32_t turn = 0; turn < quarterTurns; ++turn)
        GetTypedSettings().AddAngle90();
}

} // namespace PhotoCore
