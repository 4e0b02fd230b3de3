// The fuzz targets' seed corpus, replayed through the same code in every test run.

#include "FuzzTargets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

namespace {

// Runs target on every file of the named folder under KALEON_FUZZ_CORPUS; a false answer fails the
// test and names the seed's path.
void Replay(const std::string& corpus, const std::function<bool(const std::uint8_t*, std::size_t)>& target)
{
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KALEON_FUZZ_CORPUS) / corpus)) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(target(bytes.data(), bytes.size())) << entry.path();
        ++seeds;
    }
    // Without this check, an empty or misnamed corpus folder would pass silently.
    EXPECT_GT(seeds, 0) << "no seeds in " << corpus;
}

TEST(FuzzSeeds, HashLists)
{
    Replay("hash_list", Fuzz::HashList);
}

TEST(FuzzSeeds, ZipArchives)
{
    Replay("zip", Fuzz::ZipArchive);
}

} // namespace
