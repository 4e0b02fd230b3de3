/*
 * Tests the selection family of settings painters: which keys each one writes beside the two base
 * keys, how reading an absent key restores its default, how colour text and point lists are
 * parsed, and which fields survive only Clone and not a save and load. Each painter is made
 * directly or through CreatePainterSettings with a type id, then changed and written with Saved.
 * The result is compared with a tree built from BaseTree, Map, List and Value, so every expected
 * key is spelled out. RoundTrip adds a pass through the polymorphic writer and loader, which also
 * checks that the concrete type comes back.
 */
#include "CutSettingsStub.h"
#include "Interfaces/IBlender.h"
#include "Interfaces/IBlenderSettingsSetter.h"
#include "Interfaces/ISettingsPainter.h"
#include "Painters/SettingsPainterClone.h"
#include "Painters/SettingsPainterColorBrush.h"
#include "Painters/SettingsPainterSelBrushRefineRemoveBackground.h"
#include "Painters/SettingsPainterSelPointSelection.h"
#include "Painters/SettingsPainterSelPolygonRemoveBackground.h"
#include "Painters/SettingsPainterSelSmooth.h"
#include "Painters/SettingsPainterSelWand.h"
#include "PainterTestSupport.h"
#include "Proc/SettingsEffectMorphology.h"
#include "StatisticSettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

using namespace PhotoCore;
using namespace PainterTests;
using TestTrees::List;
using TestTrees::Map;
using TestTrees::Value;
using Initializer = Blender::IBlender::Initializer;
using Point = Proc::SettingsEffectPointSegmentation::Point;

