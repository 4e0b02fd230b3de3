// The rules particular to the lasso, pixmap, balloon, border, collage, foreground,
// background and transcalable image shapes.

#include "ShapeInfo/BackgroundInfo.h"
#include "ShapeInfo/BalloonInfo.h"
#include "ShapeInfo/BorderInfo.h"
#include "ShapeInfo/CollageInfo.h"
#include "ShapeInfo/ForegroundInfo.h"
#include "ShapeInfo/LassoInfo.h"
#include "ShapeInfo/PixmapInfo.h"
#include "ShapeInfo/TranscalableImageInfo.h"
#include "ShapeTestSupport.h"
#include "TreeBuilders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>

using namespace PhotoCore;
using ShapeTest::ExpectThrowWith;
using ShapeTest::Frame;
using ShapeTest::KeysOf;
using ShapeTest::Loaded;
using ShapeTest::Region;
using ShapeTest::Saved;
using ShapeTest::Turn;
using TestTrees::List;
using TestTrees::Map;
using TestTrees::Value;

namespace {

using Params = std::map<std::string, std::string>;

// The rendering type's keys written into an empty map (the shape base's keys left out).
template <class R>
PropertyTree Written(const R& rendering)
{
    PropertyTree tree;
    rendering.Serialize(tree);
    return tree;
}

// The rendering type read from tree (with the base's keys absent).
template <class R>
R ReadFrom(const PropertyTree& tree, R rendering = R())
{
    rendering.Deserialize(tree);
    return rendering;
}

} // namespace

// --- Lasso ------------------------------------------------------------------------------------

TEST(LassoKind, ExactTreeForTwoPoints)
{
    LassoInfoDetails::RenderingType lasso;
    lasso.m_items = {{{{10, 20, false}, {30, 40, true}}, false}};
    lasso.m_activeLasso = 0;
    lasso.m_activePoint = 1;
    const PropertyTree expected = Map(
        {{"items",
          List({Map({{"points", List({Map({{"x", Value(10)}, {"y", Value(20)}}),
                                      Map({{"x", Value(30)}, {"y", Value(40)}, {"hasButton", Value(true)}})})}})})},
         {"activeLasso", Value(0)},
         {"activePoint", Value(1)}});
    EXPECT_EQ(Written(lasso), expected);
    EXPECT_TRUE(ReadFrom<LassoInfoDetails::RenderingType>(expected) == lasso);
}

TEST(LassoKind, DefaultItemsAndPointsAreEmptyMaps)
{
    LassoInfoDetails::RenderingType lasso;
    lasso.m_items = {{{}, true}, {{}, false}, {{{-1, 5, false}, {}}, false}};
    EXPECT_EQ(Written(lasso)["items"],
              List({Map({{"isLassoMinus", Value(true)}}), Map({}),
                    Map({{"points", List({Map({{"y", Value(5)}}), Map({})})}})}));

    const auto read = ReadFrom<LassoInfoDetails::RenderingType>(Map({{"items", List({Map({}), Map({})})}}));
    ASSERT_EQ(read.m_items.size(), 2u);
    EXPECT_TRUE(read.m_items[0].m_points.empty());
    EXPECT_FALSE(read.m_items[1].m_isLassoMinus);

    const auto point = ReadFrom<LassoInfoDetails::RenderingType>(
        Map({{"items", List({Map({{"points", List({Map({{"y", Value(5)}})})}})})}}));
    EXPECT_EQ(point.m_items.at(0).m_points.at(0), (LassoInfoDetails::LassoPoint{-1, 5, false}));
}

TEST(LassoKind, ItemsReadingRules)
{
    LassoInfoDetails::RenderingType lasso;
    lasso.m_items = {{{{1, 2, false}}, false}};
    const auto scalar = ReadFrom(Map({{"items", Value(3)}}), lasso);
    EXPECT_EQ(scalar.m_items, lasso.m_items);
    const auto absent = ReadFrom(Map({}), lasso);
    EXPECT_TRUE(absent.m_items.empty());
    const auto pointsNotAList = ReadFrom(Map({{"items", List({Map({{"points", Value(1)}})})}}), lasso);
    ASSERT_EQ(pointsNotAList.m_items.size(), 1u);
    EXPECT_TRUE(pointsNotAList.m_items[0].m_points.empty());
}

