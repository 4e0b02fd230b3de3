#include "EffectFuzzTarget.h"

#include "EffectSettings.h"

#include <memory>

namespace Fuzz {

namespace {

using EffectPtr = std::shared_ptr<PhotoCore::IEffectSettings>;

EffectPtr Load(const PropertyTree& tree)
{
    EffectPtr effect;
    PhotoCore::EffectSettings::DeserializePtr(tree, effect);
    return effect;
}

PropertyTree Save(const EffectPtr& effect)
{
    PropertyTree tree;
    PhotoCore::EffectSettings::SerializePtr(tree, effect);
    return tree;
}

} // namespace

Result Effect(const std::uint8_t* data, std::size_t size)
{
    return RoundTrip(data, size, Load, Save, [](const EffectPtr& effect) { return effect ? effect->Clone() : effect; });
}

std::vector<Seed> EffectSeeds()
{
    std::vector<Seed> seeds;
    for (const std::string& id : PhotoCore::RegisteredEffectClassIds())
        seeds.push_back(MakeSeed(id, Save(PhotoCore::IEffectSettings::CreateEffectSettings(id))));
    return seeds;
}

} // namespace Fuzz
