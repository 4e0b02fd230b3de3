#pragma once

#include "Conf/FormatCodecExport.h"
#include "Core/Property.h"

#include <boost/smart_ptr/intrusive_ref_counter.hpp>

#include <string>

namespace Conf {

// The description of an encoder or decoder, held by boost::intrusive_ptr.
class FORMAT_CODEC_EXPORT IFormatCodec : public boost::intrusive_ref_counter<IFormatCodec>
{
public:
    // Metadata tag of the codec id.
    static const std::string TAG_CODEC_ID;

    virtual ~IFormatCodec();
    virtual std::string GetCodecID() const = 0;
    // The codec's parameters as named children, in order.
    virtual const Core::Property& GetParameters() const = 0;

protected:
    IFormatCodec() = default;
};

} // namespace Conf
