#pragma once

#include "CoreSettingsGlobal.h"
#include "Interfaces/IBlender.h"

namespace PhotoCore::Blender {

// Gives the blend initializer of a mask-producing painter.
class CORE_SETTINGS_EXPORT IBlenderSettingsProvider
{
public:
    // Unless overridden: one shared record (MaskFrame, colour bytes 1F 84 CC 78), never changed.
    virtual const IBlender::Initializer& GetBlenderInitializer() const;
    virtual ~IBlenderSettingsProvider();

protected:
    IBlenderSettingsProvider() = default;
    IBlenderSettingsProvider(const IBlenderSettingsProvider&) = default;
    IBlenderSettingsProvider& operator=(const IBlenderSettingsProvider&) = default;
};

} // namespace PhotoCore::Blender
