#pragma once

#include "SettingsEffectFaceDetection.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"

namespace PhotoCore {

// Face detection: saves only the base keys; its model file and faces belong to the engine.
class EFFECT_SETTINGS_EXPORT FaceDetectionSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectFaceDetection, FaceDetectionSettings>
{
public:
    explicit FaceDetectionSettings(const Proc::SettingsEffectFaceDetection& settings = Proc::SettingsEffectFaceDetection());
    FaceDetectionSettings(const FaceDetectionSettings& other);
    FaceDetectionSettings& operator=(const FaceDetectionSettings& other);
    ~FaceDetectionSettings() override;
};

} // namespace PhotoCore