TEST(LassoKind, EqualityResetAndSaved)
{
    LassoInfoDetails::RenderingType a;
    a.m_items = {{{{1, 2, false}, {3, 4, false}}, false}};
    LassoInfoDetails::RenderingType swapped = a;
    std::swap(swapped.m_items[0].m_points[0], swapped.m_items[0].m_points[1]);
    EXPECT_FALSE(swapped == a);
    LassoInfoDetails::RenderingType activePoint = a;
    activePoint.m_activePoint = 3;
    EXPECT_FALSE(activePoint == a);

    LassoInfo shape(IToolsId::NONE);
    shape.m_rendering.m_items = {{}, {}, {}};
    shape.m_rendering.m_activeLasso = 2;
    shape.m_rendering.m_activePoint = 5;
    shape.m_rendering.m_color = Proc::Color(1, 2, 3, 4);
    shape.Reset();
    EXPECT_TRUE(shape.m_rendering.m_items.empty());
    EXPECT_EQ(shape.m_rendering.m_activeLasso, -1);
    EXPECT_EQ(shape.m_rendering.m_activePoint, -1);
    EXPECT_EQ(shape.m_rendering.m_color, Proc::Color(0xFF, 0xFF, 0xFF, 0xFF));

    LassoInfoDetails::RenderingType moved(std::move(a));
    EXPECT_EQ(moved.m_items.size(), 1u);
}

// --- Pixmap -----------------------------------------------------------------------------------

