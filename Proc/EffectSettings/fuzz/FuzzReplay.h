#pragma once

#include "FuzzRoundTrip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Replays a settings fuzz target's seeds and found inputs in the ordinary test run.
namespace Fuzz {

using Target = Result (*)(const std::uint8_t*, std::size_t);

inline Result Run(Target target, const std::string& bytes)
{
    return target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Each seed is read back byte for byte and loads, re-saves, reloads and clones unchanged.
inline void ExpectSeedsRoundTrip(const std::vector<Seed>& seeds, Target target)
{
    EXPECT_FALSE(seeds.empty());
    for (const Seed& seed : seeds) {
        SCOPED_TRACE(seed.name);
        const auto* data = reinterpret_cast<const std::uint8_t*>(seed.bytes.data());
        EXPECT_EQ(FuzzTree::Encode(FuzzTree::Decode(data, seed.bytes.size())), seed.bytes);
        const Result result = Run(target, seed.bytes);
        EXPECT_EQ(result.outcome, Outcome::RoundTrips) << result.detail;
    }
}

// The files of a folder as seeds; a folder not there holds none.
inline std::vector<Seed> SeedFiles(const std::filesystem::path& folder)
{
    std::vector<Seed> seeds;
    if (!std::filesystem::exists(folder))
        return seeds;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        seeds.push_back({entry.path().filename().string(),
                         std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>())});
    }
    return seeds;
}

// The inputs a fuzzer once found, one file each: each may be refused, never mismatch.
inline void ExpectFoundInputsHold(const std::filesystem::path& folder, Target target)
{
    for (const Seed& input : SeedFiles(folder)) {
        SCOPED_TRACE(input.name);
        const Result result = Run(target, input.bytes);
        EXPECT_NE(result.outcome, Outcome::Mismatch) << result.detail;
    }
}

} // namespace Fuzz
