// The kinds' own keys: round trips with every own field changed, the exact key sets, and the
// rules particular to each kind.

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
#include "ShapeInfo/ShapedArrowInfo.h"
#include "ShapeInfo/TextInfo.h"
#include "ShapeInfo/TranscalableImageInfo.h"
#include "ShapeTestSupport.h"
#include "TreeBuilders.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace PhotoCore;
using ShapeTest::ExpectThrowWith;
using ShapeTest::KeysOf;
using ShapeTest::Loaded;
using ShapeTest::Make;
using ShapeTest::Saved;
using TestTrees::List;
using TestTrees::Map;
using TestTrees::Value;

namespace {

using StringSet = std::set<std::string>;
using Change = std::function<void(ShapeInfoBase&)>;

// What a default shape created for NONE writes of the base: the tool and, after saving, the
// class id.
const StringSet kBaseKeys{"ToolName", "name"};

StringSet WithBase(StringSet own)
{
    own.insert(kBaseKeys.begin(), kBaseKeys.end());
    return own;
}

void ChangeStroke(LineInfoBaseDetails::RenderingTypeLineBase& stroke)
{
    stroke.m_thickness = 7;
    stroke.m_outlineThickness = 1.5;
    stroke.m_style = LineInfoBaseDetails::DashDot;
}

void ChangeLine(LineInfoDetails::RenderingType& line)
{
    line.m_length = 0.6;
    ChangeStroke(line.m_lineBase);
}

void ChangeSize(RectangleInfoDetailsBase::RenderingTypeRectangleBase& size)
{
    size.m_width = 0.3;
    size.m_height = 0.7;
}

struct KindCase
{
    const char* classId;
    StringSet defaultOwnKeys;
    Change changeAll;
    Change changeOne;
    StringSet oneOwnKeys;
};

const std::vector<KindCase>& KindCases()
{
    static const std::vector<KindCase> cases = {
        {"ArrowInfo", {},
         [](ShapeInfoBase& s) {
             ChangeLine(s.ToArrowInfo().m_rendering);
             s.ToArrowInfo().m_rendering.m_head = ArrowInfoDetails::Square;
             s.ToArrowInfo().m_rendering.m_tail = ArrowInfoDetails::Circle;
         },
         [](ShapeInfoBase& s) { s.ToArrowInfo().m_rendering.m_tail = ArrowInfoDetails::Circle; }, {"tail"}},
        {"BalloonInfo", {"width", "height"},
         [](ShapeInfoBase& s) {
             auto& balloon = s.ToBalloonInfo().m_rendering;
             balloon.m_ajustSizeByText = true;
             ChangeSize(balloon.m_rectangleBase);
         },
         [](ShapeInfoBase& s) { s.ToBalloonInfo().m_rendering.m_ajustSizeByText = true; },
         {"width", "height", "ajustSizeByText"}},
        {"BorderInfo", {},
         [](ShapeInfoBase& s) {
             auto& border = s.ToBorderInfo().m_rendering;
             border.m_borderShape = BorderInfoDetails::Polaroid;
             border.m_radius = 2.0;
             border.m_width = 12.5;
             border.m_widthExtra = 1.5;
         },
         [](ShapeInfoBase& s) { s.ToBorderInfo().m_rendering.m_borderShape = BorderInfoDetails::Border2D; },
         {"borderShape"}},
        {"CollageInfo", {},
         [](ShapeInfoBase& s) {
             auto& collage = s.ToCollageInfo().m_rendering;
             collage.m_radius = 4.0;
             collage.m_width = 2.0;
             collage.m_collageGrid.m_rows = 2;
             collage.m_collageGrid.m_cols = 3;
             collage.m_collageGrid.m_cellWidth = 100;
             collage.m_collageGrid.m_cells = {{0, 1}, {}, {5}};
         },
         [](ShapeInfoBase& s) { s.ToCollageInfo().m_rendering.m_collageGrid.m_rows = 2; }, {"collageGrid"}},
        {"EllipseInfo", {"width", "height"},
         [](ShapeInfoBase& s) {
             ChangeStroke(s.ToEllipseInfo().m_rendering.m_lineBase);
             ChangeSize(s.ToEllipseInfo().m_rendering.m_rectangleBase);
         },
         [](ShapeInfoBase& s) { s.ToEllipseInfo().m_rendering.m_lineBase.m_style = LineInfoBaseDetails::Dot; },
         {"width", "height", "style"}},
        {"LineInfo", {}, [](ShapeInfoBase& s) { ChangeLine(s.ToLineInfo().m_rendering); },
         [](ShapeInfoBase& s) { s.ToLineInfo().m_rendering.m_length = 0.5; }, {"length"}},
        {"ForegroundInfo", {},
         [](ShapeInfoBase& s) {
             auto& foreground = s.ToForegroundInfo().m_rendering;
             foreground.m_smooth = -3;
             foreground.m_morph = 5;
             foreground.m_adapt = 7;
             foreground.m_editModeSettings.m_inEditMode = true;
         },
         [](ShapeInfoBase& s) { s.ToForegroundInfo().m_rendering.m_editModeSettings.m_inEditMode = true; },
         {"editModeSettings"}},
        {"GroupInfo", {"items"},
         [](ShapeInfoBase& s) {
             RectangleInfo rectangle(IToolsId::NONE);
             rectangle.m_rendering.m_radius = 3.0;
             s.ToGroupInfo().m_rendering.m_items = {ShapeInfo(rectangle), ShapeInfo(TextInfo(IToolsId::TEXT))};
         },
         [](ShapeInfoBase& s) { s.ToGroupInfo().m_rendering.m_items.push_back(ShapeInfo(LineInfo(IToolsId::NONE))); },
         {"items"}},
        {"LassoInfo", {},
         [](ShapeInfoBase& s) {
             auto& lasso = s.ToLassoInfo().m_rendering;
             lasso.m_items = {{{{10, 20, false}, {30, 40, true}}, false}, {{}, true}};
             lasso.m_activeLasso = 1;
             lasso.m_activePoint = 0;
         },
         [](ShapeInfoBase& s) { s.ToLassoInfo().m_rendering.m_activeLasso = 0; }, {"activeLasso"}},
        {"MarkerInfo", {"width", "height"},
         [](ShapeInfoBase& s) { ChangeSize(s.ToMarkerInfo().m_rendering.m_rectangleBase); },
         [](ShapeInfoBase& s) { s.ToMarkerInfo().m_rendering.m_rectangleBase.m_height = 0.5; },
         {"width", "height"}},
        {"PixmapInfo", {},
         [](ShapeInfoBase& s) {
             auto& pixmap = s.ToPixmapInfo().m_rendering;
             pixmap.m_roundingEnabled = false;
             pixmap.m_radius = 8.0;
             pixmap.m_shadow = true;
             pixmap.m_shadowColor = Proc::Color(0xFF, 0, 0, 0xFF);
             pixmap.m_shadowIntensity = 0.5;
             pixmap.m_shadowOffsetX = PixmapInfoDetails::Negative;
             pixmap.m_shadowOffsetY = PixmapInfoDetails::None;
             pixmap.m_opacity = 128;
             ChangeStroke(pixmap.m_lineBase);
         },
         [](ShapeInfoBase& s) { s.ToPixmapInfo().m_rendering.m_roundingEnabled = false; }, {"roundingEnabled"}},
        {"RectangleInfo", {"width", "height"},
         [](ShapeInfoBase& s) {
             auto& rendering = s.ToRectangleInfo().m_rendering;
             rendering.m_radius = 12.5;
             ChangeStroke(rendering.m_lineBase);
             ChangeSize(rendering.m_rectangleBase);
         },
         [](ShapeInfoBase& s) { s.ToRectangleInfo().m_rendering.m_radius = 12.5; }, {"width", "height", "radius"}},
        {"ShapedArrow", {},
         [](ShapeInfoBase& s) {
             ChangeLine(s.ToShapedArrowInfo().m_rendering);
             s.ToShapedArrowInfo().m_rendering.m_shape = ShapedArrowInfoDetails::RoundedTail;
         },
         [](ShapeInfoBase& s) { s.ToShapedArrowInfo().m_rendering.m_lineBase.m_thickness = 3; }, {"thickness"}},
        {"TextInfo", {},
         [](ShapeInfoBase& s) {
             auto& text = s.ToTextInfo().m_rendering;
             text.m_outlineSize = 2.5;
             text.m_outlineStyle = TextInfoDetails::DashDotDot;
             text.m_outlineDashPattern = {1.0, 2.5};
             text.m_borderColor = Proc::Color(0x10, 0x20, 0x30, 0x40);
             text.m_borderSize = 3.0;
             text.m_backgroundColor = Proc::Color(0xFF, 0, 0, 0xFF);
             text.m_text = "Hello";
             text.m_textAlignment = TextInfoDetails::enRight;
             text.m_fontName = "Serif";
             text.m_fontSize = 40;
             text.m_fontEffects = {true, true, true};
             text.m_direction = 1.0;
             text.m_deformation = TextInfoDetails::FishEye;
             text.m_deformationStrength = 0.5;
             text.m_width = 120.0;
             text.m_height = 30.0;
         },
         [](ShapeInfoBase& s) { s.ToTextInfo().m_rendering.m_text = "Hi"; }, {"text"}},
        {"TranscalableImageInfo", {"centerPosition"},
         [](ShapeInfoBase& s) {
             auto& image = s.ToTranscalableImageInfo().m_rendering;
             image.m_scaleCoef = 2.0;
             image.m_centerPosition = {0.25, 0.75};
             image.m_index = 3;
         },
         [](ShapeInfoBase& s) { s.ToTranscalableImageInfo().m_rendering.m_scaleCoef = 2.0; },
         {"centerPosition", "scaleCoef"}},
        {"BackgroundInfo", {},
         [](ShapeInfoBase& s) {
             auto& background = s.ToBackgroundInfo().m_rendering;
             background.m_bgFileName = "paper.jpg";
             background.m_bgColor = Proc::Color(0, 0, 0, 0);
             background.m_sizeLimit = {1920, 1080};
         },
         [](ShapeInfoBase& s) { s.ToBackgroundInfo().m_rendering.m_bgFileName = "paper.jpg"; }, {"bgFileName"}},
    };
    return cases;
}

} // namespace

