// Writes the settings fuzzers' seed corpus: <folder>/<target>/<class> for each target.

#include "CoreFuzzTargets.h"
#include "EffectFuzzTarget.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

// A wrong argument count returns 2. Otherwise one folder per corpus is created with its parents,
// and each seed's bytes are written in binary to a file named after the seed.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const struct
    {
        const char* name;
        std::vector<Fuzz::Seed> seeds;
    } corpora[] = {
        {"effect", Fuzz::EffectSeeds()},
        {"painter", Fuzz::PainterSeeds()},
        {"shape", Fuzz::ShapeSeeds()},
        {"core", Fuzz::CoreSeeds()},
    };
    for (const auto& corpus : corpora) {
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / corpus.name;
        std::filesystem::create_directories(folder);
        for (const Fuzz::Seed& seed : corpus.seeds)
            std::ofstream(folder / seed.name, std::ios::binary) << seed.bytes;
    }
    return 0;
}
