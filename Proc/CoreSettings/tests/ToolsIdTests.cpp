/*
 * Exercises ToolsId's mapping between tool values and names, and how the tool is saved and loaded
 * beside a host's own keys. Host stands in for a painter or a shape: it exposes the protected
 * serialize helpers and counts the calls that reach its SetCurrentTool override. That count shows
 * whether the by-value overload dispatches through the override.
 */
#include "ToolsId.h"
#include "TreeBuilders.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace PhotoCore;
using TestTrees::Map;
using TestTrees::Value;

namespace {

// A host that writes its tool beside its own keys, as painters and shapes do.
class Host : public ToolsId
{
public:
    using ToolsId::ToolsId;
    using ToolsId::SetCurrentTool;

    // Overriding one SetCurrentTool hides the other overloads, hence the using declaration above.
    // This override counts the call and then defers to the base.
    void SetCurrentTool(const IToolsId& tool) override
    {
        ++forwarded;
        ToolsId::SetCurrentTool(tool);
    }

    // Starts from the given tree, so a test can check which existing keys survive.
    PropertyTree Saved(PropertyTree tree = {}) const
    {
        SerializeTool(tree);
        return tree;
    }
    void Load(const PropertyTree& tree) { DeserializeTool(tree); }

    int forwarded = 0;
};

// The twelve tool values the tests walk; each must map to a name and back again.
constexpr IToolsId::Value kAllTools[] = {
    IToolsId::NONE,     IToolsId::ADJUST,  IToolsId::AUTO_RESTORER, IToolsId::EFFECTS,
    IToolsId::COPYPASTE, IToolsId::OBJECT_ERASE, IToolsId::BACKGROUND_ERASE, IToolsId::TEXT,
    IToolsId::SCIENCE,  IToolsId::RETOUCH, IToolsId::TRANSFORMCROP, IToolsId::STUB,
};

TEST(ToolsId, EveryToolRoundTripsThroughItsNameAndTheTree)
{
    for (IToolsId::Value tool : kAllTools) {
        const std::string& name = IToolsId::GetToolName(tool);
        EXPECT_EQ(IToolsId::GetToolID(name), tool) << name;
        // Loading starts from STUB, so every other tool's value can only come from the tree.
        Host loaded(IToolsId::STUB);
        loaded.Load(Host(tool).Saved());
        EXPECT_EQ(loaded.GetCurrentToolID(), tool) << name;
    }
    EXPECT_EQ(IToolsId::GetToolName(IToolsId::NONE), "NONE");
    EXPECT_EQ(IToolsId::GetToolName(IToolsId::TEXT), "TEXT");
}

TEST(ToolsId, NamesOutsideTheTableAreNone)
{
    struct Case
    {
        const char* fault;
        const char* name;
        IToolsId::Value expected;
    };
    // Lookup is exact and case sensitive. An empty name, a lower-case name, a trailing blank and a
    // prefix all give NONE rather than an error.
    const Case cases[] = {
        {"empty_name_is_none", "", IToolsId::NONE},
        {"lookup_is_case_sensitive", "text", IToolsId::NONE},
        {"trailing_blank_is_no_name", "TEXT ", IToolsId::NONE},
        {"prefix_is_no_name", "TEX", IToolsId::NONE},
        {"exact_name_matches", "TEXT", IToolsId::TEXT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IToolsId::GetToolID(c.name), c.expected) << c.fault;
    // A value outside the table has no entry to walk past.
    EXPECT_EQ(IToolsId::GetToolName(static_cast<IToolsId::Value>(42)), "NONE");
}

TEST(ToolsId, SerializeWritesTheNameAndOnlyAFalseFlag)
{
    Host preserved(IToolsId::RETOUCH);
    Host notPreserved(IToolsId::RETOUCH);
    notPreserved.SetPreserveToolIdOnUndo(false);
    struct Case
    {
        const char* fault;
        Host host;
        PropertyTree expected;
    };
    // ToolName is always written and PreserveToolId only when false. A value with no table entry
    // saves as NONE. Each case holds its own copy of a host.
    const Case cases[] = {
        {"default_writes_only_none", Host(), Map({{"ToolName", Value("NONE")}})},
        {"true_flag_is_not_written", preserved, Map({{"ToolName", Value("RETOUCH")}})},
        {"false_flag_is_written", notPreserved, Map({{"ToolName", Value("RETOUCH")}, {"PreserveToolId", Value(false)}})},
        {"value_outside_the_table_writes_none", Host(static_cast<IToolsId::Value>(42)),
         Map({{"ToolName", Value("NONE")}})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.host.Saved(), c.expected) << c.fault;

    // Serializing into an existing tree replaces ToolName but keeps the host's drawingTool key.
    const PropertyTree beside = preserved.Saved(Map({{"drawingTool", Value("x")}, {"ToolName", Value("TEXT")}}));
    EXPECT_EQ(beside, Map({{"drawingTool", Value("x")}, {"ToolName", Value("RETOUCH")}}))
        << "the host's keys stay, the tool's are replaced";
}

TEST(ToolsId, DeserializeRequiresTheNameAndKeepsAnAbsentFlag)
{
    Host host;
    host.SetPreserveToolIdOnUndo(false);
    // Loading without PreserveToolId keeps the current false flag. An unknown name then loads as
    // NONE rather than failing.
    host.Load(Map({{"ToolName", Value("RETOUCH")}}));
    EXPECT_EQ(host.GetCurrentToolID(), IToolsId::RETOUCH);
    EXPECT_FALSE(host.GetPreserveToolIdOnUndo()) << "an absent flag is kept, not reset";

    host.Load(Map({{"ToolName", Value("bogus")}, {"PreserveToolId", Value(true)}}));
    EXPECT_EQ(host.GetCurrentToolID(), IToolsId::NONE);
    EXPECT_TRUE(host.GetPreserveToolIdOnUndo());

    host.SetCurrentTool(IToolsId::TEXT);
    // A missing ToolName throws std::out_of_range before the tool changes, so it stays TEXT.
    try {
        host.Load(Map({{"PreserveToolId", Value(false)}}));
        FAIL() << "a tree without ToolName must not load";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid map<K, T> key");
    }
    EXPECT_EQ(host.GetCurrentToolID(), IToolsId::TEXT);
}

TEST(ToolsId, SettingATool)
{
    Host host;
    host.SetPreserveToolIdOnUndo(false);
    // Setting by value resets the flag to its default of true and must reach the override exactly
    // once.
    host.SetCurrentTool(IToolsId::TEXT);
    EXPECT_EQ(host.GetCurrentToolID(), IToolsId::TEXT);
    EXPECT_TRUE(host.GetPreserveToolIdOnUndo()) << "a tool set by value takes its default flag";
    EXPECT_EQ(host.forwarded, 1) << "the by-value overload must reach the host's override";

    Host other(IToolsId::RETOUCH);
    other.SetPreserveToolIdOnUndo(false);
    // Setting from another tool copies both its value and its false flag; the host is its own
    // current tool.
    host.SetCurrentTool(other);
    EXPECT_EQ(host.GetCurrentToolID(), IToolsId::RETOUCH);
    EXPECT_FALSE(host.GetPreserveToolIdOnUndo());
    EXPECT_EQ(&host.GetCurrentTool(), &host);
}

} // namespace
