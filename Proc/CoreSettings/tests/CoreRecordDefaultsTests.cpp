// The literal defaults of the core model's records.

#include "CustomFrameSettings.h"
#include "EffectsSettings.h"
#include "EffectsSettingsPackage.h"
#include "GeneralFrameSettings.h"
#include "PassThroughSettings.h"
#include "RecordDefaults.h"
#include "SettingsBrush.h"
#include "SettingsCore.h"
#include "SettingsSave.h"

#include <gtest/gtest.h>

#include <vector>

using namespace RecordDefaults;

namespace {

// Builds a Case from a name, a factory for a fresh default R, the tree with every key written out
// (defaults included), and the tree a plain save produces.
template <class R>
Case Record(const char* name, PropertyTree everyKey, PropertyTree saved)
{
    return {name, [] { return std::make_shared<R>(); }, std::move(everyKey), std::move(saved)};
}

std::vector<Case> CoreCases()
{
    using namespace PhotoCore;
    // These two records save the same tree whether or not defaults are written, so each is used
    // for both trees and again inside SettingsCore.
    const PropertyTree passThrough = Map({{"resolution", S(-1.0)}});
    const PropertyTree generalFrame = Map({{"fileName", S("")}});
    // For SettingsCore the two trees differ only under effectSettings, where a plain save keeps
    // just an empty packageSettings map, as DefaultWritesExactlyTheFourMembers also expects.
    return {
        Record<SettingsCore>("SettingsCore",
                             Map({{"effectSettings", EffectsSettingsKeys()},
                                  {"generalFrameSettings", generalFrame},
                                  {"mementoSettings", EmptyMap()},
                                  {"passThroughSettings", passThrough}}),
                             Map({{"effectSettings", Map({{"packageSettings", EmptyMap()}})},
                                  {"generalFrameSettings", generalFrame},
                                  {"mementoSettings", EmptyMap()},
                                  {"passThroughSettings", passThrough}})),
        Record<PassThroughSettings>("PassThroughSettings", passThrough, passThrough),
        Record<GeneralFrameSettings>("GeneralFrameSettings", generalFrame, generalFrame),
        Record<EffectsSettings>("EffectsSettings", EffectsSettingsKeys(), Map({{"packageSettings", EmptyMap()}})),
        Record<EffectsSettingsPackage>("EffectsSettingsPackage", EffectsSettingsKeys()["packageSettings"], EmptyMap()),
        Record<CustomFrameSettings>(
            "CustomFrameSettings",
            Map({{"color", S("000000ff")},
                 {"fileName", S("")},
                 {"frameInfo", Map({{"ax", S(0)}, {"ay", S(0)}, {"height", S(0)}, {"width", S(0)}})},
                 {"pixFmt", S("BGR24")},
                 {"settingsName", S("")}}),
            EmptyMap()),
        Record<SettingsBrush>("SettingsBrush", Map({{"coeff", S(90)}, {"size", S(0)}, {"smooth", S(0)}}), EmptyMap()),
        Record<SettingsSave>("SettingsSave",
                             Map({{"codecID", S("")},
                                  {"fileSettings", Map({{"fileExt", S("")}, {"fileName", S("")}})},
                                  {"formatSettings", EmptyList()},
                                  {"saveThumbnail", S(true)}}),
                             Map({{"fileSettings", EmptyMap()}, {"formatSettings", EmptyList()}})),
    };
}

class CoreRecordDefaults : public testing::TestWithParam<Case>
{
};

TEST_P(CoreRecordDefaults, AreTheDocumentedOnes)
{
    ExpectDefaults(GetParam());
}

// CaseName turns each Case into its test name.
INSTANTIATE_TEST_SUITE_P(Records, CoreRecordDefaults, testing::ValuesIn(CoreCases()), CaseName);

} // namespace
