#pragma once

#include "CoreSettingsGlobal.h"
#include "Proc/Color.h"
#include "ShapeInfo/RenderingTypeBase.h"
#include "ShapeInfo/ShapeType.h"

#include <cstdint>
#include <string>

namespace PhotoCore::BackgroundInfoDetails {

// A limit on the background's size; saved as a sub-map of the numbers that are not 0.
struct CORE_SETTINGS_EXPORT SizeLimit
{
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;

    bool operator==(const SizeLimit& other) const;
    bool operator!=(const SizeLimit& other) const { return !(*this == other); }
};

// A background behind the photograph's content: "bgFileName", "bgColor" (eight hex digits)
// and "sizeLimit", each when not default. Geometry leaves them unchanged.
struct CORE_SETTINGS_EXPORT RenderingType : RenderingTypeBase
{
    static constexpr ShapeType Type = ShapeType::Background;

    std::string m_bgFileName;
    Proc::Color m_bgColor{0x00, 0x00, 0x00, 0xFF};
    SizeLimit m_sizeLimit;

    using RenderingTypeBase::operator==;
    bool operator==(const RenderingType& other) const;

    // No file name and a colour of four zero bytes (so a default record is not empty).
    bool IsEmpty() const;

    void Serialize(PropertyTree& tree) const override;
    // A bad "bgColor" text throws as RenderingTypeBase's colours do.
    void Deserialize(const PropertyTree& tree) override;
};

} // namespace PhotoCore::BackgroundInfoDetails
