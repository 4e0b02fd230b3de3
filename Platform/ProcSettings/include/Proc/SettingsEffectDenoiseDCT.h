#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Parameters of the DCT denoiser: a sigma, a block overlap and the block size as a power of two.
class PROC_SETTINGS_EXPORT SettingsEffectDenoiseDCT : public SettingsRecord<SettingsEffectDenoiseDCT>
{
public:
    static const std::string CLASS_ID;

    SettingsEffectDenoiseDCT() = default;
    SettingsEffectDenoiseDCT(const SettingsEffectDenoiseDCT&) = default;
    SettingsEffectDenoiseDCT& operator=(const SettingsEffectDenoiseDCT&) = default;
    ~SettingsEffectDenoiseDCT() override;

    bool operator==(const SettingsEffectDenoiseDCT& other) const;
    bool operator!=(const SettingsEffectDenoiseDCT& other) const { return !(*this == other); }

    // Plain loads and stores: no clamping.
    double GetSigma() const { return m_sigma; }
    void SetSigma(double sigma) { m_sigma = sigma; }
    std::int32_t GetOverlapSize() const { return m_overlapSize; }
    void SetOverlapSize(std::int32_t size) { m_overlapSize = size; }
    std::int32_t GetBlockSizeBits() const { return m_blockSizeBits; }
    void SetBlockSizeBits(std::int32_t bits) { m_blockSizeBits = bits; }

private:
    double m_sigma = 5.0;
    std::int32_t m_overlapSize = 3;
    std::int32_t m_blockSizeBits = 4;
};

} // namespace Proc
