/*
 * Connects the generic round-trip check to the polymorphic effect loader and builds that target's
 * seeds. Effect hands the input bytes to RoundTrip together with Load, Save and a cloning step.
 * EffectSeeds walks every registered class id and encodes the default's saved tree. When the class
 * exposes property access, it also encodes a second tree that names every property.
 */
#include "EffectFuzzTarget.h"

#include "EffectSettings.h"

#include <memory>
#include <utility>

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
    // An empty pointer is passed on unchanged, so a null tree that loads to an empty pointer also
    // clones to one.
    return RoundTrip(data, size, Load, Save, [](const EffectPtr& effect) { return effect ? effect->Clone() : effect; });
}

std::vector<Seed> EffectSeeds()
{
    std::vector<Seed> seeds;
    for (const std::string& id : PhotoCore::RegisteredEffectClassIds()) {
        const EffectPtr effect = PhotoCore::IEffectSettings::CreateEffectSettings(id);
        PropertyTree saved = Save(effect);
        seeds.push_back(MakeSeed(id, saved));
        // Defaults are never saved: a second seed names every property, so that the fuzzer
        // need not guess the keys.
        if (const auto access = std::as_const(*effect).GetPropertyAccess()) {
            // The saved tree is extended in place, so the second seed holds the saved keys plus
            // every property read back by name.
            for (const std::string& name : access->GetPropertyNames())
                saved[name] = access->GetProperty(name);
            seeds.push_back(MakeSeed(id + "-every-key", saved));
        }
    }
    return seeds;
}

} // namespace Fuzz
