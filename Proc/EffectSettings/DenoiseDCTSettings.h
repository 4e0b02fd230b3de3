/*
 * Maps the DCT denoiser record to three keys and wraps it in a one-input settings class.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectDenoiseDCT.h"

namespace PhotoCore {

template <>
struct FieldTable<Proc::SettingsEffectDenoiseDCT>
{
    using R = Proc::SettingsEffectDenoiseDCT;
    // Reading calls each setter and writing calls each getter; the record's fields are never
    // touched directly.
    static constexpr auto kEntries =
        std::make_tuple(MakeAccessor<R>("sigma", &R::SetSigma, &R::GetSigma),
                        MakeAccessor<R>("overlapSize", &R::SetOverlapSize, &R::GetOverlapSize),
                        MakeAccessor<R>("blockSizeBits", &R::SetBlockSizeBits, &R::GetBlockSizeBits));
};

// The DCT denoiser.
class EFFECT_SETTINGS_EXPORT DenoiseDCTSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectDenoiseDCT, DenoiseDCTSettings>
{
public:
    // Explicit, with a default-constructed record as the default.
    explicit DenoiseDCTSettings(const Proc::SettingsEffectDenoiseDCT& settings = Proc::SettingsEffectDenoiseDCT());
    DenoiseDCTSettings(const DenoiseDCTSettings& other);
    DenoiseDCTSettings& operator=(const DenoiseDCTSettings& other);
    ~DenoiseDCTSettings() override;
};

} // namespace PhotoCore
