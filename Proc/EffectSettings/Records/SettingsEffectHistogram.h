/*
 * Declares the histogram record, which holds a width, two height values, a sharpen value, a pixel
 * format and a 64-bit flag mask. Every field has a default: width 256, heights 50 and 12, sharpen
 * -1, RGB24, and all flag bits set. The record does not override IsEmpty. Equality compares all
 * six fields exactly, and FieldTable lists the same six fields through the friend declaration.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "PixFmtNames.h"
#include "Proc/PixFmt.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Parameters of the histogram effect. The flags are one mask whose bits the engine
// alone interprets; all are set by default.
class EFFECT_SETTINGS_EXPORT SettingsEffectHistogram : public SettingsRecord<SettingsEffectHistogram>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_HISTOGRAM";

    SettingsEffectHistogram() = default;
    SettingsEffectHistogram(const SettingsEffectHistogram&) = default;
    SettingsEffectHistogram& operator=(const SettingsEffectHistogram&) = default;
    ~SettingsEffectHistogram() override;

    // There are six exact comparisons, so a difference in any one field, even a single flag bit,
    // makes two records unequal.
    bool operator==(const SettingsEffectHistogram& other) const
    {
        return m_width == other.m_width && m_heightLevel == other.m_heightLevel
            && m_heightScale == other.m_heightScale && m_sharpen == other.m_sharpen && m_pixFmt == other.m_pixFmt
            && m_flags == other.m_flags;
    }
    bool operator!=(const SettingsEffectHistogram& other) const { return !(*this == other); }

    std::uint32_t GetWidth() const { return m_width; }
    void SetWidth(std::uint32_t width) { m_width = width; }
    std::uint32_t GetHeightLevel() const { return m_heightLevel; }
    void SetHeightLevel(std::uint32_t heightLevel) { m_heightLevel = heightLevel; }
    std::uint32_t GetHeightScale() const { return m_heightScale; }
    void SetHeightScale(std::uint32_t heightScale) { m_heightScale = heightScale; }
    std::int32_t GetSharpen() const { return m_sharpen; }
    void SetSharpen(std::int32_t sharpen) { m_sharpen = sharpen; }
    PixFmt GetPixFmt() const { return m_pixFmt; }
    void SetPixFmt(PixFmt pixFmt) { m_pixFmt = pixFmt; }
    std::uint64_t GetFlags() const { return m_flags; }
    void SetFlags(std::uint64_t flags) { m_flags = flags; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectHistogram>;

    std::uint32_t m_width = 256;
    std::uint32_t m_heightLevel = 50;
    std::uint32_t m_heightScale = 12;
    // This field is signed, unlike the sizes, so it can hold the default of -1.
    std::int32_t m_sharpen = -1;
    PixFmt m_pixFmt = PIX_FMT_RGB24;
    // ~std::uint64_t{0} has all 64 bits set, which is UINT64_MAX.
    std::uint64_t m_flags = ~std::uint64_t{0};
};

} // namespace Proc

// The pixel format by name; the unsigned fields are written zero-extended and the flags as
// their 64-bit pattern, so all flags set is written -1.
template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectHistogram>
{
    using R = Proc::SettingsEffectHistogram;
    // All six members are listed, the same six that equality compares.
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(R, m_width), KALEON_FIELD(R, m_heightLevel), KALEON_FIELD(R, m_heightScale),
                        KALEON_FIELD(R, m_sharpen), KALEON_FIELD(R, m_pixFmt), KALEON_FIELD(R, m_flags));
};
