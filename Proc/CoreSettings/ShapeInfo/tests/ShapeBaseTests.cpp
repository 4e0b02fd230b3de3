// The shape base, the rendering-type base and the kind template: serialisation rules,
// casts, comparison, assignment, removal and the kind test.

#include "DynamicType.h"
#include "ShapeInfo/ArrowInfo.h"
#include "ShapeInfo/EllipseInfo.h"
#include "ShapeInfo/LineInfo.h"
#include "ShapeInfo/MarkerInfo.h"
#include "ShapeInfo/RectangleInfo.h"
#include "ShapeInfo/ShapedArrowInfo.h"
#include "ShapeInfo/TextInfo.h"
#include "ShapeTestSupport.h"
#include "TreeBuilders.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>
#include <vector>

using namespace PhotoCore;
using ShapeTest::ExpectThrowWith;
using ShapeTest::Make;
using ShapeTest::Saved;
using TestTrees::Map;
using TestTrees::Value;

namespace {

using StringSet = std::set<std::string>;

// A line whose Shift records what it was given, to see MoveTo go through the virtual call.
struct RecordingLine : LineInfo
{
    using LineInfo::LineInfo;
    void Shift(const Point& delta) override
    {
        shifts.push_back(delta);
        LineInfo::Shift(delta);
    }
    std::vector<Point> shifts;
};

} // namespace

// The constructor's tool argument sets the tab, not the current tool. The TEXT line still writes
// ToolName NONE and gains only a tabID key, while the NONE line writes no tabID at all. Every
// other base field is at its default and is left out.
TEST(ShapeBaseSerialize, DefaultShapeWritesOnlyTheToolAndTabWhenSet)
{
    EXPECT_EQ(Saved(LineInfo(IToolsId::NONE)), Map({{"ToolName", Value("NONE")}, {"name", Value("LineInfo")}}));
    EXPECT_EQ(Saved(LineInfo(IToolsId::TEXT)),
              Map({{"ToolName", Value("NONE")}, {"tabID", Value("TEXT")}, {"name", Value("LineInfo")}}));
}

// Moves each base field off its default so every key appears once. The tree is then loaded into a
// fresh line and saved again, to check that the round trip gives the same tree.
TEST(ShapeBaseSerialize, ChangedBaseFieldsAreWrittenByName)
{
    LineInfo line(IToolsId::NONE);
    line.m_index = 4;
    line.m_isVisible = false;
    line.m_presetID = "p1";
    line.m_zValue = 150.0;
    // Written under its enumerator name, "GroupChangeDependableItem", and read back from that
    // name, as the last check shows.
    line.m_changeMode = InfoTypeBase::GroupChangeDependableItem;
    line.m_isSaved = true;
    line.SetCurrentTool(IToolsId::RETOUCH);
    // PreserveToolId appears in the tree only because it is false here; its default, as the
    // defaults table lists it, is true.
    line.SetPreserveToolIdOnUndo(false);
    line.m_position = PositionType(0.1, 0.2);
    line.m_position.m_angle = 30.0;
    line.m_position.m_isDefault = false;

    const PropertyTree tree = Saved(line);
    EXPECT_EQ(tree, Map({{"index", Value(4)},
                         {"isVisible", Value(false)},
                         {"presetID", Value("p1")},
                         {"zValue", Value(150.0)},
                         {"changeMode", Value("GroupChangeDependableItem")},
                         {"isSaved", Value(true)},
                         {"ToolName", Value("RETOUCH")},
                         {"PreserveToolId", Value(false)},
                         {"x", Value(0.1)},
                         {"y", Value(0.2)},
                         {"angle", Value(30.0)},
                         {"isDefault", Value(false)},
                         {"name", Value("LineInfo")}}));

    LineInfo loaded(IToolsId::NONE);
    loaded.Deserialize(tree);
    // Saving the loaded line must reproduce the tree exactly, key for key.
    EXPECT_EQ(Saved(loaded), tree);
    EXPECT_EQ(loaded.m_changeMode, InfoTypeBase::GroupChangeDependableItem);
}

