/*
 * Defines the face detection effect's constructor, which stores the record in the one-input
 * reflection base, along with its defaulted copy operations and destructor.
 */
#include "FaceDetectionSettings.h"

namespace PhotoCore {

FaceDetectionSettings::FaceDetectionSettings(const Proc::SettingsEffectFaceDetection& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

FaceDetectionSettings::FaceDetectionSettings(const FaceDetectionSettings& other) = default;
FaceDetectionSettings& FaceDetectionSettings::operator=(const FaceDetectionSettings& other) = default;
FaceDetectionSettings::~FaceDetectionSettings() = default;

} // namespace PhotoCore
