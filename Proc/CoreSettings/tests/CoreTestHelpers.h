#pragma once

#include "AcidSettings.h"
#include "IMaskContours.h"
#include "PropertyTree.h"

#include <memory>

// What several tests of the core model build or call.
namespace CoreTest {

// The tree a record writes into tree.
template <class R>
PropertyTree Saved(const R& record, PropertyTree tree = {})
{
    record.Serialize(tree);
    return tree;
}

// The record after it has read tree.
template <class R>
R Loaded(const PropertyTree& tree, R record = R())
{
    record.Deserialize(tree);
    return record;
}

inline std::shared_ptr<PhotoCore::IEffectSettings> Acid(int radius)
{
    Proc::SettingsEffectAcid record;
    record.SetRadius(radius);
    return PhotoCore::AcidSettings::Create(record);
}

class Contours : public PhotoCore::IMaskContours
{
};

} // namespace CoreTest
