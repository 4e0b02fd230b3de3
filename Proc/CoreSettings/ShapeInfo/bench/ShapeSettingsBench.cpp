// Saves and loads a document-sized list of shapes (1,000, of every kind in turn, with their
// fields filled as an edited document would have them) and reports the time per shape.

#include "PropertyTree.h"
#include "ShapeInfo/GroupInfo.h"
#include "ShapeInfo/LassoInfo.h"
#include "ShapeInfo/LineInfo.h"
#include "ShapeInfo/PixmapInfo.h"
#include "ShapeInfo/RectangleInfo.h"
#include "ShapeInfo/ShapeInfo.h"
#include "ShapeInfo/TextInfo.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace PhotoCore;

constexpr std::size_t kDocumentShapes = 1000;

// Fills the fields that a drawn shape of the kind typically has.
void Fill(ShapeInfoBase& shape, std::size_t i)
{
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

std::vector<ShapeInfo> Document()
{
    const std::vector<std::string> kinds = ShapeInfoBase::GetSerializableClassIdList();
    std::vector<ShapeInfo> shapes;
    shapes.reserve(kDocumentShapes);
    for (std::size_t i = 0; i < kDocumentShapes; ++i) {
        const std::shared_ptr<ShapeInfoBase> shape =
            ShapeInfoBase::GetCreatorItem(kinds[i % kinds.size()]).create(IToolsId::EFFECTS);
        Fill(*shape, i);
        shapes.push_back(ShapeInfo(std::shared_ptr<const ShapeInfoBase>(shape)));
    }
    return shapes;
}

PropertyTree Saved(const std::vector<ShapeInfo>& shapes)
{
    PropertyTree tree;
    ShapeInfo::SerializeList(tree, shapes);
    return tree;
}

// Reports the time per shape beside the time per document.
void CountShapes(benchmark::State& state)
{
    state.counters["per_shape"] = benchmark::Counter(static_cast<double>(kDocumentShapes),
                                                     benchmark::Counter::kIsIterationInvariantRate
                                                         | benchmark::Counter::kInvert);
}

void BM_SaveDocument(benchmark::State& state)
{
    const std::vector<ShapeInfo> shapes = Document();
    for (auto _ : state) {
        PropertyTree tree = Saved(shapes);
        benchmark::DoNotOptimize(tree);
    }
    CountShapes(state);
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);

void BM_LoadDocument(benchmark::State& state)
{
    const PropertyTree tree = Saved(Document());
    for (auto _ : state) {
        std::vector<ShapeInfo> loaded;
        ShapeInfo::DeserializeList(tree, loaded);
        benchmark::DoNotOptimize(loaded);
    }
    CountShapes(state);
}
BENCHMARK(BM_LoadDocument)->Unit(benchmark::kMillisecond);

void BM_SaveAndLoadDocument(benchmark::State& state)
{
    const std::vector<ShapeInfo> shapes = Document();
    for (auto _ : state) {
        std::vector<ShapeInfo> loaded;
        ShapeInfo::DeserializeList(Saved(shapes), loaded);
        benchmark::DoNotOptimize(loaded);
    }
    CountShapes(state);
}
BENCHMARK(BM_SaveAndLoadDocument)->Unit(benchmark::kMillisecond);

// kChainShapes shapes, depth levels deep: every level holds its share of lines and, but the
// deepest, a group holding the next level. Loading should cost the same per shape at any depth.
constexpr std::size_t kChainShapes = 511;

std::vector<ShapeInfo> Level(std::size_t level, std::size_t depth)
{
    const std::size_t allLines = kChainShapes - (depth - 1);
    const std::size_t lines = allLines / depth + (level == 0 ? allLines % depth : 0);
    std::vector<ShapeInfo> shapes;
    for (std::size_t i = 0; i < lines; ++i) {
        LineInfo line(IToolsId::NONE);
        Fill(line, i);
        shapes.push_back(ShapeInfo(line));
    }
    if (level + 1 < depth) {
        GroupInfo group(IToolsId::NONE);
        group.m_rendering.m_items = Level(level + 1, depth);
        shapes.push_back(ShapeInfo(group));
    }
    return shapes;
}

void BM_LoadNestedChain(benchmark::State& state)
{
    const PropertyTree tree = Saved(Level(0, static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        std::vector<ShapeInfo> loaded;
        ShapeInfo::DeserializeList(tree, loaded);
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["per_shape"] = benchmark::Counter(static_cast<double>(kChainShapes),
                                                     benchmark::Counter::kIsIterationInvariantRate
                                                         | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadNestedChain)->Arg(1)->Arg(8)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
