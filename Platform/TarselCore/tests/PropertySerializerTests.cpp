/*
 * Tests the byte checksum against zlib and the JSON readers against their refusals.
 * PropertySerializer must throw std::runtime_error and leave the tree untouched for any text it
 * cannot or must not parse. JsonReader must hand back Qt's own document within its bounds, and a
 * null one with a reason beyond them. The helpers build texts of chosen nesting and size.
 */
#include "Core/CRC32.h"
#include "Core/DataInputFile.h"
#include "Core/DataInputString.h"
#include "Core/JsonReader.h"
#include "Core/PropertySerializer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QJsonObject>

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::string Repeated(const std::string& piece, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

// Arrays inside one another, depth levels deep, closed.
std::string NestedArrays(std::size_t depth)
{
    // Gives depth levels in total; 2 gives "[[]]", so 64 sits at the reader's limit and 65 is one
    // past it.
    return std::string(depth, '[') + std::string(depth, ']');
}

// An escaped quote that a count taking it for the string's end would follow into a string that
// never closes, and so never count the brackets.
std::string EscapedQuoteThenOpenBrackets() { return R"(["\"",)" + std::string(100000, '['); }

// The tree is named "data" and cleared first, so only the document's members appear under it.
Core::Property Read(const std::string& text)
{
    Core::Property root("data");
    Core::PropertySerializer::Deserialize(root, Core::DataInputString::Create(&text), true);
    return root;
}

TEST(CRC32, MatchesZlibAcrossLengthsAndSplits)
{
    // 0xCBF43926 is the well-known CRC-32 check value for these nine digits.
    EXPECT_EQ(Core::CRC32::Get("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(Core::CRC32::Get("", 0), 0u);

    std::mt19937 random(7);
    std::vector<unsigned char> bytes(70001);
    for (auto& byte : bytes)
        byte = static_cast<unsigned char>(random());
    // Random bytes from a fixed seed are checked at short, odd and long lengths. Each length is
    // also split at a third, so Update must continue a running checksum and match crc32_z on the
    // whole.
    for (const std::size_t size : {std::size_t{1}, std::size_t{15}, std::size_t{64}, std::size_t{4099}, bytes.size()}) {
        const auto expected = static_cast<std::uint32_t>(crc32_z(0, bytes.data(), size));
        EXPECT_EQ(Core::CRC32::Get(bytes.data(), size), expected) << size;
        const std::size_t half = size / 3;
        const std::uint32_t split = Core::CRC32::Update(Core::CRC32::Update(0, bytes.data(), half),
                                                        bytes.data() + half, size - half);
        EXPECT_EQ(split, expected) << "split " << size;
    }
}

TEST(PropertySerializer, ListsObjectsAndScalars)
{
    // Array elements come back named "0" and "1", and numbers, booleans and null all come back as
    // their text.
    const Core::Property root = Read(R"({"items":[{"name":"libraries","hash":"1A2B3C4D"},{"name":"x","hash":7}],
                                          "flag":true,"none":null,"ratio":0.5})");
    EXPECT_EQ(root.Name(), "data");
    const Core::Property& items = root["items"];
    ASSERT_EQ(items.ChildCount(), 2u);
    EXPECT_EQ(items["0"]["name"].GetString(), "libraries");
    EXPECT_EQ(items["0"]["hash"].GetString(), "1A2B3C4D");
    EXPECT_EQ(items["1"]["hash"].GetString(), "7");
    EXPECT_EQ(root["flag"].GetString(), "true");
    EXPECT_EQ(root["none"].GetString(), "null");
    EXPECT_EQ(root["ratio"].GetString(), "0.5");
}

TEST(PropertySerializer, FailuresLeaveTheTreeUnchanged)
{
    struct Case
    {
        const char* fault;
        std::string text;
    };
    // oversized_text is all spaces, so only the size cap refuses it. The bracket cases must be
    // refused by the depth count before any parser recurses.
    const Case cases[] = {
        {"empty_text", ""},
        {"truncated_object", R"({"items":[)"},
        {"bare_scalar", "12"},
        {"trailing_garbage", R"({"a":1} x)"},
        {"oversized_text", std::string(Core::PropertySerializer::kMaxInputSize + 1, ' ')},
        // A list server's answer: the reader must not recurse until the stack overflows.
        {"hundred_thousand_open_brackets", std::string(100000, '[')},
        {"hundred_thousand_nested_members", Repeated(R"({"a":)", 100000)},
        {"closed_nesting_one_level_too_deep", NestedArrays(65)},
        {"deep_nesting_after_a_string_with_brackets", R"({"a":"]]]]}}}}","b":)" + NestedArrays(65) + "}"},
        {"open_brackets_after_an_escaped_quote", EscapedQuoteThenOpenBrackets()},
    };
    for (const Case& c : cases) {
        // The value "kept" shows whether a failing read touched the tree before throwing.
        Core::Property root("data", "kept");
        // Create keeps a pointer to the text, so a named copy lives through the call.
        const std::string text = c.text;
        EXPECT_THROW(Core::PropertySerializer::Deserialize(root, Core::DataInputString::Create(&text), true),
                     std::runtime_error)
            << c.fault;
        EXPECT_EQ(root.GetString(), "kept") << c.fault;
    }
}

