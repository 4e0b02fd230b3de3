// The group shape: members saved through the handle's list functions, deep copies, and the
// group's own shift and transpose.

#include "ShapeInfo/EllipseInfo.h"
#include "ShapeInfo/GroupInfo.h"
#include "ShapeInfo/LineInfo.h"
#include "ShapeInfo/RectangleInfo.h"
#include "ShapeInfo/TextInfo.h"
#include "ShapeTestSupport.h"
#include "TreeBuilders.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace PhotoCore;
using ShapeTest::ExpectThrowWith;
using ShapeTest::Frame;
using ShapeTest::Loaded;
using ShapeTest::Region;
using ShapeTest::Saved;
using ShapeTest::Turn;
using TestTrees::List;
using TestTrees::Value;

namespace {

// Tests the group shape, which holds other shapes as ShapeInfo handles in m_rendering.m_items.
// Saving writes the members as an ordered "items" list of maps named by class id. Loading appends
// to the existing members and refuses nesting deeper than kMaxNesting. Copies and clones duplicate
// every member object, and Shift, MoveTo, Crop, Resize and Transpose reach each member. During
// Transpose the members keep their pixel offset and their own angle.
constexpr double kGroupTolerance = 1e-9;

// Wraps a line in a ShapeInfo handle so that it can be put into a group's member list.
ShapeInfo LineAt(double x, double y, double angle = 0.0)
{
    LineInfo line(IToolsId::NONE);
    line.m_position = PositionType(x, y);
    line.m_position.m_angle = angle;
    return ShapeInfo(line);
}

// Builds a group at (x, y) whose member list takes ownership of the given handles.
GroupInfo GroupAt(double x, double y, std::vector<ShapeInfo> members)
{
    GroupInfo group(IToolsId::NONE);
    group.m_position = PositionType(x, y);
    group.m_rendering.m_items = std::move(members);
    return group;
}

const PositionType& PositionOf(const GroupInfo& group, std::size_t member)
{
    // at() throws out_of_range for a missing index instead of reading past the list.
    return group.m_rendering.m_items.at(member).GetImpl().m_position;
}

// A line whose transpose fails after the group has set its angle to 0.
struct FailingLine : LineInfo
{
    using LineInfo::LineInfo;
    // The clone keeps the FailingLine type, so copies made through the base still throw from
    // Transpose.
    std::shared_ptr<ShapeInfoBase> Clone() const override { return std::make_shared<FailingLine>(*this); }
    void Transpose(const Conf::FrameInfo&, const Proc::SettingsEffectTranspose&) override
    {
        throw std::runtime_error("transpose failed");
    }
};

} // namespace

// An empty group must still write "items", as an empty list, because loading requires that key.
TEST(GroupSerialize, EmptyGroupWritesAnEmptyListAndReadsBackEqual)
{
    const GroupInfo group(IToolsId::NONE);
    const PropertyTree tree = Saved(group);
    EXPECT_EQ(tree["items"], List({}));
    EXPECT_TRUE(*Loaded(tree) == group);
}

TEST(GroupSerialize, MembersAreNamedMapsInOrder)
{
    const GroupInfo group =
        GroupAt(0.5, 0.5, {ShapeInfo(RectangleInfo(IToolsId::NONE)), ShapeInfo(EllipseInfo(IToolsId::NONE))});
    // Members are saved in list order, each as a map whose "name" is the member's class id, and
    // loading rebuilds each one by that name.
    const PropertyTree tree = Saved(group);
    const PropertyTree::List& items = tree["items"].getList();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]["name"], Value("RectangleInfo"));
    EXPECT_EQ(items[1]["name"], Value("EllipseInfo"));

    const std::shared_ptr<ShapeInfoBase> loaded = Loaded(tree);
    EXPECT_TRUE(*loaded == group);
    EXPECT_EQ(loaded->ToGroupInfo().m_rendering.m_items[1].GetClassId(), "EllipseInfo");
}

TEST(GroupSerialize, SavingIntoATreeThatHoldsItemsDoesNotDuplicateMembers)
{
    const GroupInfo group = GroupAt(0.5, 0.5, {LineAt(0.1, 0.1)});
    PropertyTree tree;
    // Serializing twice into the same tree replaces "items" instead of appending, so the list
    // keeps one entry.
    group.Serialize(tree);
    group.Serialize(tree);
    EXPECT_EQ(tree["items"].getList().size(), 1u);
}

