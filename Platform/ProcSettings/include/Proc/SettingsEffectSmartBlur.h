/*
 * Holds smart-blur parameters as a settings record, with four quantities each kept separately for
 * luma and chroma. Every field is an unclamped int32 get/set pair. Equality and IsEmpty, which
 * overrides the base's query, are defined out of line.
 */
#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Smart blur: radius, blur, sharpen and threshold, each for luma and chroma side by side.
class PROC_SETTINGS_EXPORT SettingsEffectSmartBlur : public SettingsRecord<SettingsEffectSmartBlur>
{
public:
    static const std::string CLASS_ID;

    // The defaulted special members copy all eight fields member by member.
    SettingsEffectSmartBlur() = default;
    SettingsEffectSmartBlur(const SettingsEffectSmartBlur&) = default;
    SettingsEffectSmartBlur& operator=(const SettingsEffectSmartBlur&) = default;
    ~SettingsEffectSmartBlur() override;

    // Each != call goes through this == and negates it, so the two cannot disagree.
    bool operator==(const SettingsEffectSmartBlur& other) const;
    bool operator!=(const SettingsEffectSmartBlur& other) const { return !(*this == other); }

    // Nothing blurs and nothing sharpens.
    bool IsEmpty() const override;

    // Plain loads and stores: no clamping.
    std::int32_t GetLumaRadius() const { return m_lumaRadius; }
    void SetLumaRadius(std::int32_t value) { m_lumaRadius = value; }
    std::int32_t GetChromaRadius() const { return m_chromaRadius; }
    void SetChromaRadius(std::int32_t value) { m_chromaRadius = value; }
    std::int32_t GetLumaBlur() const { return m_lumaBlur; }
    void SetLumaBlur(std::int32_t value) { m_lumaBlur = value; }
    std::int32_t GetChromaBlur() const { return m_chromaBlur; }
    void SetChromaBlur(std::int32_t value) { m_chromaBlur = value; }
    std::int32_t GetLumaSharpen() const { return m_lumaSharpen; }
    void SetLumaSharpen(std::int32_t value) { m_lumaSharpen = value; }
    std::int32_t GetChromaSharpen() const { return m_chromaSharpen; }
    void SetChromaSharpen(std::int32_t value) { m_chromaSharpen = value; }
    std::int32_t GetLumaThreshold() const { return m_lumaThreshold; }
    void SetLumaThreshold(std::int32_t value) { m_lumaThreshold = value; }
    std::int32_t GetChromaThreshold() const { return m_chromaThreshold; }
    void SetChromaThreshold(std::int32_t value) { m_chromaThreshold = value; }

private:
    // Radii default to 3 for both channels.
    std::int32_t m_lumaRadius = 3;
    std::int32_t m_chromaRadius = 3;
    // Blur and sharpen amounts default to 0 on both channels.
    std::int32_t m_lumaBlur = 0;
    std::int32_t m_chromaBlur = 0;
    std::int32_t m_lumaSharpen = 0;
    std::int32_t m_chromaSharpen = 0;
    // Thresholds default to 10 and, like every field here, take any int32 value.
    std::int32_t m_lumaThreshold = 10;
    std::int32_t m_chromaThreshold = 10;
};

} // namespace Proc