// Deserialize resets each field whose key is absent, but the tab and the preserve-tool flag are
// not among them. A tree holding only ToolName leaves the TEXT tab and the false flag, while the
// index returns to -1, visibility to true and the position to its default.
TEST(ShapeBaseDeserialize, AbsentKeysRestoreDefaultsButTabAndPreserveFlagStay)
{
    LineInfo line(IToolsId::TEXT);
    line.m_index = 3;
    line.m_isVisible = false;
    line.m_position = PositionType(0.9, 0.9);
    line.SetPreserveToolIdOnUndo(false);

    // ToolName is the only key given, and it sets the current tool to ADJUST.
    line.Deserialize(Map({{"ToolName", Value("ADJUST")}}));

    EXPECT_EQ(line.m_tabID, IToolsId::TEXT);
    EXPECT_FALSE(line.GetPreserveToolIdOnUndo());
    EXPECT_EQ(line.GetCurrentToolID(), IToolsId::ADJUST);
    EXPECT_EQ(line.m_index, -1);
    EXPECT_TRUE(line.m_isVisible);
    EXPECT_EQ(line.m_position, PositionType());
}

// A changeMode that is an unknown name, or not a scalar at all, reads as Regular instead of
// throwing. An unknown or empty tabID reads as NONE. When tabID is absent, as in the first two
// cases, the STUB tab from the constructor stays.
TEST(ShapeBaseDeserialize, ValueOddities)
{
    struct Case
    {
        const char* name;
        PropertyTree tree;
        InfoTypeBase::ChangeType changeMode;
        IToolsId::Value tab;
    };
    const Case cases[] = {
        {"unknown_change_mode_reads_regular",
         Map({{"ToolName", Value("NONE")}, {"changeMode", Value("Unknown")}}), InfoTypeBase::Regular, IToolsId::STUB},
        {"non_scalar_change_mode_reads_regular",
         Map({{"ToolName", Value("NONE")}, {"changeMode", Map({})}}), InfoTypeBase::Regular, IToolsId::STUB},
        {"unknown_tab_reads_none", Map({{"ToolName", Value("NONE")}, {"tabID", Value("PAINT")}}),
         InfoTypeBase::Regular, IToolsId::NONE},
        {"empty_tab_reads_none", Map({{"ToolName", Value("NONE")}, {"tabID", Value("")}}), InfoTypeBase::Regular,
         IToolsId::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineInfo line(IToolsId::STUB);
        // Set to something other than Regular, so that reading Regular shows up as a change.
        line.m_changeMode = InfoTypeBase::GroupChangeActiveItem;
        line.Deserialize(c.tree);
        EXPECT_EQ(line.m_changeMode, c.changeMode);
        EXPECT_EQ(line.m_tabID, c.tab);
    }
}

// ToolName is required: without it Deserialize throws std::out_of_range carrying the text of the
// failed map lookup.
TEST(ShapeBaseDeserialize, ToolNameIsRequired)
{
    LineInfo line(IToolsId::NONE);
    ExpectThrowWith<std::out_of_range>([&] { line.Deserialize(Map({{"index", Value(2)}})); },
                                       "invalid map<K, T> key");
    // The InfoTypeBase fields were read before the failure.
    EXPECT_EQ(line.m_index, 2);
}

// Reset returns base and rendering fields to their defaults but keeps the change mode, the current
// tool and the position's isDefault flag. The tab goes back to NONE, x to 0.5, the angle to 0 and
// the colour to white, which is the line's default colour.
TEST(ShapeBase, ResetKeepsChangeModeIsDefaultAndTool)
{
    LineInfo line(IToolsId::TEXT);
    line.SetCurrentTool(IToolsId::ADJUST);
    line.m_changeMode = InfoTypeBase::GroupChangeActiveItem;
    line.m_index = 7;
    line.m_presetID = "x";
    line.m_position = PositionType(0.2, 0.3);
    line.m_position.m_angle = 12.0;
    line.m_position.m_isDefault = false;
    line.m_rendering.m_color = Proc::Color(1, 2, 3, 4);
    line.m_rendering.m_length = 0.7;

    line.Reset();

    EXPECT_EQ(line.m_changeMode, InfoTypeBase::GroupChangeActiveItem);
    EXPECT_EQ(line.GetCurrentToolID(), IToolsId::ADJUST);
    EXPECT_EQ(line.m_tabID, IToolsId::NONE);
    EXPECT_EQ(line.m_index, -1);
    EXPECT_EQ(line.m_presetID, "");
    EXPECT_EQ(line.m_position.m_x, 0.5);
    EXPECT_EQ(line.m_position.m_angle, 0.0);
    EXPECT_FALSE(line.m_position.m_isDefault);
    EXPECT_EQ(line.m_rendering.m_color, Proc::Color(0xFF, 0xFF, 0xFF, 0xFF));
    // The kind's own fields keep their values.
    EXPECT_EQ(line.m_rendering.m_length, 0.7);
}

// --- Rendering-type base ---------------------------------------------------------------

TEST(RenderingTypeBaseSerialize, WritesOnlyWhatDiffersFromTheBaseDefaults)
{
    // Each case changes one field of a fresh base and names the exact tree Serialize must write.
    // That tree is then read into another base, which must compare equal to the changed one.
    struct Case
    {
        const char* name;
        std::function<void(RenderingTypeBase&)> change;
        PropertyTree expected;
    };
    // Colours are written as eight lower-case hex digits, one pair per component in constructor
    // order: Color(0x12, 0xAB, 0, 1) gives "12ab0001". The colour is compared against white, not
    // m_defaultColor, so changing only m_defaultColor writes nothing. Scale and shear write only
    // the coordinates that differ: scale {1, 3} writes just y, shear {0.5, 0} just x.
    const Case cases[] = {
        {"default_writes_nothing", [](RenderingTypeBase&) {}, Map({})},
        {"black_colour", [](RenderingTypeBase& rt) { rt.m_color = Proc::Color(0, 0, 0, 0xFF); },
         Map({{"color", Value("000000ff")}})},
        {"white_skipped_against_base_not_kind_default",
         [](RenderingTypeBase& rt) { rt.m_defaultColor = Proc::Color(0, 0, 0xFF, 0xFF); }, Map({})},
        {"outline_colour", [](RenderingTypeBase& rt) { rt.m_outlineColor = Proc::Color(0x12, 0xAB, 0, 1); },
         Map({{"outlineColor", Value("12ab0001")}})},
        {"scale_only_changed_coordinate", [](RenderingTypeBase& rt) { rt.m_scale = {1.0, 3.0}; },
         Map({{"scale", Map({{"y", Value(3.0)}})}})},
        {"shear_against_zero", [](RenderingTypeBase& rt) { rt.m_shear = {0.5, 0.0}; },
         Map({{"shear", Map({{"x", Value(0.5)}})}})},
        {"projection_and_factor",
         [](RenderingTypeBase& rt) {
             rt.m_projection = {0.1, 0.2};
             rt.m_projectionFactor = 2.0;
         },
         Map({{"projection", Map({{"x", Value(0.1)}, {"y", Value(0.2)}})}, {"projectionFactor", Value(2.0)}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderingTypeBase rt;
        c.change(rt);
        PropertyTree tree;
        rt.Serialize(tree);
        EXPECT_EQ(tree, c.expected);
        RenderingTypeBase loaded;
        loaded.Deserialize(tree);
        // The white_skipped case passes only because == leaves out m_defaultColor, which the
        // loaded base never reads.
        EXPECT_EQ(loaded, rt);
    }
}

// A read replaces the whole value of each field. The scale map holds only y, so x falls back to 1
// instead of keeping 4, and the absent shear returns to {0, 0}.
TEST(RenderingTypeBaseDeserialize, AbsentKeysAndCoordinatesRestoreBaseDefaults)
{
    RenderingTypeBase rt;
    rt.m_defaultColor = Proc::Color(0, 0, 0xFF, 0xFF);
    rt.m_color = Proc::Color(1, 1, 1, 1);
    rt.m_scale = {4.0, 4.0};
    rt.m_shear = {2.0, 2.0};

    // Upper-case hex is accepted when reading; writing the same colour back gives lower case,
    // "ff00ffaa".
    rt.Deserialize(Map({{"color", Value("FF00FFAA")}, {"scale", Map({{"y", Value(3.0)}})}}));
    EXPECT_EQ(rt.m_color, Proc::Color(0xFF, 0x00, 0xFF, 0xAA));
    EXPECT_EQ(rt.m_scale, RenderingTypeBase::Point(1.0, 3.0));
    EXPECT_EQ(rt.m_shear, RenderingTypeBase::Point(0.0, 0.0));

    PropertyTree written;
    rt.Serialize(written);
    EXPECT_EQ(written["color"], Value("ff00ffaa"));

    // Absent colour: white, not the kind's default colour.
    rt.Deserialize(Map({}));
    EXPECT_EQ(rt.m_color, Proc::Color(0xFF, 0xFF, 0xFF, 0xFF));
}

// Bad colour text makes Deserialize throw the std::stoul exceptions with their messages unchanged.
// Text that is not hex, or is empty, gives invalid_argument. "1ffffffff" has nine hex digits,
// needs more than 32 bits, and gives out_of_range.
TEST(RenderingTypeBaseDeserialize, ColourErrorsCarryTheStoredTexts)
{
    struct Case
    {
        const char* name;
        const char* text;
        bool outOfRange;
    };
    const Case cases[] = {
        {"not_hex", "zz", false},
        {"empty", "", false},
        {"nine_digits_beyond_32_bits", "1ffffffff", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderingTypeBase rt;
        const PropertyTree tree = Map({{"color", Value(c.text)}});
        if (c.outOfRange)
            ExpectThrowWith<std::out_of_range>([&] { rt.Deserialize(tree); }, "stoul argument out of range");
        else
            ExpectThrowWith<std::invalid_argument>([&] { rt.Deserialize(tree); }, "invalid stoul argument");
    }
}

// Reset copies m_defaultColor into m_color and returns the scale to {1, 1}. Equality leaves the
// default colours out: a different m_defaultOutlineColor still compares equal, but a different
// projection factor does not.
TEST(RenderingTypeBase, ResetRestoresTheKindsDefaultColoursAndEqualityIgnoresThem)
{
    RenderingTypeBase rt;
    rt.m_defaultColor = Proc::Color(0, 0, 0xFF, 0xFF);
    rt.m_color = Proc::Color(9, 9, 9, 9);
    rt.m_scale = {2.0, 2.0};
    rt.Reset();
    EXPECT_EQ(rt.m_color, Proc::Color(0, 0, 0xFF, 0xFF));
    EXPECT_EQ(rt.m_scale, RenderingTypeBase::Point(1.0, 1.0));

    RenderingTypeBase a;
    RenderingTypeBase b;
    b.m_defaultOutlineColor = Proc::Color(1, 2, 3, 4);
    EXPECT_TRUE(a == b);
    b.m_projectionFactor = 0.5;
    EXPECT_FALSE(a == b);
}

// Runs Remove with both flag values on every kind in the table. Every kind hides itself and clears
// the saved flag. Only the eight listed kinds, and only when asked, also reset the current tool to
// NONE and the preserve flag to true; the others keep TEXT and the false flag.
TEST(ShapeRemove, EightKindsClearTheToolWhenAskedTheOthersKeepIt)
{
    // Class ids are spelled as the creator table spells them, so the shaped arrow is
    // "ShapedArrow".
    const StringSet clearingTool{"TextInfo",      "LineInfo",    "ArrowInfo",  "ShapedArrow",
                                 "RectangleInfo", "EllipseInfo", "MarkerInfo", "BalloonInfo"};
    for (const std::string& classId : ShapeInfoBase::GetSerializableClassIdList()) {
        for (const bool removeTool : {true, false}) {
            SCOPED_TRACE(classId + (removeTool ? " removing the tool" : " keeping the tool"));
            const std::shared_ptr<ShapeInfoBase> shape = Make(classId);
            shape->SetCurrentTool(IToolsId::TEXT);
            shape->SetPreserveToolIdOnUndo(false);
            // These are set to the opposite of what Remove may produce, so that every change
            // shows.
            shape->m_isSaved = true;
            shape->Remove(removeTool);
            EXPECT_FALSE(shape->m_isVisible);
            EXPECT_FALSE(shape->m_isSaved);
            const bool cleared = removeTool && clearingTool.count(classId) != 0;
            EXPECT_EQ(shape->GetCurrentToolID(), cleared ? IToolsId::NONE : IToolsId::TEXT);
            EXPECT_EQ(shape->GetPreserveToolIdOnUndo(), cleared);
        }
    }
}

// A fresh shape reports IsSaved as false, except LassoInfo, which reports true before any SetSaved
// call. After SetSaved(true), every kind reports true.
TEST(ShapeIsSaved, FollowsTheSavedFieldButTheLassoIsAlwaysSaved)
{
    for (const std::string& classId : ShapeInfoBase::GetSerializableClassIdList()) {
        SCOPED_TRACE(classId);
        const std::shared_ptr<ShapeInfoBase> shape = Make(classId);
        EXPECT_EQ(shape->IsSaved(), classId == "LassoInfo");
        shape->SetSaved(true);
        EXPECT_TRUE(shape->IsSaved());
    }
}

// --- Casts --------------------------------------------------------------------------------

namespace {

// Both casts of one kind, by the class id of the kind.
struct CastPair
{
    // The class id this pair belongs to, matched against the class id of the shape under test.
    const char* kind;
    std::function<void(ShapeInfoBase&)> call;
    std::function<void(const ShapeInfoBase&)> callConst;
};

// Builds both calls for one kind from the name of its To<Kind> cast. One is called through a
// mutable reference and one through a const reference, so both overloads run.
#define KALEON_CAST_PAIR(id, Kind) \
    CastPair{id, [](ShapeInfoBase& s) { s.To##Kind(); }, [](const ShapeInfoBase& s) { s.To##Kind(); }}

// Sixteen pairs, one per kind, built once on first use and kept for the rest of the run.
const std::vector<CastPair>& AllCasts()
{
    static const std::vector<CastPair> casts = {
        KALEON_CAST_PAIR("ArrowInfo", ArrowInfo),
        KALEON_CAST_PAIR("BackgroundInfo", BackgroundInfo),
        KALEON_CAST_PAIR("BalloonInfo", BalloonInfo),
        KALEON_CAST_PAIR("BorderInfo", BorderInfo),
        KALEON_CAST_PAIR("CollageInfo", CollageInfo),
        KALEON_CAST_PAIR("EllipseInfo", EllipseInfo),
        KALEON_CAST_PAIR("ForegroundInfo", ForegroundInfo),
        KALEON_CAST_PAIR("GroupInfo", GroupInfo),
        KALEON_CAST_PAIR("LassoInfo", LassoInfo),
        KALEON_CAST_PAIR("LineInfo", LineInfo),
        KALEON_CAST_PAIR("MarkerInfo", MarkerInfo),
        KALEON_CAST_PAIR("PixmapInfo", PixmapInfo),
        KALEON_CAST_PAIR("RectangleInfo", RectangleInfo),
        KALEON_CAST_PAIR("ShapedArrow", ShapedArrowInfo),
        KALEON_CAST_PAIR("TextInfo", TextInfo),
        KALEON_CAST_PAIR("TranscalableImageInfo", TranscalableImageInfo),
    };
    return casts;
}

#undef KALEON_CAST_PAIR

// All 32 casts: the pair of ownKind returns, every other cast throws "Bad cast".
void ExpectCasts(ShapeInfoBase& shape, const std::string& ownKind)
{
    // An empty ownKind matches no pair, so every one of the calls must then throw.
    for (const CastPair& cast : AllCasts()) {
        SCOPED_TRACE(cast.kind);
        const auto call = [&] { cast.call(shape); };
        const auto callConst = [&] { cast.callConst(shape); };
        // cast.kind is a C string, so this compares through std::string, by text and not by
        // pointer.
        if (cast.kind == ownKind) {
            EXPECT_NO_THROW(call());
            EXPECT_NO_THROW(callConst());
        } else {
            ExpectThrowWith<Tarsel::Exception>(call, "Bad cast");
            ExpectThrowWith<Tarsel::Exception>(callConst, "Bad cast");
        }
    }
}

} // namespace

// Every kind made from the table answers only the two casts for its own class id.
TEST(ShapeCasts, EachKindAnswersOnlyItsOwnPair)
{
    for (const std::string& classId : ShapeInfoBase::GetSerializableClassIdList()) {
        SCOPED_TRACE(classId);
        const std::shared_ptr<ShapeInfoBase> shape = Make(classId);
        ExpectCasts(*shape, classId);
    }
}

// The const cast returns a reference to the very same object, not a copy. Wrong const casts throw
// just as the mutable ones do, and an arrow does not answer the line cast.
TEST(ShapeCasts, ConstOverloadsMatchAndReturnTheObject)
{
    const RectangleInfo rectangle(IToolsId::NONE);
    const ShapeInfoBase& base = rectangle;
    EXPECT_EQ(&base.ToRectangleInfo(), &rectangle);
    ExpectThrowWith<Tarsel::Exception>([&] { base.ToEllipseInfo(); }, "Bad cast");
    const ArrowInfo arrow(IToolsId::NONE);
    ExpectThrowWith<Tarsel::Exception>([&] { static_cast<const ShapeInfoBase&>(arrow).ToLineInfo(); }, "Bad cast");
}

// The template used directly, with no kind class over it, answers no cast and clones to the same
// bare type. It still reports the line's shape type and the class id "LineInfo", so the casts
// follow the dynamic class, not the class id.
TEST(ShapeCasts, BareInstantiationAnswersNoCastAndClonesBare)
{
    ShapeInfoT<LineInfoDetails::RenderingType> bare(IToolsId::NONE);
    ExpectCasts(bare, "");
    const std::shared_ptr<ShapeInfoBase> clone = bare.Clone();
    EXPECT_EQ(DynamicType(clone), typeid(ShapeInfoT<LineInfoDetails::RenderingType>));
    EXPECT_EQ(clone->GetShapeType(), ShapeType::Line);
    EXPECT_EQ(clone->GetClassId(), "LineInfo");
    ExpectThrowWith<Tarsel::Exception>([&] { clone->ToLineInfo(); }, "Bad cast");
}

// Cloning through the kind class keeps RectangleInfo as the dynamic type, so the clone still
// answers its own cast.
TEST(ShapeCasts, KindCloneKeepsTheKindClass)
{
    const RectangleInfo rectangle(IToolsId::NONE);
    const std::shared_ptr<ShapeInfoBase> clone = rectangle.Clone();
    EXPECT_EQ(DynamicType(clone), typeid(RectangleInfo));
    EXPECT_NO_THROW(clone->ToRectangleInfo());
}

// --- Assignment and comparison ---------------------------------------------------------------

TEST(ShapeAssign, CopiesBaseAndRenderingButKeepsTheTargetsTool)
{
    // The source differs from the target in index, tab, tool, preserve flag and line length.
    LineInfo source(IToolsId::TEXT);
    source.m_index = 9;
    source.SetCurrentTool(IToolsId::ADJUST);
    source.SetPreserveToolIdOnUndo(false);
    source.m_rendering.m_length = 0.6;
    LineInfo target(IToolsId::NONE);
    target.SetCurrentTool(IToolsId::RETOUCH);

    ShapeInfoBase& base = target;
    // Assignment through the base reference copies the base fields, tab included, and the
    // rendering. It leaves the target's current tool at RETOUCH and its preserve flag at true.
    base = source;

    EXPECT_EQ(target.m_index, 9);
    EXPECT_EQ(target.m_tabID, IToolsId::TEXT);
    EXPECT_EQ(target.m_rendering.m_length, 0.6);
    EXPECT_EQ(target.GetCurrentToolID(), IToolsId::RETOUCH);
    EXPECT_TRUE(target.GetPreserveToolIdOnUndo());

    // The copy constructor, unlike the assignment, copies the tool part.
    const LineInfo copy(source);
    EXPECT_EQ(copy.GetCurrentToolID(), IToolsId::ADJUST);
    EXPECT_FALSE(copy.GetPreserveToolIdOnUndo());
}

// Assigning an ellipse into a rectangle through the base throws std::bad_cast. Afterwards the
// rectangle saves the same tree as before, radius included.
TEST(ShapeAssign, AnotherKindThrowsBadCastAndLeavesTheTargetWhole)
{
    EllipseInfo ellipse(IToolsId::TEXT);
    ellipse.m_index = 5;
    ellipse.m_presetID = "e";
    ellipse.m_position = PositionType(0.1, 0.1);
    RectangleInfo rectangle(IToolsId::NONE);
    rectangle.m_rendering.m_radius = 3.0;
    // Saved before the attempt, so the whole rectangle can be compared afterwards, not just a few
    // fields.
    const PropertyTree before = Saved(rectangle);

    ShapeInfoBase& target = rectangle;
    EXPECT_THROW(target = ellipse, std::bad_cast);
    EXPECT_EQ(Saved(rectangle), before);
}

// Assigning a text to itself through the base leaves its saved tree, text included, as it was.
TEST(ShapeAssign, SelfAssignmentChangesNothing)
{
    TextInfo text(IToolsId::TEXT);
    text.m_rendering.m_text = "hello";
    const PropertyTree before = Saved(text);
    ShapeInfoBase& base = text;
    base = text;
    EXPECT_EQ(Saved(text), before);
}

TEST(ShapeEquality, IgnoresIndexTabChangeModeSavedAndTool)
{
    struct Case
    {
        const char* name;
        std::function<void(LineInfo&)> change;
        bool stillEqual;
    };
    // Each case changes one field of a default line and states whether it still equals an
    // untouched one. Index, tab, change mode, saved flag and current tool are ignored. Visibility,
    // preset, z value, the position's isDefault flag and angle, and the rendering all count.
    const Case cases[] = {
        {"index", [](LineInfo& s) { s.m_index = 3; }, true},
        {"tab", [](LineInfo& s) { s.m_tabID = IToolsId::TEXT; }, true},
        {"change_mode", [](LineInfo& s) { s.m_changeMode = InfoTypeBase::GroupChangeActiveItem; }, true},
        {"saved", [](LineInfo& s) { s.m_isSaved = true; }, true},
        {"tool", [](LineInfo& s) { s.SetCurrentTool(IToolsId::ADJUST); }, true},
        {"visibility", [](LineInfo& s) { s.m_isVisible = false; }, false},
        {"preset", [](LineInfo& s) { s.m_presetID = "a"; }, false},
        {"z_value", [](LineInfo& s) { s.m_zValue = 1.0; }, false},
        {"position_default_flag", [](LineInfo& s) { s.m_position.m_isDefault = false; }, false},
        {"angle", [](LineInfo& s) { s.m_position.m_angle = 1.0; }, false},
        {"rendering", [](LineInfo& s) { s.m_rendering.m_lineBase.m_thickness = 2; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LineInfo reference(IToolsId::NONE);
        LineInfo changed(IToolsId::NONE);
        c.change(changed);
        // The cast makes the ShapeInfoBase operators run, rather than any operator LineInfo may
        // declare.
        EXPECT_EQ(static_cast<const ShapeInfoBase&>(changed) == reference, c.stillEqual);
        EXPECT_EQ(static_cast<const ShapeInfoBase&>(reference) != changed, !c.stillEqual);
    }
}

// A default rectangle and ellipse, and a default line and arrow, are unequal in both directions,
// so equality takes the dynamic type into account.
TEST(ShapeEquality, KindsWithEqualFieldsDifferByType)
{
    const RectangleInfo rectangle(IToolsId::NONE);
    const EllipseInfo ellipse(IToolsId::NONE);
    const LineInfo line(IToolsId::NONE);
    const ArrowInfo arrow(IToolsId::NONE);
    EXPECT_FALSE(static_cast<const ShapeInfoBase&>(rectangle) == ellipse);
    EXPECT_FALSE(static_cast<const ShapeInfoBase&>(ellipse) == rectangle);
    EXPECT_FALSE(static_cast<const ShapeInfoBase&>(line) == arrow);
    EXPECT_FALSE(static_cast<const ShapeInfoBase&>(arrow) == line);
}

// --- Kind test, points, moves -------------------------------------------------------------------

TEST(ShapeIn, MasksOfNonGroupShapes)
{
    const LineInfo line(IToolsId::NONE);
    struct Case
    {
        std::uint32_t mask;
        bool expected;
    };
    // The cases match when the mask holds the bit 0x2 and fail otherwise. 0x800 and 0x8 alone fail
    // and 0x802 passes. 0xF7FD is 0xFFFF with the bits of 0x802 cleared, and it fails.
    const Case cases[] = {{0xFFFF, true}, {0x800, false}, {0x2, true}, {0x8, false}, {0x802, true}, {0xF7FD, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        // Raw masks are cast to ShapeType, so combinations that no enumerator names can be tested.
        EXPECT_EQ(line.In(static_cast<ShapeType>(c.mask)), c.expected);
    }
}

// Points 0.00001 apart in one coordinate are unequal and points 0.000009 apart are equal, so the
// tolerance comparison is strict. A difference of -0.00002 in y also fails, so the sign of the
// difference does not matter.
TEST(ShapePoints, IsEqualIsStrictAtTheTolerance)
{
    using P = Proc::Geometry::Point<double>;
    EXPECT_FALSE(IsEqual(P(0, 0), P(0.00001, 0)));
    EXPECT_TRUE(IsEqual(P(0, 0), P(0.000009, 0)));
    EXPECT_FALSE(IsEqual(P(0, 0), P(0, -0.00002)));
}

// Shift adds the delta without clamping: 0.95 + 0.1 leaves x at 1.05, outside 0 to 1. MoveTo
// becomes one virtual Shift by the difference from the current position. From the default (0.5,
// 0.5) to (0.2, 0.3) that is (0.2 - 0.5, 0.3 - 0.5) = (-0.3, -0.2), and the override sees exactly
// that.
TEST(ShapeMoves, ShiftIsUnclampedAndMoveToGoesThroughTheVirtualShift)
{
    LineInfo line(IToolsId::NONE);
    line.m_position.m_x = 0.95;
    line.Shift({0.1, 0.0});
    EXPECT_DOUBLE_EQ(line.m_position.m_x, 1.05);

    RecordingLine recording(IToolsId::NONE);
    recording.MoveTo({0.2, 0.3});
    // ASSERT, so that shifts[0] below is never read from an empty vector.
    ASSERT_EQ(recording.shifts.size(), 1u);
    EXPECT_DOUBLE_EQ(recording.shifts[0].x, -0.3);
    EXPECT_DOUBLE_EQ(recording.shifts[0].y, -0.2);
    EXPECT_DOUBLE_EQ(recording.m_position.m_x, 0.2);
    EXPECT_DOUBLE_EQ(recording.m_position.m_y, 0.3);
}
