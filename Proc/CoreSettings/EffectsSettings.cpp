/*
 * Holds an effects package, an ordered list of effects and statistics settings. The constructors,
 * copying, assignment and SetEffectsConst all store clones rather than the caller's objects.
 * Equality compares the package's name, preset and index, then the effects one by one. IsReset and
 * IsResetAll decide whether the settings amount to no change.
 */
#include "EffectsSettings.h"

#include "EmptySettings.h"
#include "SettingsEffectMaskBlender.h"

namespace PhotoCore {

namespace {

template <class List>
EffectsSettings::EffectList Clones(const List& effects)
{
    EffectsSettings::EffectList clones;
    clones.reserve(effects.size());
    for (const auto& effect : effects)
        clones.push_back(effect ? effect->Clone() : nullptr);
    return clones;
}

} // namespace

EffectsSettings::EffectsSettings() = default;

EffectsSettings::EffectsSettings(const std::shared_ptr<const IEffectSettings>& effect)
{
    // A null effect leaves the list empty rather than holding one null entry.
    if (effect)
        m_effects.push_back(effect->Clone());
}

EffectsSettings::EffectsSettings(const EffectsSettings& other)
    : ISerializable(other)
    , m_packageSettings(other.m_packageSettings)
    , m_effects(Clones(other.m_effects))
    , m_statisticSettings(other.m_statisticSettings)
    , m_waitApply(other.m_waitApply)
    , m_asyncPaint(false)
{
}

EffectsSettings& EffectsSettings::operator=(const EffectsSettings& other)
{
    if (this != &other) {
        // Cloning comes first, so if a Clone throws, this object is still unchanged.
        EffectList effects = Clones(other.m_effects);
        m_packageSettings = other.m_packageSettings;
        m_statisticSettings = other.m_statisticSettings;
        // Assignment leaves this object's asynchronous-paint flag as it was.
        m_waitApply = other.m_waitApply;
        m_effects.swap(effects);
    }
    return *this;
}

EffectsSettings::~EffectsSettings() = default;

EffectsSettings::ConstEffectList EffectsSettings::EffectsConst() const
{
    return IEffectSettings::ToConstList(m_effects);
}

void EffectsSettings::SetEffectsConst(const ConstEffectList& effects)
{
    m_effects = Clones(effects);
}

void EffectsSettings::Serialize(PropertyTree& tree) const
{
    WriteFields(*this, tree, WriteOptions{true, true});
}

void EffectsSettings::Deserialize(const PropertyTree& tree)
{
    ReadFields(*this, tree.getMap(), ReadOptions{true});
}

bool EffectsSettings::operator==(const EffectsSettings& other) const
{
    const EffectsSettingsPackage& mine = m_packageSettings;
    const EffectsSettingsPackage& theirs = other.m_packageSettings;
    // Only these three package values are compared; statistics settings and the wait flag take no
    // part.
    if (mine.GetPackageName() != theirs.GetPackageName() || mine.GetPresetName() != theirs.GetPresetName()
        || mine.GetPackageIndex() != theirs.GetPackageIndex())
        return false;
    if (m_effects.size() != other.m_effects.size())
        return false;
    for (std::size_t i = 0; i < m_effects.size(); ++i) {
        const IEffectSettings* a = m_effects[i].get();
        const IEffectSettings* b = other.m_effects[i].get();
        // Empty entries equal each other and nothing else; objects compare by value.
        if (!a || !b) {
            if (a != b)
                return false;
        } else if (!(*a == *b)) {
            return false;
        }
    }
    return true;
}

bool EffectsSettings::IsReset() const
{
    if (m_packageSettings.GetPackageName() == VAL_RESET)
        return true;
    if (m_effects.size() != 1 || !m_effects.front())
        return false;
    const IEffectSettings& effect = *m_effects.front();
    if (effect.GetClassId() == Proc::SettingsEffectEmpty::CLASS_ID)
        return true;
    if (effect.GetClassId() != SettingsEffectMaskBlender::CLASS_ID)
        return false;
    if (effect.IsEmpty())
        return true;
    // Example: a lone mask-blender effect at strength 255 counts as reset; at 254 it does not.
    return dynamic_cast<const SettingsEffectMaskBlender&>(effect.GetEffectSettings()).GetBlendingStrength() == 255;
}

bool EffectsSettings::IsResetAll() const
{
    // The tool check comes first, so IsReset runs only when no tool is selected.
    return m_packageSettings.GetCurrentToolID() == IToolsId::NONE && IsReset();
}

} // namespace PhotoCore
