#pragma once

#include "Conf/IFormatCodecVideo.h"
#include "CoreSettingsGlobal.h"
#include "PhotoUtil/IFormatSettings.h"
#include "PhotoUtil/ISerializable.h"
#include "Proc/IImageMetadata.h"
#include "ioPath.h"

#include <boost/intrusive_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace PhotoCore {

// The metadata of an image (an object of the image-metadata library) and the format
// settings of the file it came from. Copies make their own metadata object through its
// copy operation; GetMetadata and SetMetadata share it. Copies share the format settings.
//
// Note: a record without a metadata object serialises "imageMetadata" as the empty text,
// which reads back as a fresh empty object; ClearMetadata and SetFormatCodecParameters do
// nothing on it.
class CORE_SETTINGS_EXPORT MetadataSettings : public PhotoUtil::ISerializable
{
public:
    using FormatList = PhotoUtil::IFormatSettings::List;

    MetadataSettings();
    MetadataSettings(const MetadataSettings& other);
    MetadataSettings& operator=(const MetadataSettings& other);
    ~MetadataSettings() override;

    // Replaces the metadata object by that of the file at path (the image-metadata
    // library's failures pass through).
    void CreateMetadata(const ioPath& path, const boost::intrusive_ptr<const Conf::IFormatCodecVideo>& codec);
    boost::intrusive_ptr<Proc::IImageMetadata> GetMetadata() const { return m_imageMetadata; }
    void SetMetadata(const boost::intrusive_ptr<Proc::IImageMetadata>& metadata);

    const FormatList& GetOriginalFormatSettings() const { return m_originalFormatSettings; }
    void SetOriginalFormatSettings(const FormatList& settings);
    void SetOriginalFormatSetting(const std::shared_ptr<PhotoUtil::IFormatSettings>& setting);

    // Sets the codec's width, height and id as basic information; then, unless the metadata
    // already has an EXIF section, every codec parameter named "section.block.tag". A null
    // codec does nothing.
    void SetFormatCodecParameters(const boost::intrusive_ptr<const Conf::IFormatCodecVideo>& codec);
    // Clears the EXIF section (with names), then the comment, IPTC, XMP, XMP packet and ICC
    // profile sections; the basic information stays.
    void ClearMetadata(const std::vector<std::string>& names);

    // Writes "imageMetadata" (the metadata's whole byte stream as text) and the format
    // settings, beside the tree's other keys.
    void Serialize(PropertyTree& tree) const override;
    // Installs a fresh empty metadata object, then reads the required "imageMetadata" into
    // it unless the text is empty, then the required format settings. Failures leave the
    // fresh object (possibly read in part) and the old format settings.
    void Deserialize(const PropertyTree& tree) override;

private:
    FormatList m_originalFormatSettings;
    boost::intrusive_ptr<Proc::IImageMetadata> m_imageMetadata;
};

} // namespace PhotoCore
