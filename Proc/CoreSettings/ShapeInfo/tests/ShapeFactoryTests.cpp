// The creator table, the polymorphic save and load, and the value handle.

#include "ShapeInfo/ArrowInfo.h"
#include "ShapeInfo/EllipseInfo.h"
#include "ShapeInfo/LineInfo.h"
#include "ShapeInfo/RectangleInfo.h"
#include "ShapeInfo/ShapeInfo.h"
#include "ShapeInfo/ShapedArrowInfo.h"
#include "ShapeInfo/TextInfo.h"
#include "ShapeTestSupport.h"
#include "TreeBuilders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

using namespace PhotoCore;
using ShapeTest::ExpectThrowWith;
using ShapeTest::Frame;
using ShapeTest::Loaded;
using ShapeTest::Make;
using ShapeTest::Region;
using ShapeTest::Saved;
using TestTrees::List;
using TestTrees::Map;
using TestTrees::Value;

TEST(ShapeCreatorTable, HoldsTheSixteenKindsInTableOrder)
{
    const std::vector<std::string> expected{
        "ArrowInfo",  "BalloonInfo", "BorderInfo",    "CollageInfo", "EllipseInfo", "ForegroundInfo",
        "GroupInfo",  "LassoInfo",   "LineInfo",      "MarkerInfo",  "PixmapInfo",  "RectangleInfo",
        "ShapedArrow", "TextInfo",   "TranscalableImageInfo", "BackgroundInfo"};
    // The order is alphabetical except for BackgroundInfo, which comes last.
    EXPECT_EQ(ShapeInfoBase::GetSerializableClassIdList(), expected);
}

TEST(ShapeCreatorTable, LookupsByNameAndTypeShareOneRow)
{
    const ShapeInfoBase::CreatorItem& byName = ShapeInfoBase::GetCreatorItem("ShapedArrow");
    EXPECT_EQ(byName.type, ShapeType::ShapedArrow);
    // Looking up by name and by ShapeType returns the same row object, compared by address.
    EXPECT_EQ(&ShapeInfoBase::GetCreatorItem(ShapeType::ShapedArrow), &byName);

    const ShapedArrowInfo shaped(IToolsId::NONE);
    EXPECT_EQ(shaped.GetClassId(), "ShapedArrow");
    // A reference into the table, not a copy.
    EXPECT_EQ(&shaped.GetClassId(), &byName.name);
}

// For every row, create(tool) puts the tool into the tab and leaves the current tool at NONE.
TEST(ShapeCreatorTable, EveryRowCreatesItsKindForTheTool)
{
    for (const std::string& classId : ShapeInfoBase::GetSerializableClassIdList()) {
        SCOPED_TRACE(classId);
        const ShapeInfoBase::CreatorItem& item = ShapeInfoBase::GetCreatorItem(classId);
        const std::shared_ptr<ShapeInfoBase> shape = item.create(IToolsId::TEXT);
        EXPECT_EQ(shape->GetShapeType(), item.type);
        EXPECT_EQ(shape->GetClassId(), classId);
        EXPECT_EQ(shape->m_tabID, IToolsId::TEXT);
        EXPECT_EQ(shape->GetCurrentToolID(), IToolsId::NONE);
    }
}

// Lookup by name is case-sensitive, so "lineinfo" fails. An unknown ShapeType is reported by its
// number, so 0x3 appears as "3".
TEST(ShapeCreatorTable, UnknownIdsThrowTheSystemException)
{
    ExpectThrowWith<Tarsel::Exception>([] { ShapeInfoBase::GetCreatorItem("lineinfo"); },
                                       "Unknown Shape type (lineinfo)!");
    ExpectThrowWith<Tarsel::Exception>([] { ShapeInfoBase::GetCreatorItem(static_cast<ShapeType>(0x3)); },
                                       "Unknown Shape type (3)!");
}

TEST(ShapeSerializePtr, NullPointerGivesNullTreeAndBack)
{
    PropertyTree tree = Map({{"old", Value(1)}});
    // A null shape turns the whole tree into a null tree, dropping the old entry.
    ShapeInfoBase::SerializePtr(tree, std::shared_ptr<const ShapeInfoBase>());
    EXPECT_TRUE(tree.isNull());

    std::shared_ptr<ShapeInfoBase> shape = Make("LineInfo");
    // Reading that null tree back sets the pointer to null, releasing the line it held.
    ShapeInfoBase::DeserializePtr(tree, shape);
    EXPECT_EQ(shape, nullptr);
}

