#pragma once

#include "Conf/FrameInfo.h"
#include "Const.h"
#include "CoreSettingsGlobal.h"
#include "Proc/Geometry/Point.h"
#include "Proc/SettingsEffectTranspose.h"
#include "PropertyTree.h"
#include "ShapeInfo/IRenderingType.h"
#include "ShapeInfo/InfoTypeBase.h"
#include "ShapeInfo/PositionType.h"
#include "ShapeInfo/ShapeType.h"
#include "ToolsId.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace PhotoCore {

struct ArrowInfo;
struct BackgroundInfo;
struct BalloonInfo;
struct BorderInfo;
struct CollageInfo;
struct EllipseInfo;
struct ForegroundInfo;
struct GroupInfo;
struct LassoInfo;
struct LineInfo;
struct MarkerInfo;
struct PixmapInfo;
struct RectangleInfo;
struct ShapedArrowInfo;
struct TextInfo;
struct TranscalableImageInfo;

// The base of the sixteen shape kinds: the owning tool (ToolsId), the common fields
// (InfoTypeBase) and the position. Geometric changes of the image move the position and are
// then handed to the kind's rendering type. Each kind is a ShapeInfoT over its rendering type.
//
// A saved shape is one flat map: the InfoTypeBase keys, "ToolName" (required on reading) and
// "PreserveToolId", the position keys, the rendering type's keys and, through SerializePtr,
// the class id under "name".
struct CORE_SETTINGS_EXPORT ShapeInfoBase : ToolsId, InfoTypeBase
{
    using Point = Proc::Geometry::Point<double>;
    using Creator = std::function<std::shared_ptr<ShapeInfoBase>(IToolsId::Value)>;

    // One row of the creator table: a kind's bit, its class id and its creation function.
    struct CreatorItem
    {
        ShapeType type;
        std::string name;
        Creator create;
    };

    PositionType m_position;

    // The tool becomes the shape's tab; the current tool of the ToolsId part is NONE.
    explicit ShapeInfoBase(IToolsId::Value tool);
    // Copies the tool part too, unlike the assignment.
    ShapeInfoBase(const ShapeInfoBase& other);
    ~ShapeInfoBase() override;

    // The same kind (the other's type asked first), equal InfoTypeBase fields and equal
    // positions; index, tab, change mode, saved flag and the tool part are not compared.
    virtual bool operator==(const ShapeInfoBase& other) const;
    bool operator!=(const ShapeInfoBase& other) const { return !(*this == other); }
    // Copies the InfoTypeBase fields and the position; the target keeps its tool part.
    virtual ShapeInfoBase& operator=(const ShapeInfoBase& other);

    virtual ShapeType GetShapeType() const = 0;
    virtual std::shared_ptr<ShapeInfoBase> Clone() const = 0;
    virtual IRenderingType& RenderingSettings() = 0;
    virtual const IRenderingType& RenderingSettings() const = 0;
    virtual bool IsSaved() const = 0;
    // Makes the shape invisible and not saved; some kinds then also clear the tool when
    // removeTool is set.
    virtual void Remove(bool removeTool) = 0;
    // Statistics parameters of the kind; none here.
    virtual void FillStatisticsParams(std::map<std::string, std::string>& params) const;

