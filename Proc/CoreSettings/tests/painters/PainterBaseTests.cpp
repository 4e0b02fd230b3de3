/*
 * Checks through the painter interfaces which keys the base SettingsPainter writes and reads, and
 * the order in which Deserialize reads them, so that a failed load leaves the fields it read first
 * already changed. It also checks which painters stand as their own selection painter or blend
 * setter and which embed another painter for these roles, how a tool change reaches the embedded
 * painter, and that intermediate classes clone as a plain SettingsPainter. Trees are built with
 * the TestTrees Map and Value helpers and compared with Saved and BaseTree from the test support
 * header. Each test makes its own painters, so the tests share no state.
 */
#include "DynamicType.h"
#include "Interfaces/IBlenderSettingsSetter.h"
#include "Interfaces/ISettingsPainter.h"
#include "Painters/SettingsPainter.h"
#include "Painters/SettingsPainterEffectBlenderBase.h"
#include "Painters/SettingsPainterEffectsPackage.h"
#include "Painters/SettingsPainterEffectsPackageWithBrush.h"
#include "Painters/SettingsPainterSelBrushNonIndexed.h"
#include "Painters/SettingsPainterSelCommonRemoveBackground.h"
#include "Painters/SettingsPainterSelSmooth.h"
#include "Painters/SettingsPainterSelWand.h"
#include "PainterTestSupport.h"
#include "StatisticSettings.h"
#include "ToolsId.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <typeinfo>

using namespace PhotoCore;
using namespace PainterTests;
using TestTrees::Map;
using TestTrees::Value;

namespace {

// A default painter saves exactly BaseTree(). Setting a mode and turning off PreserveToolId adds
// those two keys, and a later load or Reset shows which fields each of them touches.
TEST(SettingsPainter, WritesItsBaseKeysAndClearsAnAbsentMode)
{
    SettingsPainter painter;
    EXPECT_EQ(Saved(painter), BaseTree());

    painter.SetModeName("stroke");
    painter.SetPreserveToolIdOnUndo(false);
    EXPECT_EQ(Saved(painter), BaseTree({{"coreMode", Value("stroke")}, {"PreserveToolId", Value(false)}}));
    // An empty mode name is not written as an empty string; the coreMode key is dropped from the
    // saved tree.
    painter.SetModeName("");
    EXPECT_FALSE(Saved(painter).contains("coreMode"));

    // The mode and statistics are set before loading so that the test can see which of them
    // Deserialize overwrites and which it leaves alone.
    SettingsPainter loaded;
    loaded.SetModeName("old");
    loaded.SetStatisticSettings(StatisticSettings("kept"));
    // ToolName is stored as the enumerator's name, so "TEXT" loads as IToolsId::TEXT.
    loaded.Deserialize(BaseTree({{"drawingTool", Value("pen")}, {"ToolName", Value("TEXT")}}));
    EXPECT_EQ(loaded.GetDrawingToolName(), "pen");
    EXPECT_EQ(loaded.GetModeName(), "") << "a tree without coreMode clears the mode";
    EXPECT_EQ(loaded.GetCurrentToolID(), IToolsId::TEXT);
    EXPECT_EQ(loaded.GetStatisticSettings().GetName(), "kept") << "statistics are never read";

    // Reset keeps the loaded drawingTool and ToolName, because both still show in the saved tree
    // afterwards.
    loaded.Reset();
    EXPECT_EQ(Saved(loaded), BaseTree({{"drawingTool", Value("pen")}, {"ToolName", Value("TEXT")}}));
}

// The after-values in each case show the read order: drawingTool first, then coreMode, then
// ToolName. In the first case drawingTool is missing, so the load throws before anything changes
// and both fields stay "old". In the second case "pen" is read and the absent mode is cleared, and
// only then does the missing ToolName throw. In the third case the map-valued coreMode clears the
// mode before the scalar read fails.
TEST(SettingsPainter, RequiredKeysFailAfterWhatWasReadBefore)
{
    struct Case
    {
        // Names the case and labels every failure message for it.
        const char* fault;
        PropertyTree tree;
        const char* message;
        // The state the painter must hold after the exception, starting from "old" for both
        // fields.
        const char* drawingToolAfter;
        const char* modeAfter;
    };
    const Case cases[] = {
        {"drawing_tool_is_required", Map({{"ToolName", Value("TEXT")}, {"coreMode", Value("m")}}),
         "invalid map<K, T> key", "old", "old"},
        {"tool_name_is_required", Map({{"drawingTool", Value("pen")}}), "invalid map<K, T> key", "pen", ""},
        {"unreadable_mode_is_cleared_before_it_fails",
         Map({{"drawingTool", Value("pen")}, {"coreMode", Map({})}, {"ToolName", Value("TEXT")}}),
         "PropertyTree: not a scalar", "pen", ""},
    };
    for (const Case& c : cases) {
        SettingsPainter painter;
        painter.SetDrawingToolName("old");
        painter.SetModeName("old");
        try {
            painter.Deserialize(c.tree);
            // Reached only when Deserialize returns normally, which no case here allows.
            ADD_FAILURE() << c.fault;
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), c.message) << c.fault;
        }
        // Runs after the catch, so it checks what the throwing load left behind.
        EXPECT_EQ(painter.GetDrawingToolName(), c.drawingToolAfter) << c.fault;
        EXPECT_EQ(painter.GetModeName(), c.modeAfter) << c.fault;
        EXPECT_EQ(painter.GetCurrentToolID(), IToolsId::NONE) << c.fault << ": the tool keys come last";
    }
}

