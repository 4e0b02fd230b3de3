#pragma once

#include "CoreSettingsGlobal.h"
#include "EnumNames.h"
#include "FieldTable.h"
#include "Painters/RegisteredPainter.h"
#include "Painters/SettingsPainterEffectsPackage.h"

#include <array>
#include <cstdint>
#include <string>

namespace PhotoCore {

// The effects-package tool that blends from a chosen source, optionally through a mask.
class CORE_SETTINGS_EXPORT SettingsPainterEffectsPackageBlendSource
    : public RegisteredPainter<SettingsPainterEffectsPackageBlendSource, SettingsPainterEffectsPackage>
{
public:
    // Written by name: "NotUsed", "Used", "Required".
    enum MaskMode : std::int32_t {
        NotUsed = 0,
        Used = 1,
        Required = 2,
    };

    // "typePaintEffectsPackageBlendSource".
    static const std::string CLASS_ID;

    SettingsPainterEffectsPackageBlendSource() = default;

    const std::string& GetClassId() const override;
    // The package painter's keys, then "maskMode" unless NotUsed and "blendSource" unless 0;
    // Note: these defaults hold for every subclass too, whatever its own defaults are.
    void Serialize(PropertyTree& tree) const override;
    // The package painter's keys, then "maskMode" (absent, unknown or not a scalar: NotUsed)
    // and "blendSource" (absent: 0), also for a subclass.
    void Deserialize(const PropertyTree& tree) override;

    MaskMode GetMaskMode() { return m_maskMode; }
    void SetMaskMode(MaskMode mode) { m_maskMode = mode; }
    int GetBlendSource() const { return m_blendSource; }
    void SetBlendSource(int source) { m_blendSource = source; }

private:
    friend struct FieldTable<SettingsPainterEffectsPackageBlendSource>;

    MaskMode m_maskMode = NotUsed;
    std::int32_t m_blendSource = 0;
};

template <>
struct EnumNames<SettingsPainterEffectsPackageBlendSource::MaskMode>
{
    using P = SettingsPainterEffectsPackageBlendSource;
    static constexpr std::array<EnumName<P::MaskMode>, 3> kTable{{
        {P::NotUsed, "NotUsed"},
        {P::Used, "Used"},
        {P::Required, "Required"},
    }};
    static constexpr P::MaskMode kFallback = P::NotUsed;
};

} // namespace PhotoCore
