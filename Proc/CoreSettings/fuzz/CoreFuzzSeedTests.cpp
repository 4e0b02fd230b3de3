// The core-settings fuzz targets' seeds and found inputs, replayed in every test run.

#include "CoreFuzzTargets.h"
#include "FuzzReplay.h"

#include <gtest/gtest.h>

namespace {

struct TargetCase
{
    const char* name;
    Fuzz::Target target;
    std::vector<Fuzz::Seed> (*seeds)();
};

const TargetCase kTargets[] = {
    {"painter", Fuzz::Painter, Fuzz::PainterSeeds},
    {"shape", Fuzz::Shape, Fuzz::ShapeSeeds},
    {"core", Fuzz::Core, Fuzz::CoreSeeds},
};

class CoreFuzzSeeds : public testing::TestWithParam<TargetCase>
{
};

TEST_P(CoreFuzzSeeds, EveryClassDefaultRoundTrips)
{
    Fuzz::ExpectSeedsRoundTrip(GetParam().seeds(), GetParam().target);
}

// Every key written out, defaults included, so that the fuzzers need not guess key names.
TEST_P(CoreFuzzSeeds, EveryKeySeedsRoundTrip)
{
    Fuzz::ExpectSeedsRoundTrip(Fuzz::SeedFiles(std::string(KALEON_FUZZ_SEEDS "/") + GetParam().name),
                               GetParam().target);
}

TEST_P(CoreFuzzSeeds, FoundInputsHold)
{
    Fuzz::ExpectFoundInputsHold(std::string(KALEON_FUZZ_FOUND "/") + GetParam().name, GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(Loaders, CoreFuzzSeeds, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

} // namespace
