#pragma once

#include "CoreSettingsGlobal.h"
#include "PhotoUtil/ISerializable.h"
#include "Proc/Color.h"
#include "Proc/Geometry/Point.h"
#include "PropertyTree.h"
#include "ShapeInfo/IRenderingType.h"

#include <map>
#include <string>

namespace PhotoCore {

struct ShapeInfoBase;

// The drawing parameters every shape kind shares: fill and outline colour, scale, shear,
// projection and projection factor. A kind's rendering type derives from it and writes its
// own keys into the same map after these.
struct CORE_SETTINGS_EXPORT RenderingTypeBase : PhotoUtil::ISerializable, IRenderingType
{
    using Point = Proc::Geometry::Point<double>;

    static constexpr double DEFAULT_PROJECTION = 1.0;

    Proc::Color m_color{0xFF, 0xFF, 0xFF, 0xFF};
    Proc::Color m_outlineColor{0x00, 0x00, 0x00, 0x00};
    // What Reset restores into the two colours; a kind may start them otherwise. Not saved.
    Proc::Color m_defaultColor{0xFF, 0xFF, 0xFF, 0xFF};
    Proc::Color m_defaultOutlineColor{0x00, 0x00, 0x00, 0x00};
    Point m_scale{1.0, 1.0};
    Point m_shear{0.0, 0.0};
    Point m_projection{0.0, 0.0};
    double m_projectionFactor = DEFAULT_PROJECTION;

    RenderingTypeBase() = default;
    RenderingTypeBase(const RenderingTypeBase&) = default;
    RenderingTypeBase(RenderingTypeBase&&) = default;
    RenderingTypeBase& operator=(const RenderingTypeBase&) = default;
    RenderingTypeBase& operator=(RenderingTypeBase&&) = default;
    ~RenderingTypeBase() override;

    using PhotoUtil::ISerializable::operator==;
    // The two colours and IsEqualSize; the default colours are not compared.
    bool operator==(const RenderingTypeBase& other) const;
    // Scale, shear, projection and projection factor, exactly.
    bool IsEqualSize(const RenderingTypeBase& other) const;

    // Into the tree's map (made a map, not emptied), each key only when it differs from a
    // default RenderingTypeBase (not from the kind's default colours): "color" and
    // "outlineColor" as eight hex digits, "scale", "shear", "projection" as sub-maps {x, y}
    // holding the coordinates that differ, "projectionFactor".
    void Serialize(PropertyTree& tree) const override;
    // The tree must be a map; absent keys and coordinates restore the defaults above. A bad
    // colour text throws std::invalid_argument("invalid stoul argument"), one beyond 32 bits
    // std::out_of_range("stoul argument out of range"), with the keys before it applied.
    void Deserialize(const PropertyTree& tree) override;

    // The colours to the default colours, the geometry to the defaults.
    virtual void Reset();
    // Makes the shape invisible and not saved; the flag is the tool-removing variant's.
    virtual void Remove(ShapeInfoBase& shape, bool removeTool);
    // Whether a shape with this isSaved field counts as saved: the field itself.
    virtual bool IsSaved(bool saved) const;

    void Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose) override;
    void Resize(const Conf::FrameInfo& oldFrame, const Conf::FrameInfo& newFrame, PositionType& position) override;
    void Crop(const Conf::FrameInfo& frame, const ROI& roi) override;

    void FillStatisticsParams(std::map<std::string, std::string>& params) const;
};

} // namespace PhotoCore