namespace {

// Own keys of the selection family: written only when they differ from their defaults, and
// read back into a new painter of the same class.
TEST(SelectionPainters, OwnKeysAreWrittenOnlyWhenNotDefaultAndReadBack)
{
    // One row per painter change: the trace label, the type id given to the factory, the change to
    // apply, and the whole tree expected both from the painter and from its round-tripped copy.
    struct Case
    {
        const char* fault;
        const char* id;
        std::function<void(ISettingsPainter&)> change;
        PropertyTree expected;
    };
    // Reaches the smooth-selection part through GetSelSmooth and dereferences it, so the rows
    // using it rely on that pointer being non-null for their type id.
    const auto smooth = [](ISettingsPainter& p) -> SettingsPainterSelSmooth& { return *p.GetSelSmooth(); };
    // Worked example: colour (0x12, 0x34, 0x56, 0x78) is written as "12345678", components in
    // constructor order. Opacity 100 writes nothing, while 0 and -5 are written as given, so
    // saving checks no range. Clone offset X of -3 writes only offsetX, because Y stays 0.
    const Case cases[] = {
        {"default_wand_writes_base_keys_only", "typePaintSelWand", [](ISettingsPainter&) {}, BaseTree()},
        {"opacity_100_is_default", "typePaintColorBrush", [&](auto& p) { smooth(p).SetOpacityPct(100); }, BaseTree()},
        {"zero_opacity_is_written", "typePaintColorBrush", [&](auto& p) { smooth(p).SetOpacityPct(0); },
         BaseTree({{"opacityPct", Value(0)}})},
        {"negative_opacity_is_kept", "typePaintColorBrush", [&](auto& p) { smooth(p).SetOpacityPct(-5); },
         BaseTree({{"opacityPct", Value(-5)}})},
        {"colour_as_lower_case_hex_in_byte_order", "typePaintColorBrush",
         [&](auto& p) { smooth(p).SetColor(Proc::Color(0x12, 0x34, 0x56, 0x78)); },
         BaseTree({{"color", Value("12345678")}})},
        {"eraser_flag_only_when_set", "typePaintSelSmoothRemoveBackground",
         [&](auto& p) { smooth(p).SetIsEraser(true); }, BaseTree({{"isEraser", Value(true)}})},
        {"clone_offset_zero_axis_left_out", "typePaintPaintClone",
         [](auto& p) { dynamic_cast<SettingsPainterClone&>(p).SetOffsetX(-3); }, BaseTree({{"offsetX", Value(-3)}})},
        {"smooth_boundary", "typePaintSelBrushRefine",
         [](auto& p) { dynamic_cast<SettingsPainterSelBrushRefineRemoveBackground&>(p).SetSmoothBoundary(7); },
         BaseTree({{"smoothBoundary", Value(7)}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // The factory returns a shared_ptr; the change and Saved work on the object, and RoundTrip
        // takes the same pointer as a pointer to const.
        const auto painter = ISettingsPainter::CreatePainterSettings(c.id);
        c.change(*painter);
        EXPECT_EQ(Saved(*painter), c.expected);
        // The round trip must give the same tree, which shows the type id is restored and each own
        // key is read back into the new object.
        EXPECT_EQ(Saved(*RoundTrip(painter)), c.expected);
    }
}

TEST(SelectionPainters, AbsentKeysRestoreTheDefaults)
{
    // Every field is first moved off its default, so reading a tree without those keys must reset
    // them and not merely leave them alone.
    SettingsPainterColorBrush brush;
    brush.SetOpacityPct(30);
    brush.SetIsEraser(true);
    brush.SetColor(Proc::Color(1, 2, 3, 4));
    brush.Deserialize(BaseTree());
    EXPECT_EQ(Saved(brush), BaseTree());

    SettingsPainterClone clone;
    clone.SetOffsetX(5);
    clone.SetOffsetY(7);
    clone.SetOpacityPct(50);
    clone.Deserialize(BaseTree());
    EXPECT_EQ(clone.GetOffsetX(), 0);
    EXPECT_EQ(clone.GetOffsetY(), 0);
    // The clone painter's defaults are offsets 0 and opacity 100, matching what an absent key
    // restores.
    EXPECT_EQ(clone.GetOpacityPct(), 100);

    SettingsPainterSelBrushRefineRemoveBackground refine;
    refine.SetSmoothBoundary(7);
    refine.Deserialize(BaseTree());
    EXPECT_EQ(refine.GetSmoothBoundary(), 0);
}

TEST(SelectionPainters, ColourTextsReadAsThirtyTwoBitHex)
{
    struct Case
    {
        const char* text;
        Proc::Color expected;
    };
    const Case cases[] = {
        {"FF", {0, 0, 0, 0xFF}}, {"0x000000FF", {0, 0, 0, 0xFF}}, {"12AB00ff", {0x12, 0xAB, 0, 0xFF}}};
    for (const Case& c : cases) {
        SettingsPainterColorBrush brush;
        // The colour is preset to 9s so that a parse which left it untouched would show up.
        brush.SetColor(Proc::Color(9, 9, 9, 9));
        brush.Deserialize(BaseTree({{"color", Value(c.text)}}));
        EXPECT_EQ(brush.GetColor(), c.expected) << c.text;
    }

    SettingsPainterColorBrush brush;
    brush.SetColor(Proc::Color(9, 9, 9, 9));
    brush.SetIsEraser(true);
    try {
        // "zz" is no hex, so reading throws std::invalid_argument. By then opacity 5 is already
        // taken, yet the colour stays 9,9,9,9 and the eraser flag stays true although its key is
        // absent, so reading stops at the colour and later keys are not reset.
        brush.Deserialize(BaseTree({{"color", Value("zz")}, {"opacityPct", Value(5)}}));
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "invalid stoul argument");
    }
    EXPECT_EQ(brush.GetOpacityPct(), 5) << "keys before the colour are read";
    EXPECT_EQ(brush.GetColor(), Proc::Color(9, 9, 9, 9));
    EXPECT_TRUE(brush.GetIsEraser());
    try {
        // Nine hex digits need 33 bits; the test expects std::out_of_range and not a truncated
        // colour.
        brush.Deserialize(BaseTree({{"color", Value("100000000")}}));
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "stoul argument out of range");
    }
}

TEST(SelectionPainters, WandKeepsItsUnsavedFieldsOnlyThroughClone)
{
    // Sensitivity, hole size, connectivity, morphology and the blender initializer are all moved
    // off their defaults below.
    const auto wand = SettingsPainterSelWand::Create();
    EXPECT_EQ(wand->GetMorphologySettings().GetClassId(), "EFFECT_MORPHOLOGY");
    EXPECT_TRUE(wand->GetMorphologySettings().IsEmpty());
    wand->SetSensitivity(25);
    wand->SetHoleSize(3);
    wand->SetConnectivity(Proc::SettingsEffectFloodFill::Connectivity8);
    wand->SetMorphologySettings(Proc::SettingsEffectMorphology(1, 1, 0, 2));
    Initializer initializer(Initializer::InsertAlpha);
    wand->GetBlenderSettingsSetter()->SetBlenderInitializer(initializer);

    // None of those five goes into the tree, so the loaded wand shows the defaults: sensitivity
    // 10, hole size 0, 4-connectivity, empty morphology and a default initializer.
    const auto loaded = std::dynamic_pointer_cast<SettingsPainterSelWand>(RoundTrip(wand));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetSensitivity(), 10);
    EXPECT_EQ(loaded->GetHoleSize(), 0);
    EXPECT_EQ(loaded->GetConnectivity(), Proc::SettingsEffectFloodFill::Connectivity4);
    EXPECT_TRUE(loaded->GetMorphologySettings().IsEmpty());
    EXPECT_EQ(loaded->GetBlenderInitializer(), Initializer());

    // Clone, unlike the round trip, copies all five fields.
    const auto clone = std::dynamic_pointer_cast<SettingsPainterSelWand>(wand->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetSensitivity(), 25);
    EXPECT_EQ(clone->GetHoleSize(), 3);
    EXPECT_EQ(clone->GetConnectivity(), Proc::SettingsEffectFloodFill::Connectivity8);
    EXPECT_TRUE(clone->GetMorphologySettings().IsEqualTo(wand->GetMorphologySettings()));
    EXPECT_EQ(clone->GetBlenderInitializer(), initializer);
}

TEST(SelectionPainters, MorphologyRecord)
{
    struct Case
    {
        Proc::SettingsEffectMorphology record;
        bool empty;
    };
    // A default record and (1,0,0,2) are empty and (1,1,0,2) is not; only the second argument
    // differs between the last two, so here that argument decides emptiness.
    const Case cases[] = {{{}, true}, {{1, 1, 0, 2}, false}, {{1, 0, 0, 2}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(c.record.IsEmpty(), c.empty) << c.record.GetOperation() << "," << c.record.GetSize();

    const Proc::SettingsEffectMorphology record(1, 2, 3, 4);
    // Clone returns a base Settings pointer, owned here by the unique_ptr.
    const std::unique_ptr<Proc::Settings> copy(record.Clone());
    EXPECT_TRUE(copy->IsEqualTo(record));
    // Changing only the fourth argument is enough to make the records unequal.
    EXPECT_FALSE(copy->IsEqualTo(Proc::SettingsEffectMorphology(1, 2, 3, 5)));
    // Comparing with a record of another Settings type throws std::bad_cast instead of returning
    // false.
    EXPECT_THROW(record.IsEqualTo(CutSettingsStub()), std::bad_cast);
}

TEST(SelectionPainters, BlendInitializerStaysApartFromColourAndTree)
{
    SettingsPainterColorBrush brush;
    brush.SetColor(Proc::Color(1, 2, 3, 4));
    // The tree is taken before the initializer is set, to show that setting it changes neither the
    // colour nor the tree.
    const PropertyTree before = Saved(brush);
    brush.GetBlenderSettingsSetter()->SetBlenderInitializer(
        Initializer(Initializer::InsertAlpha, Proc::Color(5, 6, 7, 8)));
    EXPECT_EQ(brush.GetBlenderInitializer().m_type, Initializer::InsertAlpha);
    EXPECT_EQ(brush.GetColor(), Proc::Color(1, 2, 3, 4));
    EXPECT_EQ(Saved(brush), before);

    brush.Deserialize(before);
    EXPECT_EQ(brush.GetBlenderInitializer().m_type, Initializer::InsertAlpha) << "reading keeps the initializer";
}

// The polygon of the background-removal tool saves its embedded painter into its own map.
TEST(SelPolygonRemoveBackground, EmbeddedPainterOverwritesSharedKeys)
{
    SettingsPainterSelPolygonRemoveBackground polygon;
    // A fresh polygon writes only the base keys.
    EXPECT_EQ(Saved(polygon), BaseTree());

    SettingsPainterSelSmooth& embedded = *polygon.GetSelSmooth();
    polygon.SetDrawingToolName("outer");
    polygon.SetModeName("outer-mode");
    polygon.SetStatisticSettings(StatisticSettings("outer-stats"));
    embedded.SetColor(Proc::Color(0xAA, 0xBB, 0xCC, 0xDD));
    embedded.SetPreserveToolIdOnUndo(false);
    // The outer painter's tool name, mode and statistics and the embedded painter's colour and
    // PreserveToolId flag are set before saving; neither "outer" nor the statistics name appears
    // in the saved tree.
    const PropertyTree tree = Saved(polygon);
    EXPECT_EQ(
        tree,
        BaseTree({{"coreMode", Value("outer-mode")}, {"color", Value("aabbccdd")}, {"PreserveToolId", Value(false)}}))
        << "drawingTool holds the embedded painter's empty name; its empty mode leaves the outer one";
    EXPECT_EQ(embedded.GetStatisticSettings().GetName(), "") << "setters change the outer painter only";

    SettingsPainterSelPolygonRemoveBackground loaded;
    // Reading gives the outer and the embedded painter the same tool name and mode, so the shared
    // keys feed both.
    loaded.Deserialize(tree);
    EXPECT_EQ(loaded.GetDrawingToolName(), "");
    EXPECT_EQ(loaded.GetSelSmooth()->GetDrawingToolName(), "");
    EXPECT_EQ(loaded.GetModeName(), "outer-mode");
    EXPECT_EQ(loaded.GetSelSmooth()->GetModeName(), "outer-mode");
    EXPECT_FALSE(loaded.GetPreserveToolIdOnUndo());
    EXPECT_EQ(loaded.GetSelSmooth()->GetColor(), Proc::Color(0xAA, 0xBB, 0xCC, 0xDD));

    // Clone returns a base pointer; the cast checks that the dynamic type is kept.
    const auto clone = std::dynamic_pointer_cast<SettingsPainterSelPolygonRemoveBackground>(polygon.Clone());
    ASSERT_NE(clone, nullptr);
    clone->GetSelSmooth()->SetColor(Proc::Color());
    EXPECT_EQ(embedded.GetColor(), Proc::Color(0xAA, 0xBB, 0xCC, 0xDD)) << "a clone has its own embedded painter";
}

// ---------------------------------------------------------------------------------------
// Point selection

Proc::SettingsEffectPointSegmentation Points(std::vector<Point> positive, std::vector<Point> negative,
                                             std::vector<std::uint32_t> last = {})
{
    // Fills the three lists of a point-segmentation record by moving the given vectors in; the
    // last selection defaults to empty.
    Proc::SettingsEffectPointSegmentation record;
    record.m_positive = std::move(positive);
    record.m_negative = std::move(negative);
    record.m_lastSelection = std::move(last);
    return record;
}

TEST(SelPointSelection, WritesTheEffectMapAlwaysAndItsPointsSparsely)
{
    struct Case
    {
        const char* fault;
        Proc::SettingsEffectPointSegmentation points;
        PropertyTree effect;
    };
    // Example: positive points (0,7) and (3,0) become maps holding only "y": 7 and only "x": 3,
    // and the origin becomes an empty map. An empty list is left out, and with no points at all
    // the effect map is still written, empty.
    const Case cases[] = {
        {"default_writes_an_empty_effect_map", {}, Map({})},
        {"zero_coordinates_are_left_out", Points({{0, 7}, {3, 0}}, {}),
         Map({{"positive", List({Map({{"y", Value(7)}}), Map({{"x", Value(3)}})})}})},
        {"origin_is_an_empty_map", Points({{0, 0}}, {}), Map({{"positive", List({Map({})})}})},
        {"only_the_negative_list", Points({}, {{1, 2}, {-4, 5}}),
         Map({{"negative",
               List({Map({{"x", Value(1)}, {"y", Value(2)}}), Map({{"x", Value(-4)}, {"y", Value(5)}})})}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        SettingsPainterSelPointSelection painter;
        painter.SetSettings(c.points);
        EXPECT_EQ(Saved(painter), BaseTree({{"effect", c.effect}}));

        SettingsPainterSelPointSelection loaded;
        // The loaded painter starts with one point in each list, so the test shows Deserialize
        // replaces both lists, even with empty ones.
        loaded.SetSettings(Points({{9, 9}}, {{9, 9}}));
        loaded.Deserialize(Saved(painter));
        EXPECT_EQ(loaded.GetSettings().m_positive, c.points.m_positive);
        EXPECT_EQ(loaded.GetSettings().m_negative, c.points.m_negative);
    }
}

TEST(SelPointSelection, LastSelectionTravelsAsRawLittleEndianBytes)
{
    SettingsPainterSelPointSelection painter;
    // Three values give 12 bytes, least significant byte first: 1 is 01 00 00 00, 0xFF000000 is 00
    // 00 00 FF, and 0 is four zero bytes.
    painter.SetSettings(Points({}, {}, {0x00000001, 0xFF000000, 0}));
    const PropertyTree tree = Saved(painter);
    const std::string bytes = tree["LastSelection"].getScalar().toString();
    EXPECT_EQ(bytes, std::string("\x01\0\0\0\0\0\0\xFF\0\0\0\0", 12));

    PropertyTree thirteen = tree;
    // A thirteenth byte is appended to show that only whole four-byte groups are read.
    thirteen["LastSelection"] = Value(bytes + "\x7F");
    SettingsPainterSelPointSelection loaded;
    loaded.Deserialize(thirteen);
    EXPECT_EQ(loaded.GetSettings().m_lastSelection, painter.GetSettings().m_lastSelection)
        << "left-over bytes are ignored";

    // Without "effect" all three lists empty, then a present last selection refills its own.
    loaded.SetSettings(Points({{1, 1}}, {{2, 2}}, {7}));
    loaded.Deserialize(BaseTree({{"LastSelection", Value(bytes)}}));
    EXPECT_TRUE(loaded.GetSettings().m_positive.empty());
    EXPECT_TRUE(loaded.GetSettings().m_negative.empty());
    EXPECT_EQ(loaded.GetSettings().m_lastSelection, painter.GetSettings().m_lastSelection);

    // With "effect" and an empty last selection, the last selection stays.
    loaded.Deserialize(BaseTree({{"effect", Map({})}, {"LastSelection", Value("")}}));
    // With "effect" present and an empty LastSelection, the three earlier values are still there.
    EXPECT_EQ(loaded.GetSettings().m_lastSelection.size(), 3u);
    // A tree with neither key empties the last selection.
    loaded.Deserialize(BaseTree());
    EXPECT_TRUE(loaded.GetSettings().m_lastSelection.empty());
}

TEST(SelPointSelection, PointListsReadPerKey)
{
    SettingsPainterSelPointSelection painter;
    painter.SetSettings(Points({{1, 1}}, {{2, 2}}));
    // The positive entry holds a number and not a list, while the negative entry is absent.
    painter.Deserialize(BaseTree({{"effect", Map({{"positive", Value(5)}})}}));
    EXPECT_EQ(painter.GetSettings().m_positive, std::vector<Point>({{1, 1}})) << "a list that is no list is kept";
    EXPECT_TRUE(painter.GetSettings().m_negative.empty()) << "an absent list empties";
}

TEST(SelPointSelection, EraserThresholdAndReset)
{
    // The eraser factory sets threshold 94 and not the default 168, so the threshold key is
    // written alongside the empty effect map and the eraser flag.
    const auto eraser = SettingsPainterSelPointSelection::CreateEraser();
    EXPECT_EQ(eraser->GetThreshold(), 94);
    const PropertyTree tree = Saved(*eraser);
    EXPECT_EQ(tree, BaseTree({{"effect", Map({})}, {"threshold", Value(94)}, {"isEraser", Value(true)}}))
        << "the threshold is compared with 168 even for the eraser";

    SettingsPainterSelPointSelection loaded;
    loaded.Deserialize(tree);
    EXPECT_EQ(loaded.GetThreshold(), 94);
    EXPECT_TRUE(loaded.GetIsEraser());
    // The radius is not in the tree and comes back as 75.
    EXPECT_EQ(loaded.GetRadius(), 75);
    loaded.Deserialize(BaseTree({{"isEraser", Value(true)}}));
    EXPECT_EQ(loaded.GetThreshold(), 168) << "an absent threshold is 168 whatever the flag";

    // Reset depends on the flag: it empties all three lists, sets radius 75 and sets threshold 94
    // for the eraser or 168 otherwise, while the flag itself is kept.
    for (const bool isEraser : {true, false}) {
        SettingsPainterSelPointSelection painter;
        painter.SetIsEraser(isEraser);
        EXPECT_EQ(painter.GetThreshold(), 168) << "the flag alone does not move the threshold";
        painter.SetSettings(Points({{1, 1}}, {{2, 2}}, {3}));
        painter.SetRadius(10);
        painter.SetThreshold(50);
        painter.Reset();
        EXPECT_TRUE(painter.GetSettings().m_positive.empty());
        EXPECT_TRUE(painter.GetSettings().m_negative.empty());
        EXPECT_TRUE(painter.GetSettings().m_lastSelection.empty());
        EXPECT_EQ(painter.GetRadius(), 75);
        EXPECT_EQ(painter.GetThreshold(), isEraser ? 94 : 168);
        EXPECT_EQ(painter.GetIsEraser(), isEraser);
    }
}

} // namespace
