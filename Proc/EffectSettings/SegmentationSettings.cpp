/*
 * Builds the segmentation wrapper from its record through the two-input reflection base; copying,
 * assignment and destruction are the defaults.
 */
#include "SegmentationSettings.h"

namespace PhotoCore {

SegmentationSettings::SegmentationSettings(const Proc::SettingsEffectSegmentation& settings)
    : EffectSettingsTwoInputReflection(settings)
{
}

SegmentationSettings::SegmentationSettings(const SegmentationSettings& other) = default;
SegmentationSettings& SegmentationSettings::operator=(const SegmentationSettings& other) = default;
SegmentationSettings::~SegmentationSettings() = default;

} // namespace PhotoCore