TEST(GroupDeserialize, ItemsAreRequiredAndAppended)
{
    PropertyTree tree = Saved(GroupAt(0.5, 0.5, {LineAt(0.1, 0.1)}));
    GroupInfo group = GroupAt(0.5, 0.5, {LineAt(0.9, 0.9)});
    // Loading appends the stored members after the existing ones, so the stored line becomes
    // member 1.
    group.Deserialize(tree);
    ASSERT_EQ(group.m_rendering.m_items.size(), 2u);
    EXPECT_EQ(PositionOf(group, 1).m_x, 0.1);

    // Without the "items" key, deserializing throws out_of_range.
    tree.getMap().erase("items");
    ExpectThrowWith<std::out_of_range>([&] { group.Deserialize(tree); }, "invalid map<K, T> key");
}

TEST(GroupDeserialize, NullMemberBecomesAnEmptyHandleThatGeometrySkips)
{
    PropertyTree tree = Saved(GroupAt(0.5, 0.5, {LineAt(0.2, 0.2)}));
    // An empty tree in the list loads as an empty handle rather than failing.
    tree["items"].append(PropertyTree());
    const std::shared_ptr<ShapeInfoBase> loaded = Loaded(tree);
    GroupInfo& group = loaded->ToGroupInfo();
    ASSERT_EQ(group.m_rendering.m_items.size(), 2u);
    EXPECT_FALSE(group.m_rendering.m_items[1]);

    // Each geometry call must skip the empty handle, and copying, comparing and saving must accept
    // it.
    group.Shift({0.1, 0.0});
    group.Transpose(Frame(1000, 500), Turn(1));
    group.Crop(Frame(1000, 500), Region(0, 0, 500, 500));
    group.Resize(Frame(1000, 500), Frame(500, 250));
    const GroupInfo copy(group);
    EXPECT_TRUE(static_cast<const ShapeInfoBase&>(copy) == group);
    EXPECT_EQ(Saved(copy), Saved(group));
}

TEST(GroupCopy, ClonesAreDeepAndOrderMatters)
{
    const GroupInfo group = GroupAt(0.5, 0.5, {LineAt(0.1, 0.1), LineAt(0.2, 0.2)});
    const std::shared_ptr<ShapeInfoBase> clone = group.Clone();
    EXPECT_TRUE(*clone == group);
    // Editing the clone's member must leave the original's member untouched, which shows the
    // member objects were duplicated rather than shared.
    clone->ToGroupInfo().m_rendering.m_items[0].GetImpl().m_presetID = "changed";
    EXPECT_EQ(group.m_rendering.m_items[0].GetImpl().m_presetID, "");
    EXPECT_FALSE(*clone == group);

    GroupInfo assigned(IToolsId::NONE);
    assigned = group;
    EXPECT_NE(&assigned.m_rendering.m_items[0].GetImpl(), &group.m_rendering.m_items[0].GetImpl());

    const GroupInfo reversed = GroupAt(0.5, 0.5, {LineAt(0.2, 0.2), LineAt(0.1, 0.1)});
    // Equality compares members position by position, so the same members in another order differ.
    EXPECT_FALSE(static_cast<const ShapeInfoBase&>(reversed) == group);
}

