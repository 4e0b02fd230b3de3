#include "JpegDecoder_p.h"

#include <QByteArray>
#include <QColorSpace>
#include <QTransform>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
// After jpeglib.h, which it needs; it names libjpeg's warnings.
#include <jerror.h>

namespace Kaleon {

namespace {

// The decoder is handed the bytes in pieces, so that an abandoned read stops soon even while
// libjpeg reads a progressive picture's every scan before its first row.
constexpr size_t INPUT_PIECE = 256 * 1024;
// Rows decoded between two looks at whether the read was abandoned.
constexpr JDIMENSION ROWS_PER_BATCH = 32;
// Bytes an encoder may leave after the data of a scan, as padding; more is picture data that the
// decoder did not use, the picture before it decoded from damaged data.
constexpr unsigned STRAY_BYTES = 16;

enum class Outcome { Whole, Damaged, Abandoned, Failed };

// Everything the decode keeps, in one object outside the stack frames libjpeg's errors jump over.
struct Decoding
{
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    jpeg_source_mgr source;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    const uchar* data;
    size_t size;
    size_t at;
    const std::atomic<bool>* abandoned;
    Outcome outcome;
    // The rows decoded so far (malloc'ed), grown as they arrive: a file that declares a vast
    // picture and holds little of it costs little before it is refused.
    uchar* pixels;
    size_t rows;
    size_t stride;
    JOCTET* profile;
    unsigned int profileSize;
    int orientation;
};

Decoding& DecodingOf(j_common_ptr info)
{
    return *static_cast<Decoding*>(info->client_data);
}

[[noreturn]] void Stop(j_common_ptr info, Outcome outcome)
{
    Decoding& decoding = DecodingOf(info);
    decoding.outcome = outcome;
    std::longjmp(decoding.jump, 1);
}

[[noreturn]] void OnError(j_common_ptr info)
{
    Stop(info, Outcome::Failed);
}

void OnOutput(j_common_ptr) {}

// libjpeg goes on after a warning; those that mean picture data is missing or wrong, and so
// would show as a grey, smeared or shifted part of it, stop the decode.
void OnMessage(j_common_ptr info, int level)
{
    if (level >= 0)
        return;
    switch (info->err->msg_code) {
    case JWRN_HIT_MARKER:
    case JWRN_JPEG_EOF:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
        Stop(info, Outcome::Damaged);
    case JWRN_EXTRANEOUS_DATA:
        // Bytes between the segments before the first scan lose nothing.
        if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > 0 &&
            unsigned(info->err->msg_parm.i[0]) > STRAY_BYTES)
            Stop(info, Outcome::Damaged);
        break;
    default:
        break;
    }
}

void StopIfAbandoned(j_common_ptr info)
{
    const std::atomic<bool>* abandoned = DecodingOf(info).abandoned;
    if (abandoned != nullptr && abandoned->load(std::memory_order_relaxed))
        Stop(info, Outcome::Abandoned);
}

// Called by libjpeg for every row of blocks, also while it reads a progressive picture's scans
// before its first row, however little input they take.
void OnProgress(j_common_ptr info)
{
    StopIfAbandoned(info);
}

void OnInitSource(j_decompress_ptr) {}

void OnTermSource(j_decompress_ptr) {}

boolean OnFillInput(j_decompress_ptr info)
{
    StopIfAbandoned(reinterpret_cast<j_common_ptr>(info));
    Decoding& decoding = DecodingOf(reinterpret_cast<j_common_ptr>(info));
    // The end marker was found before decoding; libjpeg stops there.
    if (decoding.at >= decoding.size)
        Stop(reinterpret_cast<j_common_ptr>(info), Outcome::Damaged);
    const size_t piece = std::min(INPUT_PIECE, decoding.size - decoding.at);
    info->src->next_input_byte = decoding.data + decoding.at;
    info->src->bytes_in_buffer = piece;
    decoding.at += piece;
    return TRUE;
}

void OnSkipInput(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* source = info->src;
    while (size_t(count) > source->bytes_in_buffer) {
        count -= long(source->bytes_in_buffer);
        source->bytes_in_buffer = 0;
        OnFillInput(info);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= size_t(count);
}

// The orientation a camera recorded in the EXIF block of an APP1 segment (1 to 8), 1 when none.
int OrientationOf(const jpeg_marker_struct* marker)
{
    for (; marker != nullptr; marker = marker->next) {
        if (marker->marker != JPEG_APP0 + 1 || marker->data_length < 14 ||
            std::memcmp(marker->data, "Exif\0\0", 6) != 0)
            continue;
        const uchar* tiff = marker->data + 6;
        const size_t size = marker->data_length - 6;
        const bool big = tiff[0] == 'M' && tiff[1] == 'M';
        if (!big && !(tiff[0] == 'I' && tiff[1] == 'I'))
            return 1;
        const auto word = [tiff, big](size_t at) -> unsigned {
            return big ? unsigned(tiff[at]) << 8 | tiff[at + 1] : unsigned(tiff[at + 1]) << 8 | tiff[at];
        };
        const auto longWord = [&word, big](size_t at) -> size_t {
            return big ? size_t(word(at)) << 16 | word(at + 2) : size_t(word(at + 2)) << 16 | word(at);
        };
        if (word(2) != 42)
            return 1;
        const size_t directory = longWord(4);
        if (directory > size || size - directory < 2)
            return 1;
        const unsigned entries = word(directory);
        for (unsigned i = 0; i < entries && directory + 2 + (size_t(i) + 1) * 12 <= size; ++i) {
            const size_t entry = directory + 2 + size_t(i) * 12;
            if (word(entry) != 0x0112)
                continue;
            const unsigned value = word(entry + 8);
            return word(entry + 2) == 3 && value >= 1 && value <= 8 ? int(value) : 1;
        }
        return 1;
    }
    return 1;
}

// The picture as the orientation tag says it is seen: mirrored left to right and top to
// bottom as the tag says, then turned a quarter clockwise.
QImage Upright(QImage image, int orientation)
{
    struct Turn
    {
        bool mirrored;
        bool flipped;
        bool quarter;
    };
    static constexpr Turn TURNS[] = {
        {false, false, false}, {true, false, false}, {true, true, false}, {false, true, false},
        {false, true, true},   {false, false, true}, {true, false, true}, {true, true, true},
    };
    const Turn& turn = TURNS[orientation - 1];
    if (turn.mirrored || turn.flipped)
        image = std::move(image).mirrored(turn.mirrored, turn.flipped);
    if (turn.quarter)
        image = image.transformed(QTransform().rotate(90));
    return image;
}

// Whether size bytes can hold the picture info declares. A Huffman coder spends at least a bit on
// every block of a component in the scan that holds its first coefficient; an arithmetic coder can
// spend a small fraction of one on a block like its neighbour, and no bound holds for it.
bool CanHold(const jpeg_decompress_struct& info, size_t size)
{
    if (info.arith_code)
        return true;
    unsigned long long fewest = ULLONG_MAX;
    for (int i = 0; i < info.num_components; ++i) {
        const jpeg_component_info& component = info.comp_info[i];
        fewest = std::min(fewest, static_cast<unsigned long long>(component.width_in_blocks) * component.height_in_blocks);
    }
    return fewest / 8 <= size;
}

// Makes room for rows rows of the picture.
void Grow(Decoding& decoding, size_t rows)
{
    if (rows <= decoding.rows)
        return;
    void* grown = std::realloc(decoding.pixels, rows * decoding.stride);
    if (grown == nullptr)
        Stop(reinterpret_cast<j_common_ptr>(&decoding.info), Outcome::Failed);
    decoding.pixels = static_cast<uchar*>(grown);
    decoding.rows = rows;
}

// The decode, from its start to its end or to the jump of an error: this frame and libjpeg's,
// which a jump leaves, hold no object with a destructor.
void DecodeRows(Decoding& decoding)
{
    jpeg_decompress_struct& info = decoding.info;
    jpeg_create_decompress(&info);
    decoding.source.init_source = OnInitSource;
    decoding.source.fill_input_buffer = OnFillInput;
    decoding.source.skip_input_data = OnSkipInput;
    decoding.source.resync_to_restart = jpeg_resync_to_restart;
    decoding.source.term_source = OnTermSource;
    info.src = &decoding.source;
    decoding.progress.progress_monitor = OnProgress;
    info.progress = &decoding.progress;
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    if (!CanHold(info, decoding.size))
        Stop(reinterpret_cast<j_common_ptr>(&info), Outcome::Damaged);
    // RGB straight into the picture's 32-bit pixels; CMYK and other three-channel colours
    // through a row of their own.
    if (info.out_color_space == JCS_RGB)
        info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    const bool grey = info.out_color_space == JCS_GRAYSCALE;
    const bool direct = grey || info.out_color_space == JCS_EXT_BGRX || info.out_color_space == JCS_EXT_XRGB;
    if (info.num_components != 1 && info.num_components != 3 && info.num_components != 4)
        Stop(reinterpret_cast<j_common_ptr>(&info), Outcome::Failed);
    decoding.orientation = OrientationOf(info.marker_list);
    if (!jpeg_read_icc_profile(&info, &decoding.profile, &decoding.profileSize))
        decoding.profile = nullptr;

    jpeg_start_decompress(&info);
    decoding.stride = (size_t(info.output_width) * (grey ? 1 : 4) + 3) & ~size_t(3);
    JSAMPARRAY own = direct ? nullptr
                            : (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                        info.output_width * JDIMENSION(info.output_components), 1);
    while (info.output_scanline < info.output_height) {
        StopIfAbandoned(reinterpret_cast<j_common_ptr>(&info));
        const JDIMENSION first = info.output_scanline;
        const JDIMENSION batch = std::min(ROWS_PER_BATCH, info.output_height - first);
        // Doubled as the rows come, up to the picture's height.
        Grow(decoding, std::min(size_t(info.output_height), std::max(size_t(first + batch), 2 * decoding.rows)));
        if (direct) {
            JSAMPROW rows[ROWS_PER_BATCH];
            for (JDIMENSION i = 0; i < batch; ++i)
                rows[i] = decoding.pixels + (first + i) * decoding.stride;
            jpeg_read_scanlines(&info, rows, batch);
            continue;
        }
        for (JDIMENSION i = 0; i < batch; ++i) {
            jpeg_read_scanlines(&info, own, 1);
            const JSAMPLE* in = own[0];
            auto* out = reinterpret_cast<QRgb*>(decoding.pixels + (first + i) * decoding.stride);
            if (info.out_color_space == JCS_CMYK) {
                // Inverted, as Adobe's programs write it and as Qt reads every CMYK JPEG.
                for (JDIMENSION x = 0; x < info.output_width; ++x, in += 4) {
                    const int k = in[3];
                    out[x] = qRgb(k * in[0] / 255, k * in[1] / 255, k * in[2] / 255);
                }
            } else {
                for (JDIMENSION x = 0; x < info.output_width; ++x, in += 3)
                    out[x] = qRgb(in[0], in[1], in[2]);
            }
        }
    }
    jpeg_finish_decompress(&info);
}

// Whether the JPEG in data runs on to its end marker with every segment on the way whole. The
// marker cannot occur earlier: segments are skipped by their length, and in the compressed data
// a 0xFF byte is always followed by a zero byte, a restart marker or a marker that ends it.
bool JpegReachesItsEnd(const uchar* data, qint64 size)
{
    if (size < 2 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    qint64 at = 2;
    while (at < size) {
        // Compressed data, and bytes the decoder skips between segments, up to the next 0xFF.
        const void* next = std::memchr(data + at, 0xFF, size_t(size - at));
        if (next == nullptr)
            return false;
        at = static_cast<const uchar*>(next) - data + 1;
        while (at < size && data[at] == 0xFF)
            ++at;
        if (at >= size)
            return false;
        const uchar marker = data[at++];
        if (marker == 0xD9)
            return true;
        // A zero byte that keeps a 0xFF of the data, a restart marker, or a marker of no length.
        if (marker == 0x00 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01)
            continue;
        if (at + 2 > size)
            return false;
        const int length = data[at] << 8 | data[at + 1];
        if (length < 2)
            return false;
        at += length;
    }
    return false;
}

Outcome Run(Decoding& decoding)
{
    if (setjmp(decoding.jump) != 0)
        return decoding.outcome;
    DecodeRows(decoding);
    return Outcome::Whole;
}

} // namespace

QImage DecodeJpeg(const uchar* data, size_t size, const std::atomic<bool>* abandoned,
                  QImageReader::ImageReaderError& error)
{
    if (abandoned != nullptr && abandoned->load())
        return {};
    if (!JpegReachesItsEnd(data, qint64(size))) {
        error = QImageReader::InvalidDataError;
        return {};
    }
    Decoding decoding{};
    decoding.data = data;
    decoding.size = size;
    decoding.abandoned = abandoned;
    decoding.orientation = 1;
    decoding.info.err = jpeg_std_error(&decoding.errors);
    decoding.errors.error_exit = OnError;
    decoding.errors.emit_message = OnMessage;
    decoding.errors.output_message = OnOutput;
    decoding.info.client_data = &decoding;
    const Outcome outcome = Run(decoding);

    const int width = int(decoding.info.output_width);
    const int height = int(decoding.info.output_height);
    const bool grey = decoding.info.out_color_space == JCS_GRAYSCALE;
    const int unit = decoding.info.density_unit;
    const int perUnitX = decoding.info.X_density;
    const int perUnitY = decoding.info.Y_density;
    jpeg_destroy_decompress(&decoding.info);
    QByteArray profile;
    if (decoding.profile != nullptr)
        profile = QByteArray(reinterpret_cast<const char*>(decoding.profile), int(decoding.profileSize));
    std::free(decoding.profile);
    if (outcome != Outcome::Whole) {
        std::free(decoding.pixels);
        if (outcome != Outcome::Abandoned)
            error = QImageReader::InvalidDataError;
        return {};
    }

    QImage image(decoding.pixels, width, height, int(decoding.stride),
                 grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32, std::free, decoding.pixels);
    if (image.isNull()) {
        std::free(decoding.pixels);
        error = QImageReader::InvalidDataError;
        return {};
    }
    // Dots per inch, or per centimetre.
    if (unit == 1) {
        image.setDotsPerMeterX(int(100. * perUnitX / 2.54));
        image.setDotsPerMeterY(int(100. * perUnitY / 2.54));
    } else if (unit == 2) {
        image.setDotsPerMeterX(100 * perUnitX);
        image.setDotsPerMeterY(100 * perUnitY);
    }
    if (!profile.isEmpty())
        image.setColorSpace(QColorSpace::fromIccProfile(profile));
    return Upright(std::move(image), decoding.orientation);
}

} // namespace Kaleon
