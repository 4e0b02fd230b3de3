#pragma once

#include "CoreSettingsGlobal.h"
#include "FieldTable.h"
#include "Painters/SettingsPainter.h"
#include "Proc/CropInfo.h"

#include <cstdint>
#include <string>

namespace PhotoCore {

// The base of every effects-package tool: the package, its preset and a few flags the
// engine reads, and a region of interest (never saved). No class id of its own.
class CORE_SETTINGS_EXPORT SettingsPainterEffectsPackage : public SettingsPainter
{
public:
    // The chosen package and preset. m_resetBasicFrameIndex travels with the record but is
    // never saved.
    struct PackageInfo
    {
        std::string m_packageName;
        std::string m_presetName;
        std::uint32_t m_presetGroupIndex = 0;
        bool m_isNeedRestoreAlpha = false;
        bool m_invertFrames = false;
        bool m_resetBasicFrameIndex = false;
    };

    SettingsPainterEffectsPackage() = default;

    // The base keys, then "packageInfo" always: a map of the package fields that are not
    // their defaults (empty, 0, false).
    void Serialize(PropertyTree& tree) const override;
    // The base keys. A present "packageInfo" sets its five saved fields (absent ones to their
    // defaults) and keeps m_resetBasicFrameIndex; an absent one resets the whole record, that
    // flag included. The region is never touched.
    void Deserialize(const PropertyTree& tree) override;

    const std::string& GetPackageName() const { return m_packageInfo.m_packageName; }
    void SetPackageName(const std::string& name) { m_packageInfo.m_packageName = name; }
    const std::string& GetPresetName() const { return m_packageInfo.m_presetName; }
    void SetPresetName(const std::string& name) { m_packageInfo.m_presetName = name; }
    unsigned int GetPresetGroupIndex() const { return m_packageInfo.m_presetGroupIndex; }
    void SetPresetGroupIndex(unsigned int index) { m_packageInfo.m_presetGroupIndex = index; }
    bool GetIsNeedRestoreAlpha() const { return m_packageInfo.m_isNeedRestoreAlpha; }
    void SetIsNeedRestoreAlpha(bool restore) { m_packageInfo.m_isNeedRestoreAlpha = restore; }
    bool GetInvertFrames() const { return m_packageInfo.m_invertFrames; }
    void SetInvertFrames(bool invert) { m_packageInfo.m_invertFrames = invert; }
    bool GetResetBasicFrameIndex() const { return m_packageInfo.m_resetBasicFrameIndex; }
    void SetResetBasicFrameIndex(bool reset) { m_packageInfo.m_resetBasicFrameIndex = reset; }

    const PackageInfo& GetPackageInfoSettings() const { return m_packageInfo; }
    // All six fields.
    void SetPackageInfoSettings(const PackageInfo& info) { m_packageInfo = info; }
    const Proc::CropInfo& GetROI() const { return m_roi; }
    void SetROI(const Proc::CropInfo& roi) { m_roi = roi; }

private:
    friend struct FieldTable<SettingsPainterEffectsPackage>;

    PackageInfo m_packageInfo;
    Proc::CropInfo m_roi;
};

template <>
struct FieldTable<SettingsPainterEffectsPackage::PackageInfo>
{
    using R = SettingsPainterEffectsPackage::PackageInfo;
    static constexpr auto kEntries = std::make_tuple(
        KALEON_FIELD(R, m_packageName), KALEON_FIELD(R, m_presetName), KALEON_FIELD(R, m_presetGroupIndex),
        KALEON_FIELD(R, m_isNeedRestoreAlpha), KALEON_FIELD(R, m_invertFrames));
};

} // namespace PhotoCore
