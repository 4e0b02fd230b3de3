// The literal default of every registered painter, and the painters' two name tables row by row.

#include "Interfaces/IBlender.h"
#include "Interfaces/ISettingsPainter.h"
#include "NameTableCheck.h"
#include "Painters/SettingsPainterEffectsPackageBlendSource.h"
#include "RecordDefaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace RecordDefaults;

namespace {

// The keys every painter reads, and what every default painter writes.
PropertyTree PainterKeys(Entries more = {})
{
    // SmoothKeys and the packaged rows build on this map, so a key added here reaches every row
    // that reads the base keys.
    return With(Map({{"PreserveToolId", S(true)}, {"ToolName", S("NONE")}, {"drawingTool", S("")}}), more);
}

// The saved column is built from this map, which has no PreserveToolId entry, so every default
// painter is expected to leave that key out of its saved tree.
PropertyTree BarePainter(Entries more = {})
{
    return With(Map({{"ToolName", S("NONE")}, {"drawingTool", S("")}}), more);
}

// The smoothing selection's keys, which many painters embed.
PropertyTree SmoothKeys(Entries more = {})
{
    // Extra entries go through With, so a row such as the eraser's can give isEraser as true in
    // place of this false.
    return With(PainterKeys({{"color", S("000000ff")}, {"isEraser", S(false)}, {"opacityPct", S(100)}}), more);
}

// The full packageInfo subtree a default packaged painter reads. The saved rows list packageInfo
// as an empty map, so a default painter writes no fields inside it.
const PropertyTree kPackageInfo = Map({{"invertFrames", S(false)},
                                       {"isNeedRestoreAlpha", S(false)},
                                       {"packageName", S("")},
                                       {"presetGroupIndex", S(0)},
                                       {"presetName", S("")}});

// The factory captures the id by value, so every call makes a fresh painter through the registry.
Case Painter(const std::string& id, PropertyTree everyKey, PropertyTree saved)
{
    return {id, [id] { return PhotoCore::ISettingsPainter::CreatePainterSettings(id); }, std::move(everyKey),
            std::move(saved)};
}

// Each row holds an id, the tree of every key that painter reads with its default, and the tree a
// default painter saves.
std::vector<Case> PainterCases()
{
    // The saved form of a packaged painter: the bare keys plus an empty packageInfo.
    const PropertyTree bareWithPackage = BarePainter({{"packageInfo", EmptyMap()}});
    // Both blender painters read their whole effects settings under core, together with an opacity
    // of 100.
    const PropertyTree blenderKeys = PainterKeys({{"core", EffectsSettingsKeys()}, {"opacityPct", S(100)}});
    // By default these blender painters save only an empty packageSettings map inside core.
    const PropertyTree bareBlender = BarePainter({{"core", Map({{"packageSettings", EmptyMap()}})}});
    // The keys that the selection painters sharing the smoothBoundary key read, defaulting to 0.
    const PropertyTree removeBackgroundKeys = PainterKeys({{"smoothBoundary", S(0)}});
    return {
        Painter("typePaintColorBrush", SmoothKeys(), BarePainter()),
        Painter("typePaintEdgeRemove",
                PainterKeys({{"blendSource", S(0)}, {"maskMode", S("Used")}, {"packageInfo", kPackageInfo}}),
                BarePainter({{"maskMode", S("Used")}, {"packageInfo", EmptyMap()}})),
        Painter("typePaintEffectBlenderWithBrush", blenderKeys, bareBlender),
        Painter("typePaintEffectBlenderWithErase", blenderKeys, bareBlender),
        Painter("typePaintEffectBrush",
                PainterKeys({{"applyLocal", S(false)},
                             {"packageIndex", S(std::int64_t{4294967295})},
                             {"packageName", S("")},
                             {"presetName", S("")},
                             {"singleEffect", S(false)}}),
                BarePainter()),
        Painter("typePaintEffectsPackage", PainterKeys({{"packageInfo", kPackageInfo}}), bareWithPackage),
        Painter("typePaintEffectsPackageBlendSource",
                PainterKeys({{"blendSource", S(0)}, {"maskMode", S("NotUsed")}, {"packageInfo", kPackageInfo}}),
                bareWithPackage),
        Painter("typePaintEffectsPackageBrush", SmoothKeys({{"packageInfo", kPackageInfo}}), bareWithPackage),
        Painter("typePaintEffectsPackageEraser", SmoothKeys({{"isEraser", S(true)}, {"packageInfo", kPackageInfo}}),
                BarePainter({{"isEraser", S(true)}, {"packageInfo", EmptyMap()}})),
        Painter("typePaintEffectsPackageLasso", SmoothKeys({{"packageInfo", kPackageInfo}}), bareWithPackage),
        Painter("typePaintEffectsPackagePolygon", SmoothKeys({{"packageInfo", kPackageInfo}}), bareWithPackage),
        Painter("typePaintEffectsPackageRectangle", SmoothKeys({{"packageInfo", kPackageInfo}, {"radius", S(0)}}),
                BarePainter({{"packageInfo", EmptyMap()}, {"radius", S(0)}})),
        Painter("typePaintEffectsPackageStub", SmoothKeys({{"packageInfo", kPackageInfo}}), bareWithPackage),
        Painter("typePaintEffectsPackageTwoInput", PainterKeys({{"packageInfo", kPackageInfo}}), bareWithPackage),
        Painter("typePaintEffectsPackageWand", SmoothKeys({{"packageInfo", kPackageInfo}}), bareWithPackage),
        Painter("typePaintFace",
                PainterKeys({{"currentFaceIndex", S(0)},
                             {"defaultEffect", PropertyTree()},
                             {"faces", EmptyList()},
                             {"packageInfo", kPackageInfo}}),
                bareWithPackage),
        Painter("typePaintPaintClone", PainterKeys({{"offsetX", S(0)}, {"offsetY", S(0)}, {"opacityPct", S(100)}}),
                BarePainter()),
        Painter("typePaintSelBrush", PainterKeys(), BarePainter()),
        Painter("typePaintSelBrushBackground", removeBackgroundKeys, BarePainter()),
        Painter("typePaintSelBrushForeground", removeBackgroundKeys, BarePainter()),
        Painter("typePaintSelBrushRefine", removeBackgroundKeys, BarePainter()),
        Painter("typePaintSelEraser", PainterKeys(), BarePainter()),
        Painter("typePaintSelEraserBackground", removeBackgroundKeys, BarePainter()),
        Painter("typePaintSelLasso", PainterKeys(), BarePainter()),
        Painter("typePaintSelPointSelection",
                PainterKeys({{"effect", Map({{"negative", EmptyList()}, {"positive", EmptyList()}})},
                             {"isEraser", S(false)},
                             {"radius", S(75)},
                             {"threshold", S(168)}}),
                BarePainter({{"effect", EmptyMap()}})),
        Painter("typePaintSelPolygon", PainterKeys(), BarePainter()),
        Painter("typePaintSelPolygonRemoveBackground", SmoothKeys(), BarePainter()),
        Painter("typePaintSelSmoothRemoveBackground", SmoothKeys(), BarePainter()),
        Painter("typePaintSelWand", SmoothKeys(), BarePainter()),
    };
}

// An empty fixture, needed for TEST_P to take Case parameters.
class PainterDefaults : public testing::TestWithParam<Case>
{
};

TEST_P(PainterDefaults, AreTheDocumentedOnes)
{
    ExpectDefaults(GetParam());
}

// CaseName turns each row into the name of its test instance.
INSTANTIATE_TEST_SUITE_P(Registered, PainterDefaults, testing::ValuesIn(PainterCases()), CaseName);

// Keeps this table in step with the registry, so that a painter added to one but not the other
// fails the test.
TEST(PainterDefaultsTable, HasOneRowPerRegisteredPainter)
{
    std::vector<std::string> rows;
    for (const Case& c : PainterCases())
        rows.push_back(c.name);
    std::sort(rows.begin(), rows.end());
    // The sorted rows equal the list as it is returned, so RegisteredPainterClassIds must already
    // return its ids sorted.
    EXPECT_EQ(rows, PhotoCore::RegisteredPainterClassIds());
}

// The blend initializer is not a painter but goes through the same defaults check. Its saved tree
// is an empty map, so a default initializer writes none of the keys it reads.
TEST(BlendInitializerDefaults, AreTheDocumentedOnes)
{
    ExpectDefaults({"BlendInitializer", [] { return std::make_shared<PhotoCore::Blender::IBlender::Initializer>(); },
                    Map({{"color", S("000000ff")},
                         {"honestAlpha", S(false)},
                         {"opacity", S(255)},
                         {"rangeMax", S(255)},
                         {"rangeMin", S(0)},
                         {"type", S("MaskIndexed")}}),
                    EmptyMap()});
}

using TestNames::ExpectNameTable;

TEST(PainterNameTable, BlendSourceMaskMode)
{
    using P = PhotoCore::SettingsPainterEffectsPackageBlendSource;
    // Each pair gives an enumerator and the name that the name table must hold for it.
    ExpectNameTable<P::MaskMode>({{P::NotUsed, "NotUsed"}, {P::Used, "Used"}, {P::Required, "Required"}});
}

TEST(PainterNameTable, BlendInitializerMaskType)
{
    using I = PhotoCore::Blender::IBlender::Initializer;
    // The three mask types and their names, checked the same way as the mask modes.
    ExpectNameTable<I::MaskType>(
        {{I::MaskIndexed, "MaskIndexed"}, {I::MaskFrame, "MaskFrame"}, {I::InsertAlpha, "InsertAlpha"}});
}

} // namespace
