/*
 * Defines the codec interfaces' tag and id strings and their destructors. It also implements the
 * value-holding video codec, whose getters return exactly what Create was given.
 */
#include "Conf/FormatCodecVideo.h"

namespace Conf {

// These are namespace-scope statics, so static initializers in other translation units must not
// read them; the order of initialization across units is unspecified.
const std::string IFormatCodec::TAG_CODEC_ID = "CodecID";
const std::string IFormatCodecVideo::TAG_WIDTH = "Width";
const std::string IFormatCodecVideo::TAG_HEIGHT = "Height";
const std::string IFormatCodecVideo::CODEC_ID_H265 = "H265";

IFormatCodec::~IFormatCodec() = default;

IFormatCodecVideo::~IFormatCodecVideo() = default;

FormatCodecVideo::FormatCodecVideo(std::string codecId, unsigned int width, unsigned int height,
                                   Core::Property parameters)
    : m_codecId(std::move(codecId))
    , m_width(width)
    , m_height(height)
    , m_parameters(std::move(parameters))
{
}

FormatCodecVideo::~FormatCodecVideo() = default;

boost::intrusive_ptr<FormatCodecVideo> FormatCodecVideo::Create(std::string codecId, unsigned int width,
                                                                unsigned int height, Core::Property parameters)
{
    // The new object's reference count starts at zero, and this intrusive_ptr takes the first
    // reference, so the object is deleted when the last pointer goes.
    return boost::intrusive_ptr<FormatCodecVideo>(
        new FormatCodecVideo(std::move(codecId), width, height, std::move(parameters)));
}

std::string FormatCodecVideo::GetCodecID() const
{
    // Returns a copy, while GetParameters returns a reference that is valid only as long as the
    // object lives.
    return m_codecId;
}

const Core::Property& FormatCodecVideo::GetParameters() const
{
    return m_parameters;
}

unsigned int FormatCodecVideo::GetWidth() const
{
    return m_width;
}

unsigned int FormatCodecVideo::GetHeight() const
{
    return m_height;
}

} // namespace Conf
