/*
 * Tests MetadataSettings, which holds an image metadata object and a list of original format
 * settings and saves them under "imageMetadata" and "formatSettings". Sample builds a record with
 * EXIF and XMP values, one of them with an embedded NUL, plus a JpegSettings format and a Png
 * format. The cases check byte-exact round trips and the empty text written when there is no
 * metadata. They also cover errors for missing keys or truncated data, and copies of metadata that
 * are not shared. The rest test how dotted codec parameter names are copied into metadata, the
 * order in which sections are cleared, and reading metadata from a file.
 */
#include "Conf/FormatCodecVideo.h"
#include "Core/DataOutputString.h"
#include "CoreTestHelpers.h"
#include "FormatLists.h"
#include "MetadataSettings.h"
#include "Proc/ImageMetadata.h"
#include "RecordingMetadata.h"
#include "TreeBuilders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

using namespace PhotoCore;
using namespace CoreTest;
using Proc::IImageMetadata;
using TestTrees::List;
using TestTrees::Map;
using TestTrees::Value;

namespace {

// The length constructor keeps the embedded NUL byte and all six bytes, which lets the tests check
// that nothing cuts the value short.
const std::string kNulValue("caf\0\xc3\xa9", 6);

boost::intrusive_ptr<IImageMetadata> SampleMetadata()
{
    auto metadata = Proc::ImageMetadata::Create();
    metadata->SetValue(IImageMetadata::EXIF, IImageMetadata::BLOCK_IMAGE, "Artist", "Ann");
    metadata->SetValue(IImageMetadata::EXIF, IImageMetadata::BLOCK_IMAGE, "MakerNote", kNulValue);
    metadata->SetValue(IImageMetadata::XMP, "dc", "title", "t");
    return metadata;
}

MetadataSettings Sample()
{
    MetadataSettings settings;
    settings.SetMetadata(SampleMetadata());
    // One custom format and one generic format, so both kinds pass through the list.
    settings.SetOriginalFormatSettings({std::make_shared<JpegSettings>(85), Png(6)});
    return settings;
}

TEST(MetadataSettings, RoundTripKeepsMetadataBytesAndFormats)
{
    const MetadataSettings source = Sample();
    // Saving into a tree that holds "other" keeps that key.
    const PropertyTree tree = Saved(source, Map({{"other", Value(1)}}));
    EXPECT_TRUE(tree.contains("other")) << "the tree is not emptied";

    MetadataSettings loaded;
    // loaded starts with its own metadata and three formats, so the checks show that Deserialize
    // replaces both.
    loaded.SetMetadata(SampleMetadata());
    loaded.SetOriginalFormatSettings({Png(1), Png(2), Png(3)});
    loaded.Deserialize(tree);
    ASSERT_NE(loaded.GetMetadata(), nullptr);
    EXPECT_EQ(loaded.GetMetadata()->GetRoot(), source.GetMetadata()->GetRoot());
    // The value read back must still have all six bytes, including the NUL.
    EXPECT_EQ(loaded.GetMetadata()->GetRoot()["Exif"]["Image"]["MakerNote"].GetString(), kNulValue);
    EXPECT_TRUE(SameFormats(loaded.GetOriginalFormatSettings(), source.GetOriginalFormatSettings()));

    // Loading again into an already loaded object must replace the list, not append to it.
    loaded.Deserialize(tree);
    EXPECT_EQ(loaded.GetOriginalFormatSettings().size(), 2u) << "loading twice must not duplicate formats";
    EXPECT_EQ(Saved(loaded), Saved(source));
}

TEST(MetadataSettings, EmptyTextGivesAFreshObjectAndNoObjectWritesEmptyText)
{
    const PropertyTree tree = Saved(MetadataSettings());
    EXPECT_EQ(tree["imageMetadata"], Value("")) << "a record without metadata writes the empty text";

    const auto old = SampleMetadata();
    MetadataSettings settings;
    settings.SetMetadata(old);
    // The empty text makes Deserialize install a new, empty metadata object instead of keeping the
    // old one or leaving null.
    settings.Deserialize(tree);
    ASSERT_NE(settings.GetMetadata(), nullptr);
    EXPECT_NE(settings.GetMetadata(), old);
    EXPECT_EQ(settings.GetMetadata()->GetRoot().ChildCount(), 0u);
    // A count of 1 means only the test's own pointer remains, so the settings dropped their
    // reference.
    EXPECT_EQ(old->use_count(), 1u) << "the old object is released";
}

TEST(MetadataSettings, RequiredKeysAndBadStreams)
{
    struct Case
    {
        const char* fault;
        PropertyTree tree;
    };
    const PropertyTree good = Saved(Sample());
    // A saved sample with "formatSettings" erased gives the missing-format case; the truncated
    // text drops the last character of the saved metadata.
    PropertyTree noFormats = good;
    noFormats.getMap().erase("formatSettings");
    std::string truncated = good["imageMetadata"].getScalar().toString();
    truncated.pop_back();
    const Case missing[] = {
        {"missing_image_metadata", Map({{"formatSettings", List({})}})},
        {"missing_format_settings", noFormats},
    };
    // A missing key throws the ordered-map lookup error and both formats are still held, so the
    // throw happens before the list is replaced.
    for (const Case& c : missing) {
        MetadataSettings settings = Sample();
        try {
            settings.Deserialize(c.tree);
            ADD_FAILURE() << c.fault << ": nothing thrown";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "invalid map<K, T> key") << c.fault;
        }
        EXPECT_EQ(settings.GetOriginalFormatSettings().size(), 2u) << c.fault << ": formats are kept";
    }
    MetadataSettings settings;
    // Truncated metadata text fails with runtime_error while it is being read.
    EXPECT_THROW(settings.Deserialize(Map({{"imageMetadata", Value(truncated)}, {"formatSettings", List({})}})),
                 std::runtime_error);
    // Even after the failure, GetMetadata is not null, because the new object is set before the
    // read.
    ASSERT_NE(settings.GetMetadata(), nullptr) << "the fresh object is in place before the read";
}