TEST(PropertySerializer, NestingUpToTheLimitAndBracketsInStringsAreRead)
{
    // The outer object and 63 arrays make 64 levels, exactly the limit; deep["a"]["0"] is the
    // second array, which holds one more.
    const Core::Property deep = Read(R"({"a":)" + NestedArrays(63) + "}");
    EXPECT_EQ(deep["a"]["0"].ChildCount(), 1u);
    // Brackets and an escaped quote inside a string are neither counted as nesting nor lost: the
    // value comes back with the quote unescaped.
    const Core::Property quoted = Read(R"({"s":")" + std::string(100, '[') + R"(\"{{"})");
    EXPECT_EQ(quoted["s"].GetString(), std::string(100, '[') + "\"{{");
}

TEST(JsonReader, QtDocumentsAreParsedOnlyWithinTheBounds)
{
    struct Case
    {
        const char* fault;
        std::string text;
        bool read;
        // Part of the reason given; Qt's reader refuses some of these texts by itself.
        const char* refusal = "";
    };
    const char* const tooDeep = "nested deeper than 64 levels";
    const char* const tooLarge = "larger than 64 MiB";
    // A refusal of "" matches any reason, since every string contains it. Both size cases are two
    // bytes past kMaxSize, which Read notices from its one extra byte.
    const Case cases[] = {
        {"plain_object_is_read", R"({"config":{"actions":[{"id":"a"}]}})", true},
        {"deepest_allowed_nesting_is_read", NestedArrays(64), true},
        {"hundred_thousand_open_brackets", std::string(100000, '['), false, tooDeep},
        {"hundred_thousand_nested_members", Repeated(R"({"a":)", 100000), false, tooDeep},
        {"text_over_the_size_limit", "[" + std::string(Core::JsonReader::kMaxSize, ' ') + "]", false, tooLarge},
        {"malformed_text", R"({"a":)", false},
        // Qt's reader takes both of these.
        {"closed_nesting_one_level_too_deep", NestedArrays(65), false, tooDeep},
        {"a_document_padded_past_the_size_limit", "[]" + std::string(Core::JsonReader::kMaxSize, ' '), false, tooLarge},
        {"open_brackets_after_an_escaped_quote", EscapedQuoteThenOpenBrackets(), false, tooDeep},
    };
    for (const Case& c : cases) {
        QByteArray bytes = QByteArray::fromStdString(c.text);
        QBuffer device(&bytes);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly)) << c.fault;
        QString error;
        const QJsonDocument document = Core::JsonReader::Read(device, &error);
        // A read must equal Qt's own result on the same bytes. A refusal must give a null document
        // together with a non-empty reason.
        EXPECT_EQ(document.isNull(), !c.read) << c.fault;
        EXPECT_EQ(error.isEmpty(), c.read) << c.fault << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.refusal))) << c.fault << ": " << error.toStdString();
        if (c.read) {
            EXPECT_EQ(document, QJsonDocument::fromJson(bytes)) << c.fault;
        }
    }
}

TEST(DataInputFile, ReadsAFileAndRefusesAMissingOne)
{
    const auto path = std::filesystem::temp_directory_path() / "kaleon-data-input-file-test.json";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is read.
    std::ofstream(path) << R"({"k":"v"})";
    Core::Property root("data");
    Core::PropertySerializer::Deserialize(root, Core::DataInputFile::Create(ioPath(path.string())), true);
    EXPECT_EQ(root["k"].GetString(), "v");
    std::filesystem::remove(path);
    EXPECT_THROW(Core::DataInputFile::Create(ioPath(path.string())), std::runtime_error);
}

} // namespace
