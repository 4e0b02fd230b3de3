/*
 * Checks the serialization rules of the package painters and their relatives. That covers which
 * keys each painter writes against which defaults, and what an absent or malformed key does on
 * load. It also covers where a load throws and what it has already changed by then, and whether
 * clones and copies share or duplicate their nested records. PackageTree builds a tree from the
 * support's base tree, with optional extra entries and a packageInfo map. Every package painter
 * writes packageInfo, even when it is empty.
 */
#include "EffectSettings.h"
#include "EffectsPackageWithBrushSettings.h"
#include "EmptySettings.h"
#include "Interfaces/ISettingsPainter.h"
#include "Painters/SettingsPainterEdgeRemove.h"
#include "Painters/SettingsPainterEffectBlenderWithBrush.h"
#include "Painters/SettingsPainterEffectBlenderWithErase.h"
#include "Painters/SettingsPainterEffectBrush.h"
#include "Painters/SettingsPainterEffectsPackageBlendSource.h"
#include "Painters/SettingsPainterEffectsPackageOneInput.h"
#include "Painters/SettingsPainterFace.h"
#include "Painters/SettingsPainterOneInputEffectBrush.h"
#include "Painters/SettingsPainterOneInputEffectRectangle.h"
#include "Painters/SettingsPainterSelSmooth.h"
#include "PainterTestSupport.h"
#include "SettingsEffectMaskBlender.h"
#include "Tarsel/Exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace PhotoCore;
using namespace PainterTests;
using TestTrees::List;
using TestTrees::Map;
using TestTrees::Value;

