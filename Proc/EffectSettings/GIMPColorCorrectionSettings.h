/*
 * Declares the colour-correction settings and the field table that names its record's brightness
 * and contrast. The reflection base reaches each field through that table.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectGIMPColorCorrection.h"

namespace PhotoCore {

// Each entry pairs a name with the record's setter and getter. A field added to the record cannot
// be reached by name until it has an entry here.
template <>
struct FieldTable<Proc::SettingsEffectGIMPColorCorrection>
{
    using R = Proc::SettingsEffectGIMPColorCorrection;
    static constexpr auto kEntries =
        std::make_tuple(MakeAccessor<R>("brightness", &R::SetBrightness, &R::GetBrightness),
                        MakeAccessor<R>("contrast", &R::SetContrast, &R::GetContrast));
};

// The colour correction: a brightness and a contrast, each a float reached through the
// record's own setter.
class EFFECT_SETTINGS_EXPORT GIMPColorCorrectionSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectGIMPColorCorrection, GIMPColorCorrectionSettings>
{
public:
    // The default argument is a default-constructed record, so a bare construction starts from the
    // record's own initial values.
    explicit GIMPColorCorrectionSettings(
        const Proc::SettingsEffectGIMPColorCorrection& settings = Proc::SettingsEffectGIMPColorCorrection());
    GIMPColorCorrectionSettings(const GIMPColorCorrectionSettings& other);
    GIMPColorCorrectionSettings& operator=(const GIMPColorCorrectionSettings& other);
    ~GIMPColorCorrectionSettings() override;
};

} // namespace PhotoCore
