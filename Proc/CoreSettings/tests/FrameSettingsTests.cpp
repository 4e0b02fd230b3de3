/*
 * Tests how three settings types are written to and read from property trees, using the Saved and
 * Loaded helpers and the tree builders. GeneralFrameSettings always writes its file name and keeps
 * that name when the key is absent. CustomFrameSettings and SettingsBrush empty the tree, write
 * only fields that differ from their defaults, and reset every absent key when read. The pixel
 * format and colour cases pin down exactly how text is parsed. The failure cases show which fields
 * a throwing Deserialize has already changed.
 */
#include "CoreTestHelpers.h"
#include "CustomFrameSettings.h"
#include "GeneralFrameSettings.h"
#include "SettingsBrush.h"
#include "TreeBuilders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

using namespace PhotoCore;
using namespace CoreTest;
using TestTrees::List;
using TestTrees::Map;
using TestTrees::Value;

namespace {

// ---------------------------------------------------------------------------------------
// General frame

TEST(GeneralFrameSettings, FileNameIsAlwaysWrittenAndKeptWhenAbsent)
{
    // A default object still writes the key, with the empty text.
    EXPECT_EQ(Saved(GeneralFrameSettings()), Map({{"fileName", Value("")}}));

    // A path made of escaped non-ASCII bytes checks that the name passes through the tree
    // unchanged.
    const std::string name = "/tmp/\xc3\xa9t\xc3\xa9/\xe5\x86\x99\xe7\x9c\x9f.jpg";
    // Saving into a tree that already holds "other" keeps that key, so this type does not empty
    // the tree first.
    const PropertyTree tree = Saved(GeneralFrameSettings(name), Map({{"other", Value(1)}}));
    EXPECT_EQ(tree, Map({{"fileName", Value(name)}, {"other", Value(1)}}));
    EXPECT_EQ(Loaded<GeneralFrameSettings>(tree).GetFileName(), ioPath(name));

    // An absent key leaves the existing name, while an empty text sets an empty path.
    EXPECT_EQ(Loaded(Map({}), GeneralFrameSettings("kept")).GetFileName(), ioPath("kept"));
    EXPECT_EQ(Loaded(Map({{"fileName", Value("")}}), GeneralFrameSettings("x")).GetFileName(), ioPath());
}

// ---------------------------------------------------------------------------------------
// Custom frame

CustomFrameSettings ExampleFrame()
{
    // Pixel format, frame info and settings name differ from the defaults, while this colour and
    // the empty file name equal them, which is why the first save below writes neither.
    return CustomFrameSettings(Proc::PIX_FMT_BGRA, Conf::FrameInfo{1920, 1080, 1, 1}, Proc::Color::FromUnit(0xFF000000),
                               "A", "");
}

TEST(CustomFrameSettings, WritesOnlyWhatDiffersFromTheDefault)
{
    // Unlike the general frame, saving starts from an empty tree, so the stale key is dropped.
    EXPECT_EQ(Saved(CustomFrameSettings(), Map({{"stale", Value(1)}})), Map({})) << "the tree is emptied";
    EXPECT_EQ(Saved(ExampleFrame()),
              Map({{"pixFmt", Value("BGRA")},
                   {"frameInfo", Map({{"width", Value(1920)}, {"height", Value(1080)}, {"ax", Value(1)}, {"ay", Value(1)}})},
                   {"settingsName", Value("A")}}));

    CustomFrameSettings wide;
    // Only the width is non-zero, and frameInfo is written as a map holding only the members that
    // differ, here just width.
    wide.SetFrameInfo(Conf::FrameInfo{640, 0, 0, 0});
    const PropertyTree tree = Saved(wide);
    EXPECT_EQ(tree, Map({{"frameInfo", Map({{"width", Value(640)}})}}));
    // Reading it back fills the missing members with zero.
    EXPECT_EQ(Loaded<CustomFrameSettings>(tree).GetFrameInfo(), (Conf::FrameInfo{640, 0, 0, 0}));

    // A width of 0xFFFFFFFF and a colour with zero and small channels check that a full round trip
    // keeps every field exactly.
    const CustomFrameSettings full(Proc::PIX_FMT_RGB24, Conf::FrameInfo{0xFFFFFFFF, 2, 3, 4},
                                   Proc::Color(0x12, 0xAB, 0x00, 0x01), "name", "/p/\xc3\xa9.png");
    EXPECT_EQ(Loaded<CustomFrameSettings>(Saved(full)), full);
}

TEST(CustomFrameSettings, ReadingResetsAbsentKeys)
{
    // Deserialize resets every absent key to its default, so the example frame's other fields are
    // lost and only the settings name is set.
    const CustomFrameSettings loaded = Loaded(Map({{"settingsName", Value("x")}}), ExampleFrame());
    CustomFrameSettings expected;
    expected.SetSettingsName("x");
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(Loaded(Map({}), ExampleFrame()), CustomFrameSettings());
    // The default pixel format is BGR24 rather than NONE, so a read without "pixFmt" yields BGR24.
    EXPECT_EQ(CustomFrameSettings().GetPixFmt(), Proc::PIX_FMT_BGR24);
    EXPECT_EQ(CustomFrameSettings().GetClassId(), "CustomFrameSettings");
}

TEST(CustomFrameSettings, PixelFormatNames)
{
    struct Case
    {
        const char* fault;
        PropertyTree stored;
        Proc::PixFmt expected;
    };
    // Only text that matches a format name exactly gives that format; other text, a number or a
    // map reads as NONE without throwing.
    const Case cases[] = {
        {"exact_name_reads", Value("RGB24"), Proc::PIX_FMT_RGB24},
        {"underscore_name_reads", Value("_0BGR"), Proc::PIX_FMT_0BGR},
        {"names_are_case_sensitive", Value("rgb24"), Proc::PIX_FMT_NONE},
        {"number_is_no_name", Value(2), Proc::PIX_FMT_NONE},
        {"map_is_no_name", Map({}), Proc::PIX_FMT_NONE},
        {"empty_text_is_none", Value(""), Proc::PIX_FMT_NONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Loaded<CustomFrameSettings>(Map({{"pixFmt", c.stored}})).GetPixFmt(), c.expected) << c.fault;

    CustomFrameSettings unnamed;
    // The test uses value 1 as a format with no name; since it differs from the default, the key
    // is written, holding the empty text.
    unnamed.SetPixFmt(static_cast<Proc::PixFmt>(1));
    EXPECT_EQ(Saved(unnamed), Map({{"pixFmt", Value("")}})) << "a format without a name writes the empty text";
}

TEST(CustomFrameSettings, ColourText)
{
    struct Case
    {
        const char* fault;
        const char* text;
        std::uint32_t bytes; // first byte in the high bits
    };
    // The text is read as one hexadecimal number and split into r, g, b, a from the high byte
    // down, so "ff" is 0x000000FF and sets only alpha. A minus sign wraps, so "-1" sets all four
    // channels to 0xFF. Parsing stops at the first non-hex character, so "12g4" reads as 0x12.
    const Case cases[] = {
        {"lower_case_digits", "12ab00ff", 0x12AB00FF},
        {"upper_case_digits", "12AB00FF", 0x12AB00FF},
        {"short_text_fills_from_the_last_byte", "ff", 0x000000FF},
        {"hex_prefix_accepted", "0x000000ff", 0x000000FF},
        {"leading_blank_accepted", "  1", 0x00000001},
        {"minus_wraps_like_32_bit_stoul", "-1", 0xFFFFFFFF},
        {"parsing_stops_at_a_non_digit", "12g4", 0x00000012},
    };
    for (const Case& c : cases) {
        const CustomFrameSettings frame = Loaded<CustomFrameSettings>(Map({{"color", Value(c.text)}}));
        const Proc::Color& color = frame.GetColor();
        // Packs the channels back into one value with r in the high byte, the same layout as the
        // case table.
        EXPECT_EQ((std::uint32_t(color.r) << 24 | std::uint32_t(color.g) << 16 | std::uint32_t(color.b) << 8 | color.a),
                  c.bytes)
            << c.fault;
    }
    // Saving writes lower-case digits, so upper-case text comes back changed.
    EXPECT_EQ(Saved(Loaded<CustomFrameSettings>(Map({{"color", Value("12AB00FF")}}))),
              Map({{"color", Value("12ab00ff")}}));

    struct Failure
    {
        const char* fault;
        const char* text;
        const char* message;
    };
    // Text without a hex digit, empty text and a value above 32 bits all make Deserialize throw
    // with these messages.
    const Failure failures[] = {
        {"no_hex_digit", "zz", "invalid stoul argument"},
        {"empty_text", "", "invalid stoul argument"},
        {"nine_digits_exceed_32_bits", "100000000", "stoul argument out of range"},
    };
    for (const Failure& f : failures) {
        CustomFrameSettings frame = ExampleFrame();
        // Distinct channel values make it visible whether the failing read touched the colour.
        frame.SetColor(Proc::Color(1, 2, 3, 4));
        try {
            // settingsName is in the same tree so the test can see whether keys after the colour
            // were read.
            frame.Deserialize(Map({{"color", Value(f.text)}, {"settingsName", Value("new")}}));
            ADD_FAILURE() << f.fault << ": nothing thrown";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), f.message) << f.fault;
        }
        EXPECT_EQ(frame.GetColor(), Proc::Color(1, 2, 3, 4)) << f.fault;
        // pixFmt is absent from the tree, so its reset to BGR24 shows the keys before the colour
        // were processed, while the name still being "A" shows the later keys were not.
        EXPECT_EQ(frame.GetPixFmt(), Proc::PIX_FMT_BGR24) << f.fault << ": fields before the colour are read";
        EXPECT_EQ(frame.GetSettingsName(), "A") << f.fault << ": fields after the colour are not";
    }
    // The value above 32 bits throws std::out_of_range specifically, not just any std::exception.
    EXPECT_THROW(Loaded<CustomFrameSettings>(Map({{"color", Value("100000000")}})), std::out_of_range);
}

