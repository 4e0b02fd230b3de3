/*
 * Pins down what SettingsSave writes to a property tree and reads back from it. It also checks how
 * copies and moves treat the format list, the video list and the metadata object, and how a list
 * of format settings serializes. Filled sets every field away from its default, so a round trip or
 * a reset can show each one. The metadata record, the three flags and the video list are never
 * stored, so these tests check that loading leaves them as they were.
 */
#include "CoreTestHelpers.h"
#include "FormatLists.h"
#include "Proc/ImageMetadata.h"
#include "SettingsSave.h"
#include "TreeBuilders.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace PhotoCore;
using namespace CoreTest;
using TestTrees::List;
using TestTrees::Map;
using TestTrees::Value;

namespace {

// A minimal record that always compares equal; it only needs to exist as an entry in the effect
// video list.
class VideoRecord : public Proc::SettingsRecord<VideoRecord>
{
public:
    inline static const std::string CLASS_ID = "testVideoRecord";
    bool operator==(const VideoRecord&) const { return true; }
};

// Holds one real tag, so a copied metadata object can be told from the original by its pointer.
MetadataSettings WithMetadata()
{
    MetadataSettings metadata;
    metadata.SetMetadata(Proc::ImageMetadata::Create());
    metadata.GetMetadata()->SetValue("Exif", "Image", "Artist", "Ann");
    return metadata;
}

SettingsSave Filled()
{
    SettingsSave save;
    save.SetFileName("photo");
    save.SetFileExt("jpg");
    save.SetCodecID("mjpeg");
    save.SetSaveThumbnail(false);
    save.SetFormatSetting(std::make_shared<JpegSettings>(85));
    // Png(6) is of a different class from the JPEG entry, so both stay and the list ends with two
    // entries.
    save.SetFormatSetting(Png(6));
    save.SetWaitMode(false);
    save.SetForceSuffix(true);
    save.SetOpenNewFile(false);
    save.AddEffectVideoSetting(std::make_shared<VideoRecord>());
    save.SetMetadataSettings(WithMetadata());
    return save;
}

TEST(SettingsSave, WrittenKeys)
{
    struct Case
    {
        const char* fault;
        void (*change)(SettingsSave&);
        PropertyTree fileSettings;
        PropertyTree extra; // the other written keys, or null
    };
    // Every case expects a fileSettings map and a formatSettings list, both always written. The
    // extra map holds any other top-level keys, so a default save has exactly those two keys.
    // saveThumbnail appears only when false, and codecID only when it is non-empty.
    const Case cases[] = {
        {"default_writes_empty_file_settings", [](SettingsSave&) {}, Map({}), PropertyTree()},
        {"thumbnail_written_only_as_false", [](SettingsSave& s) { s.SetSaveThumbnail(false); }, Map({}),
         Map({{"saveThumbnail", Value(false)}})},
        {"name_without_extension", [](SettingsSave& s) { s.SetFileName("a"); }, Map({{"fileName", Value("a")}}),
         PropertyTree()},
        {"codec_id_when_set", [](SettingsSave& s) { s.SetCodecID("png"); }, Map({}), Map({{"codecID", Value("png")}})},
        {"unsaved_fields_write_nothing",
         [](SettingsSave& s) {
             s.SetWaitMode(false);
             s.SetForceSuffix(true);
             s.SetOpenNewFile(false);
             // A null entry is accepted into the video list; nothing from that list reaches the
             // tree.
             s.AddEffectVideoSetting(nullptr);
             s.SetMetadataSettings(WithMetadata());
         },
         Map({}), PropertyTree()},
    };
    for (const Case& c : cases) {
        SettingsSave save;
        c.change(save);
        PropertyTree expected = Map({{"fileSettings", c.fileSettings}, {"formatSettings", List({})}});
        // A null extra means no keys beyond the two fixed ones; a map's entries are merged over
        // the base expectation.
        if (c.extra.isMap())
            for (const auto& [key, value] : c.extra.getMap())
                expected[key] = value;
        EXPECT_EQ(Saved(save), expected) << c.fault;
    }
}

TEST(SettingsSave, ReusedTreeKeepsWhatIsNotWritten)
{
    SettingsSave save;
    save.SetFileName("new");
    // Saving into a tree that already has keys shows that the writer only overwrites what it
    // writes. The empty codec id and the empty extension are skipped, so the stale values survive
    // beside the new file name.
    const PropertyTree tree = Saved(save, Map({{"codecID", Value("stale")},
                                               {"fileSettings", Map({{"fileExt", Value("old")}})},
                                               {"other", Value(1)}}));
    EXPECT_EQ(tree["codecID"], Value("stale")) << "an empty codec id is skipped, the old one stays";
    EXPECT_EQ(tree["fileSettings"], Map({{"fileName", Value("new")}, {"fileExt", Value("old")}}));
    EXPECT_TRUE(tree.contains("other"));
}

TEST(SettingsSave, RoundTripReadsStoredFieldsAndKeepsTheRest)
{
    const SettingsSave source = Filled();
    SettingsSave loaded;
    // Set before loading so the load can be seen not to touch them. Wait mode stays true and the
    // null video entry stays. Force suffix and open-new-file keep their defaults of false and
    // true.
    loaded.SetWaitMode(true);
    loaded.AddEffectVideoSetting(nullptr);
    loaded.Deserialize(Saved(source));
    EXPECT_EQ(loaded.GetFileName(), "photo");
    EXPECT_EQ(loaded.GetFileExt(), "jpg");
    EXPECT_EQ(loaded.GetCodecID(), "mjpeg");
    EXPECT_FALSE(loaded.GetSaveThumbnail());
    EXPECT_TRUE(SameFormats(loaded.GetFormatSettings(), source.GetFormatSettings()));
    EXPECT_TRUE(loaded.GetWaitMode()) << "flags are not stored";
    EXPECT_FALSE(loaded.GetForceSuffix());
    EXPECT_TRUE(loaded.GetOpenNewFile());
    EXPECT_EQ(loaded.GetEffectsVideoSettings().size(), 1u);
    EXPECT_EQ(loaded.GetMetadataSettings().GetMetadata(), nullptr) << "metadata is not stored";

    SettingsSave reset = Filled();
    // A tree with only the required format list resets the stored fields to their defaults: empty
    // names, saveThumbnail true and no formats. The unstored wait flag, the video list and the
    // metadata from Filled stay.
    reset.Deserialize(Map({{"formatSettings", List({})}}));
    EXPECT_EQ(reset.GetFileName(), "");
    EXPECT_EQ(reset.GetFileExt(), "");
    EXPECT_EQ(reset.GetCodecID(), "");
    EXPECT_TRUE(reset.GetSaveThumbnail());
    EXPECT_TRUE(reset.GetFormatSettings().empty());
    EXPECT_FALSE(reset.GetWaitMode());
    EXPECT_EQ(reset.GetEffectsVideoSettings().size(), 1u);
    EXPECT_NE(reset.GetMetadataSettings().GetMetadata(), nullptr);

    reset.Deserialize(Map({{"fileSettings", Map({{"fileExt", Value("png")}})}, {"formatSettings", List({})}}));
    EXPECT_EQ(reset.GetFileName(), "");
    EXPECT_EQ(reset.GetFileExt(), "png");
    // Without formatSettings the load throws std::out_of_range from a map lookup, and the message
    // text is checked as well.
    try {
        reset.Deserialize(Map({}));
        FAIL() << "the format settings key is required";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid map<K, T> key");
    }
}

TEST(SettingsSave, CopiesShareListsAndCopyMetadata)
{
    const SettingsSave source = Filled();
    // A copy holds the same list elements as its source but its own metadata object. The vectors
    // themselves are separate, so clearing the copy's formats leaves the source's two entries.
    SettingsSave copy(source);
    EXPECT_EQ(copy.GetFormatSettings()[0], source.GetFormatSettings()[0]);
    EXPECT_EQ(copy.GetEffectsVideoSettings()[0], source.GetEffectsVideoSettings()[0]);
    EXPECT_NE(copy.GetMetadataSettings().GetMetadata(), source.GetMetadataSettings().GetMetadata());
    copy.SetFormatSettings({});
    EXPECT_EQ(source.GetFormatSettings().size(), 2u);

    SettingsSave moveSource = Filled();
    const auto metadata = moveSource.GetMetadataSettings().GetMetadata();
    // A move empties the source's lists but leaves the source its metadata pointer, while the
    // target gets a different metadata object. The flags and the file name move along.
    SettingsSave moved(std::move(moveSource));
    EXPECT_EQ(moved.GetFileName(), "photo");
    EXPECT_FALSE(moved.GetWaitMode());
    EXPECT_EQ(moved.GetFormatSettings().size(), 2u);
    EXPECT_TRUE(moveSource.GetFormatSettings().empty());
    EXPECT_TRUE(moveSource.GetEffectsVideoSettings().empty());
    EXPECT_EQ(moveSource.GetMetadataSettings().GetMetadata(), metadata) << "a move copies the metadata";
    EXPECT_NE(moved.GetMetadataSettings().GetMetadata(), metadata);

    SettingsSave assigned;
    // Move assignment behaves the same way: the lists move out and the source keeps a non-null
    // metadata object.
    assigned = std::move(moved);
    EXPECT_EQ(assigned.GetEffectsVideoSettings().size(), 1u);
    EXPECT_TRUE(moved.GetEffectsVideoSettings().empty());
    EXPECT_TRUE(moved.GetFormatSettings().empty());
    EXPECT_NE(moved.GetMetadataSettings().GetMetadata(), nullptr);
}

TEST(SettingsSave, ListOperations)
{
    SettingsSave save;
    const auto record = std::make_shared<VideoRecord>();
    save.AddEffectVideoSetting(record);
    save.AddEffectVideoSetting(record);
    EXPECT_EQ(save.GetEffectsVideoSettings(), (SettingsSave::EffectVideoList{record, record}));

    save.SetFormatSetting(Png(1));
    save.SetFormatSetting(std::make_shared<JpegSettings>(50));
    const auto replacement = Png(9);
    // A setting replaces the entry of its own class at that entry's index. Here the PNG at index 0
    // is swapped and the JPEG at index 1 stays. A null setting throws std::invalid_argument.
    save.SetFormatSetting(replacement);
    ASSERT_EQ(save.GetFormatSettings().size(), 2u) << "a setting of the same class replaces";
    EXPECT_EQ(save.GetFormatSettings()[0], replacement);
    EXPECT_THROW(save.SetFormatSetting(nullptr), std::invalid_argument);
}

TEST(FormatSettings, StoredListsReadBackAsTheyWereWritten)
{
    const PhotoUtil::IFormatSettings::List list = {std::make_shared<JpegSettings>(85), nullptr, Png(6)};
    PropertyTree node = Value("stale");
    // Serializing replaces whatever the node held with a list. Each setting becomes a map of its
    // own keys plus its name, and a null entry becomes a null tree at the same position.
    PhotoUtil::IFormatSettings::SerializeFormatSettings(node, list);
    EXPECT_EQ(node, List({Map({{"quality", Value(85)}, {"name", Value("jpegSettings")}}), PropertyTree(),
                          Map({{"compression", Value(6)}, {"name", Value("pngSettings")}})}));

    PhotoUtil::IFormatSettings::List read = {Png(1)};
    PhotoUtil::IFormatSettings::DeserializeFormatSettings(node, read);
    EXPECT_TRUE(SameFormats(read, list));
    // Reading replaces the list's contents; reading a null tree leaves it empty.
    PhotoUtil::IFormatSettings::DeserializeFormatSettings(PropertyTree(), read);
    EXPECT_TRUE(read.empty());

    read = {Png(1)};
    // A map entry without a name throws std::out_of_range, and a map in place of the list throws
    // std::runtime_error. After both failures the list still holds its single PNG.
    EXPECT_THROW(PhotoUtil::IFormatSettings::DeserializeFormatSettings(List({Map({{"quality", Value(1)}})}), read),
                 std::out_of_range);
    EXPECT_THROW(PhotoUtil::IFormatSettings::DeserializeFormatSettings(Map({}), read), std::runtime_error);
    EXPECT_EQ(read.size(), 1u) << "a failed read leaves the list";
    // Building a format setting from the name "x" and a scalar value throws std::invalid_argument.
    EXPECT_THROW(PhotoUtil::FormatSettings("x", Value(1)), std::invalid_argument);
}

} // namespace
