/*
 * Declares the concrete video codec description: an id, a frame size and parameters fixed at
 * creation. It is made only through Create, which returns it under boost::intrusive_ptr.
 */
#pragma once

#include "Conf/FormatCodecExport.h"
#include "Conf/IFormatCodecVideo.h"

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Conf {

// A video codec description made from its values.
class FORMAT_CODEC_EXPORT FormatCodecVideo final : public IFormatCodecVideo
{
public:
    static boost::intrusive_ptr<FormatCodecVideo> Create(std::string codecId, unsigned int width, unsigned int height,
                                                         Core::Property parameters = Core::Property());

    ~FormatCodecVideo() override;
    std::string GetCodecID() const override;
    const Core::Property& GetParameters() const override;
    unsigned int GetWidth() const override;
    unsigned int GetHeight() const override;

private:
    // Private, so every instance comes from Create and is held by an intrusive_ptr from the start.
    FormatCodecVideo(std::string codecId, unsigned int width, unsigned int height, Core::Property parameters);

    std::string m_codecId;
    unsigned int m_width;
    unsigned int m_height;
    Core::Property m_parameters;
};

} // namespace Conf