TEST(ShapeSerializePtr, NameReplacesAnyNameTheShapeWrote)
{
    PropertyTree tree = Map({{"name", Value("Other")}, {"extra", Value(1)}});
    const RectangleInfo rectangle(IToolsId::NONE);
    // The class id is written under "name" over whatever name was there before.
    ShapeInfoBase::SerializePtr(tree, &rectangle);
    EXPECT_EQ(tree["name"], Value("RectangleInfo"));
    // Shapes write into the map they are given without emptying it.
    EXPECT_EQ(tree["extra"], Value(1));
}

// A missing name fails with the map lookup's out_of_range, and an unknown name fails with the
// Tarsel::Exception. In both cases the destination still points at the original TextInfo.
TEST(ShapeDeserializePtr, FailuresBeforeCreationLeaveTheDestination)
{
    struct Case
    {
        const char* name;
        PropertyTree tree;
        std::function<void(const std::function<void()>&)> expectThrow;
    };
    const Case cases[] = {
        {"missing_name", Map({{"ToolName", Value("NONE")}}),
         [](const std::function<void()>& call) {
             ExpectThrowWith<std::out_of_range>(call, "invalid map<K, T> key");
         }},
        {"unknown_name", Map({{"name", Value("CircleInfo")}, {"ToolName", Value("NONE")}}),
         [](const std::function<void()>& call) {
             ExpectThrowWith<Tarsel::Exception>(call, "Unknown Shape type (CircleInfo)!");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<ShapeInfoBase> before = Make("TextInfo");
        std::shared_ptr<ShapeInfoBase> destination = before;
        c.expectThrow([&] { ShapeInfoBase::DeserializePtr(c.tree, destination); });
        EXPECT_EQ(destination, before);
    }
}

// Here the name is known, so a RectangleInfo is created and stored in the destination before the
// rest of the read throws out_of_range. The destination keeps that new, partly read shape, with
// index 4.
TEST(ShapeDeserializePtr, ReadErrorLeavesThePartlyReadNewShape)
{
    const std::shared_ptr<ShapeInfoBase> before = Make("TextInfo");
    std::shared_ptr<ShapeInfoBase> destination = before;
    const PropertyTree tree = Map({{"name", Value("RectangleInfo")}, {"ToolName", Value("NONE")}, {"index", Value(4)}});
    EXPECT_THROW(ShapeInfoBase::DeserializePtr(tree, destination), std::out_of_range);
    ASSERT_NE(destination, before);
    EXPECT_EQ(destination->GetShapeType(), ShapeType::Rectangle);
    EXPECT_EQ(destination->m_index, 4);
}

// A saved default line loads back as a LineInfo equal to it. A TEXT tab survives through its tabID
// key. A tree with only name and ToolName loads a shape that equals, and saves like, a default
// line.
TEST(ShapeDeserializePtr, RoundTripsKeepTheTabAndLoadMinimalTrees)
{
    const LineInfo line(IToolsId::NONE);
    const std::shared_ptr<ShapeInfoBase> loadedLine = Loaded(Saved(line));
    EXPECT_NO_THROW(loadedLine->ToLineInfo());
    EXPECT_EQ(loadedLine->m_tabID, IToolsId::NONE);
    EXPECT_TRUE(*loadedLine == line);

    const TextInfo text(IToolsId::TEXT);
    const PropertyTree saved = Saved(text);
    EXPECT_EQ(saved["tabID"], Value("TEXT"));
    EXPECT_EQ(Loaded(saved)->m_tabID, IToolsId::TEXT);

    const std::shared_ptr<ShapeInfoBase> minimal =
        Loaded(Map({{"name", Value("LineInfo")}, {"ToolName", Value("NONE")}}));
    EXPECT_TRUE(*minimal == line);
    EXPECT_EQ(Saved(*minimal), Saved(line));
}

// --- Value handle ---------------------------------------------------------------------------

TEST(ShapeHandle, CopiesShareAndConstructionFromAShapeClones)
{
    // Copying a handle shares the shape, so a change made through the copy shows through first.
    const ShapeInfo first{LineInfo(IToolsId::NONE)};
    ShapeInfo copy = first;
    copy.GetImpl().m_index = 8;
    EXPECT_EQ(first.GetImpl().m_index, 8);

    // Building from a pointer to a const shape clones it, so later changes stay in the clone. The
    // preset now differs, so the handles compare unequal.
    ShapeInfo clone(std::shared_ptr<const ShapeInfoBase>(copy.operator->()));
    clone.GetImpl().m_presetID = "changed";
    EXPECT_EQ(first.GetImpl().m_presetID, "");
    EXPECT_NE(&clone.GetImpl(), &first.GetImpl());
    EXPECT_TRUE(clone != first);
}

TEST(ShapeHandle, GeometryReturnsAnIndependentHandle)
{
    const ShapeInfo source{RectangleInfo(IToolsId::NONE)};
    // Crop, Transpose and Resize each return a new handle and leave the source as it was. For the
    // crop, x = 0.5 of 1000 is 500, less the region's 100 is 400, and over its 500 width that
    // gives 0.8. The 0.25 width, 250 pixels, becomes 0.5.
    const ShapeInfo cropped = source.Crop(Frame(1000, 800), Region(100, 0, 500, 400));
    EXPECT_EQ(source.GetImpl().m_position.m_x, 0.5);
    EXPECT_NEAR(cropped.GetImpl().m_position.m_x, 0.8, 1e-9);
    EXPECT_NEAR(cropped.GetImpl().ToRectangleInfo().m_rendering.m_rectangleBase.m_width, 0.5, 1e-9);
    EXPECT_TRUE(cropped != source);

    // One turn sets the angle to 90 on the result only; the source stays at 0.
    const ShapeInfo turned = source.Transpose(Frame(1000, 500), ShapeTest::Turn(1));
    EXPECT_EQ(turned.GetImpl().m_position.m_angle, 90.0);
    EXPECT_EQ(source.GetImpl().m_position.m_angle, 0.0);

    const ShapeInfo resized = source.Resize(Frame(1000, 1000), Frame(500, 1000));
    // Halving the frame width still leaves the stroke thickness at 1, and the result is a
    // different object.
    EXPECT_EQ(resized.GetImpl().ToRectangleInfo().m_rendering.m_lineBase.m_thickness, 1u);
    EXPECT_NE(&resized.GetImpl(), &source.GetImpl());
}

TEST(ShapeHandle, ComparesByValue)
{
    // Handles compare their shapes by value, so a different tab is ignored while a different kind
    // is unequal.
    EXPECT_TRUE(ShapeInfo(LineInfo(IToolsId::NONE)) == ShapeInfo(LineInfo(IToolsId::TEXT)));
    EXPECT_TRUE(ShapeInfo(LineInfo(IToolsId::NONE)) != ShapeInfo(ArrowInfo(IToolsId::NONE)));
}

TEST(ShapeHandle, EmptyHandleIsSafe)
{
    // An empty handle is false and equals only another empty handle. It serializes as a null tree,
    // and every call that needs the shape throws std::logic_error.
    const ShapeInfo empty(std::shared_ptr<const ShapeInfoBase>{});
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == ShapeInfo());
    EXPECT_FALSE(empty == ShapeInfo(LineInfo(IToolsId::NONE)));
    EXPECT_FALSE(ShapeInfo(LineInfo(IToolsId::NONE)) == empty);

    PropertyTree tree = Map({{"x", Value(1)}});
    empty.Serialize(tree);
    EXPECT_TRUE(tree.isNull());

    const std::function<void()> reaching[] = {
        [&] { empty.GetImpl(); },
        [&] { empty.GetClassId(); },
        [&] { empty.operator->(); },
        [&] { empty.Crop(Frame(10, 10), Region(0, 0, 5, 5)); },
        [&] { empty.Resize(Frame(10, 10), Frame(5, 5)); },
        [&] { empty.Transpose(Frame(10, 10), ShapeTest::Turn(1)); },
    };
    for (const auto& call : reaching)
        EXPECT_THROW(call(), std::logic_error);
}

TEST(ShapeHandle, DeserializeReplacesOnlyThisHandlesShape)
{
    // Deserialize replaces only this handle's shape; the handle that shared the line keeps it. A
    // null tree leaves the handle empty.
    ShapeInfo handle{LineInfo(IToolsId::NONE)};
    const ShapeInfo sharer = handle;
    handle.Deserialize(Saved(EllipseInfo(IToolsId::NONE)));
    EXPECT_EQ(handle.GetClassId(), "EllipseInfo");
    EXPECT_EQ(sharer.GetClassId(), "LineInfo");
    handle.Deserialize(PropertyTree());
    EXPECT_FALSE(handle);
}

TEST(ShapeHandleList, SerializeAppendsMapsAndNullTrees)
{
    const std::vector<ShapeInfo> shapes{ShapeInfo(LineInfo(IToolsId::NONE)), ShapeInfo(),
                                        ShapeInfo(TextInfo(IToolsId::NONE))};
    PropertyTree tree = List({Value(1)});
    // SerializeList appends to the list already in the tree: the existing 1 stays first, and the
    // empty handle becomes a null entry between the two shapes.
    ShapeInfo::SerializeList(tree, shapes);
    const PropertyTree::List& list = tree.getList();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], Value(1));
    EXPECT_EQ(list[1]["name"], Value("LineInfo"));
    EXPECT_TRUE(list[2].isNull());
    EXPECT_EQ(list[3]["name"], Value("TextInfo"));
}

