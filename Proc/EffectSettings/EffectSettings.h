#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "HelperSettings.h"
#include "IEffectSettings.h"

#include <memory>
#include <string>

namespace PhotoCore {

// The base of every effect class: the implementation name that is to run the effect and
// the helper settings. Its keys are "implName" and "helperSettings".
class EFFECT_SETTINGS_EXPORT EffectSettings : public IEffectSettings
{
public:
    ~EffectSettings() override;

    // Empties the tree and writes the two base keys, each left out when it is the default.
    void Serialize(PropertyTree& tree) const override;
    // A present key is read (the helper with reset on); an absent key leaves its member.
    void Deserialize(const PropertyTree& tree) override;

    const std::string& GetImplName() const override;
    const HelperSettings& GetHelperSettings() const override;
    HelperSettings& HelperSetting() override;
    bool IsAdditive() const override;
    bool IsEmpty() const override;

    // Saves the effect's keys plus its class id under "name"; an empty pointer gives a null tree.
    static void SerializePtr(PropertyTree& tree, const std::shared_ptr<const IEffectSettings>& effect);
    // A null tree empties the pointer. Otherwise creates the class named by "name"
    // (std::out_of_range "invalid map<K, T> key" when absent; the pointer is unchanged),
    // stores it in the pointer and then lets it read the whole tree. Nesting deeper than
    // kMaxNesting effects throws Tarsel::Exception.
    static void DeserializePtr(const PropertyTree& tree, std::shared_ptr<IEffectSettings>& effect);

    static constexpr int kMaxNesting = 256;

protected:
    EffectSettings();
    EffectSettings(const EffectSettings& other);
    // Leaves the other with an empty name and an empty apply-mode set.
    EffectSettings(EffectSettings&& other);
    EffectSettings& operator=(const EffectSettings& other);
    EffectSettings& operator=(EffectSettings&& other);

    std::string m_implName;
    HelperSettings m_helperSettings;

private:
    friend struct FieldTable<EffectSettings>;
};

// The base has no default record: its own fields ignore reset and skipDefaults.
template <>
struct DefaultRecordTraits<EffectSettings>
{
    static constexpr bool kHas = false;
};

template <>
struct FieldTable<EffectSettings>
{
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(EffectSettings, m_implName),
                                                     KALEON_FIELD(EffectSettings, m_helperSettings));
};

} // namespace PhotoCore