TEST(ShapeKinds, TheTableCoversEveryKind)
{
    StringSet covered;
    for (const KindCase& c : KindCases())
        covered.insert(c.classId);
    const std::vector<std::string> all = ShapeInfoBase::GetSerializableClassIdList();
    EXPECT_EQ(covered, StringSet(all.begin(), all.end()));
}

TEST(ShapeKinds, RoundTripWithEveryOwnFieldChanged)
{
    for (const KindCase& c : KindCases()) {
        SCOPED_TRACE(c.classId);
        const std::shared_ptr<ShapeInfoBase> shape = Make(c.classId);
        c.changeAll(*shape);
        EXPECT_FALSE(*shape == *Make(c.classId));

        const PropertyTree tree = Saved(*shape);
        const std::shared_ptr<ShapeInfoBase> loaded = Loaded(tree);
        EXPECT_TRUE(*loaded == *shape);
        EXPECT_EQ(Saved(*loaded), tree);
    }
}

TEST(ShapeKinds, WriteExactlyTheirOwnKeys)
{
    for (const KindCase& c : KindCases()) {
        SCOPED_TRACE(c.classId);
        const std::shared_ptr<ShapeInfoBase> shape = Make(c.classId);
        EXPECT_EQ(KeysOf(Saved(*shape)), WithBase(c.defaultOwnKeys));
        c.changeOne(*shape);
        EXPECT_EQ(KeysOf(Saved(*shape)), WithBase(c.oneOwnKeys));
    }
}