    // The position first, then the rendering type.
    virtual void Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose);
    // Only the rendering type (with the position, whose angle it may turn).
    virtual void Resize(const Conf::FrameInfo& oldFrame, const Conf::FrameInfo& newFrame);
    // The position first, then the rendering type.
    virtual void Crop(const Conf::FrameInfo& frame, const ROI& roi);
    // Moves the position by delta, unclamped.
    virtual void Shift(const Point& delta);
    // Shifts (through the virtual Shift) by point minus the position.
    virtual void MoveTo(const Point& point);

    // The kind casts: each kind class answers its own pair with itself; every other cast,
    // and every cast of a bare ShapeInfoT, throws Tarsel::Exception "Bad cast".
    virtual ArrowInfo& ToArrowInfo();
    virtual const ArrowInfo& ToArrowInfo() const;
    virtual BackgroundInfo& ToBackgroundInfo();
    virtual const BackgroundInfo& ToBackgroundInfo() const;
    virtual BalloonInfo& ToBalloonInfo();
    virtual const BalloonInfo& ToBalloonInfo() const;
    virtual BorderInfo& ToBorderInfo();
    virtual const BorderInfo& ToBorderInfo() const;
    virtual CollageInfo& ToCollageInfo();
    virtual const CollageInfo& ToCollageInfo() const;
    virtual EllipseInfo& ToEllipseInfo();
    virtual const EllipseInfo& ToEllipseInfo() const;
    virtual ForegroundInfo& ToForegroundInfo();
    virtual const ForegroundInfo& ToForegroundInfo() const;
    virtual GroupInfo& ToGroupInfo();
    virtual const GroupInfo& ToGroupInfo() const;
    virtual LassoInfo& ToLassoInfo();
    virtual const LassoInfo& ToLassoInfo() const;
    virtual LineInfo& ToLineInfo();
    virtual const LineInfo& ToLineInfo() const;
    virtual MarkerInfo& ToMarkerInfo();
    virtual const MarkerInfo& ToMarkerInfo() const;
    virtual PixmapInfo& ToPixmapInfo();
    virtual const PixmapInfo& ToPixmapInfo() const;
    virtual RectangleInfo& ToRectangleInfo();
    virtual const RectangleInfo& ToRectangleInfo() const;
    virtual ShapedArrowInfo& ToShapedArrowInfo();
    virtual const ShapedArrowInfo& ToShapedArrowInfo() const;
    virtual TextInfo& ToTextInfo();
    virtual const TextInfo& ToTextInfo() const;
    virtual TranscalableImageInfo& ToTranscalableImageInfo();
    virtual const TranscalableImageInfo& ToTranscalableImageInfo() const;

    // The kind test: every shape for All; only a group for Group alone; otherwise a group
    // through its direct members (the first that shares a bit), any other shape through
    // its own bit.
    bool In(ShapeType mask) const;

    // The InfoTypeBase keys, the tool keys and the position keys, into the tree's map.
    void Serialize(PropertyTree& tree) const override;
    // The tree must be a map holding "ToolName" (else std::out_of_range "invalid map<K, T>
    // key", with the InfoTypeBase fields already read).
    void Deserialize(const PropertyTree& tree) override;
    // The position (isDefault kept), then the InfoTypeBase fields (change mode kept); the tool
    // part stays.
    void Reset() override;

    // The creator table's row for a class id (exact) or a kind; an id or kind without a row
    // throws Tarsel::Exception "Unknown Shape type (<id>)!".
    static const CreatorItem& GetCreatorItem(const std::string& name);
    static const CreatorItem& GetCreatorItem(ShapeType type);
    // The sixteen class ids in table order.
    static std::vector<std::string> GetSerializableClassIdList();
    // An empty pointer gives a null tree; otherwise the shape's map plus "name".
    static void SerializePtr(PropertyTree& tree, const std::shared_ptr<const ShapeInfoBase>& shape);
    static void SerializePtr(PropertyTree& tree, const ShapeInfoBase* shape);
    // A null tree empties out. Otherwise creates the kind named by "name" for tool NONE, stores
    // it in out and reads it. A missing "name" (std::out_of_range) or an unknown class id
    // (Tarsel::Exception) leaves out untouched; an error while reading leaves out holding the
    // partly read shape. Shapes nested deeper than kMaxNesting throw Tarsel::Exception.
    static void DeserializePtr(const PropertyTree& tree, std::shared_ptr<ShapeInfoBase>& out);

    static constexpr int kMaxNesting = 256;
};

} // namespace PhotoCore