namespace {

PropertyTree PackageTree(PropertyTree packageInfo,
                         std::initializer_list<std::pair<std::string, PropertyTree>> more = {})
{
    PropertyTree tree = BaseTree(more);
    tree["packageInfo"] = std::move(packageInfo);
    return tree;
}

// ---------------------------------------------------------------------------------------
// Package painters

TEST(EffectsPackagePainter, PackageInfoIsAlwaysWrittenWithItsNonDefaultFields)
{
    // Even a default painter writes packageInfo, as an empty map.
    SettingsPainterEffectsPackageOneInput painter;
    EXPECT_EQ(Saved(painter), PackageTree(Map({})));
    painter.SetPresetGroupIndex(3);
    painter.SetInvertFrames(true);
    painter.SetResetBasicFrameIndex(true);
    painter.SetROI(Proc::CropInfo{1, 2, 3, 4});
    EXPECT_EQ(Saved(painter), PackageTree(Map({{"presetGroupIndex", Value(3)}, {"invertFrames", Value(true)}})))
        << "the reset flag and the region are never written";

    SettingsPainterEffectsPackageOneInput loaded;
    loaded.SetPackageName("old");
    loaded.SetIsNeedRestoreAlpha(true);
    loaded.SetResetBasicFrameIndex(true);
    loaded.SetROI(Proc::CropInfo{5, 6, 7, 8});
    // With packageInfo present, every stored field missing from it returns to its default, the
    // restore-alpha flag included. The unstored reset flag and region keep their values.
    loaded.Deserialize(PackageTree(Map({{"presetName", Value("p")}})));
    EXPECT_EQ(loaded.GetPackageName(), "") << "absent package fields take their defaults";
    EXPECT_EQ(loaded.GetPresetName(), "p");
    EXPECT_EQ(loaded.GetPresetGroupIndex(), 0u);
    EXPECT_FALSE(loaded.GetIsNeedRestoreAlpha());
    EXPECT_TRUE(loaded.GetResetBasicFrameIndex()) << "a present packageInfo keeps the reset flag";
    EXPECT_EQ(loaded.GetROI(), (Proc::CropInfo{5, 6, 7, 8}));

    // Unlike the load above, the reset flag is dropped only when packageInfo itself is missing.
    loaded.Deserialize(BaseTree());
    EXPECT_FALSE(loaded.GetResetBasicFrameIndex()) << "an absent packageInfo resets the whole record";
    EXPECT_EQ(loaded.GetPresetName(), "");
    EXPECT_EQ(loaded.GetROI(), (Proc::CropInfo{5, 6, 7, 8})) << "the region is never read";

    SettingsPainterEffectsPackage::PackageInfo info;
    info.m_resetBasicFrameIndex = true;
    // Setting a whole PackageInfo carries the reset flag across, which a load with packageInfo
    // present does not.
    loaded.SetPackageInfoSettings(info);
    EXPECT_TRUE(loaded.GetResetBasicFrameIndex());
}

TEST(EffectsPackagePainter, MaskModeIsWrittenByNameAgainstTheBlendSourceDefaults)
{
    struct Case
    {
        const char* fault;
        PropertyTree maskMode;
        SettingsPainterEffectsPackageBlendSource::MaskMode expected;
    };
    // Mask mode is read by exact name. A different case, an empty string, a map or a list all give
    // NotUsed, even though each painter was set to Used beforehand.
    const Case cases[] = {
        {"exact_name", Value("Required"), SettingsPainterEffectsPackageBlendSource::Required},
        {"name_is_case_sensitive", Value("required"), SettingsPainterEffectsPackageBlendSource::NotUsed},
        {"empty_name", Value(""), SettingsPainterEffectsPackageBlendSource::NotUsed},
        {"map_is_no_name", Map({}), SettingsPainterEffectsPackageBlendSource::NotUsed},
        {"list_is_no_name", List({}), SettingsPainterEffectsPackageBlendSource::NotUsed},
    };
    for (const Case& c : cases) {
        SettingsPainterEffectsPackageBlendSource painter;
        painter.SetMaskMode(SettingsPainterEffectsPackageBlendSource::Used);
        painter.Deserialize(PackageTree(Map({}), {{"maskMode", c.maskMode}}));
        EXPECT_EQ(painter.GetMaskMode(), c.expected) << c.fault;
    }

    SettingsPainterEdgeRemove edge;
    EXPECT_EQ(edge.GetMaskMode(), SettingsPainterEffectsPackageBlendSource::Used);
    // Edge removal defaults to Used but writes against the blend-source default of NotUsed. So a
    // default edge painter saves maskMode, and an absent key loads as NotUsed.
    EXPECT_EQ(Saved(edge), PackageTree(Map({}), {{"maskMode", Value("Used")}}));
    edge.Deserialize(PackageTree(Map({})));
    EXPECT_EQ(edge.GetMaskMode(), SettingsPainterEffectsPackageBlendSource::NotUsed)
        << "an absent mask mode takes the blend-source default, also for edge removal";

    SettingsPainterEffectsPackageBlendSource blend;
    EXPECT_EQ(Saved(blend), PackageTree(Map({})));
    // blendSource is written only once it differs from its default, and -1 is stored signed.
    blend.SetBlendSource(-1);
    EXPECT_EQ(Saved(blend), PackageTree(Map({}), {{"blendSource", Value(-1)}}));
}

// ---------------------------------------------------------------------------------------
// Package painter with brush

TEST(EffectsPackageWithBrush, InitialSettingsAreReadIntoANewObject)
{
    SettingsPainterOneInputEffectBrush painter;
    // With no initial settings, the painter writes just the base tree and an empty packageInfo.
    EXPECT_EQ(Saved(painter), PackageTree(Map({})));

    SettingsEffectMaskBlender record;
    record.SetBlendingStrength(7);
    record.SetForegroundEffects({Acid(3)});
    const auto initial = EffectsPackageWithBrushSettings::Create(record);
    painter.SetInitialEffectSettings(initial);
    const PropertyTree tree = Saved(painter);
    EXPECT_FALSE(tree["initialSettings"].contains("name")) << "the package settings carry no class id";

    SettingsPainterOneInputEffectBrush loaded;
    // Loading builds a new object from the entry's keys rather than reusing the saved pointer, and
    // the new object compares equal to the one saved.
    loaded.Deserialize(tree);
    ASSERT_NE(loaded.GetInitialEffectSettings(), nullptr);
    EXPECT_NE(loaded.GetInitialEffectSettings(), initial);
    EXPECT_TRUE(*loaded.GetInitialEffectSettings() == *initial);

    // An empty entry still gives a new object, every field at its default.
    const auto before = loaded.GetInitialEffectSettings();
    loaded.Deserialize(PackageTree(Map({}), {{"initialSettings", Map({})}}));
    EXPECT_NE(loaded.GetInitialEffectSettings(), before);
    EXPECT_TRUE(*loaded.GetInitialEffectSettings()
                == *EffectsPackageWithBrushSettings::Create(SettingsEffectMaskBlender()));

    // An absent key keeps the member; copies share it until one replaces it.
    const auto kept = loaded.GetInitialEffectSettings();
    loaded.Deserialize(PackageTree(Map({})));
    EXPECT_EQ(loaded.GetInitialEffectSettings(), kept);
    SettingsPainterOneInputEffectBrush copy = loaded;
    EXPECT_EQ(copy.GetInitialEffectSettings(), kept);
    copy.SetInitialEffectSettings(initial);
    EXPECT_EQ(loaded.GetInitialEffectSettings(), kept);
}

TEST(EffectsPackageWithBrush, DefaultSettingIsWrittenOnlyWithAName)
{
    struct Case
    {
        const char* fault;
        SettingsPainterEffectsPackageWithBrush::DefaultSetting setting;
        PropertyTree expected;
    };
    PropertyTree acidTree;
    EffectSettings::SerializePtr(acidTree, Acid(4));
    // Without a name neither key is written, even when there is an effect. With a name,
    // defaultSetting is always written: as a null tree for a null effect, or as the effect's
    // SerializePtr output.
    const Case cases[] = {
        {"no_name_writes_nothing", {"", Acid(4)}, PackageTree(Map({}))},
        {"name_with_null_effect_is_a_null_tree",
         {"soft", nullptr},
         PackageTree(Map({}), {{"defaultName", Value("soft")}, {"defaultSetting", PropertyTree()}})},
        {"name_with_effect",
         {"soft", Acid(4)},
         PackageTree(Map({}), {{"defaultName", Value("soft")}, {"defaultSetting", acidTree}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        SettingsPainterOneInputEffectBrush painter;
        painter.SetDefaultSetting(c.setting);
        EXPECT_EQ(Saved(painter), c.expected);

        SettingsPainterOneInputEffectBrush loaded;
        loaded.Deserialize(c.expected);
        const auto& [name, effect] = loaded.GetDefaultSetting();
        // A load sets the name only when defaultName is present. The effect is null when the name
        // is absent or the saved effect was null.
        EXPECT_EQ(name, c.expected.contains("defaultName") ? c.setting.first : "");
        EXPECT_EQ(effect == nullptr, !c.expected.contains("defaultName") || !c.setting.second);
    }
}

TEST(EffectsPackageWithBrush, DefaultNameRequiresDefaultSetting)
{
    SettingsPainterOneInputEffectBrush painter;
    const auto old = Acid(1);
    painter.SetDefaultSetting({"old", old});
    try {
        // A failed load therefore leaves the new name paired with the old effect.
        painter.Deserialize(PackageTree(Map({}), {{"defaultName", Value("new")}}));
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid map<K, T> key");
    }
    EXPECT_EQ(painter.GetDefaultSetting().first, "new") << "the name is set before the setting is read";
    EXPECT_EQ(painter.GetDefaultSetting().second, old);

    // An unknown class name inside defaultSetting throws Tarsel::Exception and also keeps the old
    // effect.
    EXPECT_THROW(painter.Deserialize(PackageTree(
                     Map({}), {{"defaultName", Value("x")}, {"defaultSetting", Map({{"name", Value("nope")}})}})),
                 Tarsel::Exception);
    EXPECT_EQ(painter.GetDefaultSetting().second, old);
}

// ---------------------------------------------------------------------------------------
// One-input effect painters

TEST(OneInputEffectPainters, EmbeddedPainterShapesTheTree)
{
    struct Case
    {
        const char* id;
        bool eraser;
    };
    // All seven package painter ids from the factory embed a selection painter, reached through
    // GetSelSmooth or else GetSelWand. Only the eraser id sets the eraser flag.
    const Case cases[] = {
        {"typePaintEffectsPackageBrush", false},     {"typePaintEffectsPackageEraser", true},
        {"typePaintEffectsPackageLasso", false},     {"typePaintEffectsPackagePolygon", false},
        {"typePaintEffectsPackageRectangle", false}, {"typePaintEffectsPackageStub", false},
        {"typePaintEffectsPackageWand", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto painter = ISettingsPainter::CreatePainterSettings(c.id);
        SettingsPainterSelSmooth* const selection =
            painter->GetSelSmooth() ? painter->GetSelSmooth() : painter->GetSelWand();
        ASSERT_NE(selection, nullptr);
        EXPECT_EQ(selection->GetIsEraser(), c.eraser);

        selection->SetOpacityPct(40);
        painter->SetDrawingToolName("outer only");
        // Selection keys share the top level with packageInfo. The embedded painter writes after
        // the outer one, so its empty drawingTool overwrites "outer only", and a reload reads back
        // the empty name.
        const PropertyTree tree = Saved(*painter);
        EXPECT_EQ(tree["opacityPct"], Value(40)) << "selection keys stand beside packageInfo";
        EXPECT_TRUE(tree.contains("packageInfo"));
        EXPECT_EQ(tree["drawingTool"], Value("")) << "the embedded painter's name is written last";

        const auto loaded = ISettingsPainter::CreatePainterSettings(c.id);
        loaded->Deserialize(tree);
        EXPECT_EQ(loaded->GetDrawingToolName(), "");

        const auto clone = painter->Clone();
        (clone->GetSelSmooth() ? clone->GetSelSmooth() : clone->GetSelWand())->SetOpacityPct(1);
        EXPECT_EQ(selection->GetOpacityPct(), 40) << "a clone has its own embedded painter";
    }
}

TEST(OneInputEffectPainters, RectangleRadiusIsAlwaysWrittenAndKeptWhenAbsent)
{
    SettingsPainterOneInputEffectRectangle rectangle;
    // The radius key is written even at its default of 0. An absent key keeps 7, and a negative
    // value loads unchanged.
    EXPECT_EQ(Saved(rectangle)[SettingsPainterOneInputEffectRectangle::RADIUS], Value(0));
    rectangle.SetRadius(7);
    rectangle.Deserialize(PackageTree(Map({})));
    EXPECT_EQ(rectangle.GetRadius(), 7);
    rectangle.Deserialize(PackageTree(Map({}), {{"radius", Value(-2)}}));
    EXPECT_EQ(rectangle.GetRadius(), -2);
}

// ---------------------------------------------------------------------------------------
// Effect blenders and effect brush

TEST(EffectBlenderPainters, CoreListIsAlwaysWrittenAndRequired)
{
    SettingsPainterEffectBlenderWithBrush brush;
    // A default blender writes core holding only an empty packageSettings map.
    EXPECT_EQ(Saved(brush), BaseTree({{"core", Map({{"packageSettings", Map({})}})}}));

    EffectsSettings list;
    list.Effects() = {Acid(2), EmptySettings::CreateBase()};
    brush.SetEffectsSettings(list);
    SettingsPainterEffectBlenderWithErase erase;
    erase.SetEffectsSettings(list);
    EXPECT_EQ(Saved(erase), Saved(brush)) << "the two forms differ only in their class id";

    const auto loaded = std::dynamic_pointer_cast<SettingsPainterEffectBlenderWithBrush>(
        RoundTrip(std::make_shared<SettingsPainterEffectBlenderWithBrush>(brush)));
    ASSERT_NE(loaded, nullptr);
    // The round trip goes through the tree, and the loaded list equals the one set, the
    // empty-settings entry included.
    EXPECT_TRUE(loaded->GetEffectsSettings() == list);

    // Clone copies each effect, so the clone's first entry is a different object and adding to its
    // list leaves the original's two.
    const auto clone = std::dynamic_pointer_cast<SettingsPainterEffectBlenderWithBrush>(brush.Clone());
    clone->GetEffectsSettings().Effects().push_back(Acid(9));
    EXPECT_EQ(brush.GetEffectsSettings().Effects().size(), 2u) << "a clone has its own list";
    EXPECT_NE(clone->GetEffectsSettings().Effects()[0], brush.GetEffectsSettings().Effects()[0]);

    SettingsPainterEffectBlenderWithBrush missing;
    try {
        // core is required, and the throw comes only after opacityPct has been read from the same
        // tree.
        missing.Deserialize(BaseTree({{"opacityPct", Value(20)}}));
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid map<K, T> key");
    }
    EXPECT_EQ(missing.GetOpacityPct(), 20) << "the opacity is read before core";
}

TEST(EffectBrushPainter, FiveKeysAgainstTheirDefaults)
{
    SettingsPainterEffectBrush brush;
    EXPECT_EQ(Saved(brush), BaseTree());
    // packageIndex defaults to 0xFFFFFFFF, so 0 is written, and 0xFFFFFFFE is written as
    // 4294967294.
    brush.SetPackageIndex(0);
    brush.SetApplyLocal(true);
    EXPECT_EQ(Saved(brush), BaseTree({{"packageIndex", Value(0)}, {"applyLocal", Value(true)}}));
    brush.SetPackageIndex(0xFFFFFFFE);
    EXPECT_EQ(Saved(brush)["packageIndex"], Value(4294967294LL)) << "the unsigned value, never negative";

    brush.SetPackageIndex(5);
    brush.SetSingleEffect(true);
    // A base tree without the brush keys returns packageIndex, singleEffect and applyLocal to
    // their defaults.
    brush.Deserialize(BaseTree());
    EXPECT_EQ(brush.GetPackageIndex(), 0xFFFFFFFFu);
    EXPECT_FALSE(brush.GetSingleEffect());
    EXPECT_FALSE(brush.GetApplyLocal());
}

// ---------------------------------------------------------------------------------------
// Face retouch

Proc::FacePoint P(int x, int y)
{
    return Proc::FacePoint{x, y};
}

TEST(FacePainter, FacesAreWrittenAsSparseNestedMaps)
{
    struct Case
    {
        const char* fault;
        Proc::Face face;
        PropertyTree expected;
    };
    Proc::Face outline;
    outline.m_outline.m_contour = {P(0, 0), P(3, 0)};
    Proc::Face eye;
    eye.m_eyes.m_left.m_pupil.m_point = P(2, 3);
    Proc::Face origin;
    origin.m_eyes.m_right.m_pupil.m_point = P(0, 0);
    origin.m_framePoints.second = P(0, 5);
    const auto eyeWithPupil = [](const char* side, PropertyTree point) {
        return Map({{side, Map({{"pupil", Map({{"point", std::move(point)}})}})}});
    };
    // Points are nested maps that leave out zero coordinates, so P(0, 0) is an empty map and P(3,
    // 0) has only x. A pupil defaults to (-1, -1), so a pupil at the origin still writes its point
    // key, as an empty map. framePoints.second at (0, 5) writes only y.
    const Case cases[] = {
        {"default_face_is_an_empty_map", Proc::Face(), Map({})},
        {"zero_coordinates_are_left_out", outline,
         Map({{"outline", Map({{"contour", List({Map({}), Map({{"x", Value(3)}})})}})}})},
        {"eye_without_contour_writes_its_pupil", eye,
         Map({{"eyes", eyeWithPupil("left", Map({{"x", Value(2)}, {"y", Value(3)}}))}})},
        {"pupil_default_is_minus_one", origin,
         Map({{"eyes", eyeWithPupil("right", Map({}))}, {"framePoints", Map({{"second", Map({{"y", Value(5)}})}})}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        SettingsPainterFace painter;
        painter.SetFaces({c.face});
        const PropertyTree tree = Saved(painter);
        EXPECT_EQ(tree["faces"], List({c.expected}));

        SettingsPainterFace loaded;
        loaded.Deserialize(tree);
        ASSERT_EQ(loaded.GetFaces().size(), 1u);
        // Reading reverses this: an absent coordinate in a present point reads 0, and an absent
        // point takes its default.
        EXPECT_TRUE(loaded.GetFaces()[0] == c.face);
    }

    SettingsPainterFace fromEmpty;
    // An empty face map loads the default face: pupil at (-1, -1) and frame points at the origin.
    fromEmpty.Deserialize(PackageTree(Map({}), {{"faces", List({Map({})})}}));
    ASSERT_EQ(fromEmpty.GetFaces().size(), 1u);
    EXPECT_EQ(fromEmpty.GetFaces()[0].m_eyes.m_left.m_pupil.m_point, P(-1, -1));
    EXPECT_EQ(fromEmpty.GetFaces()[0].m_framePoints.first, P(0, 0));
}

TEST(FacePainter, ListIndexAndEffectReadPerKey)
{
    SettingsPainterFace painter;
    // No faces, index 0 and no default effect write only the base tree and an empty packageInfo.
    EXPECT_EQ(Saved(painter), PackageTree(Map({})));
    painter.SetFaces({Proc::Face(), Proc::Face()});
    painter.SetCurrentFace(7);
    painter.SetDefaultEffect(Acid(5));
    const auto loaded =
        std::dynamic_pointer_cast<SettingsPainterFace>(RoundTrip(std::make_shared<SettingsPainterFace>(painter)));
    ASSERT_NE(loaded, nullptr);
    // The round trip keeps two faces and index 7, and gives an effect equal to the original but
    // not the same object.
    EXPECT_EQ(loaded->GetFaces().size(), 2u);
    EXPECT_EQ(loaded->GetCurrentFace(), 7u);
    ASSERT_NE(loaded->GetDefaultEffect(), nullptr);
    EXPECT_TRUE(*loaded->GetDefaultEffect() == *painter.GetDefaultEffect());

    // A faces value that is not a list is ignored, an absent currentFaceIndex reads 0, and a null
    // defaultEffect tree clears the effect.
    loaded->Deserialize(PackageTree(Map({}), {{"faces", Value(1)}, {"defaultEffect", PropertyTree()}}));
    EXPECT_EQ(loaded->GetFaces().size(), 2u) << "faces that are no list are kept";
    EXPECT_EQ(loaded->GetCurrentFace(), 0u);
    EXPECT_EQ(loaded->GetDefaultEffect(), nullptr) << "a null tree is no effect";
    loaded->Deserialize(PackageTree(Map({}), {{"faces", List({})}}));
    EXPECT_TRUE(loaded->GetFaces().empty());

    // A failing effect throws after faces and index were read, and keeps the old effect.
    const auto effect = painter.GetDefaultEffect();
    // Here faces are absent, which empties the two faces set earlier, and the index reads 2. The
    // effect map has no name key and throws std::out_of_range, leaving the old effect in place.
    EXPECT_THROW(painter.Deserialize(PackageTree(
                     Map({}), {{"currentFaceIndex", Value(2)}, {"defaultEffect", Map({{"radius", Value(1)}})}})),
                 std::out_of_range);
    EXPECT_TRUE(painter.GetFaces().empty());
    EXPECT_EQ(painter.GetCurrentFace(), 2u);
    EXPECT_EQ(painter.GetDefaultEffect(), effect);
}

TEST(FacePainter, DefaultEffectIsAPrivateCopySharedByClones)
{
    SettingsPainterFace painter;
    const auto effect = Acid(5);
    painter.SetDefaultEffect(effect);
    EXPECT_NE(painter.GetDefaultEffect(), effect) << "the painter stores a clone";
    EXPECT_TRUE(*painter.GetDefaultEffect() == *effect);

    const auto clone = std::dynamic_pointer_cast<SettingsPainterFace>(painter.Clone());
    EXPECT_EQ(clone->GetDefaultEffect(), painter.GetDefaultEffect()) << "clones share the effect";

    painter.SetFaces({Proc::Face()});
    // Reset keeps both the faces and the default effect.
    painter.Reset();
    EXPECT_EQ(painter.GetFaces().size(), 1u);
    EXPECT_NE(painter.GetDefaultEffect(), nullptr);

    painter.SetDefaultEffect(nullptr);
    EXPECT_EQ(painter.GetDefaultEffect(), nullptr) << "an empty pointer removes the effect";
}

} // namespace
