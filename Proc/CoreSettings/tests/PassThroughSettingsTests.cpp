/*
 * Checks how PassThroughSettings turns its resolution into image tags, when it counts as empty,
 * and how it saves and loads. Each case fills a fresh RecordingMetadata. Its call log holds every
 * SetValue call in order, so a case fails on a changed order as well as on a changed value.
 */
#include "PassThroughSettings.h"
#include "RecordingMetadata.h"
#include "TreeBuilders.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace PhotoCore;
using TestTrees::Map;
using TestTrees::Value;

namespace {

PassThroughSettings WithResolution(double resolution)
{
    PassThroughSettings settings;
    settings.SetResolution(resolution);
    return settings;
}

TEST(PassThroughSettings, FillsResolutionTagsAboveTheThreshold)
{
    const std::string x = "Set Exif/Image/XResolution=";
    const std::string y = "Set Exif/Image/YResolution=";
    const std::string unit = "Set Exif/Image/ResolutionUnit=2";
    struct Case
    {
        const char* fault;
        double resolution;
        std::vector<std::string> calls;
    };
    // Only values above 0.00001 write anything. The value is written as a ratio, so 72.5 becomes
    // 145/2. At 0.00002 the ratio comes out as 0/1, yet all three tags are still written: X, then
    // Y, then the unit.
    const Case cases[] = {
        {"default_sets_nothing", -1.0, {}},
        {"zero_sets_nothing", 0.0, {}},
        {"threshold_itself_sets_nothing", 0.00001, {}},
        {"just_above_threshold_sets_all_three", 0.00002, {x + "0/1", y + "0/1", unit}},
        {"whole_resolution_x_y_then_unit", 300.0, {x + "300/1", y + "300/1", unit}},
        {"fractional_resolution_as_ratio", 72.5, {x + "145/2", y + "145/2", unit}},
    };
    for (const Case& c : cases) {
        const auto metadata = RecordingMetadata::Create();
        WithResolution(c.resolution).FillMetadataSettings(metadata);
        EXPECT_EQ(metadata->calls, c.calls) << c.fault;
    }
    // A null target throws only when there is a tag to write. The default resolution of -1 writes
    // nothing, so a null target does not throw.
    EXPECT_THROW(WithResolution(300.0).FillMetadataSettings(nullptr), std::logic_error);
    EXPECT_NO_THROW(PassThroughSettings().FillMetadataSettings(nullptr)) << "nothing to fill needs no object";
}

TEST(PassThroughSettings, EmptyOnlyAtExactlyMinusOne)
{
    EXPECT_TRUE(PassThroughSettings().IsEmpty());
    EXPECT_EQ(PassThroughSettings().GetResolution(), -1.0);
    // Values just below -1, zero and positive values all count as set, so emptiness is an exact
    // comparison with -1.
    for (double resolution : {-1.0000001, -2.0, 0.0, 300.0})
        EXPECT_FALSE(WithResolution(resolution).IsEmpty()) << resolution;
}

TEST(PassThroughSettings, ResolutionIsAlwaysWrittenAndKeptWhenAbsent)
{
    PropertyTree tree = Map({{"other", Value(1)}});
    // Saving adds the resolution key beside the keys the tree already holds.
    PassThroughSettings().Serialize(tree);
    EXPECT_EQ(tree, Map({{"other", Value(1)}, {"resolution", Value(-1.0)}})) << "written even at the default";

    PassThroughSettings settings = WithResolution(300.0);
    // Loading an empty map leaves 300 in place, and Clone carries the loaded 96 along.
    settings.Deserialize(Map({}));
    EXPECT_EQ(settings.GetResolution(), 300.0) << "an absent key keeps the value";
    settings.Deserialize(Map({{"resolution", Value(96.0)}}));
    EXPECT_EQ(settings.GetResolution(), 96.0);
    EXPECT_EQ(settings.Clone()->GetResolution(), 96.0);
}

} // namespace
