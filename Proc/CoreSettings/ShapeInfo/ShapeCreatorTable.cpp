#include "ShapeInfo/ShapeCreatorTable_p.h"

#include "NestingGuard.h"
#include "ShapeInfo/ArrowInfo.h"
#include "ShapeInfo/BackgroundInfo.h"
#include "ShapeInfo/BalloonInfo.h"
#include "ShapeInfo/BorderInfo.h"
#include "ShapeInfo/CollageInfo.h"
#include "ShapeInfo/EllipseInfo.h"
#include "ShapeInfo/ForegroundInfo.h"
#include "ShapeInfo/GroupInfo.h"
#include "ShapeInfo/LassoInfo.h"
#include "ShapeInfo/LineInfo.h"
#include "ShapeInfo/MarkerInfo.h"
#include "ShapeInfo/PixmapInfo.h"
#include "ShapeInfo/RectangleInfo.h"
#include "ShapeInfo/ShapeConstants.h"
#include "ShapeInfo/ShapedArrowInfo.h"
#include "ShapeInfo/TextInfo.h"
#include "ShapeInfo/TranscalableImageInfo.h"
#include "Tarsel/Exception.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>

namespace PhotoCore {

namespace {

using CreatorTable = std::vector<ShapeInfoBase::CreatorItem>;

// Alphabetical by class id but for "BackgroundInfo", which comes last; the shaped arrow's
// class id has no "Info".
CreatorTable BuildCreatorTable()
{
    const CreatorTable table{
        {ShapeType::Arrow, "ArrowInfo", &ArrowInfo::Create},
        {ShapeType::Balloon, "BalloonInfo", &BalloonInfo::Create},
        {ShapeType::Border, "BorderInfo", &BorderInfo::Create},
        {ShapeType::Collage, "CollageInfo", &CollageInfo::Create},
        {ShapeType::Ellipse, "EllipseInfo", &EllipseInfo::Create},
        {ShapeType::Foreground, "ForegroundInfo", &ForegroundInfo::Create},
        {ShapeType::Group, "GroupInfo", &GroupInfo::Create},
        {ShapeType::Lasso, "LassoInfo", &LassoInfo::Create},
        {ShapeType::Line, "LineInfo", &LineInfo::Create},
        {ShapeType::Marker, "MarkerInfo", &MarkerInfo::Create},
        {ShapeType::Pixmap, "PixmapInfo", &PixmapInfo::Create},
        {ShapeType::Rectangle, "RectangleInfo", &RectangleInfo::Create},
        {ShapeType::ShapedArrow, "ShapedArrow", &ShapedArrowInfo::Create},
        {ShapeType::Text, "TextInfo", &TextInfo::Create},
        {ShapeType::TranscalableImage, "TranscalableImageInfo", &TranscalableImageInfo::Create},
        {ShapeType::Background, "BackgroundInfo", &BackgroundInfo::Create},
    };
    std::set<std::string> names;
    std::set<ShapeType> types;
    for (const ShapeInfoBase::CreatorItem& item : table) {
        if (!names.insert(item.name).second || !types.insert(item.type).second)
            throw std::logic_error("The shape creator table holds " + item.name + " twice");
    }
    return table;
}

// Fills the table while the library loads.
[[maybe_unused]] const bool s_creatorTableBuilt = !ShapeCreatorTable().empty();

// How many keys the last saved shape of a kind had. Shapes of a kind mostly write the same
// keys, so a shape's map takes one block of that many before it is written: grown key by key
// it would spread over blocks with room to spare, and loading a long list of shapes would
// read that much more memory. A shape that writes more grows as any map does.
std::atomic<std::uint32_t>& KeysLastSaved(ShapeType type)
{
    static std::array<std::atomic<std::uint32_t>, 32> counts{};
    const auto bits = static_cast<std::uint32_t>(type);
    return counts[bits == 0 ? 0 : __builtin_ctz(bits)];
}

} // namespace

const CreatorTable& ShapeCreatorTable()
{
    static const CreatorTable table = BuildCreatorTable();
    return table;
}

const ShapeInfoBase::CreatorItem& ShapeInfoBase::GetCreatorItem(const std::string& name)
{
    for (const CreatorItem& item : ShapeCreatorTable()) {
        if (item.name == name)
            return item;
    }
    TARSEL_THROW("Unknown Shape type (" + name + ")!");
}

const ShapeInfoBase::CreatorItem& ShapeInfoBase::GetCreatorItem(ShapeType type)
{
    for (const CreatorItem& item : ShapeCreatorTable()) {
        if (item.type == type)
            return item;
    }
    TARSEL_THROW("Unknown Shape type (" + std::to_string(static_cast<std::uint32_t>(type)) + ")!");
}

std::vector<std::string> ShapeInfoBase::GetSerializableClassIdList()
{
    std::vector<std::string> names;
    for (const CreatorItem& item : ShapeCreatorTable())
        names.push_back(item.name);
    return names;
}

void ShapeInfoBase::SerializePtr(PropertyTree& tree, const std::shared_ptr<const ShapeInfoBase>& shape)
{
    SerializePtr(tree, shape.get());
}

void ShapeInfoBase::SerializePtr(PropertyTree& tree, const ShapeInfoBase* shape)
{
    if (shape == nullptr) {
        tree = PropertyTree();
        return;
    }
    std::atomic<std::uint32_t>& keys = KeysLastSaved(shape->GetShapeType());
    if (PropertyTree::Map& map = tree.convertToMap(); map.empty())
        map.reserve(keys.load(std::memory_order_relaxed));
    shape->Serialize(tree);
    tree[SHAPE_CLASS_ID_KEY] = PropertyTree(PropertyTreeScalar(shape->GetClassId()));
    keys.store(static_cast<std::uint32_t>(tree.getMap().size()), std::memory_order_relaxed);
}

void ShapeInfoBase::DeserializePtr(const PropertyTree& tree, std::shared_ptr<ShapeInfoBase>& out)
{
    if (tree.isNull()) {
        out.reset();
        return;
    }
    // Groups load their members recursively.
    const NestingGuard<ShapeInfoBase, ShapeInfoBase::kMaxNesting> guard("Shapes");
    std::string name;
    tree.getMap().at(SHAPE_CLASS_ID_KEY).getScalar().convertTo(name);
    const CreatorItem& item = GetCreatorItem(name);
    if (!item.create)
        throw std::bad_function_call();
    out = item.create(IToolsId::NONE);
    out->Deserialize(tree);
}

} // namespace PhotoCore
