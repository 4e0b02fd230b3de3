#pragma once

#include "Core/IDataInput.h"
#include "Core/IDataOutput.h"
#include "Core/Property.h"
#include "Proc/ImageMetadataExport.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/smart_ptr/intrusive_ref_counter.hpp>

#include <string>
#include <vector>

namespace Proc {

// The metadata of an image: text values under section, block and tag, held by
// boost::intrusive_ptr. The root property has one child per section, each section one per
// block and each block one per tag.
class IMAGE_METADATA_EXPORT IImageMetadata : public boost::intrusive_ref_counter<IImageMetadata>
{
public:
    // Sections.
    static const std::string EXIF;
    static const std::string COMMENT;
    static const std::string IPTC;
    static const std::string XMP;
    static const std::string XMP_PACKET;
    static const std::string ICC_PROFILE;
    static const std::string BASE_INFO_MAIN;
    // Blocks.
    static const std::string BASE_INFO;
    static const std::string BLOCK_IMAGE;
    // Tags and values.
    static const std::string TAG_XRESOLUTION;
    static const std::string TAG_YRESOLUTION;
    static const std::string TAG_RESOLUTION_UOM;
    static const std::string VAL_RESOLUTION_UOM_PPI;

    virtual ~IImageMetadata();

    // Writes every value as a byte stream.
    virtual void Write(const boost::intrusive_ptr<Core::IDataOutput>& output) const = 0;
    // Replaces the content by a stream that Write produced; throws std::runtime_error for
    // a stream that is malformed, truncated or followed by more bytes, and then keeps the
    // old content.
    virtual void Read(const boost::intrusive_ptr<Core::IDataInput>& input) = 0;
    // An independent object with the same values.
    virtual boost::intrusive_ptr<IImageMetadata> Copy() const = 0;
    virtual const Core::Property& GetRoot() const = 0;
    // Sets the value, creating section, block and tag as needed; any bytes are kept.
    virtual void SetValue(const std::string& section, const std::string& block, const std::string& tag,
                          const std::string& value) = 0;
    // Clears the node that section, block and tag address (empty trailing names address the
    // level above; an empty section addresses nothing). With no names the node goes
    // entirely; otherwise only the tags beneath it that carry one of the names.
    virtual void Clear(const std::string& section, const std::string& block, const std::string& tag,
                       const std::vector<std::string>& names) = 0;

protected:
    IImageMetadata() = default;
    IImageMetadata(const IImageMetadata&) = default;
    IImageMetadata& operator=(const IImageMetadata&) = default;
};

} // namespace Proc
