/*
 * Defines the face detection record's defaulted destructor in this source file.
 */
#include "SettingsEffectFaceDetection.h"

namespace Proc {

SettingsEffectFaceDetection::~SettingsEffectFaceDetection() = default;

} // namespace Proc
