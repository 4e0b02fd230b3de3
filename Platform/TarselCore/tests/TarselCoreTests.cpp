#include "Core/DataInputString.h"
#include "Core/DataOutputString.h"
#include "Core/Property.h"
#include "Core/Ratio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(Ratio, BestApproximationWithinTheLimit)
{
    struct Case
    {
        const char* fault;
        double value;
        std::int64_t limit;
        const char* text;
    };
    const Case cases[] = {
        {"whole_number_keeps_denominator_one", 300.0, 1000, "300/1"},
        {"simple_fraction_is_exact", 0.5, 1000, "1/2"},
        {"sign_lands_on_numerator", -2.25, 1000, "-9/4"},
        {"zero_is_zero_over_one", 0.0, 1000, "0/1"},
        {"last_convergent_beats_semiconvergent", M_PI, 1000, "355/113"},
        {"semiconvergent_beats_last_convergent", M_PI, 100, "311/99"},
        {"limit_one_rounds_to_nearest", 2.6, 1, "3/1"},
        {"decimal_resolution_is_reduced", 72.5, 1000, "145/2"},
        {"tiny_value_rounds_to_zero", 1e-9, 1000, "0/1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Core::StringFromRatio(Core::RatioFromDoubleApprox(c.value, c.limit)), c.text) << c.fault;
}

TEST(Ratio, RejectsWhatNoRatioHolds)
{
    EXPECT_THROW(Core::RatioFromDoubleApprox(std::numeric_limits<double>::quiet_NaN(), 1000), std::out_of_range);
    EXPECT_THROW(Core::RatioFromDoubleApprox(std::numeric_limits<double>::infinity(), 1000), std::out_of_range);
    EXPECT_THROW(Core::RatioFromDoubleApprox(1e19, 1000), std::out_of_range);
    EXPECT_THROW(Core::RatioFromDoubleApprox(1.0, 0), std::invalid_argument);
    // Large but representable: the numerator must not overflow on the way.
    EXPECT_EQ(Core::RatioFromDoubleApprox(1e18 + 0.0, 1000), Core::Ratio(1000000000000000000, 1));
}

TEST(Property, ChildrenKeepInsertionOrderAndUniqueNames)
{
    Core::Property root("root");
    root["b"].SetString("2");
    root["a"].SetString("1");
    root["b"].SetString("3");
    std::vector<std::string> names;
    for (const Core::Property& child : root)
        names.push_back(child.Name() + "=" + child.GetString());
    EXPECT_EQ(names, (std::vector<std::string>{"b=3", "a=1"}));
    EXPECT_TRUE(root.ChildExists("a"));
    EXPECT_FALSE(root.ChildExists("A"));

    const Core::Property& constRoot = root;
    EXPECT_THROW(constRoot["missing"], std::out_of_range);
    EXPECT_FALSE(root.ChildExists("missing")) << "a const lookup must not insert";
    EXPECT_TRUE(root.RemoveChild("b"));
    EXPECT_FALSE(root.RemoveChild("b"));
    EXPECT_EQ(root.ChildCount(), 1u);
}

TEST(DataString, BytesRoundTripIncludingNul)
{
    const std::string bytes("a\0b\xff", 4);
    std::string buffer = "head";
    Core::DataOutputString::Create(&buffer)->Write(bytes.data(), bytes.size());
    EXPECT_EQ(buffer, "head" + bytes) << "the output appends";

    auto input = Core::DataInputString::Create(&buffer);
    char out[16] = {};
    EXPECT_EQ(input->Read(out, 3), 3u);
    EXPECT_EQ(std::string(out, 3), "hea");
    EXPECT_EQ(input->Read(out, sizeof out), 5u) << "a short read only at the end";
    EXPECT_EQ(std::string(out, 5), "d" + bytes);
    EXPECT_EQ(input->Read(out, 1), 0u);

    EXPECT_THROW(Core::DataOutputString::Create(nullptr), std::invalid_argument);
    EXPECT_THROW(Core::DataInputString::Create(nullptr), std::invalid_argument);
}

} // namespace
