#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/RenderingTypeBase.h"
#include "ShapeInfo/ShapeType.h"

#include <cstdint>

namespace PhotoCore::ForegroundInfoDetails {

// Saved as a sub-map "editModeSettings" only while in edit mode.
struct CORE_SETTINGS_EXPORT EditModeSettings
{
    bool m_inEditMode = false;

    bool operator==(const EditModeSettings& other) const;
    bool operator!=(const EditModeSettings& other) const { return !(*this == other); }
};

// The photograph's foreground as an overlay: "smooth", "morph", "adapt" (the engine's
// settings) and "editModeSettings", each when not default. Geometry leaves them unchanged.
struct CORE_SETTINGS_EXPORT RenderingType : RenderingTypeBase
{
    static constexpr ShapeType Type = ShapeType::Foreground;

    std::int32_t m_smooth = 0;
    std::int32_t m_morph = 0;
    std::int32_t m_adapt = 0;
    EditModeSettings m_editModeSettings;

    using RenderingTypeBase::operator==;
    bool operator==(const RenderingType& other) const;

    void Serialize(PropertyTree& tree) const override;
    // A present "editModeSettings" must be a map (the tree's own error otherwise).
    void Deserialize(const PropertyTree& tree) override;
};

} // namespace PhotoCore::ForegroundInfoDetails
