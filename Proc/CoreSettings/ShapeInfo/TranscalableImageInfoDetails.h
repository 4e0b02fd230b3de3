#pragma once

#include "CoreSettingsGlobal.h"
#include "Proc/Geometry/Point.h"
#include "ShapeInfo/RenderingTypeBase.h"
#include "ShapeInfo/ShapeType.h"

#include <cstdint>
#include <limits>

namespace PhotoCore::TranscalableImageInfoDetails {

// An image that can be scaled and re-centred: "scaleCoef", "centerPosition" (a sub-map {x, y}
// holding the coordinates that are not 0, always written while the centre is unset) and
// "index". "index" is also the shape base's key: this value, written after the base's,
// replaces it when it is not 0, and both read the same stored value. Geometry leaves all
// three unchanged.
struct CORE_SETTINGS_EXPORT RenderingType : RenderingTypeBase
{
    static constexpr ShapeType Type = ShapeType::TranscalableImage;
    // Marks an unset centre coordinate.
    static constexpr double DEFAULT_DOUBLE = std::numeric_limits<double>::quiet_NaN();

    double m_scaleCoef = 1.0;
    Proc::Geometry::Point<double> m_centerPosition{DEFAULT_DOUBLE, DEFAULT_DOUBLE};
    // Its meaning is the engine's.
    std::uint32_t m_index = 0;

    using RenderingTypeBase::operator==;
    // The base's comparison, the scale, the centre and the index. Two unset (NaN) coordinates
    // compare equal, so a record equals its copy and its reloaded self.
    bool operator==(const RenderingType& other) const;

    // True while either centre coordinate is unset.
    bool IsDefaultCenter() const;
    // Scale 1 and an unset centre; the index and the base's fields stay.
    void ResetImageModifications();

    void Serialize(PropertyTree& tree) const override;
    void Deserialize(const PropertyTree& tree) override;
};

} // namespace PhotoCore::TranscalableImageInfoDetails
