#include "Core/CRC32.h"
#include "Core/DataInputFile.h"
#include "Core/DataInputString.h"
#include "Core/PropertySerializer.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

Core::Property Read(const std::string& text)
{
    Core::Property root("data");
    Core::PropertySerializer::Deserialize(root, Core::DataInputString::Create(&text), true);
    return root;
}

TEST(CRC32, MatchesZlibAcrossLengthsAndSplits)
{
    EXPECT_EQ(Core::CRC32::Get("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(Core::CRC32::Get("", 0), 0u);

    std::mt19937 random(7);
    std::vector<unsigned char> bytes(70001);
    for (auto& byte : bytes)
        byte = static_cast<unsigned char>(random());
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
    const Case cases[] = {
        {"empty_text", ""},
        {"truncated_object", R"({"items":[)"},
        {"bare_scalar", "12"},
        {"trailing_garbage", R"({"a":1} x)"},
        {"oversized_text", std::string(Core::PropertySerializer::kMaxInputSize + 1, ' ')},
    };
    for (const Case& c : cases) {
        Core::Property root("data", "kept");
        const std::string text = c.text;
        EXPECT_THROW(Core::PropertySerializer::Deserialize(root, Core::DataInputString::Create(&text), true),
                     std::runtime_error)
            << c.fault;
        EXPECT_EQ(root.GetString(), "kept") << c.fault;
    }
}

TEST(DataInputFile, ReadsAFileAndRefusesAMissingOne)
{
    const auto path = std::filesystem::temp_directory_path() / "kaleon-data-input-file-test.json";
    std::ofstream(path) << R"({"k":"v"})";
    Core::Property root("data");
    Core::PropertySerializer::Deserialize(root, Core::DataInputFile::Create(ioPath(path.string())), true);
    EXPECT_EQ(root["k"].GetString(), "v");
    std::filesystem::remove(path);
    EXPECT_THROW(Core::DataInputFile::Create(ioPath(path.string())), std::runtime_error);
}

} // namespace
