#pragma once

// The shape lists the benchmarks save and load: a document of every kind in turn, with the
// fields a drawn shape of the kind typically has, and a chain of nested groups.

#include "ShapeInfo/GroupInfo.h"
#include "ShapeInfo/LassoInfo.h"
#include "ShapeInfo/LineInfo.h"
#include "ShapeInfo/PixmapInfo.h"
#include "ShapeInfo/RectangleInfo.h"
#include "ShapeInfo/ShapeInfo.h"
#include "ShapeInfo/TextInfo.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace SettingsBench {

// Fills the fields that a drawn shape of the kind typically has.
inline void Fill(PhotoCore::ShapeInfoBase& shape, std::size_t i)
{
    using namespace PhotoCore;
    shape.m_index = static_cast<std::int32_t>(i);
    shape.m_zValue = 100.0 + static_cast<double>(i);
    shape.m_position = PositionType(0.001 * static_cast<double>(i % 1000), 0.3);
    shape.m_position.m_angle = static_cast<double>(i % 360) - 180.0;
    shape.m_position.m_isDefault = false;
    switch (shape.GetShapeType()) {
    case ShapeType::Text: {
        auto& text = shape.ToTextInfo().m_rendering;
        text.m_text = "Caption number " + std::to_string(i);
        text.m_fontName = "Sans";
        text.m_fontEffects.m_bold = true;
        text.m_outlineDashPattern = {2.0, 1.0};
        break;
    }
    case ShapeType::Rectangle:
        shape.ToRectangleInfo().m_rendering.m_radius = 4.0;
        shape.ToRectangleInfo().m_rendering.m_lineBase.m_thickness = 3;
        break;
    case ShapeType::Lasso: {
        auto& lasso = shape.ToLassoInfo().m_rendering;
        lasso.m_items.resize(2);
        for (int p = 0; p < 20; ++p)
            lasso.m_items[0].m_points.push_back({p, 2 * p, p % 5 == 0});
        break;
    }
    case ShapeType::Group: {
        auto& members = shape.ToGroupInfo().m_rendering.m_items;
        members.push_back(ShapeInfo(LineInfo(IToolsId::NONE)));
        members.push_back(ShapeInfo(RectangleInfo(IToolsId::NONE)));
        members.push_back(ShapeInfo(TextInfo(IToolsId::TEXT)));
        break;
    }
    case ShapeType::Pixmap:
        shape.ToPixmapInfo().m_rendering.m_shadow = true;
        shape.ToPixmapInfo().m_rendering.m_opacity = 200;
        break;
    default:
        break;
    }
}

// count shapes of every serialisable kind in turn, each filled.
inline std::vector<PhotoCore::ShapeInfo> Document(std::size_t count)
{
    using namespace PhotoCore;
    const std::vector<std::string> kinds = ShapeInfoBase::GetSerializableClassIdList();
    std::vector<ShapeInfo> shapes;
    shapes.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<ShapeInfoBase> shape =
            ShapeInfoBase::GetCreatorItem(kinds[i % kinds.size()]).create(IToolsId::EFFECTS);
        Fill(*shape, i);
        shapes.push_back(ShapeInfo(std::shared_ptr<const ShapeInfoBase>(shape)));
    }
    return shapes;
}

// The shapes of a chain: chainShapes shapes, depth levels deep; every level holds its share
// of lines and, but the deepest, a group holding the next level.
inline std::vector<PhotoCore::ShapeInfo> Chain(std::size_t chainShapes, std::size_t depth, std::size_t level = 0)
{
    using namespace PhotoCore;
    const std::size_t allLines = chainShapes - (depth - 1);
    const std::size_t lines = allLines / depth + (level == 0 ? allLines % depth : 0);
    std::vector<ShapeInfo> shapes;
    for (std::size_t i = 0; i < lines; ++i) {
        LineInfo line(IToolsId::NONE);
        Fill(line, i);
        shapes.push_back(ShapeInfo(line));
    }
    if (level + 1 < depth) {
        GroupInfo group(IToolsId::NONE);
        group.m_rendering.m_items = Chain(chainShapes, depth, level + 1);
        shapes.push_back(ShapeInfo(group));
    }
    return shapes;
}

inline PropertyTree Saved(const std::vector<PhotoCore::ShapeInfo>& shapes)
{
    PropertyTree tree;
    PhotoCore::ShapeInfo::SerializeList(tree, shapes);
    return tree;
}

} // namespace SettingsBench
