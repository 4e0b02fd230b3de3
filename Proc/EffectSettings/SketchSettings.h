/*
 * Declares the sketch wrapper, a thin class over its record with only constructors, copy and
 * destructor; the rest comes from the reflection base it names itself to.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "SettingsEffectSketch.h"

namespace PhotoCore {

// The sketch drawing.
class EFFECT_SETTINGS_EXPORT SketchSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectSketch, SketchSettings>
{
public:
    explicit SketchSettings(const Proc::SettingsEffectSketch& settings = Proc::SettingsEffectSketch());
    SketchSettings(const SketchSettings& other);
    SketchSettings& operator=(const SketchSettings& other);
    ~SketchSettings() override;
};

} // namespace PhotoCore