TEST(MetadataSettings, CopiesHoldTheirOwnMetadata)
{
    const MetadataSettings source = Sample();
    MetadataSettings copy(source);
    // Copying gives a distinct metadata object with equal content.
    EXPECT_NE(copy.GetMetadata(), source.GetMetadata());
    EXPECT_EQ(copy.GetMetadata()->GetRoot(), source.GetMetadata()->GetRoot());
    // Unlike the metadata, the format pointers are shared between copies.
    EXPECT_EQ(copy.GetOriginalFormatSettings()[0], source.GetOriginalFormatSettings()[0]) << "formats are shared";
    copy.GetMetadata()->SetValue("Exif", "Image", "Artist", "Bob");
    EXPECT_EQ(source.GetMetadata()->GetRoot()["Exif"]["Image"]["Artist"].GetString(), "Ann");
    // Clearing the copy's pointer leaves the source's pointer in place.
    copy.SetMetadata(nullptr);
    EXPECT_NE(source.GetMetadata(), nullptr);

    MetadataSettings assigned = Sample();
    // Assigning from an object without metadata sets null rather than keeping the old object.
    assigned = MetadataSettings();
    EXPECT_EQ(assigned.GetMetadata(), nullptr) << "no metadata copies as none";
    assigned = source;
    EXPECT_NE(assigned.GetMetadata(), source.GetMetadata());

    const auto shared = SampleMetadata();
    MetadataSettings holder;
    holder.SetMetadata(shared);
    EXPECT_EQ(holder.GetMetadata(), shared) << "SetMetadata and GetMetadata share";
}