// Where a painter keeps blend settings and which selection painters it is or embeds.
TEST(PainterSlots, SetterAndSelectionPaintersPerClass)
{
    // None means a null pointer, Self means the painter itself, and Embedded means a non-null
    // painter other than the outer one.
    enum Slot { None, Self, Embedded };
    struct Case
    {
        const char* id;
        Slot setter;
        Slot smooth;
        Slot wand;
    };
    // For example, typePaintSelWand answers every slot with itself, while
    // typePaintEffectsPackageWand embeds a wand and hands out that wand's setter.
    const Case cases[] = {
        {"typePaintSelBrush", None, None, None},
        {"typePaintSelLasso", None, None, None},
        {"typePaintPaintClone", None, None, None},
        {"typePaintSelBrushRefine", None, None, None},
        {"typePaintEffectsPackageBlendSource", None, None, None},
        {"typePaintEffectBlenderWithBrush", None, None, None},
        {"typePaintEffectBrush", None, None, None},
        {"typePaintFace", None, None, None},
        {"typePaintColorBrush", Self, Self, None},
        {"typePaintSelSmoothRemoveBackground", Self, Self, None},
        {"typePaintSelWand", Self, Self, Self},
        {"typePaintSelPointSelection", Self, None, None},
        {"typePaintSelPolygonRemoveBackground", Embedded, Embedded, None},
        {"typePaintEffectsPackageBrush", Embedded, Embedded, None},
        {"typePaintEffectsPackageRectangle", Embedded, Embedded, None},
        {"typePaintEffectsPackageWand", Embedded, None, Embedded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto painter = ISettingsPainter::CreatePainterSettings(c.id);
        // The const overloads must return the same pointers as the non-const ones.
        const ISettingsPainter& constPainter = *painter;
        ISettingsPainter* const smooth = painter->GetSelSmooth();
        ISettingsPainter* const wand = painter->GetSelWand();
        EXPECT_EQ(smooth, constPainter.GetSelSmooth());
        EXPECT_EQ(wand, constPainter.GetSelWand());
        EXPECT_EQ(painter->GetBlenderSettingsSetter(), constPainter.GetBlenderSettingsSetter());

        // Maps a slot to the pointer check it implies for one getter.
        const auto expect = [&](Slot slot, const ISettingsPainter* got, const char* what) {
            switch (slot) {
            case None:
                EXPECT_EQ(got, nullptr) << what;
                break;
            case Self:
                EXPECT_EQ(got, painter.get()) << what;
                break;
            case Embedded:
                EXPECT_NE(got, nullptr) << what;
                EXPECT_NE(got, painter.get()) << what;
                break;
            }
        };
        expect(c.smooth, smooth, "GetSelSmooth");
        expect(c.wand, wand, "GetSelWand");

        Blender::IBlenderSettingsSetter* const setter = painter->GetBlenderSettingsSetter();
        // The smoothing painter is preferred and the wand is taken only when there is none; for
        // the Embedded setter rows this is the painter whose setter must be reused.
        ISettingsPainter* const embedded = smooth ? smooth : wand;
        switch (c.setter) {
        case None:
            EXPECT_EQ(setter, nullptr);
            break;
        case Self:
            // The setter is a different interface, so a cross-cast to ISettingsPainter is needed
            // to compare it with the painter as the same object.
            EXPECT_EQ(dynamic_cast<ISettingsPainter*>(setter), painter.get());
            break;
        case Embedded:
            // Fatal here because the pointer is dereferenced on the next line.
            ASSERT_NE(embedded, nullptr);
            EXPECT_EQ(setter, embedded->GetBlenderSettingsSetter()) << "the embedded painter's own setter";
            break;
        }
    }
}

// A ToolsId carrying PreserveToolIdOnUndo false must change both the tool and the flag in the
// outer painter and in the painter it embeds. For typePaintSelWand and typePaintColorBrush the
// embedded painter is the painter itself, and the test returning at all shows the forwarding does
// not loop there.
TEST(PainterTool, AToolChangeReachesTheEmbeddedPainterAndStopsAtSelf)
{
    ToolsId retouch(IToolsId::RETOUCH);
    retouch.SetPreserveToolIdOnUndo(false);
    for (const char* id : {"typePaintEffectsPackageEraser", "typePaintEffectsPackageWand",
                           "typePaintSelPolygonRemoveBackground", "typePaintSelWand", "typePaintColorBrush"}) {
        SCOPED_TRACE(id);
        const auto painter = ISettingsPainter::CreatePainterSettings(id);
        // The same choice as in the slot test: smoothing first, otherwise the wand.
        ISettingsPainter* const embedded = painter->GetSelSmooth() ? painter->GetSelSmooth() : painter->GetSelWand();
        ASSERT_NE(embedded, nullptr);

        painter->SetCurrentTool(retouch);
        EXPECT_EQ(painter->GetCurrentToolID(), IToolsId::RETOUCH);
        EXPECT_FALSE(painter->GetPreserveToolIdOnUndo());
        EXPECT_EQ(embedded->GetCurrentToolID(), IToolsId::RETOUCH);
        EXPECT_FALSE(embedded->GetPreserveToolIdOnUndo());

        // The by-value form goes through the same override and restores the flag.
        painter->SetCurrentTool(IToolsId::TEXT);
        // The embedded painter follows the second change too, with the flag back to true.
        EXPECT_EQ(embedded->GetCurrentToolID(), IToolsId::TEXT);
        EXPECT_TRUE(embedded->GetPreserveToolIdOnUndo());
        EXPECT_TRUE(painter->GetPreserveToolIdOnUndo());
    }
}

// Classes without a class id of their own clone into a plain SettingsPainter (the base fields
// only) and answer "typePaintEmpty".
TEST(PainterClone, IntermediateClassesCloneAsTheBasePainter)
{
    // These classes are built directly, since no registered id creates them.
    const std::function<std::shared_ptr<ISettingsPainter>()> intermediates[] = {
        [] { return std::make_shared<SettingsPainterSelBrushNonIndexed>(); },
        [] { return std::make_shared<SettingsPainterSelSmooth>(); },
        [] { return std::make_shared<SettingsPainterSelCommonRemoveBackground>(); },
        [] { return std::make_shared<SettingsPainterEffectsPackage>(); },
        [] { return std::make_shared<SettingsPainterEffectsPackageWithBrush>(); },
        [] { return std::make_shared<SettingsPainterEffectBlenderBase>(); },
    };
    for (const auto& make : intermediates) {
        const auto painter = make();
        // Labels failures with the dynamic type of the painter under test.
        SCOPED_TRACE(DynamicType(painter).name());
        painter->SetDrawingToolName("pen");
        // These base fields are set so that the clone can be shown to carry them.
        painter->SetCurrentTool(IToolsId::ADJUST);
        EXPECT_EQ(painter->GetClassId(), "typePaintEmpty");
        const auto clone = painter->Clone();
        // The exact type must be SettingsPainter, not the intermediate class that was cloned.
        EXPECT_EQ(DynamicType(clone), typeid(SettingsPainter));
        EXPECT_EQ(clone->GetDrawingToolName(), "pen");
        EXPECT_EQ(clone->GetCurrentToolID(), IToolsId::ADJUST);
    }

    // The selection painter a one-input painter embeds is such a class.
    const auto brush = ISettingsPainter::CreatePainterSettings("typePaintEffectsPackageBrush");
    // The smoothing painter inside typePaintEffectsPackageBrush answers the base id and clones the
    // same way.
    EXPECT_EQ(brush->GetSelSmooth()->GetClassId(), "typePaintEmpty");
    EXPECT_EQ(DynamicType(brush->GetSelSmooth()->Clone()), typeid(SettingsPainter));
}

} // namespace
