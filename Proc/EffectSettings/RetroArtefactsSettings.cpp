/*
 * Builds the retro artefacts wrapper from its record through the one-input reflection base;
 * copying, assignment and destruction are the defaults.
 */
#include "RetroArtefactsSettings.h"

namespace PhotoCore {

RetroArtefactsSettings::RetroArtefactsSettings(const Proc::SettingsEffectRetroArtefacts& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

RetroArtefactsSettings::RetroArtefactsSettings(const RetroArtefactsSettings& other) = default;
RetroArtefactsSettings& RetroArtefactsSettings::operator=(const RetroArtefactsSettings& other) = default;
RetroArtefactsSettings::~RetroArtefactsSettings() = default;

} // namespace PhotoCore
