/*
 * Declares colour-reduction settings as a thin one-input reflection wrapper that names itself as
 * the base's second argument.
 */
#pragma once

#include "SettingsEffectColorReduce.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"

namespace PhotoCore {

// The colour reduction.
class EFFECT_SETTINGS_EXPORT ColorReduceSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectColorReduce, ColorReduceSettings>
{
public:
    explicit ColorReduceSettings(const Proc::SettingsEffectColorReduce& settings = Proc::SettingsEffectColorReduce());
    // Copy and destructor are declared, so no move is generated and moves copy.
    ColorReduceSettings(const ColorReduceSettings& other);
    ColorReduceSettings& operator=(const ColorReduceSettings& other);
    ~ColorReduceSettings() override;
};

} // namespace PhotoCore