TEST(CustomFrameSettings, EqualityChecksEveryField)
{
    struct Case
    {
        const char* fault;
        void (*change)(CustomFrameSettings&);
    };
    // Each case changes exactly one field of the example frame, and operator== must notice every
    // one.
    const Case cases[] = {
        {"pixel_format", [](CustomFrameSettings& f) { f.SetPixFmt(Proc::PIX_FMT_RGBA); }},
        {"frame_height", [](CustomFrameSettings& f) { f.SetFrameInfo(Conf::FrameInfo{1920, 1081, 1, 1}); }},
        {"frame_ay", [](CustomFrameSettings& f) { f.SetFrameInfo(Conf::FrameInfo{1920, 1080, 1, 2}); }},
        {"colour", [](CustomFrameSettings& f) { f.SetColor(Proc::Color(0, 0, 0, 0)); }},
        {"settings_name", [](CustomFrameSettings& f) { f.SetSettingsName("B"); }},
        {"file_name", [](CustomFrameSettings& f) { f.SetFileName(ioPath("x")); }},
    };
    for (const Case& c : cases) {
        CustomFrameSettings changed = ExampleFrame();
        c.change(changed);
        EXPECT_FALSE(changed == ExampleFrame()) << c.fault;
    }
    // Clone returns a pointer, and the object it points to compares equal to the source.
    EXPECT_EQ(*ExampleFrame().Clone(), ExampleFrame());
}