TEST(PixmapKind, StatisticsParams)
{
    struct Case
    {
        const char* name;
        std::function<void(PixmapInfoDetails::RenderingType&)> change;
        Params expected;
    };
    const Params allNo{{"SHADOW", "NO"},         {"SHADOW_ANGLE_CHANGE", "NO"}, {"SHADOW_BLUR_CHANGE", "NO"},
                       {"SHADOW_COLOUR_CHANGE", "NO"}, {"OPACITY_CHANGE", "NO"}, {"ROUNDED_CORNERS", "NO"}};
    const auto with = [&](std::initializer_list<std::pair<const std::string, std::string>> yes) {
        Params params = allNo;
        for (const auto& entry : yes)
            params[entry.first] = entry.second;
        return params;
    };
    const Case cases[] = {
        {"default_all_no", [](auto&) {}, allNo},
        {"shadow_colour_and_offset",
         [](auto& p) {
             p.m_shadow = true;
             p.m_shadowColor = Proc::Color(0xFF, 0, 0, 0xFF);
             p.m_shadowOffsetX = PixmapInfoDetails::Negative;
         },
         with({{"SHADOW", "YES"}, {"SHADOW_ANGLE_CHANGE", "YES"}, {"SHADOW_COLOUR_CHANGE", "YES"}})},
        {"rounding_without_radius", [](auto& p) { p.m_radius = 0.0; }, allNo},
        {"radius_without_rounding",
         [](auto& p) {
             p.m_roundingEnabled = false;
             p.m_radius = 8.0;
         },
         allNo},
        {"rounded_corners", [](auto& p) { p.m_radius = 8.0; }, with({{"ROUNDED_CORNERS", "YES"}})},
        {"opacity", [](auto& p) { p.m_opacity = 128; }, with({{"OPACITY_CHANGE", "YES"}})},
        {"nan_intensity_counts_as_changed", [](auto& p) { p.m_shadowIntensity = std::nan(""); },
         with({{"SHADOW_BLUR_CHANGE", "YES"}})},
        {"offset_none", [](auto& p) { p.m_shadowOffsetY = PixmapInfoDetails::None; },
         with({{"SHADOW_ANGLE_CHANGE", "YES"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixmapInfo pixmap(IToolsId::NONE);
        c.change(pixmap.m_rendering);
        Params params{{"SHADOW", "YES"}, {"OTHER", "kept"}};
        const ShapeInfoBase& shape = pixmap;
        shape.FillStatisticsParams(params);
        Params expected = c.expected;
        expected["OTHER"] = "kept";
        EXPECT_EQ(params, expected);
    }
    EXPECT_EQ(PixmapInfoDetails::RenderingType::GetFlagValue(true), "YES");
    EXPECT_EQ(PixmapInfoDetails::RenderingType::GetFlagValue(false), "NO");
    EXPECT_EQ(PixmapInfoDetails::RenderingType::KEY_PASTE_OUTLINE, "OUTLINE");
}

TEST(PixmapKind, WritingAndReadingRules)
{
    PixmapInfoDetails::RenderingType pixmap;
    pixmap.m_shadow = true;
    pixmap.m_shadowColor = Proc::Color(0xFF, 0, 0, 0xFF);
    pixmap.m_shadowOffsetX = PixmapInfoDetails::Negative;
    EXPECT_EQ(Written(pixmap), Map({{"shadow", Value(true)},
                                    {"shadowColor", Value("ff0000ff")},
                                    {"shadowOffsetX", Value("Negative")}}));

    struct Case
    {
        const char* name;
        PropertyTree tree;
        std::function<void(const PixmapInfoDetails::RenderingType&)> check;
    };
    const Case cases[] = {
        {"opacity_128", Map({{"opacity", Value(128)}}), [](const auto& p) { EXPECT_EQ(p.m_opacity, 128); }},
        {"opacity_low_eight_bits", Map({{"opacity", Value(0x1FF)}}),
         [](const auto& p) { EXPECT_EQ(p.m_opacity, 0xFF); }},
        {"absent_opacity", Map({}), [](const auto& p) { EXPECT_EQ(p.m_opacity, 255); }},
        {"lower_case_offset_is_none", Map({{"shadowOffsetY", Value("positive")}}),
         [](const auto& p) { EXPECT_EQ(p.m_shadowOffsetY, PixmapInfoDetails::None); }},
        {"short_colour_text", Map({{"shadowColor", Value("ff")}}),
         [](const auto& p) { EXPECT_EQ(p.m_shadowColor, Proc::Color(0, 0, 0, 0xFF)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(ReadFrom<PixmapInfoDetails::RenderingType>(c.tree));
    }

    PixmapInfoDetails::RenderingType partly;
    ExpectThrowWith<std::invalid_argument>(
        [&] { partly.Deserialize(Map({{"shadow", Value(true)}, {"shadowColor", Value("zz")}})); },
        "invalid stoul argument");
    EXPECT_TRUE(partly.m_shadow);
}

// --- Balloon ----------------------------------------------------------------------------------

TEST(BalloonKind, UnsetSizeIsWrittenAndPresetsSetTheColour)
{
    const BalloonInfo balloon(IToolsId::NONE);
    const PropertyTree tree = Saved(balloon);
    EXPECT_EQ(tree["width"], Value(-1.0));
    EXPECT_EQ(tree["height"], Value(-1.0));
    EXPECT_FALSE(tree.contains("ajustSizeByText"));

    struct Case
    {
        const char* preset;
        Proc::Color colour;
    };
    const Proc::Color saved(1, 2, 3, 4);
    const Case cases[] = {
        {"heart", Proc::Color(0xd1, 0x51, 0x4e, 0xff)},
        {"shapedcircle2", Proc::Color(0x64, 0x8e, 0xdd, 0xff)},
        {"Heart", saved},
        {"heart ", saved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        BalloonInfo preset(IToolsId::NONE);
        preset.m_presetID = c.preset;
        preset.m_rendering.m_color = saved;
        EXPECT_EQ(Loaded(Saved(preset))->ToBalloonInfo().m_rendering.m_color, c.colour);
    }
}

TEST(BalloonKind, GeometryAndResetSize)
{
    BalloonInfo balloon(IToolsId::NONE);
    auto& size = balloon.m_rendering.m_rectangleBase;
    size = {0.5, 0.5};
    balloon.Crop(Frame(1000, 800), Region(0, 0, 500, 400));
    EXPECT_NEAR(size.m_width, 1.0, 1e-9);
    EXPECT_NEAR(size.m_height, 1.0, 1e-9);

    for (const int type : {1, 3, 0, 2}) {
        SCOPED_TRACE(type);
        size = {0.2, 0.1};
        balloon.Transpose(Frame(1000, 500), Turn(type));
        const bool swaps = type % 2 == 1;
        EXPECT_NEAR(size.m_width, swaps ? 0.4 : 0.2, 1e-9);
        EXPECT_NEAR(size.m_height, swaps ? 0.05 : 0.1, 1e-9);
    }

    size = {0.25, 0.25};
    balloon.m_position.m_angle = 90.0;
    balloon.Resize(Frame(1000, 1000), Frame(500, 1000));
    EXPECT_NEAR(size.m_width, 0.5, 1e-4);
    EXPECT_NEAR(size.m_height, 0.125, 1e-4);

    balloon.m_rendering.ResetSize();
    EXPECT_EQ(size, (RectangleInfoDetailsBase::RenderingTypeRectangleBase{-1.0, -1.0}));

    BalloonInfoDetails::RenderingType adjusting;
    adjusting.m_ajustSizeByText = true;
    EXPECT_FALSE(adjusting == BalloonInfoDetails::RenderingType());
}

// --- Border, collage, foreground, background ---------------------------------------------------

TEST(BorderKind, ShapeByNameWithBorderSimpleFallback)
{
    BorderInfoDetails::RenderingType border;
    border.m_borderShape = BorderInfoDetails::Polaroid;
    border.m_width = 12.5;
    EXPECT_EQ(Written(border), Map({{"borderShape", Value("Polaroid")}, {"width", Value(12.5)}}));

    struct Case
    {
        const char* name;
        PropertyTree tree;
        BorderInfoDetails::BorderShape expected;
    };
    const Case cases[] = {
        {"by_name", Map({{"borderShape", Value("Rect")}}), BorderInfoDetails::Rect},
        {"unknown", Map({{"borderShape", Value("Oval")}}), BorderInfoDetails::BorderSimple},
        {"not_a_scalar", Map({{"borderShape", Map({})}}), BorderInfoDetails::BorderSimple},
        {"absent", Map({}), BorderInfoDetails::BorderSimple},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadFrom(c.tree, border).m_borderShape, c.expected);
    }
}

TEST(CollageKind, GridWritingAndReading)
{
    CollageInfoDetails::RenderingType collage;
    collage.m_collageGrid.m_rows = 2;
    collage.m_collageGrid.m_cols = 3;
    EXPECT_EQ(Written(collage), Map({{"collageGrid", Map({{"rows", Value(2)}, {"cols", Value(3)}})}}));

    collage.m_collageGrid.m_cells = {{0, 1}, {}, {5}};
    const PropertyTree tree = Written(collage);
    EXPECT_EQ(tree["collageGrid"]["cells"], List({List({Value(0), Value(1)}), List({}), List({Value(5)})}));
    EXPECT_TRUE(ReadFrom<CollageInfoDetails::RenderingType>(tree) == collage);

    PropertyTree scalarCell = tree;
    scalarCell["collageGrid"]["cells"] = List({List({Value(7)}), Value(8), List({Value(9)})});
    const auto read = ReadFrom<CollageInfoDetails::RenderingType>(scalarCell);
    EXPECT_EQ(read.m_collageGrid.m_cells, (std::vector<std::vector<std::int32_t>>{{7}, {}, {9}}));

    PropertyTree scalarCells = tree;
    scalarCells["collageGrid"]["cells"] = Value(1);
    EXPECT_EQ(ReadFrom(scalarCells, read).m_collageGrid.m_cells, read.m_collageGrid.m_cells);

    CollageInfoDetails::CollageGridInfo reordered = collage.m_collageGrid;
    reordered.m_cells[0] = {1, 0};
    EXPECT_FALSE(reordered == collage.m_collageGrid);
}

TEST(ForegroundKind, EditModeIsANestedMapOnlyWhenSet)
{
    ForegroundInfoDetails::RenderingType foreground;
    foreground.m_morph = 5;
    foreground.m_editModeSettings.m_inEditMode = true;
    const PropertyTree tree = Written(foreground);
    EXPECT_EQ(tree, Map({{"morph", Value(5)}, {"editModeSettings", Map({{"inEditMode", Value(true)}})}}));
    EXPECT_TRUE(ReadFrom<ForegroundInfoDetails::RenderingType>(tree) == foreground);

    EXPECT_FALSE(ReadFrom(Map({{"editModeSettings", Map({})}}), foreground).m_editModeSettings.m_inEditMode);
    EXPECT_FALSE(ReadFrom(Map({}), foreground).m_editModeSettings.m_inEditMode);
    EXPECT_EQ(ReadFrom<ForegroundInfoDetails::RenderingType>(Map({{"smooth", Value(-3)}})).m_smooth, -3);
    EXPECT_THROW(ReadFrom(Map({{"editModeSettings", Value(true)}}), foreground), std::runtime_error);
}

TEST(BackgroundKind, SizeLimitColourAndIsEmpty)
{
    BackgroundInfoDetails::RenderingType background;
    background.m_sizeLimit = {1920, 0};
    const PropertyTree tree = Written(background);
    EXPECT_EQ(tree, Map({{"sizeLimit", Map({{"width", Value(1920)}})}}));
    const auto read = ReadFrom<BackgroundInfoDetails::RenderingType>(tree);
    EXPECT_EQ(read.m_sizeLimit, (BackgroundInfoDetails::SizeLimit{1920, 0}));
    EXPECT_EQ(read.m_bgColor, Proc::Color(0, 0, 0, 0xFF));

    BackgroundInfoDetails::RenderingType empty;
    EXPECT_FALSE(empty.IsEmpty());
    empty.m_bgColor = Proc::Color(0, 0, 0, 0);
    EXPECT_TRUE(empty.IsEmpty());
    empty.m_bgFileName = "a.png";
    EXPECT_FALSE(empty.IsEmpty());
}

// --- Transcalable image -------------------------------------------------------------------------

TEST(TranscalableKind, UnsetCentreIsAlwaysWrittenAndComparesEqual)
{
    using R = TranscalableImageInfoDetails::RenderingType;
    const R image;
    const PropertyTree tree = Written(image);
    EXPECT_EQ(KeysOf(tree), (std::set<std::string>{"centerPosition"}));
    EXPECT_TRUE(std::isnan(tree["centerPosition"]["x"].getScalar().toDouble()));
    EXPECT_TRUE(std::isnan(tree["centerPosition"]["y"].getScalar().toDouble()));

    // Sound equality: an unset centre equals itself, its copy and its reloaded self.
    const R copy = image;
    EXPECT_TRUE(copy == image);
    EXPECT_TRUE(ReadFrom<R>(tree) == image);
    const TranscalableImageInfo shape(IToolsId::NONE);
    EXPECT_TRUE(*Loaded(Saved(shape)) == shape);

    R set;
    set.m_centerPosition = {0.0, 0.5};
    EXPECT_FALSE(set == image);
    EXPECT_EQ(Written(set)["centerPosition"], Map({{"y", Value(0.5)}}));
    EXPECT_TRUE(ReadFrom<R>(Written(set)) == set);
}

TEST(TranscalableKind, CentreReadingAndImageModifications)
{
    using R = TranscalableImageInfoDetails::RenderingType;
    R image;
    image.m_centerPosition = {0.3, 0.3};
    EXPECT_TRUE(ReadFrom(Map({}), image).IsDefaultCenter());
    const R onlyX = ReadFrom(Map({{"centerPosition", Map({{"x", Value(0.4)}})}}), image);
    EXPECT_EQ(onlyX.m_centerPosition.y, 0.0);
    EXPECT_FALSE(onlyX.IsDefaultCenter());

    R half;
    half.m_centerPosition = {0.2, R::DEFAULT_DOUBLE};
    EXPECT_TRUE(half.IsDefaultCenter());

    R modified;
    modified.m_scaleCoef = 3.0;
    modified.m_centerPosition = {0.1, 0.2};
    modified.m_index = 4;
    modified.ResetImageModifications();
    EXPECT_EQ(modified.m_scaleCoef, 1.0);
    EXPECT_TRUE(modified.IsDefaultCenter());
    EXPECT_EQ(modified.m_index, 4u);
}

TEST(TranscalableKind, IndexIsSharedWithTheShapeBase)
{
    struct Case
    {
        const char* name;
        std::int32_t baseIndex;
        std::uint32_t ownIndex;
        bool stored;
        std::int64_t storedIndex;
        std::int32_t loadedBase;
        std::uint32_t loadedOwn;
    };
    const Case cases[] = {
        {"own_wins", 5, 3, true, 3, 3, 3},
        {"own_default_keeps_base", 5, 0, true, 5, 5, 5},
        {"both_default", -1, 0, false, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TranscalableImageInfo shape(IToolsId::NONE);
        shape.m_index = c.baseIndex;
        shape.m_rendering.m_index = c.ownIndex;
        const PropertyTree tree = Saved(shape);
        ASSERT_EQ(tree.contains("index"), c.stored);
        if (c.stored) {
            EXPECT_EQ(tree["index"], Value(c.storedIndex));
        }
        const std::shared_ptr<ShapeInfoBase> loaded = Loaded(tree);
        EXPECT_EQ(loaded->m_index, c.loadedBase);
        EXPECT_EQ(loaded->ToTranscalableImageInfo().m_rendering.m_index, c.loadedOwn);
    }
}