TEST(ShapeKinds, ResetKeepsTheKindsOwnFields)
{
    for (const KindCase& c : KindCases()) {
        SCOPED_TRACE(c.classId);
        // The lasso's own reset empties it (see the lasso tests).
        if (std::string(c.classId) == "LassoInfo")
            continue;
        const std::shared_ptr<ShapeInfoBase> shape = Make(c.classId);
        c.changeAll(*shape);
        const PropertyTree before = Saved(*shape);
        shape->Reset();
        EXPECT_EQ(Saved(*shape), before);
    }
}

TEST(ShapeKinds, GeometryMovesOnlyThePositionOfTheOverlayKinds)
{
    const StringSet unscaled{"PixmapInfo",  "ForegroundInfo",        "LassoInfo",     "BorderInfo",
                             "CollageInfo", "TranscalableImageInfo", "BackgroundInfo"};
    struct Operation
    {
        Change apply;
        bool movesPosition;
    };
    const Operation operations[] = {
        {[](ShapeInfoBase& s) { s.Crop(ShapeTest::Frame(1000, 800), ShapeTest::Region(100, 100, 500, 400)); }, true},
        {[](ShapeInfoBase& s) { s.Resize(ShapeTest::Frame(1000, 800), ShapeTest::Frame(300, 900)); }, false},
        {[](ShapeInfoBase& s) { s.Transpose(ShapeTest::Frame(1000, 800), ShapeTest::Turn(1)); }, true},
    };
    for (const KindCase& c : KindCases()) {
        if (unscaled.count(c.classId) == 0)
            continue;
        SCOPED_TRACE(c.classId);
        const std::shared_ptr<ShapeInfoBase> shape = Make(c.classId);
        c.changeAll(*shape);
        shape->m_position.m_angle = 30.0;
        for (const Operation& operation : operations) {
            const std::shared_ptr<ShapeInfoBase> before = shape->Clone();
            operation.apply(*shape);
            EXPECT_EQ(shape->m_position != before->m_position, operation.movesPosition);
            shape->m_position = before->m_position;
            EXPECT_TRUE(*shape == *before);
        }
    }
}

