#pragma once

#include "CoreSettingsGlobal.h"
#include "EffectsSettingsPackage.h"
#include "FieldTable.h"
#include "IEffectSettings.h"
#include "PhotoUtil/ISerializable.h"
#include "StatisticSettings.h"

#include <memory>
#include <string>
#include <vector>

namespace PhotoCore {

// The ordered effects applied to an image, with the package they came from. Copies clone
// the effects; an empty entry (a null element of a stored list) stays empty everywhere.
class CORE_SETTINGS_EXPORT EffectsSettings : public PhotoUtil::ISerializable
{
public:
    using EffectList = std::vector<std::shared_ptr<IEffectSettings>>;
    using ConstEffectList = std::vector<std::shared_ptr<const IEffectSettings>>;

    // A package name that marks the whole list as a reset.
    static constexpr const char* const RESET_VALUE = "valEffectSettingsPackageNameReset";
    inline static const std::string VAL_RESET{RESET_VALUE};

    EffectsSettings();
    // Holds a clone of the effect; an empty pointer gives an empty list.
    explicit EffectsSettings(const std::shared_ptr<const IEffectSettings>& effect);
    // Clones the effects; the copy's async-paint flag is false.
    EffectsSettings(const EffectsSettings& other);
    // Clones the effects; the target keeps its async-paint flag.
    EffectsSettings& operator=(const EffectsSettings& other);
    ~EffectsSettings() override;

    const EffectsSettingsPackage& PackageSettings() const { return m_packageSettings; }
    EffectsSettingsPackage& PackageSettings() { return m_packageSettings; }
    const StatisticSettings& StatisticsSettings() const { return m_statisticSettings; }
    StatisticSettings& StatisticsSettings() { return m_statisticSettings; }

    // The list itself.
    const EffectList& Effects() const { return m_effects; }
    EffectList& Effects() { return m_effects; }
    // The same objects, shared.
    ConstEffectList EffectsConst() const;
    // Replaces the list by clones of the given effects.
    void SetEffectsConst(const ConstEffectList& effects);

    bool GetWaitApply() const { return m_waitApply; }
    void SetWaitApply(bool waitApply) { m_waitApply = waitApply; }
    bool GetAsyncPaint() const { return m_asyncPaint; }
    void SetAsyncPaint(bool asyncPaint) { m_asyncPaint = asyncPaint; }

    // Empties the tree; writes "packageSettings" always (the package's non-default fields)
    // and "effects" when the list is not empty, each effect with its class id under "name".
    void Serialize(PropertyTree& tree) const override;
    // The tree must be a map. An absent "packageSettings" resets the package, tool included;
    // a present one resets its absent fields but not the tool. An absent "effects" empties
    // the list; one that is no list leaves it. Loader failures (a missing "name", an unknown
    // class id) propagate with the effects read so far in the list. The statistic settings
    // and the flags are kept.
    void Deserialize(const PropertyTree& tree) override;

    using PhotoUtil::ISerializable::operator==;
    // Package name, preset name and package index, then the effects pairwise by value.
    virtual bool operator==(const EffectsSettings& other) const;
    bool operator!=(const EffectsSettings& other) const { return !(*this == other); }

    // A reset package name; or a single effect that is the empty effect, or an effects
    // package with brush that is empty or blends at full strength.
    bool IsReset() const;
    // No owning tool, and IsReset.
    bool IsResetAll() const;

private:
    friend struct FieldTable<EffectsSettings>;

    EffectsSettingsPackage m_packageSettings;
    EffectList m_effects;
    StatisticSettings m_statisticSettings;
    bool m_waitApply = true;
    bool m_asyncPaint = false;
};

template <>
struct FieldTable<EffectsSettings>
{
    using R = EffectsSettings;
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD_AS(R, m_packageSettings, AlwaysWrittenNestedCodec<EffectsSettingsPackage>),
                        KALEON_FIELD(R, m_effects));
};

} // namespace PhotoCore
