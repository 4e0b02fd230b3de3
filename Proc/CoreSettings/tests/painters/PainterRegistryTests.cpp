/*
 * Exercises the registry that maps class-id strings to painter classes. Each of the 29 ids in
 * kRegistered is created through CreatePainterSettings, saved and loaded through SerializePtr and
 * DeserializePtr, and cloned, and it must keep its dynamic type and its fields through all three
 * steps. Further tests pin the registry's exact contents, the exception text for unknown ids, and
 * what DeserializePtr leaves in the target pointer for a null tree, an unknown id or a read that
 * fails partway. A few exported string constants and the brush palette are checked at the end.
 * DescriptionOf turns a thrown Tarsel::Exception into its text, so that expected messages can be
 * compared as strings.
 */
#include "DynamicType.h"
#include "CutSettingsStub.h"
#include "EffectsSettings.h"
#include "Interfaces/IPhotoCoreBrush.h"
#include "Interfaces/ISettingsPainter.h"
#include "Painters/SettingsPainter.h"
#include "Painters/SettingsPainterClone.h"
#include "Painters/SettingsPainterColorBrush.h"
#include "Painters/SettingsPainterEdgeRemove.h"
#include "Painters/SettingsPainterEffectBlenderWithBrush.h"
#include "Painters/SettingsPainterEffectBlenderWithErase.h"
#include "Painters/SettingsPainterEffectBrush.h"
#include "Painters/SettingsPainterEffectsPackageBlendSource.h"
#include "Painters/SettingsPainterEffectsPackageOneInput.h"
#include "Painters/SettingsPainterEffectsPackageTwoInput.h"
#include "Painters/SettingsPainterFace.h"
#include "Painters/SettingsPainterOneInputEffectBrush.h"
#include "Painters/SettingsPainterOneInputEffectEraser.h"
#include "Painters/SettingsPainterOneInputEffectLasso.h"
#include "Painters/SettingsPainterOneInputEffectPolygon.h"
#include "Painters/SettingsPainterOneInputEffectRectangle.h"
#include "Painters/SettingsPainterOneInputEffectStub.h"
#include "Painters/SettingsPainterOneInputEffectWand.h"
#include "Painters/SettingsPainterSelBrush.h"
#include "Painters/SettingsPainterSelBrushBackgroundRemoveBackground.h"
#include "Painters/SettingsPainterSelBrushForegroundRemoveBackground.h"
#include "Painters/SettingsPainterSelBrushRefineRemoveBackground.h"
#include "Painters/SettingsPainterSelEraser.h"
#include "Painters/SettingsPainterSelEraserRemoveBackground.h"
#include "Painters/SettingsPainterSelLasso.h"
#include "Painters/SettingsPainterSelPointSelection.h"
#include "Painters/SettingsPainterSelPolygon.h"
#include "Painters/SettingsPainterSelPolygonRemoveBackground.h"
#include "Painters/SettingsPainterSelSmoothRemoveBackground.h"
#include "Painters/SettingsPainterSelWand.h"
#include "PainterTestSupport.h"
#include "SettingsBrush.h"
#include "StatisticSettings.h"
#include "Tarsel/Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <typeinfo>
#include <vector>

using namespace PhotoCore;
using namespace PainterTests;
using TestTrees::Map;
using TestTrees::Value;

