/*
 * Pixel-format ids for the processing records, with values fixed to an external numbering rather
 * than counted up from zero.
 */
#pragma once

#include <cstdint>

namespace Proc {

// Pixel formats, numbered as FFmpeg numbers them.
enum PixFmt : std::int32_t {
    // The values skip numbers, so a format cannot be reached by incrementing or used as a dense
    // array index; -1 stands for no format.
    PIX_FMT_NONE = -1,
    PIX_FMT_YUV420P = 0,
    PIX_FMT_RGB24 = 2,
    PIX_FMT_BGR24 = 3,
    PIX_FMT_YUV422P = 4,
    PIX_FMT_YUV444P = 5,
    PIX_FMT_YUV410P = 6,
    PIX_FMT_YUV411P = 7,
    PIX_FMT_GRAY8 = 8,
    PIX_FMT_PAL8 = 11,
    PIX_FMT_YUVJ420P = 12,
    PIX_FMT_YUVJ422P = 13,
    PIX_FMT_YUVJ444P = 14,
    PIX_FMT_NV12 = 23,
    PIX_FMT_NV21 = 24,
    PIX_FMT_ARGB = 25,
    PIX_FMT_RGBA = 26,
    PIX_FMT_ABGR = 27,
    PIX_FMT_BGRA = 28,
    PIX_FMT_YUV440P = 31,
    PIX_FMT_YUVJ440P = 32,
    PIX_FMT_YUVA420P = 33,
    PIX_FMT_BGR565BE = 40,
    PIX_FMT_BGR565LE = 41,
    PIX_FMT_GBRP = 73,
    PIX_FMT_YUVA422P = 80,
    PIX_FMT_YUVA444P = 81,
    PIX_FMT_GBRAP = 113,
    PIX_FMT_CUDA = 119,
    PIX_FMT_0RGB = 120,
    PIX_FMT_RGB0 = 121,
    PIX_FMT_0BGR = 122,
    PIX_FMT_BGR0 = 123,
    PIX_FMT_YUVJ411P = 140,
};

} // namespace Proc
