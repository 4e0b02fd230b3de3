#pragma once

#include "CoreSettingsGlobal.h"
#include "FieldTable.h"
#include "Painters/RegisteredPainter.h"
#include "Painters/SettingsPainter.h"

#include <cstdint>
#include <string>

namespace PhotoCore {

// The effect brush: the effects package and preset a brush applies, and two flags.
class CORE_SETTINGS_EXPORT SettingsPainterEffectBrush
    : public RegisteredPainter<SettingsPainterEffectBrush, SettingsPainter>
{
public:
    // "typePaintEffectBrush".
    static const std::string CLASS_ID;

    const std::string& GetClassId() const override;
    // The base keys, then "packageName", "presetName", "packageIndex" (as its unsigned value),
    // "applyLocal" and "singleEffect", each unless it has its default (empty, empty,
    // 0xFFFFFFFF, false, false).
    void Serialize(PropertyTree& tree) const override;
    // The base keys, then the five keys; absent ones restore the defaults.
    void Deserialize(const PropertyTree& tree) override;

    const std::string& GetPackageName() const { return m_packageName; }
    void SetPackageName(const std::string& name) { m_packageName = name; }
    const std::string& GetPresetName() const { return m_presetName; }
    void SetPresetName(const std::string& name) { m_presetName = name; }
    unsigned int GetPackageIndex() const { return m_packageIndex; }
    void SetPackageIndex(unsigned int index) { m_packageIndex = index; }
    bool GetApplyLocal() const { return m_applyLocal; }
    void SetApplyLocal(bool applyLocal) { m_applyLocal = applyLocal; }
    bool GetSingleEffect() const { return m_singleEffect; }
    void SetSingleEffect(bool singleEffect) { m_singleEffect = singleEffect; }

private:
    friend struct FieldTable<SettingsPainterEffectBrush>;

    std::string m_packageName;
    std::string m_presetName;
    std::uint32_t m_packageIndex = 0xFFFFFFFF;
    bool m_applyLocal = false;
    bool m_singleEffect = false;
};

} // namespace PhotoCore
