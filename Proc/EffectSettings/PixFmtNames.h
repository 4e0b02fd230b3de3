#pragma once

#include "EffectSettingsGlobal.h"
#include "EnumNames.h"
#include "FieldTable.h"
#include "Proc/PixFmt.h"

#include <array>

namespace PhotoCore {

// Pixel-format names; a name not in the table reads as None (-1).
template <>
struct EnumNames<Proc::PixFmt>
{
    using E = Proc::PixFmt;
    static constexpr std::array<EnumName<E>, 34> kTable{{
        {Proc::PIX_FMT_NONE, "None"},
        {Proc::PIX_FMT_YUV420P, "YUV420P"},
        {Proc::PIX_FMT_RGB24, "RGB24"},
        {Proc::PIX_FMT_BGR24, "BGR24"},
        {Proc::PIX_FMT_YUV422P, "YUV422P"},
        {Proc::PIX_FMT_YUV444P, "YUV444P"},
        {Proc::PIX_FMT_YUV410P, "YUV410P"},
        {Proc::PIX_FMT_YUV411P, "YUV411P"},
        {Proc::PIX_FMT_GRAY8, "GRAY8"},
        {Proc::PIX_FMT_PAL8, "PAL8"},
        {Proc::PIX_FMT_YUVJ420P, "YUVJ420P"},
        {Proc::PIX_FMT_YUVJ422P, "YUVJ422P"},
        {Proc::PIX_FMT_YUVJ444P, "YUVJ444P"},
        {Proc::PIX_FMT_NV12, "NV12"},
        {Proc::PIX_FMT_NV21, "NV21"},
        {Proc::PIX_FMT_ARGB, "ARGB"},
        {Proc::PIX_FMT_RGBA, "RGBA"},
        {Proc::PIX_FMT_ABGR, "ABGR"},
        {Proc::PIX_FMT_BGRA, "BGRA"},
        {Proc::PIX_FMT_YUV440P, "YUV440P"},
        {Proc::PIX_FMT_YUVJ440P, "YUVJ440P"},
        {Proc::PIX_FMT_YUVA420P, "YUVA420P"},
        {Proc::PIX_FMT_0RGB, "_0RGB"},
        {Proc::PIX_FMT_RGB0, "RGB0"},
        {Proc::PIX_FMT_0BGR, "_0BGR"},
        {Proc::PIX_FMT_BGR0, "BGR0"},
        {Proc::PIX_FMT_YUVA444P, "YUVA444P"},
        {Proc::PIX_FMT_YUVA422P, "YUVA422P"},
        {Proc::PIX_FMT_YUVJ411P, "YUVJ411P"},
        {Proc::PIX_FMT_GBRP, "GBRP"},
        {Proc::PIX_FMT_GBRAP, "GBRAP"},
        {Proc::PIX_FMT_CUDA, "CUDA"},
        {Proc::PIX_FMT_BGR565BE, "BGR565BE"},
        {Proc::PIX_FMT_BGR565LE, "BGR565LE"},
    }};
    static constexpr E kFallback = Proc::PIX_FMT_NONE;
};

// The pixel format named by a scalar tree (options are not consulted); anything else is None.
EFFECT_SETTINGS_EXPORT void ReadEnumByName(const ReadOptions& options, const PropertyTree& tree, Proc::PixFmt& value);
// Replaces the tree by the format's name, or the empty text for a format without one.
EFFECT_SETTINGS_EXPORT void WriteEnumByName(const WriteOptions& options, Proc::PixFmt value, PropertyTree& tree);

} // namespace PhotoCore
