/*
 * Holds an image's metadata object and its source file's format settings, and moves both through a
 * property tree. Copying goes through CopyOf. SetFormatCodecParameters writes codec facts into the
 * metadata and ClearMetadata removes sections, each only when a metadata object exists. Serialize
 * writes the metadata through a string output stream into a text scalar, and Deserialize reads
 * that text back through a string input stream into a new object.
 */
#include "MetadataSettings.h"

#include "Core/DataInputString.h"
#include "Core/DataOutputString.h"
#include "Proc/ImageMetadata.h"

#include <sstream>

namespace PhotoCore {

namespace {

// Serialize and Deserialize share this key; the format settings go under their own key in the same
// tree.
const std::string kImageMetadataKey = "imageMetadata";

// A null source gives null instead of being dereferenced.
boost::intrusive_ptr<Proc::IImageMetadata> CopyOf(const boost::intrusive_ptr<Proc::IImageMetadata>& metadata)
{
    return metadata ? metadata->Copy() : nullptr;
}

// "a.b.c" gives a, b, c; "" gives nothing; a trailing "." adds no empty part, ".." does.
std::vector<std::string> NameParts(const std::string& name)
{
    std::vector<std::string> parts;
    std::istringstream in(name);
    std::string part;
    while (std::getline(in, part, '.'))
        parts.push_back(part);
    return parts;
}

} // namespace

MetadataSettings::MetadataSettings() = default;

MetadataSettings::MetadataSettings(const MetadataSettings& other)
    : ISerializable(other)
    , m_originalFormatSettings(other.m_originalFormatSettings)
    , m_imageMetadata(CopyOf(other.m_imageMetadata))
{
}

MetadataSettings& MetadataSettings::operator=(const MetadataSettings& other)
{
    if (this != &other) {
        // The metadata copy is made before any member changes, so a throwing Copy leaves this
        // object as it was.
        auto metadata = CopyOf(other.m_imageMetadata);
        m_originalFormatSettings = other.m_originalFormatSettings;
        m_imageMetadata.swap(metadata);
    }
    return *this;
}

MetadataSettings::~MetadataSettings() = default;

void MetadataSettings::CreateMetadata(const ioPath& path, const boost::intrusive_ptr<const Conf::IFormatCodecVideo>& codec)
{
    m_imageMetadata = Proc::ImageMetadata::Create(path, codec);
}

void MetadataSettings::SetMetadata(const boost::intrusive_ptr<Proc::IImageMetadata>& metadata)
{
    m_imageMetadata = metadata;
}

void MetadataSettings::SetOriginalFormatSettings(const FormatList& settings)
{
    m_originalFormatSettings = settings;
}

void MetadataSettings::SetOriginalFormatSetting(const std::shared_ptr<PhotoUtil::IFormatSettings>& setting)
{
    PhotoUtil::IFormatSettings::SetFormatSetting(m_originalFormatSettings, setting);
}

void MetadataSettings::SetFormatCodecParameters(const boost::intrusive_ptr<const Conf::IFormatCodecVideo>& codec)
{
    if (!codec || !m_imageMetadata)
        return;
    using Proc::IImageMetadata;
    Proc::IImageMetadata& metadata = *m_imageMetadata;
    metadata.SetValue(IImageMetadata::BASE_INFO_MAIN, IImageMetadata::BASE_INFO, Conf::IFormatCodecVideo::TAG_WIDTH,
                      std::to_string(codec->GetWidth()));
    metadata.SetValue(IImageMetadata::BASE_INFO_MAIN, IImageMetadata::BASE_INFO, Conf::IFormatCodecVideo::TAG_HEIGHT,
                      std::to_string(codec->GetHeight()));
    metadata.SetValue(IImageMetadata::BASE_INFO_MAIN, IImageMetadata::BASE_INFO, Conf::IFormatCodec::TAG_CODEC_ID,
                      codec->GetCodecID());
    // Metadata that has its own EXIF section keeps it as it is.
    if (metadata.GetRoot().ChildExists(IImageMetadata::EXIF))
        return;
    // Example: a parameter named "A.B.C" splits into three parts and sets tag C of block B in
    // section A; "A.B" or "A.B.C.D" give two or four parts and are skipped.
    for (const Core::Property& parameter : codec->GetParameters()) {
        const std::vector<std::string> parts = NameParts(parameter.Name());
        if (parts.size() == 3)
            metadata.SetValue(parts[0], parts[1], parts[2], parameter.GetString());
    }
}

void MetadataSettings::ClearMetadata(const std::vector<std::string>& names)
{
    if (!m_imageMetadata)
        return;
    using Proc::IImageMetadata;
    // Only the EXIF clear receives the caller's names; each of the five other sections gets an
    // empty list.
    m_imageMetadata->Clear(IImageMetadata::EXIF, "", "", names);
    for (const std::string* section : {&IImageMetadata::COMMENT, &IImageMetadata::IPTC, &IImageMetadata::XMP,
                                       &IImageMetadata::XMP_PACKET, &IImageMetadata::ICC_PROFILE})
        m_imageMetadata->Clear(*section, "", "", {});
}

void MetadataSettings::Serialize(PropertyTree& tree) const
{
    std::string buffer;
    if (m_imageMetadata)
        m_imageMetadata->Write(Core::DataOutputString::Create(&buffer));
    // Assignment replaces any earlier "imageMetadata" value in the tree.
    tree[kImageMetadataKey] = PropertyTree(PropertyTreeScalar(std::move(buffer)));
    PhotoUtil::IFormatSettings::SerializeFormatSettings(tree[PhotoUtil::IFormatSettings::FORMAT_SETTINGS],
                                                        m_originalFormatSettings);
}

void MetadataSettings::Deserialize(const PropertyTree& tree)
{
    // The new object is installed before any read, so from here on the settings hold a non-null
    // metadata pointer, even when the reads below throw.
    m_imageMetadata = Proc::ImageMetadata::Create();
    std::string buffer;
    tree[kImageMetadataKey].getScalar().convertTo(buffer);
    if (!buffer.empty())
        m_imageMetadata->Read(Core::DataInputString::Create(&buffer));
    PhotoUtil::IFormatSettings::DeserializeFormatSettings(tree[PhotoUtil::IFormatSettings::FORMAT_SETTINGS],
                                                          m_originalFormatSettings);
}

} // namespace PhotoCore
