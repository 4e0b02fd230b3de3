#pragma once

#include "Conf/FormatCodecExport.h"
#include "Conf/IFormatCodec.h"

#include <string>

namespace Conf {

// A codec of pictures: it adds the frame size.
class FORMAT_CODEC_EXPORT IFormatCodecVideo : public IFormatCodec
{
public:
    // Metadata tags of the frame size.
    static const std::string TAG_WIDTH;
    static const std::string TAG_HEIGHT;
    // Codec ids.
    static const std::string CODEC_ID_H265;

    ~IFormatCodecVideo() override;
    virtual unsigned int GetWidth() const = 0;
    virtual unsigned int GetHeight() const = 0;

protected:
    IFormatCodecVideo() = default;
};

} // namespace Conf