namespace {

// Every registered painter: the id stored trees carry, and the class's own constant.
struct Registered
{
    // The text stored under "name" in a saved tree.
    const char* id;
    // Held as a pointer so that the test can compare the object's address, not just its text.
    const std::string* classId;
};

// Listed in no particular order; the tests sort a copy of the ids before comparing lists.
const Registered kRegistered[] = {
    {"typePaintSelBrush", &SettingsPainterSelBrush::CLASS_ID},
    {"typePaintSelEraser", &SettingsPainterSelEraser::CLASS_ID},
    {"typePaintSelLasso", &SettingsPainterSelLasso::CLASS_ID},
    {"typePaintSelPolygon", &SettingsPainterSelPolygon::CLASS_ID},
    {"typePaintSelWand", &SettingsPainterSelWand::CLASS_ID},
    {"typePaintPaintClone", &SettingsPainterClone::CLASS_ID},
    {"typePaintEffectBrush", &SettingsPainterEffectBrush::CLASS_ID},
    {"typePaintEffectsPackage", &SettingsPainterEffectsPackageOneInput::CLASS_ID},
    {"typePaintEffectsPackageTwoInput", &SettingsPainterEffectsPackageTwoInput::CLASS_ID},
    {"typePaintEffectsPackageBlendSource", &SettingsPainterEffectsPackageBlendSource::CLASS_ID},
    {"typePaintSelBrushForeground", &SettingsPainterSelBrushForegroundRemoveBackground::CLASS_ID},
    {"typePaintSelBrushBackground", &SettingsPainterSelBrushBackgroundRemoveBackground::CLASS_ID},
    {"typePaintSelBrushRefine", &SettingsPainterSelBrushRefineRemoveBackground::CLASS_ID},
    {"typePaintSelEraserBackground", &SettingsPainterSelEraserRemoveBackground::CLASS_ID},
    {"typePaintEffectsPackageBrush", &SettingsPainterOneInputEffectBrush::CLASS_ID},
    {"typePaintEffectsPackageEraser", &SettingsPainterOneInputEffectEraser::CLASS_ID},
    {"typePaintEffectsPackageLasso", &SettingsPainterOneInputEffectLasso::CLASS_ID},
    {"typePaintEffectsPackagePolygon", &SettingsPainterOneInputEffectPolygon::CLASS_ID},
    {"typePaintEffectsPackageRectangle", &SettingsPainterOneInputEffectRectangle::CLASS_ID},
    {"typePaintEffectsPackageStub", &SettingsPainterOneInputEffectStub::CLASS_ID},
    {"typePaintEffectsPackageWand", &SettingsPainterOneInputEffectWand::CLASS_ID},
    {"typePaintEffectBlenderWithBrush", &SettingsPainterEffectBlenderWithBrush::CLASS_ID},
    {"typePaintEffectBlenderWithErase", &SettingsPainterEffectBlenderWithErase::CLASS_ID},
    {"typePaintEdgeRemove", &SettingsPainterEdgeRemove::CLASS_ID},
    {"typePaintColorBrush", &SettingsPainterColorBrush::CLASS_ID},
    {"typePaintFace", &SettingsPainterFace::CLASS_ID},
    {"typePaintSelSmoothRemoveBackground", &SettingsPainterSelSmoothRemoveBackground::CLASS_ID},
    {"typePaintSelPolygonRemoveBackground", &SettingsPainterSelPolygonRemoveBackground::CLASS_ID},
    {"typePaintSelPointSelection", &SettingsPainterSelPointSelection::CLASS_ID},
};

// Returns what() of a Tarsel::Exception, or "(nothing thrown)" when the call returns. Any other
// exception type escapes and fails the calling test.
template <class F>
std::string DescriptionOf(F&& call)
{
    try {
        call();
    } catch (const Tarsel::Exception& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

TEST(PainterRegistry, EveryPainterKeepsItsClassThroughSaveLoadAndClone)
{
    for (const Registered& row : kRegistered) {
        SCOPED_TRACE(row.id);
        const auto painter = ISettingsPainter::CreatePainterSettings(row.id);
        ASSERT_NE(painter, nullptr);
        EXPECT_EQ(painter->GetClassId(), row.id);
        // GetClassId must return a reference to the very CLASS_ID object named in the table.
        EXPECT_EQ(&painter->GetClassId(), row.classId) << "one class-id object, seen from both libraries";

        painter->SetDrawingToolName("brush-7");
        painter->SetCurrentTool(IToolsId::RETOUCH);
        // Statistics are set so that the clone can be checked for them later, since a load does
        // not read them.
        painter->SetStatisticSettings(StatisticSettings("stats"));
        PropertyTree tree;
        ISettingsPainter::SerializePtr(tree, painter);
        // SerializePtr records the class id under "name" next to the painter's own keys.
        EXPECT_EQ(tree["name"], Value(row.id));

        std::shared_ptr<ISettingsPainter> loaded;
        // DeserializePtr picks the class from "name", so the loaded painter must have the same
        // dynamic type.
        ISettingsPainter::DeserializePtr(tree, loaded);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(DynamicType(loaded), DynamicType(painter));
        EXPECT_EQ(loaded->GetCurrentToolID(), IToolsId::RETOUCH);
        PropertyTree again;
        ISettingsPainter::SerializePtr(again, loaded);
        // A second save of the loaded painter matches the first, so the round trip keeps
        // everything that is written.
        EXPECT_EQ(again, tree);

        const auto clone = painter->Clone();
        // Clone must return a new object, not the same shared pointer.
        ASSERT_NE(clone, painter);
        EXPECT_EQ(DynamicType(clone), DynamicType(painter));
        EXPECT_EQ(Saved(*clone), Saved(*painter));
        EXPECT_EQ(clone->GetStatisticSettings().GetName(), "stats");
        // Changing the clone afterwards must leave the original's fields untouched.
        clone->SetDrawingToolName("changed");
        clone->SetCurrentTool(IToolsId::TEXT);
        EXPECT_EQ(painter->GetDrawingToolName(), "brush-7") << "a clone is independent";
        EXPECT_EQ(painter->GetCurrentToolID(), IToolsId::RETOUCH);
    }
}

// The registry copies the class-id constants while the library loads; had it been filled
// before them, its keys would be empty.
TEST(PainterRegistry, HoldsExactlyTheTwentyNineClassIdsBuiltBeforeIt)
{
    std::vector<std::string> expected;
    for (const Registered& row : kRegistered)
        expected.push_back(row.id);
    std::sort(expected.begin(), expected.end());
    // RegisteredPainterClassIds returns the ids already sorted, so the two lists compare element
    // by element.
    EXPECT_EQ(RegisteredPainterClassIds(), expected);
    EXPECT_EQ(expected.size(), 29u);
    // The base id "typePaintEmpty" is not among them; the first unknown-id case below relies on
    // this.
    EXPECT_EQ(std::count(expected.begin(), expected.end(), SettingsPainter::CLASS_ID), 0);
}

TEST(PainterRegistry, UnknownIdsThrowTheExactTextAndLeaveThePointerAlone)
{
    struct Case
    {
        const char* fault;
        std::string id;
    };
    // The clone painter's real id is "typePaintPaintClone". The trailing space and the lowercase
    // id show that lookup takes the whole id and is case-sensitive.
    const Case cases[] = {
        {"base_class_id_is_not_registered", "typePaintEmpty"},
        {"clone_id_has_the_word_paint_twice", "typePaintClone"},
        {"ids_are_matched_whole", "typePaintSelBrush "},
        {"ids_are_case_sensitive", "typepaintselbrush"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // For example, "typePaintEmpty" gives "Unknown Painter Setting type (typePaintEmpty)!".
        const std::string expected = "Unknown Painter Setting type (" + c.id + ")!";
        EXPECT_EQ(DescriptionOf([&] { ISettingsPainter::CreatePainterSettings(c.id); }), expected);

        // A painter is already held, to show that a failed lookup leaves the pointer untouched.
        std::shared_ptr<ISettingsPainter> held = SettingsPainterSelLasso::Create();
        const auto before = held;
        EXPECT_EQ(DescriptionOf([&] {
                      ISettingsPainter::DeserializePtr(BaseTree({{"name", Value(c.id)}}), held);
                  }),
                  expected);
        EXPECT_EQ(held, before);
    }

    // A tree without "name" throws std::out_of_range rather than a Tarsel::Exception, so
    // DescriptionOf cannot catch it and a plain try block is used.
    std::shared_ptr<ISettingsPainter> held = SettingsPainterSelLasso::Create();
    const auto before = held;
    try {
        ISettingsPainter::DeserializePtr(BaseTree(), held);
        FAIL() << "a tree without \"name\" must be refused";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid map<K, T> key");
    }
    EXPECT_EQ(held, before);
}

TEST(PainterRegistry, PolymorphicSaveAndLoadOfNullAndOfAPartlyReadTree)
{
    PropertyTree tree = Map({{"stale", Value(1)}});
    // An empty pointer turns the tree null, and the stale entry is discarded.
    ISettingsPainter::SerializePtr(tree, nullptr);
    EXPECT_TRUE(tree.isNull()) << "an empty pointer replaces what the tree held";

    ISettingsPainter::SerializePtr(tree, SettingsPainterSelBrush::Create());
    // A default SelBrush saves the base keys plus its class name.
    EXPECT_EQ(tree, BaseTree({{"name", Value("typePaintSelBrush")}}));

    std::shared_ptr<ISettingsPainter> held = SettingsPainterSelBrush::Create();
    const auto before = held;
    // Even when the held painter is already of the named class, loading replaces it.
    ISettingsPainter::DeserializePtr(tree, held);
    EXPECT_NE(held, before) << "loading makes a new painter";
    EXPECT_NE(std::dynamic_pointer_cast<SettingsPainterSelBrush>(held), nullptr);

    // A null tree is the reverse of saving a null pointer and empties the held pointer.
    ISettingsPainter::DeserializePtr(PropertyTree(), held);
    EXPECT_EQ(held, nullptr);

    // The new painter is stored before it reads: a failing read leaves it in the pointer.
    EXPECT_THROW(ISettingsPainter::DeserializePtr(Map({{"name", Value("typePaintSelEraser")}}), held),
                 std::out_of_range);
    // The tree has only "name", so reading the new SelEraser fails on its first required key, but
    // the pointer already holds it.
    EXPECT_NE(std::dynamic_pointer_cast<SettingsPainterSelEraser>(held), nullptr);
}

TEST(LibraryConstants, ExportedConstantsHoldTheirTexts)
{
    struct Case
    {
        // A reference, so the test checks the exported objects themselves.
        const std::string& constant;
        const char* text;
    };
    const Case cases[] = {
        {CutSettingsStub::CLASS_ID, "effectSettingsCutStub"},
        {SettingsBrush::CLASS_ID, "typeBrush"},
        {EffectsSettings::VAL_RESET, "valEffectSettingsPackageNameReset"},
        {StatisticSettings::VAL_YES, "YES"},
        {StatisticSettings::VAL_NO, "NO"},
        {SettingsPainter::CLASS_ID, "typePaintEmpty"},
        {SettingsPainterOneInputEffectRectangle::RADIUS, "radius"},
    };
    // Compares each constant's text with the text expected for it.
    for (const Case& c : cases)
        EXPECT_EQ(c.constant, c.text);
}

// GetPalette must return the same object on every call, as the address comparison shows.
TEST(BrushPalette, HoldsSixFixedColoursInIndexOrder)
{
    const auto& palette = IPhotoCoreBrush::GetPalette();
    EXPECT_EQ(&palette, &IPhotoCoreBrush::GetPalette());

    struct Entry
    {
        unsigned char index;
        Proc::Color color;
    };
    // Listed in ascending index order, the order in which the palette is walked.
    const Entry expected[] = {
        {88, {0x00, 0x00, 0x00, 0x00}}, {89, {0xFF, 0xFF, 0x00, 0x00}}, {90, {0x12, 0xFF, 0x2E, 0x5A}},
        {91, {0xFF, 0x00, 0x00, 0x5A}}, {92, {0x00, 0x9F, 0xFF, 0x5A}}, {255, {0x00, 0x00, 0x00, 0xFF}},
    };
    // Fatal, so that the walk below never steps past the palette's end.
    ASSERT_EQ(palette.size(), std::size(expected));
    auto it = palette.begin();
    for (const Entry& entry : expected) {
        EXPECT_EQ(it->first, entry.index);
        // The index is cast to int so that it prints as a number rather than as a character.
        EXPECT_EQ(it->second, entry.color) << int(entry.index);
        ++it;
    }
    // These indexes lie below, between and just under the listed ones, and none of them may be
    // present.
    for (const unsigned char absent : {0, 93, 254})
        EXPECT_EQ(palette.count(absent), 0u) << int(absent);
}

} // namespace
