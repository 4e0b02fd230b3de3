/*
 * Defines the face package effect's constructor, which stores the record in the one-input
 * reflection base. Its copy and move operations and destructor are defaulted here, so they follow
 * those of EffectSettingsImpl and the record type.
 */
#include "FacePackageSettings.h"

namespace PhotoCore {

FacePackageSettings::FacePackageSettings(const PhotoCore::SettingsEffectFacePackage& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

FacePackageSettings::FacePackageSettings(const FacePackageSettings& other) = default;
FacePackageSettings::FacePackageSettings(FacePackageSettings&& other) = default;
FacePackageSettings& FacePackageSettings::operator=(FacePackageSettings&& other) = default;
FacePackageSettings& FacePackageSettings::operator=(const FacePackageSettings& other) = default;
FacePackageSettings::~FacePackageSettings() = default;

} // namespace PhotoCore