TEST(ShapeHandleList, DeserializeAppendsAndKeepsWhatWasReadBeforeAnError)
{
    std::vector<ShapeInfo> shapes{ShapeInfo(RectangleInfo(IToolsId::NONE)), ShapeInfo(EllipseInfo(IToolsId::NONE))};
    const std::vector<ShapeInfo> stored{ShapeInfo(LineInfo(IToolsId::TEXT)), ShapeInfo()};
    PropertyTree tree;
    ShapeInfo::SerializeList(tree, stored);
    // DeserializeList appends after the existing handles, and a null entry comes back as an empty
    // handle.
    ShapeInfo::DeserializeList(tree, shapes);
    ASSERT_EQ(shapes.size(), 4u);
    EXPECT_EQ(shapes[0].GetClassId(), "RectangleInfo");
    EXPECT_EQ(shapes[2].GetClassId(), "LineInfo");
    EXPECT_EQ(shapes[2].GetImpl().m_tabID, IToolsId::TEXT);
    EXPECT_FALSE(shapes[3]);

    std::vector<ShapeInfo> partial;
    const PropertyTree broken = List({Saved(LineInfo(IToolsId::NONE)), Map({{"name", Value("Nope")}})});
    // The unknown "Nope" throws, but the line read before it stays in the vector.
    EXPECT_THROW(ShapeInfo::DeserializeList(broken, partial), Tarsel::Exception);
    ASSERT_EQ(partial.size(), 1u);
    EXPECT_EQ(partial[0].GetClassId(), "LineInfo");
}

