#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/RenderingTypeBase.h"
#include "ShapeInfo/ShapeInfo.h"
#include "ShapeInfo/ShapeType.h"

#include <vector>

namespace PhotoCore::GroupInfoDetails {

// The members of a group, in order, each a handle of its own: copying the record clones
// every member, so two groups never share one. Saved as "items", always written as a fresh
// list of the members' maps (with "name"); required on reading, where the members read are
// appended to those already held.
//
// Member handles that are empty (a null element of a stored list) are kept, compared as
// empty, and skipped by the geometry.
struct CORE_SETTINGS_EXPORT RenderingType : RenderingTypeBase
{
    static constexpr ShapeType Type = ShapeType::Group;

    std::vector<ShapeInfo> m_items;

    RenderingType() = default;
    RenderingType(const RenderingType& other);
    // There is no move: moving copies, so the members are cloned.
    RenderingType& operator=(const RenderingType& other);
    ~RenderingType() override;

    using RenderingTypeBase::operator==;
    // The base's comparison, then the members pairwise in order, by value.
    bool operator==(const RenderingType& other) const;

    void Serialize(PropertyTree& tree) const override;
    // A missing "items" throws std::out_of_range; a member's error leaves the members read
    // before it appended.
    void Deserialize(const PropertyTree& tree) override;

    // Each member follows with its own position and size, keeping its own angle.
    void Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose) override;
    // Each member's own resize; the group's position is not used.
    void Resize(const Conf::FrameInfo& oldFrame, const Conf::FrameInfo& newFrame, PositionType& position) override;
    // Each member's own crop, nested groups included.
    void Crop(const Conf::FrameInfo& frame, const ROI& roi) override;
};

} // namespace PhotoCore::GroupInfoDetails
