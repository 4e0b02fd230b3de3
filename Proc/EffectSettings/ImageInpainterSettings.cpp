/*
 * Out-of-line members of the neural-inpainting settings. The constructor hands the record to the
 * two-input reflection base, and copying, assignment and destruction are defaulted.
 */
#include "ImageInpainterSettings.h"

namespace PhotoCore {

ImageInpainterSettings::ImageInpainterSettings(const Proc::SettingsEffectImageInpainter& settings)
    : EffectSettingsTwoInputReflection(settings)
{
}

ImageInpainterSettings::ImageInpainterSettings(const ImageInpainterSettings& other) = default;
ImageInpainterSettings& ImageInpainterSettings::operator=(const ImageInpainterSettings& other) = default;
ImageInpainterSettings::~ImageInpainterSettings() = default;

} // namespace PhotoCore
