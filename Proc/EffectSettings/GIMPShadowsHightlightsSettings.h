/*
 * Binds the shadows-and-highlights record to the reflection machinery. A field table lists each
 * saved key with the record's setter and getter. The settings class wraps the record as a
 * one-input effect through its base template, which receives the class itself as its second
 * argument.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectGIMPShadowsHightlights.h"

namespace PhotoCore {

template <>
struct FieldTable<Proc::SettingsEffectGIMPShadowsHightlights>
{
    using R = Proc::SettingsEffectGIMPShadowsHightlights;
    // Seven keys, each reached only through the record's public setter and getter rather than
    // through its data members.
    static constexpr auto kEntries = std::make_tuple(
        MakeAccessor<R>("shadows", &R::SetShadows, &R::GetShadows),
        MakeAccessor<R>("shadowsColorCorrect", &R::SetShadowsColorCorrect, &R::GetShadowsColorCorrect),
        MakeAccessor<R>("highlights", &R::SetHighlights, &R::GetHighlights),
        MakeAccessor<R>("highlightsColorCorrect", &R::SetHighlightsColorCorrect, &R::GetHighlightsColorCorrect),
        MakeAccessor<R>("whitepoint", &R::SetWhitepoint, &R::GetWhitepoint),
        MakeAccessor<R>("compress", &R::SetCompress, &R::GetCompress),
        MakeAccessor<R>("intensity", &R::SetIntensity, &R::GetIntensity));
};

// Shadows and highlights with their colour corrections, a white point, a compression and an
// intensity. Note: the class name keeps the record's spelling.
class EFFECT_SETTINGS_EXPORT GIMPShadowsHightlightsSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectGIMPShadowsHightlights,
                                              GIMPShadowsHightlightsSettings>
{
public:
    // The default argument is a default-constructed record, so a bare construction starts from the
    // record's own defaults.
    explicit GIMPShadowsHightlightsSettings(
        const Proc::SettingsEffectGIMPShadowsHightlights& settings = Proc::SettingsEffectGIMPShadowsHightlights());
    GIMPShadowsHightlightsSettings(const GIMPShadowsHightlightsSettings& other);
    GIMPShadowsHightlightsSettings& operator=(const GIMPShadowsHightlightsSettings& other);
    ~GIMPShadowsHightlightsSettings() override;
};

} // namespace PhotoCore
