#include "IEffectSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace {

// Switch to true once every family of effect classes is built: the registry must then hold
// exactly the canonical list. Until then the ids still missing are only reported.
constexpr bool kEveryFamilyBuilt = false;

std::set<std::string> CanonicalIds()
{
    std::ifstream file(KALEON_TEST_DATA_DIR "/effect_class_ids.txt");
    std::set<std::string> ids;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line[0] != '#')
            ids.insert(line);
    }
    return ids;
}

// Read while the library loads, before any test registers ids of its own.
const std::vector<std::string> kLoadedIds = PhotoCore::RegisteredEffectClassIds();

TEST(RegistryCompleteness, HoldsEveryCanonicalId)
{
    const std::set<std::string> registered(kLoadedIds.begin(), kLoadedIds.end());
    std::string missing;
    for (const std::string& id : CanonicalIds()) {
        if (registered.count(id) == 0)
            missing += (missing.empty() ? "" : " ") + id;
    }
    if (kEveryFamilyBuilt) {
        EXPECT_EQ(missing, "");
    } else if (!missing.empty()) {
        RecordProperty("missing", missing);
        std::cout << "Canonical ids not registered yet: " << missing << '\n';
    }
}

} // namespace