TEST(ShapeHandleList, EverySavedShapeLiesInOneBlockOfItsKeys)
{
    // Grown key by key, a shape's map would spread over blocks with room to spare, and loading
    // a long list of shapes would read that much more memory. A shape takes the room the last
    // one of its kind needed, so the second rectangle and text are checked; a first rectangle
    // larger than any before it still saves and loads whole.
    RectangleInfo rectangle(IToolsId::TEXT);
    rectangle.m_position = PositionType(0.25, 0.5);
    rectangle.m_position.m_angle = 30.0;
    rectangle.m_position.m_isDefault = false;
    rectangle.m_rendering.m_radius = 4.0;
    rectangle.m_rendering.m_lineBase.m_thickness = 3;
    TextInfo text(IToolsId::TEXT);
    text.m_rendering.m_text = "A caption longer than a short string";
    text.m_rendering.m_fontName = "Sans";
    const std::vector<ShapeInfo> shapes{ShapeInfo(rectangle), ShapeInfo(text), ShapeInfo(rectangle),
                                        ShapeInfo(LineInfo(IToolsId::NONE)), ShapeInfo(text)};
    PropertyTree tree;
    ShapeInfo::SerializeList(tree, shapes);
    // Indices 2 and 4 are the second rectangle and the second text.
    for (const std::size_t i : {2, 4}) {
        const PropertyTree& shape = tree.getList()[i];
        const PropertyTree::Map& map = shape.getMap();
        ASSERT_GT(map.size(), 4u) << shape;
        std::vector<std::uintptr_t> places;
        for (const auto& entry : map)
            places.push_back(reinterpret_cast<std::uintptr_t>(&entry));
        const auto [first, last] = std::minmax_element(places.begin(), places.end());
        // The entries lie in one block only if the distance from the lowest to the highest entry
        // address, counted in entries, plus one equals the entry count. For example, ten entries
        // side by side span nine strides.
        EXPECT_EQ((*last - *first) / sizeof(PropertyTree::Entry) + 1, map.size()) << shape;
    }
    std::vector<ShapeInfo> loaded;
    ShapeInfo::DeserializeList(tree, loaded);
    // Loading the list back must give handles equal to the ones saved.
    EXPECT_EQ(loaded, shapes);
}
