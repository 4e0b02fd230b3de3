// The effect factory: one registry from class id to creation function, filled while the
// library loads and read-only afterwards.

#include "AcidSettings.h"
#include "EffectSettingsSimple.h"
#include "EffectsPackageWithBrushSettings.h"
#include "EmptySettings.h"
#include "IEffectSettings.h"
#include "Tarsel/Exception.h"

#include <map>
#include <utility>
#include <vector>

namespace PhotoCore {

namespace {

using Registry = std::map<std::string, IEffectSettings::Creator>;

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

// Fills the registry from the initial list, in list order; the first of equal keys wins.
// Each later group of effect classes adds its rows here, at its place in the list.
void InitEffectSettingsRegistry()
{
    const std::vector<std::pair<std::string, IEffectSettings::Creator>> initial = {
        {Proc::SettingsEffectAcid::CLASS_ID, &AcidSettings::CreateBase},
        {Proc::SettingsEffectEmpty::CLASS_ID, &EmptySettings::CreateBase},
        {SettingsEffectMaskBlender::CLASS_ID, &EffectsPackageWithBrushSettings::CreateBase},
        {EffectSettingsSimple::CLASS_ID, &EffectSettingsSimple::CreateBase},
    };
    Registry& registry = TheRegistry();
    for (const auto& [classId, creator] : initial)
        registry.emplace(classId, creator);
}

namespace {

// After the class-id constants above: they are inline variables of the included headers.
const struct RegistryFill
{
    RegistryFill() { InitEffectSettingsRegistry(); }
} g_registryFill;

} // namespace

void IEffectSettings::RegisterFactory(const std::string& classId, Creator creator)
{
    Registry& registry = TheRegistry();
    auto it = registry.lower_bound(classId);
    if (it != registry.end() && it->first == classId)
        TARSEL_THROW("Duplicate class id (" + classId + ")!");
    it = registry.emplace_hint(it, classId, Creator());
    it->second = std::move(creator);
}

std::shared_ptr<IEffectSettings> IEffectSettings::CreateEffectSettings(const std::string& classId)
{
    const Registry& registry = TheRegistry();
    const auto it = registry.find(classId);
    if (it == registry.end())
        TARSEL_THROW("Unknown Effect Setting type (" + classId + ")!");
    return it->second();
}

std::vector<std::string> RegisteredEffectClassIds()
{
    std::vector<std::string> ids;
    for (const auto& entry : TheRegistry())
        ids.push_back(entry.first);
    return ids;
}

} // namespace PhotoCore
