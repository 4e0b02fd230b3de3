#pragma once

#include "ShapeMaskFields.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"

namespace PhotoCore {

// A geometric mask: shape, placement, threshold and the two mask values.
class EFFECT_SETTINGS_EXPORT ShapeMaskSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectShapeMask, ShapeMaskSettings>
{
public:
    explicit ShapeMaskSettings(const Proc::SettingsEffectShapeMask& settings = Proc::SettingsEffectShapeMask());
    ShapeMaskSettings(const ShapeMaskSettings& other);
    ShapeMaskSettings& operator=(const ShapeMaskSettings& other);
    ~ShapeMaskSettings() override;
};

} // namespace PhotoCore
