#pragma once

#include "Conf/FrameInfo.h"
#include "FieldTable.h"

// The field table of the frame record of the media-format configuration library, so that
// it nests in our records as "width", "height", "ax", "ay".
template <>
struct PhotoCore::FieldTable<Conf::FrameInfo>
{
    static constexpr auto kEntries =
        std::make_tuple(MakeField<Conf::FrameInfo>("width", &Conf::FrameInfo::width),
                        MakeField<Conf::FrameInfo>("height", &Conf::FrameInfo::height),
                        MakeField<Conf::FrameInfo>("ax", &Conf::FrameInfo::ax),
                        MakeField<Conf::FrameInfo>("ay", &Conf::FrameInfo::ay));
};