// --- Enumerations by name ---------------------------------------------------------------

TEST(ShapeKindEnums, NamesAndFallbacks)
{
    struct Case
    {
        const char* name;
        const char* classId;
        const char* key;
        const char* text;
        std::function<int(const ShapeInfoBase&)> read;
        int expected;
    };
    const auto head = [](const ShapeInfoBase& s) { return int(s.ToArrowInfo().m_rendering.m_head); };
    const auto style = [](const ShapeInfoBase& s) { return int(s.ToLineInfo().m_rendering.m_lineBase.m_style); };
    const auto form = [](const ShapeInfoBase& s) { return int(s.ToShapedArrowInfo().m_rendering.m_shape); };
    const auto alignment = [](const ShapeInfoBase& s) { return int(s.ToTextInfo().m_rendering.m_textAlignment); };
    const auto outline = [](const ShapeInfoBase& s) { return int(s.ToTextInfo().m_rendering.m_outlineStyle); };
    const Case cases[] = {
        {"arrow_head_by_name", "ArrowInfo", "head", "RoundedArrow", head, 3},
        {"arrow_head_unknown_is_none_not_default", "ArrowInfo", "head", "Spear", head, 0},
        {"line_style_by_name", "LineInfo", "style", "DashDotDot", style, 4},
        {"line_style_unknown_is_solid", "LineInfo", "style", "dash", style, 0},
        {"shaped_form_by_name", "ShapedArrow", "shape", "Line", form, 2},
        {"shaped_form_unknown_is_triangle", "ShapedArrow", "shape", "Hook", form, 0},
        {"text_alignment_by_name", "TextInfo", "textAlignment", "enRight", alignment, 2},
        {"text_alignment_unknown_is_left_not_default", "TextInfo", "textAlignment", "enMiddle", alignment, 0},
        {"outline_style_unknown_is_solid", "TextInfo", "outlineStyle", "Wavy", outline, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropertyTree tree = Saved(*Make(c.classId));
        tree[c.key] = Value(c.text);
        EXPECT_EQ(c.read(*Loaded(tree)), c.expected);
    }
}

TEST(ShapeKindEnums, WrittenByName)
{
    ArrowInfo arrow(IToolsId::NONE);
    arrow.m_rendering.m_tail = ArrowInfoDetails::Circle;
    EXPECT_EQ(Saved(arrow)["tail"], Value("Circle"));

    LineInfo line(IToolsId::NONE);
    line.m_rendering.m_lineBase.m_style = LineInfoBaseDetails::DashDotDot;
    EXPECT_EQ(Saved(line)["style"], Value("DashDotDot"));

    ShapedArrowInfo shaped(IToolsId::NONE);
    shaped.m_rendering.m_shape = ShapedArrowInfoDetails::RoundedTail;
    EXPECT_EQ(Saved(shaped)["shape"], Value("RoundedTail"));
}

// --- Line, arrow, rectangle ------------------------------------------------------------------

TEST(LineKind, AbsentKeysRestoreTheDefaultsNotTheCurrentValues)
{
    LineInfo line(IToolsId::NONE);
    line.m_rendering.m_length = 0.9;
    line.m_rendering.m_lineBase.m_thickness = 8;
    line.Deserialize(Map({{"ToolName", Value("NONE")}}));
    EXPECT_EQ(line.m_rendering.m_length, 0.25);
    EXPECT_EQ(line.m_rendering.m_lineBase.m_thickness, 1u);
}

TEST(SizedKinds, WidthAndHeightAreRequired)
{
    for (const char* classId : {"RectangleInfo", "EllipseInfo", "MarkerInfo", "BalloonInfo"}) {
        for (const char* missing : {"width", "height"}) {
            SCOPED_TRACE(std::string(classId) + " without " + missing);
            PropertyTree tree = Saved(*Make(classId));
            tree["index"] = Value(3);
            tree.getMap().erase(missing);
            std::shared_ptr<ShapeInfoBase> shape;
            ExpectThrowWith<std::out_of_range>([&] { ShapeInfoBase::DeserializePtr(tree, shape); },
                                               "invalid map<K, T> key");
            ASSERT_NE(shape, nullptr);
            EXPECT_EQ(shape->m_index, 3);
        }
    }
}

TEST(RectangleKind, DefaultSizeAlwaysWrittenRadiusOptional)
{
    RectangleInfo rectangle(IToolsId::NONE);
    PropertyTree tree = Saved(rectangle);
    EXPECT_EQ(tree["width"], Value(0.25));
    EXPECT_EQ(tree["height"], Value(0.25));

    rectangle.m_rendering.m_radius = 12.5;
    EXPECT_EQ(Saved(rectangle)["radius"], Value(12.5));
    rectangle.Deserialize(tree);
    EXPECT_EQ(rectangle.m_rendering.m_radius, 0.0);
}

// --- Text ------------------------------------------------------------------------------

TEST(TextKind, FontEffectsAreASubMapOfTheSetFlags)
{
    TextInfo text(IToolsId::NONE);
    text.m_rendering.m_fontEffects.m_bold = true;
    const PropertyTree tree = Saved(text);
    EXPECT_EQ(tree["fontEffects"], Map({{"bold", Value(true)}}));

    PropertyTree italicOnly = tree;
    italicOnly["fontEffects"] = Map({{"italic", Value(true)}});
    const std::shared_ptr<ShapeInfoBase> loaded = Loaded(italicOnly);
    const auto& effects = loaded->ToTextInfo().m_rendering.m_fontEffects;
    EXPECT_FALSE(effects.m_bold);
    EXPECT_TRUE(effects.m_italic);
    EXPECT_FALSE(effects.m_underline);
}

TEST(TextKind, ReadingRules)
{
    TextInfo text(IToolsId::NONE);
    text.m_rendering.m_outlineDashPattern = {4.0, 2.0};
    text.m_rendering.m_fontSize = 20;

    text.Deserialize(Map({{"ToolName", Value("NONE")},
                          {"outlineDashPattern", Value(3.0)},
                          {"borderColor", Value("ff0000ff")}}));
    // A dash pattern that is not a list keeps the current one; an absent font size is 96.
    EXPECT_EQ(text.m_rendering.m_outlineDashPattern, (std::vector<double>{4.0, 2.0}));
    EXPECT_EQ(text.m_rendering.m_fontSize, 96);
    EXPECT_EQ(text.m_rendering.m_borderColor, Proc::Color(0xFF, 0, 0, 0xFF));
    EXPECT_EQ(Saved(text)["borderColor"], Value("ff0000ff"));

    text.Deserialize(Map({{"ToolName", Value("NONE")}, {"outlineDashPattern", List({Value(1.5)})}}));
    EXPECT_EQ(text.m_rendering.m_outlineDashPattern, (std::vector<double>{1.5}));

    ExpectThrowWith<std::invalid_argument>(
        [&] { text.Deserialize(Map({{"ToolName", Value("NONE")}, {"backgroundColor", Value("grey")}})); },
        "invalid stoul argument");
}

TEST(TextKind, EqualityAndEqualSize)
{
    TextInfoDetails::RenderingType reference;
    TextInfoDetails::RenderingType background = reference;
    background.m_backgroundColor = Proc::Color(1, 2, 3, 4);
    EXPECT_FALSE(background == reference);
    EXPECT_TRUE(background.IsEqualSize(reference));

    TextInfoDetails::RenderingType font = reference;
    font.m_fontName = "Mono";
    EXPECT_FALSE(font == reference);
    EXPECT_FALSE(font.IsEqualSize(reference));

    TextInfoDetails::RenderingType measured = reference;
    measured.m_width = 10.0;
    EXPECT_TRUE(measured != reference);
    EXPECT_TRUE(measured.IsEqualSize(reference));
}