TEST(GroupCopy, AssigningAGroupItsOwnNestedGroupCopiesBeforeReleasingIt)
{
    // The nested group lives only in the outer group's list, which the assignment replaces.
    struct Case
    {
        const char* name;
        std::function<void(GroupInfo& outer, const GroupInfo& inner)> assign;
    };
    const Case cases[] = {
        {"kind_assignment", [](GroupInfo& outer, const GroupInfo& inner) { outer = inner; }},
        {"through_the_base", [](GroupInfo& outer, const GroupInfo& inner) {
             static_cast<ShapeInfoBase&>(outer) = inner;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroupInfo outer = GroupAt(0.5, 0.5, {ShapeInfo(GroupAt(0.3, 0.4, {LineAt(0.1, 0.2), LineAt(0.7, 0.8)}))});
        // The reference points into the very list that the assignment replaces. The members must
        // therefore be copied before the old list is released, or they would be read after being
        // freed.
        const GroupInfo& inner = outer.m_rendering.m_items[0].GetImpl().ToGroupInfo();
        // Afterwards the outer group takes the inner group's position (x = 0.3) and both of its
        // lines, whether the assignment goes through GroupInfo or ShapeInfoBase.
        c.assign(outer, inner);
        EXPECT_EQ(outer.m_position.m_x, 0.3);
        ASSERT_EQ(outer.m_rendering.m_items.size(), 2u);
        EXPECT_EQ(PositionOf(outer, 0).m_x, 0.1);
        EXPECT_EQ(PositionOf(outer, 1).m_y, 0.8);
    }
}

TEST(GroupIn, MatchesThroughItsDirectMembers)
{
    const GroupInfo lineAndText =
        GroupAt(0.5, 0.5, {LineAt(0.1, 0.1), ShapeInfo(TextInfo(IToolsId::NONE))});
    const GroupInfo empty(IToolsId::NONE);
    const GroupInfo rectangleOnly = GroupAt(0.5, 0.5, {ShapeInfo(RectangleInfo(IToolsId::NONE))});
    const GroupInfo nested = GroupAt(0.5, 0.5, {ShapeInfo(lineAndText)});
    struct Case
    {
        const char* name;
        const GroupInfo& group;
        std::uint32_t mask;
        bool expected;
    };
    // Per the table, the full mask 0xFFFF matches any group, and the group's own bit matches an
    // empty group when it is the whole mask. Otherwise a group matches only when the mask holds
    // the bit of one of its direct members. A nested group therefore counts by its group bit,
    // while the members inside it are not checked.
    const Case cases[] = {
        {"all", empty, 0xFFFF, true},
        {"group_alone", empty, 0x800, true},
        {"member_line", lineAndText, 0x2, true},
        {"no_member_rectangle", lineAndText, 0x8, false},
        {"empty_group_other_mask", empty, 0x2, false},
        {"own_bit_in_wider_mask_does_not_count", rectangleOnly, 0x802, false},
        {"nested_group_by_its_bit", nested, 0x801, true},
        {"nested_members_not_looked_into", nested, 0x2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.group.In(static_cast<ShapeType>(c.mask)), c.expected);
    }
}

TEST(GroupMoves, ShiftAndMoveToCarryEveryMemberAndNestedGroups)
{
    GroupInfo group = GroupAt(0.5, 0.5, {LineAt(0.4, 0.5), LineAt(0.6, 0.5)});
    // Shift adds the offset to the group and to every member, so 0.4 and 0.6 become 0.5 and 0.7.
    group.Shift({0.1, 0.0});
    EXPECT_NEAR(group.m_position.m_x, 0.6, kGroupTolerance);
    EXPECT_NEAR(PositionOf(group, 0).m_x, 0.5, kGroupTolerance);
    EXPECT_NEAR(PositionOf(group, 1).m_x, 0.7, kGroupTolerance);

    GroupInfo moved = GroupAt(0.5, 0.5, {LineAt(0.4, 0.5), LineAt(0.6, 0.5)});
    // MoveTo turns the target into an offset from the group's position (0.3 - 0.5 = -0.2) and
    // applies that offset to the members too.
    moved.MoveTo({0.3, 0.5});
    EXPECT_NEAR(moved.m_position.m_x, 0.3, kGroupTolerance);
    EXPECT_NEAR(PositionOf(moved, 0).m_x, 0.2, kGroupTolerance);
    EXPECT_NEAR(PositionOf(moved, 1).m_x, 0.4, kGroupTolerance);

    GroupInfo outer = GroupAt(0.5, 0.5, {ShapeInfo(GroupAt(0.5, 0.5, {LineAt(0.4, 0.4)}))});
    // The shift reaches through the nested group to its line: 0.4 + 0.2 = 0.6.
    outer.Shift({0.0, 0.2});
    const auto& inner = outer.m_rendering.m_items[0].GetImpl().ToGroupInfo();
    EXPECT_NEAR(inner.m_position.m_y, 0.7, kGroupTolerance);
    EXPECT_NEAR(PositionOf(inner, 0).m_y, 0.6, 1e-9);
}

TEST(GroupTranspose, MembersKeepTheirOffsetFromTheAnchorAndTheirAngle)
{
    struct Case
    {
        const char* name;
        int type;
        double groupAngle, memberX, memberY;
    };
    const Case cases[] = {
        {"quarter_turn", 1, 90, 0.7, 0.5},
        {"half_turn", 2, 180, 0.6, 0.5},
        {"no_turn", 0, 0, 0.6, 0.5},
        {"three_quarters", 3, -90, 0.7, 0.5},
        {"negative_type_as_three_quarters", -1, -90, 0.7, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroupInfo group = GroupAt(0.5, 0.5, {LineAt(0.6, 0.5, 10.0)});
        // The member's offset of 0.1 of the 1000 px width is 100 px. After a quarter turn the
        // frame is 500 wide, so the same 100 px read as 0.2 and the member lands at 0.7. A half
        // turn keeps the width, so it stays at 0.6. The group's angle takes the turn (90, 180, 0,
        // -90), while the member keeps its 10 degrees.
        group.Transpose(Frame(1000, 500), Turn(c.type));
        EXPECT_NEAR(group.m_position.m_x, 0.5, 1e-4);
        EXPECT_NEAR(group.m_position.m_y, 0.5, 1e-4);
        EXPECT_NEAR(group.m_position.m_angle, c.groupAngle, 1e-4);
        EXPECT_NEAR(PositionOf(group, 0).m_x, c.memberX, 1e-4);
        EXPECT_NEAR(PositionOf(group, 0).m_y, c.memberY, 1e-4);
        EXPECT_EQ(PositionOf(group, 0).m_angle, 10.0);
    }
}

TEST(GroupTranspose, MemberAngleIsRestoredWhenItsTransposeThrows)
{
    FailingLine failing(IToolsId::NONE);
    failing.m_position.m_angle = 10.0;
    GroupInfo group = GroupAt(0.5, 0.5, {ShapeInfo(failing)});
    // The group sets the member's angle to 0 before calling the member's Transpose. The test
    // checks that the angle is put back to 10 even when that call throws.
    EXPECT_THROW(group.Transpose(Frame(1000, 500), Turn(1)), std::runtime_error);
    EXPECT_EQ(PositionOf(group, 0).m_angle, 10.0);
}

TEST(GroupGeometry, CropAndResizeReachEveryMember)
{
    RectangleInfo rectangle(IToolsId::NONE);
    rectangle.m_rendering.m_lineBase.m_thickness = 4;
    GroupInfo group = GroupAt(0.5, 0.5, {ShapeInfo(rectangle), ShapeInfo(GroupAt(0.5, 0.5, {LineAt(0.5, 0.5)}))});

    // Halving both axes doubles the group's and the rectangle's x from 0.5 to 1.0 and the
    // rectangle's width to 0.5. It also doubles the length of the line inside the nested group.
    group.Crop(Frame(1000, 800), Region(0, 0, 500, 400));
    EXPECT_NEAR(group.m_position.m_x, 1.0, kGroupTolerance);
    const auto& croppedRectangle = group.m_rendering.m_items[0].GetImpl().ToRectangleInfo();
    EXPECT_NEAR(croppedRectangle.m_position.m_x, 1.0, kGroupTolerance);
    EXPECT_NEAR(croppedRectangle.m_rendering.m_rectangleBase.m_width, 0.5, kGroupTolerance);
    const auto& innerLine = group.m_rendering.m_items[1].GetImpl().ToGroupInfo().m_rendering.m_items[0].GetImpl();
    EXPECT_NEAR(innerLine.ToLineInfo().m_rendering.m_length, 0.5, kGroupTolerance);

    // The reference taken before Resize stays valid, so Resize changes the member in place.
    // Halving only the width halves the rectangle's stroke from 4 to 2.
    group.Resize(Frame(1000, 1000), Frame(500, 1000));
    EXPECT_EQ(croppedRectangle.m_rendering.m_lineBase.m_thickness, 2u);
}

TEST(GroupSerialize, NestingIsBounded)
{
    // A group that holds a group ... depth levels deep, as a stored document would.
    const auto nested = [](int depth) {
        // Depth 1 is a single empty group, and each further level wraps the previous tree as the
        // only item of a new group.
        PropertyTree tree = Saved(GroupInfo(IToolsId::NONE));
        for (int i = 1; i < depth; ++i) {
            PropertyTree outer = Saved(GroupInfo(IToolsId::NONE));
            outer["items"] = List({tree});
            tree = std::move(outer);
        }
        return tree;
    };
    // Exactly kMaxNesting levels must load, and one level more must throw Tarsel::Exception.
    EXPECT_NO_THROW(Loaded(nested(ShapeInfoBase::kMaxNesting)));
    EXPECT_THROW(Loaded(nested(ShapeInfoBase::kMaxNesting + 1)), Tarsel::Exception);
}
