/*
 * Tests the in-memory metadata through its interface: the stream round trip, rejection of damaged
 * streams without losing content, each way Clear can address nodes, copy independence and creation
 * from files. Sample builds a fixed tree that holds a value with a NUL byte and a Comment value
 * under empty block and tag names. Each test starts from a fresh Sample.
 */
#include "Core/DataInputString.h"
#include "Core/DataOutputString.h"
#include "Proc/ImageMetadata.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

using Proc::IImageMetadata;
using Proc::ImageMetadata;

namespace {

// Collects Write's output into a string through the string output adapter, so streams can be
// compared and altered as text.
std::string Stream(const IImageMetadata& metadata)
{
    std::string buffer;
    metadata.Write(Core::DataOutputString::Create(&buffer));
    return buffer;
}

void ReadStream(IImageMetadata& metadata, const std::string& buffer)
{
    metadata.Read(Core::DataInputString::Create(&buffer));
}

std::string Value(const IImageMetadata& metadata, const char* section, const char* block, const char* tag)
{
    return metadata.GetRoot()[section][block][tag].GetString();
}

boost::intrusive_ptr<IImageMetadata> Sample()
{
    auto metadata = ImageMetadata::Create();
    metadata->SetValue(IImageMetadata::EXIF, IImageMetadata::BLOCK_IMAGE, "Artist", "Ann");
    // Built with an explicit length, since the literal alone would end at the NUL.
    metadata->SetValue(IImageMetadata::EXIF, IImageMetadata::BLOCK_IMAGE, "MakerNote", std::string("a\0b", 3));
    metadata->SetValue(IImageMetadata::EXIF, "Gps", "Latitude", "48");
    // The empty block and tag names become real levels, listed as Comment// in the Clear test.
    metadata->SetValue(IImageMetadata::COMMENT, "", "", "hello");
    return metadata;
}

TEST(ImageMetadata, StreamRoundTripKeepsEveryValueAndNulBytes)
{
    const auto original = Sample();
    auto loaded = ImageMetadata::Create();
    // Content that the read must replace entirely.
    loaded->SetValue("Old", "b", "t", "gone");
    ReadStream(*loaded, Stream(*original));
    EXPECT_EQ(loaded->GetRoot(), original->GetRoot());
    EXPECT_FALSE(loaded->GetRoot().ChildExists("Old")) << "a read replaces the content";
    EXPECT_EQ(Value(*loaded, "Exif", "Image", "MakerNote"), std::string("a\0b", 3));
}

TEST(ImageMetadata, MalformedStreamsThrowAndKeepTheContent)
{
    const std::string good = Stream(*Sample());
    // Keeps the magic and the section count, then appends a first section-name length far larger
    // than the bytes that follow.
    std::string forgedLength = good.substr(0, 8); // magic and section count
    forgedLength += std::string("\xff\xff\xff\x7f", 4);
    struct Case
    {
        const char* fault;
        std::string bytes;
    };
    // Each case reaches a different check: the short read in Magic, the comparison in Magic, Exact
    // inside Text, Text's chunked read, and End.
    const Case cases[] = {
        {"empty_input", ""},
        {"wrong_magic", "XXXX" + good.substr(4)},
        {"truncated_in_a_value", good.substr(0, good.size() - 2)},
        {"length_beyond_the_data", forgedLength},
        {"trailing_bytes", good + "x"},
    };
    for (const Case& c : cases) {
        auto metadata = ImageMetadata::Create();
        metadata->SetValue("Keep", "b", "t", "v");
        EXPECT_THROW(ReadStream(*metadata, c.bytes), std::runtime_error) << c.fault;
        // Read parses into a local tree, so the earlier value must survive every failure.
        EXPECT_EQ(Value(*metadata, "Keep", "b", "t"), "v") << c.fault;
    }
}

TEST(ImageMetadata, ClearRemovesTheAddressedNodeOrTheNamedTags)
{
    struct Case
    {
        const char* fault;
        std::string section, block, tag;
        std::vector<std::string> names;
        std::vector<std::string> remaining; // section/block/tag paths left
    };
    // Expected paths list the surviving tags in insertion order; Comment// is the Comment value
    // under its two empty names.
    const Case cases[] = {
        {"whole_section_without_names", "Exif", "", "", {}, {"Comment//"}},
        {"named_tags_across_blocks", "Exif", "", "", {"Artist", "Latitude"},
         {"Exif/Image/MakerNote", "Comment//"}},
        {"one_block", "Exif", "Gps", "", {}, {"Exif/Image/Artist", "Exif/Image/MakerNote", "Comment//"}},
        {"one_tag_named", "Exif", "Image", "Artist", {"Artist"},
         {"Exif/Image/MakerNote", "Exif/Gps/Latitude", "Comment//"}},
        {"absent_section_changes_nothing", "Xmp", "", "", {},
         {"Exif/Image/Artist", "Exif/Image/MakerNote", "Exif/Gps/Latitude", "Comment//"}},
        {"empty_section_addresses_nothing", "", "", "", {},
         {"Exif/Image/Artist", "Exif/Image/MakerNote", "Exif/Gps/Latitude", "Comment//"}},
    };
    for (const Case& c : cases) {
        // A fresh sample for each case, since Clear changes the tree.
        auto metadata = Sample();
        metadata->Clear(c.section, c.block, c.tag, c.names);
        std::vector<std::string> paths;
        for (const Core::Property& section : metadata->GetRoot())
            for (const Core::Property& block : section)
                for (const Core::Property& tag : block)
                    paths.push_back(section.Name() + "/" + block.Name() + "/" + tag.Name());
        EXPECT_EQ(paths, c.remaining) << c.fault;
    }
}

TEST(ImageMetadata, CopyIsIndependent)
{
    const auto original = Sample();
    // Copy builds its own tree, so renaming the copy's artist leaves the original's Ann in place.
    const auto copy = original->Copy();
    copy->SetValue("Exif", "Image", "Artist", "Bob");
    EXPECT_EQ(Value(*original, "Exif", "Image", "Artist"), "Ann");
    EXPECT_NE(copy.get(), original.get());
}

TEST(ImageMetadata, CreateFromAFile)
{
    // Named per process: other runs of this test may share the temporary folder.
    const std::string dir = testing::TempDir() + "image_metadata_" + std::to_string(::getpid()) + "_";
    const std::string streamFile = dir + "stream.bin";
    const std::string imageFile = dir + "plain.jpg";
    // One file holds a real stream; the other does not begin with the magic, so Create must return
    // empty metadata for it.
    std::ofstream(streamFile, std::ios::binary) << Stream(*Sample());
    std::ofstream(imageFile, std::ios::binary) << "\xff\xd8 not a stream";

    // Create does not consult the codec, so null is passed.
    EXPECT_EQ(ImageMetadata::Create(ioPath(streamFile), nullptr)->GetRoot(), Sample()->GetRoot());
    EXPECT_EQ(ImageMetadata::Create(ioPath(imageFile), nullptr)->GetRoot().ChildCount(), 0u);
    // A missing file cannot be opened, so Create throws instead of returning empty metadata.
    EXPECT_THROW(ImageMetadata::Create(ioPath(dir + "metadata_missing.jpg"), nullptr), std::runtime_error);
    std::remove(streamFile.c_str());
    std::remove(imageFile.c_str());
}

} // namespace
