#pragma once

// JPEGs of the kinds cameras and programs write, made by libjpeg's own encoder, and a photo-like
// picture to put in them.

#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <cstdio>
#include <jpeglib.h>

namespace TestSupport {

// The kinds of JPEG cameras and programs write beyond Qt's own: libjpeg's encoder makes them.
struct JpegKind
{
    const char* name;
    bool progressive = false;
    // MCU rows between restart markers; none when 0.
    int restartRows = 0;
    bool arithmetic = false;
    bool grey = false;
    bool cmyk = false;
    // Colour at the full resolution of brightness (4:4:4), not halved both ways (4:2:0).
    bool fullColour = false;
    // Huffman tables made for the picture, not the standard's.
    bool optimised = false;
    // CMYK stored as YCCK, as Adobe's programs write it.
    bool ycck = false;
    // Colour halved across only (4:2:2).
    bool halfAcross = false;
    int quality = 90;
};
inline const JpegKind BASELINE{"baseline"};
inline const JpegKind PROGRESSIVE{"progressive", true};
// Restart markers numbered 0 to 7 in turn, 7 among them.
inline const JpegKind RESTARTS{"restart markers", false, 1};
inline const JpegKind KINDS[] = {
    BASELINE,
    PROGRESSIVE,
    RESTARTS,
    {"arithmetic", false, 0, true},
    {"arithmetic progressive", true, 0, true},
    {"grey", false, 0, false, true},
    {"CMYK", false, 0, false, false, true},
    {"4:4:4", false, 0, false, false, false, true},
};

// picture encoded by libjpeg as kind at its quality, in the scans of script when one is given;
// CMYK from the complements of its colours.
inline QByteArray LibjpegEncoded(const QImage& picture, const JpegKind& kind, const std::vector<jpeg_scan_info>& script = {})
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &bytes, &size);
    info.image_width = JDIMENSION(picture.width());
    info.image_height = JDIMENSION(picture.height());
    info.input_components = kind.grey ? 1 : kind.cmyk || kind.ycck ? 4 : 3;
    info.in_color_space = kind.grey ? JCS_GRAYSCALE : kind.cmyk || kind.ycck ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    if (kind.ycck)
        jpeg_set_colorspace(&info, JCS_YCCK);
    info.optimize_coding = kind.optimised ? TRUE : FALSE;
    jpeg_set_quality(&info, kind.quality, TRUE);
    if (kind.progressive)
        jpeg_simple_progression(&info);
    if (!script.empty()) {
        info.scan_info = script.data();
        info.num_scans = int(script.size());
    }
    info.restart_in_rows = kind.restartRows;
    info.arith_code = kind.arithmetic ? TRUE : FALSE;
    if (kind.fullColour)
        info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 1;
    if (kind.halfAcross)
        info.comp_info[0].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(size_t(picture.width()) * size_t(info.input_components));
    while (info.next_scanline < info.image_height) {
        const auto* pixels = reinterpret_cast<const QRgb*>(picture.constScanLine(int(info.next_scanline)));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = pixels[x];
            unsigned char* out = &row[size_t(x) * size_t(info.input_components)];
            if (kind.grey) {
                out[0] = uchar(qGray(pixel));
            } else if (kind.cmyk || kind.ycck) {
                out[0] = uchar(255 - qRed(pixel));
                out[1] = uchar(255 - qGreen(pixel));
                out[2] = uchar(255 - qBlue(pixel));
                out[3] = uchar(255 - std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) / 2);
            } else {
                out[0] = uchar(qRed(pixel));
                out[1] = uchar(qGreen(pixel));
                out[2] = uchar(qBlue(pixel));
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray encoded(reinterpret_cast<const char*>(bytes), int(size));
    std::free(bytes);
    return encoded;
}

// A photo's smooth shades, with a few edges and some grain that JPEG spends its bits on.
inline QImage Photo(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int grain = (x * 7 + y * 13) % 5 * 3;
            const bool edge = (x / 40 + y / 30) % 2 == 0;
            line[x] = qRgb(x * 255 / width, edge ? 200 - grain : 60 + grain, y * 255 / height);
        }
    }
    return image;
}

} // namespace TestSupport
