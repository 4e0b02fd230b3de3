#pragma once

#include "SettingsEffectFacePackage.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"

namespace PhotoCore {

// Faces paired with the effects chosen for them; nested effects are saved with their class ids
// and every copy clones them.
class EFFECT_SETTINGS_EXPORT FacePackageSettings
    : public EffectSettingsOneInputReflection<PhotoCore::SettingsEffectFacePackage, FacePackageSettings>
{
public:
    explicit FacePackageSettings(const PhotoCore::SettingsEffectFacePackage& settings = PhotoCore::SettingsEffectFacePackage());
    FacePackageSettings(const FacePackageSettings& other);
    // Moves the base part; the record has no move, so the items are copied, effects cloned.
    FacePackageSettings(FacePackageSettings&& other);
    FacePackageSettings& operator=(FacePackageSettings&& other);
    FacePackageSettings& operator=(const FacePackageSettings& other);
    ~FacePackageSettings() override;
};

} // namespace PhotoCore