TEST(MetadataSettings, CodecParametersByName)
{
    const std::string base = "Set BaseInfoMain/BaseInfo/";
    // Every run first records the width, height and codec id; the cases differ only in whether one
    // parameter is copied after them.
    const std::vector<std::string> sizeAndId = {base + "Width=1920", base + "Height=1080", base + "CodecID=mjpeg"};
    struct Case
    {
        const char* fault;
        const char* name;
        std::vector<std::string> extra;
    };
    // A parameter name is split at its dots and copied only when there are exactly three parts,
    // used as section, block and key. A trailing dot adds no part, and an empty part between two
    // dots becomes an empty block.
    const Case cases[] = {
        {"three_parts_are_copied", "Exif.Image.Artist", {"Set Exif/Image/Artist=v"}},
        {"two_parts_are_skipped", "Exif.Artist", {}},
        {"four_parts_are_skipped", "Exif.Image.Artist.x", {}},
        {"trailing_dot_adds_no_part", "Exif.Image.Artist.", {"Set Exif/Image/Artist=v"}},
        {"double_dot_gives_an_empty_block", "Exif..Artist", {"Set Exif//Artist=v"}},
        {"empty_name_is_skipped", "", {}},
    };
    for (const Case& c : cases) {
        Core::Property parameters;
        parameters[c.name].SetString("v");
        const auto codec = Conf::FormatCodecVideo::Create("mjpeg", 1920, 1080, parameters);
        const auto metadata = RecordingMetadata::Create();
        MetadataSettings settings;
        settings.SetMetadata(metadata);
        settings.SetFormatCodecParameters(codec);
        std::vector<std::string> expected = sizeAndId;
        expected.insert(expected.end(), c.extra.begin(), c.extra.end());
        // RecordingMetadata logs each call as text, so the whole call sequence is compared.
        EXPECT_EQ(metadata->calls, expected) << c.fault;
    }

    Core::Property parameters;
    parameters["Exif.Image.Artist"].SetString("v");
    const auto codec = Conf::FormatCodecVideo::Create("mjpeg", 1920, 1080, parameters);
    const auto withExif = RecordingMetadata::Create();
    // With an EXIF value already present the parameter is not copied; clearing the log keeps this
    // setup call out of the comparison.
    withExif->SetValue("Exif", "Image", "Make", "m");
    withExif->calls.clear();
    MetadataSettings settings;
    settings.SetMetadata(withExif);
    settings.SetFormatCodecParameters(codec);
    EXPECT_EQ(withExif->calls, sizeAndId) << "an existing EXIF section stops the copy";

    settings.SetFormatCodecParameters(nullptr);
    EXPECT_EQ(withExif->calls, sizeAndId) << "a null codec changes nothing";
    // Without any metadata object the call must not throw.
    EXPECT_NO_THROW(MetadataSettings().SetFormatCodecParameters(codec));
}

TEST(MetadataSettings, ClearMetadataClearsSixSectionsInOrder)
{
    const auto metadata = RecordingMetadata::Create();
    MetadataSettings settings;
    settings.SetMetadata(metadata);
    // The names go only to the Exif clear; the other five sections get empty lists, in this fixed
    // order.
    settings.ClearMetadata({"GPSLatitude", "Artist"});
    EXPECT_EQ(metadata->calls, (std::vector<std::string>{"Clear Exif// [GPSLatitude,Artist]", "Clear Comment// []",
                                                         "Clear Iptc// []", "Clear Xmp// []", "Clear XmpPacket// []",
                                                         "Clear IccProfile// []"}));
    EXPECT_NO_THROW(MetadataSettings().ClearMetadata({}));
}

TEST(MetadataSettings, CreateMetadataReadsTheFile)
{
    // Named per process: other runs of this test may share the temporary folder.
    const std::string file =
        testing::TempDir() + "metadata_settings_source_" + std::to_string(::getpid()) + ".bin";
    {
        std::string bytes;
        // Writes the sample in its stream form to a string, then to disk in binary mode so the
        // bytes are unchanged.
        SampleMetadata()->Write(Core::DataOutputString::Create(&bytes));
        std::ofstream(file, std::ios::binary) << bytes;
    }
    MetadataSettings settings;
    settings.CreateMetadata(ioPath(file), nullptr);
    ASSERT_NE(settings.GetMetadata(), nullptr);
    EXPECT_EQ(settings.GetMetadata()->GetRoot(), SampleMetadata()->GetRoot());
    std::remove(file.c_str());
    // Once the file is removed, CreateMetadata throws runtime_error.
    EXPECT_THROW(settings.CreateMetadata(ioPath(file), nullptr), std::runtime_error);
}

} // namespace
