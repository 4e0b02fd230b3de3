#pragma once

#include "Conf/IFormatCodecVideo.h"
#include "Proc/IImageMetadata.h"
#include "Proc/ImageMetadataExport.h"
#include "ioPath.h"

#include <boost/intrusive_ptr.hpp>

namespace Proc {

// Metadata kept in memory.
class IMAGE_METADATA_EXPORT ImageMetadata final : public IImageMetadata
{
public:
    // A new, empty object.
    static boost::intrusive_ptr<IImageMetadata> Create();
    // The metadata of the file at path. This stand-in decodes no image format: a file that
    // holds a metadata stream (as Write produces it) gives its values, any other file gives
    // empty metadata. Throws std::runtime_error when the file cannot be opened or its
    // stream is malformed. The codec is not consulted.
    static boost::intrusive_ptr<IImageMetadata> Create(const ioPath& path,
                                                       const boost::intrusive_ptr<const Conf::IFormatCodecVideo>& codec);

    ~ImageMetadata() override;

    void Write(const boost::intrusive_ptr<Core::IDataOutput>& output) const override;
    void Read(const boost::intrusive_ptr<Core::IDataInput>& input) override;
    boost::intrusive_ptr<IImageMetadata> Copy() const override;
    const Core::Property& GetRoot() const override;
    void SetValue(const std::string& section, const std::string& block, const std::string& tag,
                  const std::string& value) override;
    void Clear(const std::string& section, const std::string& block, const std::string& tag,
               const std::vector<std::string>& names) override;

private:
    ImageMetadata() = default;
    ImageMetadata(const ImageMetadata&) = default;

    Core::Property m_root;
};

} // namespace Proc