// ---------------------------------------------------------------------------------------
// Brush

SettingsBrush Brush(int coeff, unsigned size, unsigned smooth)
{
    // The index set here is what the saved tree calls "coeff".
    SettingsBrush brush;
    brush.SetIndex(coeff);
    brush.SetSize(size);
    brush.SetSmooth(smooth);
    return brush;
}

TEST(SettingsBrush, DefaultsAreLeftOutAndRestored)
{
    // Like the custom frame, saving empties the tree before writing.
    EXPECT_EQ(Saved(SettingsBrush(), Map({{"stale", Value(1)}})), Map({}));
    // 90 is the default coeff and is left out, while size and smooth are written; in the next line
    // size and smooth are 0, their defaults, so only coeff is written.
    EXPECT_EQ(Saved(Brush(90, 25, 3)), Map({{"size", Value(25)}, {"smooth", Value(3)}}));
    EXPECT_EQ(Saved(Brush(-5, 0, 0)), Map({{"coeff", Value(-5)}}));
    // A negative coeff and the largest unsigned size survive a round trip.
    EXPECT_EQ(Loaded<SettingsBrush>(Saved(Brush(-5, 0xFFFFFFFF, 1))), Brush(-5, 0xFFFFFFFF, 1));
    // Reading only "size" sets coeff back to 90 and smooth back to 0, overwriting the target's 50
    // and 7.
    EXPECT_EQ(Loaded(Map({{"size", Value(10)}}), Brush(50, 1, 7)), Brush(90, 10, 0)) << "a partial read resets the rest";
    EXPECT_FALSE(Brush(90, 0, 1) == Brush(90, 0, 2));
    EXPECT_EQ(SettingsBrush().GetClassId(), "typeBrush");
}

} // namespace
