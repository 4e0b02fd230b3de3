/*
 * Implements the base effect settings: the implementation name and helper settings, their copy and
 * move rules, and saving and loading them as two optional keys. The pointer-level save adds the
 * class id under "name", and the pointer-level load uses that id to rebuild the right class
 * through the factory.
 */
#include "EffectSettings.h"

#include "NestingGuard.h"
#include "Proc/ImplNames.h"

namespace PhotoCore {

// A new effect starts with the default implementation name, which Serialize then leaves out.
EffectSettings::EffectSettings()
    : m_implName(Proc::ImplNames::DEFAULT)
{
}

EffectSettings::EffectSettings(const EffectSettings& other) = default;

// The name is cleared after the move because a moved-from std::string is only left valid, not
// empty.
EffectSettings::EffectSettings(EffectSettings&& other)
    : IEffectSettings(std::move(other))
    , m_implName(std::move(other.m_implName))
    , m_helperSettings(std::move(other.m_helperSettings))
{
    other.m_implName.clear();
}

EffectSettings& EffectSettings::operator=(const EffectSettings& other)
{
    // Self-assignment check, so the members are never copied onto themselves.
    if (this != &other) {
        m_implName = other.m_implName;
        m_helperSettings = other.m_helperSettings;
    }
    return *this;
}

EffectSettings& EffectSettings::operator=(EffectSettings&& other)
{
    if (this != &other) {
        m_implName = std::move(other.m_implName);
        // As in the move constructor, the source is left with an empty name.
        other.m_implName.clear();
        m_helperSettings = std::move(other.m_helperSettings);
    }
    return *this;
}

EffectSettings::~EffectSettings() = default;

void EffectSettings::Serialize(PropertyTree& tree) const
{
    // The base has no default record: a field holding its default is left out here, before
    // it is written, which saves building a helper settings map only to erase it.
    const WriteOptions options{true, true};
    // Starts from a fresh tree so keys from its earlier contents never survive; anything written
    // into the tree before this call is lost.
    tree = PropertyTree();
    PropertyTree::Map& map = tree.convertToMap();
    // The bindings follow the tuple order in FieldTable<EffectSettings>: implName first, then
    // helperSettings.
    const auto& [implName, helperSettings] = FieldTable<EffectSettings>::kEntries;
    if (m_implName != Proc::ImplNames::DEFAULT)
        detail::WriteEntry(*this, implName, map, options);
    // Example: a freshly built effect has the default name and default helper settings, so it
    // saves as an empty map.
    if (!(m_helperSettings == DefaultRecord<HelperSettings>()))
        detail::WriteEntry(*this, helperSettings, map, options);
}

void EffectSettings::Deserialize(const PropertyTree& tree)
{
    // Reads through the same field table, taking the tree as a map.
    ReadFields(*this, tree.getMap(), ReadOptions{true});
}

const std::string& EffectSettings::GetImplName() const
{
    return m_implName;
}

const HelperSettings& EffectSettings::GetHelperSettings() const
{
    return m_helperSettings;
}

HelperSettings& EffectSettings::HelperSetting()
{
    return m_helperSettings;
}

bool EffectSettings::IsAdditive() const
{
    return false;
}

bool EffectSettings::IsEmpty() const
{
    return false;
}

void EffectSettings::SerializePtr(PropertyTree& tree, const std::shared_ptr<const IEffectSettings>& effect)
{
    // An empty pointer resets the tree, which DeserializePtr reads back as an empty pointer.
    if (!effect) {
        tree = PropertyTree();
        return;
    }
    effect->Serialize(tree);
    // Written last: Serialize empties the tree first.
    tree["name"] = PropertyTree(PropertyTreeScalar(effect->GetClassId()));
}

void EffectSettings::DeserializePtr(const PropertyTree& tree, std::shared_ptr<IEffectSettings>& effect)
{
    if (tree.isNull()) {
        effect.reset();
        return;
    }
    // Packages load their nested effects recursively.
    const NestingGuard<EffectSettings, EffectSettings::kMaxNesting> guard("Effect settings");
    // The class id is read as the text of a scalar; afterwards the whole tree, "name" included, is
    // handed to the new effect.
    const std::string classId = tree.getMap().at("name").getScalar().toString();
    // Assigned only after the factory succeeds, so an unknown id leaves the pointer as it was. If
    // Deserialize then throws, the pointer already holds the new, partly read effect.
    effect = CreateEffectSettings(classId);
    effect->Deserialize(tree);
}

// Free-function form of SerializePtr; ReadEffectTree below is the same for DeserializePtr.
void WriteEffectTree(PropertyTree& tree, const std::shared_ptr<const IEffectSettings>& effect)
{
    EffectSettings::SerializePtr(tree, effect);
}

void ReadEffectTree(const PropertyTree& tree, std::shared_ptr<IEffectSettings>& effect)
{
    EffectSettings::DeserializePtr(tree, effect);
}

} // namespace PhotoCore
