#pragma once

#include "CoreSettingsGlobal.h"
#include "Interfaces/IBlenderSettingsProvider.h"

namespace PhotoCore::Blender {

// Gives and replaces the blend initializer of a painter that keeps one.
class CORE_SETTINGS_EXPORT IBlenderSettingsSetter : public IBlenderSettingsProvider
{
public:
    ~IBlenderSettingsSetter() override;
    // Copies all six fields of the record.
    virtual void SetBlenderInitializer(const IBlender::Initializer& initializer) = 0;

protected:
    IBlenderSettingsSetter() = default;
    IBlenderSettingsSetter(const IBlenderSettingsSetter&) = default;
    IBlenderSettingsSetter& operator=(const IBlenderSettingsSetter&) = default;
};

} // namespace PhotoCore::Blender
