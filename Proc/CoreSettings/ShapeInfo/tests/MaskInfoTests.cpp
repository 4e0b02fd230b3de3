// The mask record: its default form, the crop rectangle, and the painter and blend settings
// that travel with it.

#include "Interfaces/IBlender.h"
#include "Interfaces/ISettingsPainter.h"
#include "ShapeInfo/MaskInfo.h"
#include "Tarsel/Exception.h"
#include "TreeBuilders.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace PhotoCore;
using TestTrees::Map;
using TestTrees::Value;

namespace {

using Initializer = Blender::IBlender::Initializer;

// Serializes into the given tree, empty by default, so a test can start from a tree that already
// holds keys.
PropertyTree Written(const MaskInfo& mask, PropertyTree tree = PropertyTree())
{
    mask.Serialize(tree);
    return tree;
}

// Reads onto a copy of the given mask, so a test can see which fields a read keeps and which it
// resets.
MaskInfo ReadFrom(const PropertyTree& tree, MaskInfo mask = MaskInfo())
{
    mask.Deserialize(tree);
    return mask;
}

// A painter of the first registered class.
std::shared_ptr<const ISettingsPainter> SomePainter()
{
    // Needs at least one registered painter class; front() of an empty list is undefined.
    return ISettingsPainter::CreatePainterSettings(RegisteredPainterClassIds().front());
}

} // namespace

TEST(MaskInfoSerialize, DefaultWritesOnlyAnEmptyInfo)
{
    // Even a default mask writes the "info" map, empty, and no "cropInfo". An empty tree reads as
    // the default crop, no painter and the default initializer.
    EXPECT_EQ(Written(MaskInfo()), Map({{"info", Map({})}}));
    const MaskInfo read = ReadFrom(Map({}));
    EXPECT_EQ(read.m_cropInfo, Proc::CropInfo());
    EXPECT_EQ(read.m_info.m_painterSettings, nullptr);
    EXPECT_TRUE(read.m_info.m_blenderSettings == Initializer());
}

TEST(MaskInfoSerialize, ReplacesWhateverTheTreeHeld)
{
    // The top-level "name" and the stale key inside "info" are both gone, so Serialize does not
    // merge into what the tree held.
    const PropertyTree tree = Written(MaskInfo(), Map({{"name", Value("x")}, {"info", Map({{"stale", Value(1)}})}}));
    EXPECT_EQ(tree, Map({{"info", Map({})}}));
}

TEST(MaskInfoSerialize, CropRectangleHoldsTheMembersThatAreNotZero)
{
    MaskInfo mask;
    mask.m_cropInfo.m_left = 10;
    EXPECT_EQ(Written(mask)["cropInfo"], Map({{"left", Value(10)}}));

    // Reading over a mask whose left is 10 gives left 0. Members missing from "cropInfo" become 0,
    // and a missing "cropInfo" resets the whole rectangle.
    const MaskInfo read = ReadFrom(Map({{"cropInfo", Map({{"right", Value(5)}})}}), mask);
    EXPECT_EQ(read.m_cropInfo, (Proc::CropInfo{0, 5, 0, 0}));
    EXPECT_EQ(ReadFrom(Map({}), mask).m_cropInfo, Proc::CropInfo());
}

TEST(MaskInfoSerialize, BlendSettingsAreWrittenWhenNotTheDefault)
{
    MaskInfo mask;
    mask.m_info.m_blenderSettings = Initializer(Initializer::MaskFrame, Proc::Color(1, 2, 3, 4), true);
    const PropertyTree tree = Written(mask);
    // A null painter writes no "painterSettings" key.
    ASSERT_TRUE(tree["info"].contains("blenderSettings"));
    EXPECT_FALSE(tree["info"].contains("painterSettings"));
    EXPECT_TRUE(ReadFrom(tree).m_info.m_blenderSettings == mask.m_info.m_blenderSettings);
    // Absent again: back to the default initializer.
    EXPECT_TRUE(ReadFrom(Map({{"info", Map({})}}), mask).m_info.m_blenderSettings == Initializer());
}

TEST(MaskInfoSerialize, PainterRoundTripsThroughTheRegistry)
{
    const std::shared_ptr<const ISettingsPainter> painter = SomePainter();
    const MaskInfo mask(Proc::CropInfo{1, 2, 3, 4}, MaskInfo::MaskInfoEx(painter, Initializer()));
    const PropertyTree tree = Written(mask);
    // The painter is saved with its class id under "name", and the read uses that id to create a
    // painter of the class through the registry.
    EXPECT_EQ(tree["info"]["painterSettings"]["name"], Value(painter->GetClassId()));

    const MaskInfo read = ReadFrom(tree);
    ASSERT_NE(read.m_info.m_painterSettings, nullptr);
    EXPECT_EQ(read.m_info.m_painterSettings->GetClassId(), painter->GetClassId());
    EXPECT_EQ(read.m_cropInfo, (Proc::CropInfo{1, 2, 3, 4}));

    // Without "painterSettings" a painter set before is dropped.
    EXPECT_EQ(ReadFrom(Map({{"info", Map({})}}), mask).m_info.m_painterSettings, nullptr);
}

TEST(MaskInfoSerialize, CopiesShareThePainter)
{
    const MaskInfo mask(Proc::CropInfo{}, MaskInfo::MaskInfoEx(SomePainter(), Initializer()));
    const MaskInfo copy = mask;
    // Compares the shared pointers themselves, so the copy holds the same painter object, not a
    // copy of it.
    EXPECT_EQ(copy.m_info.m_painterSettings, mask.m_info.m_painterSettings);
}

TEST(MaskInfoDeserialize, PainterErrorsLeaveWhatWasReadBefore)
{
    const PropertyTree unknown = Map({{"cropInfo", Map({{"top", Value(7)}})},
                                      {"info", Map({{"painterSettings", Map({{"name", Value("typeNoSuch")}})}})}});
    MaskInfo mask;
    try {
        mask.Deserialize(unknown);
        ADD_FAILURE() << "an unknown painter class was read";
    } catch (const Tarsel::Exception& error) {
        EXPECT_STREQ(error.what(), "Unknown Painter Setting type (typeNoSuch)!");
    }
    // The crop was read before the painter failed, so its top of 7 stays in the mask.
    EXPECT_EQ(mask.m_cropInfo.m_top, 7);

    const PropertyTree nameless = Map({{"info", Map({{"painterSettings", Map({})}})}});
    // A "painterSettings" map without "name" throws std::out_of_range rather than the registry's
    // exception.
    EXPECT_THROW(mask.Deserialize(nameless), std::out_of_range);
}
