#pragma once

#include "AcidSettings.h"

#include <cstdint>
#include <memory>

// An acid effect of the given radius: the simplest effect with a parameter, for the tests of
// what holds effects (packages, blenders, the registry).
inline std::shared_ptr<PhotoCore::IEffectSettings> AcidOfRadius(std::int32_t radius)
{
    Proc::SettingsEffectAcid record;
    record.SetRadius(radius);
    return PhotoCore::AcidSettings::Create(record);
}
