/*
 * Defines the text names that address sections, blocks and tags of image metadata, one value
 * constant, and the interface's destructor.
 */
#include "Proc/IImageMetadata.h"

namespace Proc {

// These texts become the node names that Write stores, so changing one stops it from addressing
// nodes in streams written before.
const std::string IImageMetadata::EXIF = "Exif";
const std::string IImageMetadata::COMMENT = "Comment";
const std::string IImageMetadata::IPTC = "Iptc";
const std::string IImageMetadata::XMP = "Xmp";
const std::string IImageMetadata::XMP_PACKET = "XmpPacket";
const std::string IImageMetadata::ICC_PROFILE = "IccProfile";
const std::string IImageMetadata::BASE_INFO_MAIN = "BaseInfoMain";
const std::string IImageMetadata::BASE_INFO = "BaseInfo";
const std::string IImageMetadata::BLOCK_IMAGE = "Image";
const std::string IImageMetadata::TAG_XRESOLUTION = "XResolution";
const std::string IImageMetadata::TAG_YRESOLUTION = "YResolution";
const std::string IImageMetadata::TAG_RESOLUTION_UOM = "ResolutionUnit";
// The EXIF code of "inches".
const std::string IImageMetadata::VAL_RESOLUTION_UOM_PPI = "2";

IImageMetadata::~IImageMetadata() = default;

} // namespace Proc
