/*
 * Implements the package's serialisation through its field table and its comparison by the
 * seven-field tuple. The ToolsId base takes part in neither path.
 */
#include "EffectsSettingsPackage.h"

namespace PhotoCore {

EffectsSettingsPackage::~EffectsSettingsPackage() = default;

void EffectsSettingsPackage::Serialize(PropertyTree& tree) const
{
    WriteFields(*this, tree, WriteOptions{true, true});
}

void EffectsSettingsPackage::Deserialize(const PropertyTree& tree)
{
    ReadFields(*this, tree.getMap(), ReadOptions{true});
}

bool EffectsSettingsPackage::operator==(const PhotoUtil::ISerializable& other) const
{
    // dynamic_cast yields null for any other ISerializable kind, so the comparison is then false
    // and never reads fields from an object of another type.
    const auto* package = dynamic_cast<const EffectsSettingsPackage*>(&other);
    // std::tie holds references, so this compares the live fields in declaration order, the
    // strings by content.
    return package && asTuple() == package->asTuple();
}

} // namespace PhotoCore
