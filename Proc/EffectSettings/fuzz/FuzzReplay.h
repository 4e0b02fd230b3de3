#pragma once

#include "FuzzRoundTrip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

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

// The inputs a fuzzer once found, one file each (a folder not there holds none): each may be
// refused, never mismatch.
inline void ExpectFoundInputsHold(const std::filesystem::path& folder, Target target)
{
    if (!std::filesystem::exists(folder))
        return;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const Result result = Run(target, bytes);
        EXPECT_NE(result.outcome, Outcome::Mismatch) << result.detail;
    }
}

} // namespace Fuzz
