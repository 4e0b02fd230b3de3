#include "PngDecoder_p.h"

#include "Kaleon/WorkspaceWindow.h"
#include "PictureMemory_p.h"
#include "Util/MemoryBudget.h"

#include <QBuffer>
#include <QColorSpace>
#include <QIODevice>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QVector>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstring>

#include <png.h>

namespace Kaleon {

namespace {

// Everything the decode keeps, in one object outside the stack frames libpng's errors jump over.
struct Decoding
{
    png_structp png;
    png_infop info;
    // The chunks after the picture's data.
    png_infop end;
    std::jmp_buf jump;
    QIODevice* device;
    const std::atomic<bool>* abandoned;
    // Why the decode stopped before its end: None once abandoned.
    DecodeRefusal::Reason stopped;
    // From its header on (a width of 0 until then), as stored: libpng gives the colour type and
    // depth of its rows once they are set.
    png_uint_32 width;
    png_uint_32 height;
    int type;
    int depth;
    bool interlaced;
    QImage::Format format;
    size_t stride;
    // The rows decoded so far, mapped for them: at once for as many as the file's data can give,
    // and grown beyond as they arrive, so that a file that declares a vast picture and holds
    // little of it costs little before it is refused.
    uchar* pixels;
    size_t rows;
    // The share of the memory budget its peak takes, from once its header is read (a frame above
    // the jumps owns it).
    Util::MemoryReservation* memory;
    // The rows libpng has written to by now, and what they filled of the share when the decode
    // last looked.
    quint64 written;
    quint64 filledAtLook;
};

[[noreturn]] void Stop(Decoding& decoding, DecodeRefusal::Reason reason)
{
    decoding.stopped = reason;
    std::longjmp(decoding.jump, 1);
}

[[noreturn]] void OnError(png_structp png, png_const_charp message)
{
    // libpng's and zlib's allocations that fail say so; any other error is the file's.
    Stop(*static_cast<Decoding*>(png_get_error_ptr(png)),
         std::strstr(message, "memory") != nullptr ? DecodeRefusal::OutOfMemory : DecodeRefusal::Damaged);
}

// libpng goes on after a warning with what it could read, as Qt's reader does.
void OnWarning(png_structp, png_const_charp) {}

void StopIfAbandoned(Decoding& decoding)
{
    if (decoding.abandoned != nullptr && decoding.abandoned->load(std::memory_order_relaxed))
        Stop(decoding, DecodeRefusal::None);
}

void OnRead(png_structp png, png_bytep data, size_t size)
{
    Decoding& decoding = *static_cast<Decoding*>(png_get_io_ptr(png));
    StopIfAbandoned(decoding);
    while (size > 0) {
        const qint64 read = decoding.device->read(reinterpret_cast<char*>(data), qint64(size));
        if (read <= 0)
            png_error(png, "cut short");
        data += read;
        size -= size_t(read);
    }
}

QImage::Format FormatOf(int type, int depth, bool transparent)
{
    const bool wide = depth == 16;
    const bool alpha = (type & PNG_COLOR_MASK_ALPHA) != 0 || transparent;
    if (type == PNG_COLOR_TYPE_PALETTE)
        return QImage::Format_Indexed8;
    if (type == PNG_COLOR_TYPE_GRAY && !alpha)
        return wide ? QImage::Format_Grayscale16 : QImage::Format_Grayscale8;
    if (wide)
        return alpha ? QImage::Format_RGBA64 : QImage::Format_RGBX64;
    return alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
}

// The header and the chunks before the picture's data.
void ReadHeader(Decoding& decoding)
{
    png_structp png = decoding.png;
    // As Qt's reader: data compressed by encoders that reach back further than they declare.
    png_set_option(png, PNG_MAXIMUM_INFLATE_WINDOW, PNG_OPTION_ON);
    // A size is held to the window's limit, refused as too large, not to libpng's as damaged.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_read_fn(png, &decoding, OnRead);
    png_read_info(png, decoding.info);
    decoding.width = png_get_image_width(png, decoding.info);
    decoding.height = png_get_image_height(png, decoding.info);
    decoding.type = png_get_color_type(png, decoding.info);
    decoding.depth = png_get_bit_depth(png, decoding.info);
    decoding.interlaced = png_get_interlace_type(png, decoding.info) != PNG_INTERLACE_NONE;
    decoding.format = FormatOf(decoding.type, decoding.depth, png_get_valid(png, decoding.info, PNG_INFO_tRNS) != 0);
    decoding.stride = size_t(PictureBytes(QSize(int(decoding.width), 1), decoding.format));
}

// The most memory the decode holds at once: the picture's rows, and libpng's own two (the row it
// reads and the one before), which are large beside them only in a picture of vast width and few
// rows.
quint64 PeakCost(const Decoding& decoding)
{
    return quint64(decoding.stride) * (quint64(decoding.height) + 2);
}

// Whether an image can be made of the picture: Qt counts the bits of a line in an int.
bool ImageHolds(const Decoding& decoding)
{
    static uchar probe;
    return decoding.stride <= size_t(INT_MAX) &&
           !QImage(&probe, int(decoding.width), int(decoding.height), int(decoding.stride), decoding.format).isNull();
}

// Has libpng give rows in the decoding's format, in the byte order Qt keeps it in; how many
// passes the rows are read in.
int GiveRowsInFormat(Decoding& decoding)
{
    png_structp png = decoding.png;
    const bool grey = (decoding.type & PNG_COLOR_MASK_COLOR) == 0;
    const bool wide = decoding.depth == 16;
    const bool little = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
    const QImage::Format format = decoding.format;
    if (format == QImage::Format_Indexed8) {
        png_set_packing(png);
    } else if (format == QImage::Format_Grayscale8 || format == QImage::Format_Grayscale16) {
        png_set_expand_gray_1_2_4_to_8(png);
    } else {
        // A transparent colour as alpha, and grey as RGB.
        png_set_expand(png);
        if (grey)
            png_set_gray_to_rgb(png);
        if (format == QImage::Format_RGB32)
            png_set_filler(png, 0xFF, little ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
        else if (format == QImage::Format_RGBX64)
            png_set_filler(png, 0xFFFF, PNG_FILLER_AFTER);
        // Qt's 32-bit pixels are words: BGRA in memory on a little-endian machine, ARGB on a
        // big-endian one.
        if (!wide && little)
            png_set_bgr(png);
        else if (!wide && format == QImage::Format_ARGB32)
            png_set_swap_alpha(png);
    }
    if (wide && little)
        png_set_swap(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, decoding.info);
    return passes;
}

// Makes room for rows rows of the picture, doubled as they come up to its height (MapRows).
void Grow(Decoding& decoding, size_t rows)
{
    if (rows <= decoding.rows)
        return;
    rows = std::min(size_t(decoding.height), std::max(rows, 2 * decoding.rows));
    uchar* grown = MapRows(decoding.pixels, decoding.rows * decoding.stride, rows * decoding.stride);
    if (grown == nullptr)
        Stop(decoding, DecodeRefusal::OutOfMemory);
    decoding.pixels = grown;
    decoding.rows = rows;
}

// What deflate gives at the most for each byte it reads: 258 bytes for a match it codes in two bits.
constexpr quint64 DEFLATE_MOST_PER_BYTE = 1032;

// The most rows the bytes left in the file can give, each its filter byte and its bytes as stored;
// none where the device does not tell how many it holds. Before libpng is told the rows' format.
size_t RowsTheDataCanGive(const Decoding& decoding)
{
    QIODevice& device = *decoding.device;
    const qint64 left = device.isSequential() ? 0 : device.size() - device.pos();
    if (left <= 0)
        return 0;
    const quint64 stored = quint64(png_get_rowbytes(decoding.png, decoding.info)) + 1;
    return size_t(std::min<quint64>(decoding.height, quint64(left) * DEFLATE_MOST_PER_BYTE / stored + 1));
}

void Unmap(const Decoding& decoding)
{
    UnmapRows(decoding.pixels, decoding.rows * decoding.stride);
}

// Whether libpng first writes to row in pass: an interlaced picture's first pass writes to every
// eighth row, so that its rows are in use long before they are whole.
bool FirstWrittenIn(const Decoding& decoding, int pass, png_uint_32 row)
{
    if (!decoding.interlaced)
        return true;
    for (int earlier = 0; earlier <= pass; ++earlier) {
        if (PNG_ROW_IN_INTERLACE_PASS(row, earlier) && PNG_PASS_COLS(decoding.width, earlier) != 0)
            return earlier == pass;
    }
    return false;
}

void LookAtMemory(Decoding& decoding)
{
    const quint64 filled = decoding.written * decoding.stride;
    if (filled < decoding.filledAtLook + FILL_STEP)
        return;
    decoding.filledAtLook = filled;
    if (!StillCoveredAt(*decoding.memory, filled))
        Stop(decoding, DecodeRefusal::OutOfMemory);
}

// The decode, from its header to its end chunk: this frame and libpng's, which a jump leaves, hold
// no object with a destructor.
void DecodeRows(Decoding& decoding)
{
    ReadHeader(decoding);
    // Checked on the bytes decoded, whatever was checked before: the file may have been rewritten
    // since.
    if (quint64(decoding.width) * decoding.height > quint64(WorkspaceWindow::MAX_PIXELS) || !ImageHolds(decoding))
        Stop(decoding, DecodeRefusal::TooLarge);
    // Before libpng allocates its rows and the picture's are: Linux grants large allocations and
    // ends the process when it cannot hold them as they are used.
    *decoding.memory = Util::MemoryBudget::Reserve(PeakCost(decoding));
    if (!*decoding.memory)
        Stop(decoding, DecodeRefusal::OutOfMemory);
    // Rows the kernel has moved as it grew their mapping are slow to be read for the first time on
    // some machines (a virtual one's page tables): a picture the file can hold is mapped whole, its
    // pages still used only as rows are written. An interlaced one's rows come sparse.
    const size_t rows = decoding.interlaced ? 0 : RowsTheDataCanGive(decoding);
    const int passes = GiveRowsInFormat(decoding);
    Grow(decoding, rows);
    // Never so, but a row libpng gave longer would be written past the picture's.
    if (png_get_rowbytes(decoding.png, decoding.info) > decoding.stride)
        Stop(decoding, DecodeRefusal::Damaged);
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 row = 0; row < decoding.height; ++row) {
            StopIfAbandoned(decoding);
            Grow(decoding, size_t(row) + 1);
            png_read_row(decoding.png, decoding.pixels + row * decoding.stride, nullptr);
            if (FirstWrittenIn(decoding, pass, row)) {
                ++decoding.written;
                LookAtMemory(decoding);
            }
        }
    }
    png_read_end(decoding.png, decoding.end);
}

// step run from libpng's start: whether it ran to its end; else decoding.stopped says why not.
bool Run(Decoding& decoding, void (*step)(Decoding&))
{
    if (setjmp(decoding.jump) != 0)
        return false;
    decoding.stopped = DecodeRefusal::OutOfMemory;
    decoding.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &decoding, OnError, OnWarning);
    if (decoding.png == nullptr)
        return false;
    decoding.info = png_create_info_struct(decoding.png);
    decoding.end = png_create_info_struct(decoding.png);
    if (decoding.info == nullptr || decoding.end == nullptr)
        return false;
    step(decoding);
    return true;
}

// A palette's colours as Qt's reader gives them: alpha from the tRNS chunk, and two of them for a
// palette of one bit whatever it holds, black and white where it lacks them.
QVector<QRgb> ColoursOf(png_structp png, png_infop info, int depth)
{
    png_colorp palette = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &palette, &count);
    png_bytep alpha = nullptr;
    int alphas = 0;
    png_color_16p key = nullptr;
    if (png_get_tRNS(png, info, &alpha, &alphas, &key) == 0 || alpha == nullptr)
        alphas = 0;
    QVector<QRgb> colours = depth == 1 ? QVector<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)} : QVector<QRgb>(count);
    for (int i = 0; i < std::min(count, colours.size()); ++i)
        colours[i] = qRgba(palette[i].red, palette[i].green, palette[i].blue, i < alphas ? alpha[i] : 0xFF);
    return colours;
}

// Qt's reader gives a palette's indices beyond its colours (when it has fewer than 256) as its
// first, and a grey of 2 to 8 bits that its tRNS chunk makes transparent as transparent black: so
// does this decoder.
void AsQtGivesIt(const Decoding& decoding, int colours, bool transparentBlack)
{
    if (colours >= 256 && !transparentBlack)
        return;
    for (size_t row = 0; row < decoding.height; ++row) {
        uchar* line = decoding.pixels + row * decoding.stride;
        if (colours < 256) {
            for (png_uint_32 x = 0; x < decoding.width; ++x)
                line[x] = line[x] < colours ? line[x] : 0;
        }
        if (transparentBlack) {
            auto* pixels = reinterpret_cast<QRgb*>(line);
            for (png_uint_32 x = 0; x < decoding.width; ++x)
                pixels[x] = qAlpha(pixels[x]) == 0 ? 0 : pixels[x];
        }
    }
}

// The colour space as Qt's reader makes it: its ICC profile's where Qt reads it, else sRGB for an
// sRGB chunk, else the gamma of its gAMA chunk, over the primaries of its cHRM chunk where valid.
QColorSpace ColourSpaceOf(png_structp png, png_infop info)
{
    png_charp name = nullptr;
    int compression = 0;
    png_bytep profile = nullptr;
    png_uint_32 size = 0;
    if (png_get_iCCP(png, info, &name, &compression, &profile, &size) != 0) {
        const QColorSpace space =
            QColorSpace::fromIccProfile(QByteArray(reinterpret_cast<const char*>(profile), int(size)));
        if (space.isValid())
            return space;
    }
    if (png_get_valid(png, info, PNG_INFO_sRGB) != 0)
        return QColorSpace(QColorSpace::SRgb);
    double gamma = 0;
    if (png_get_gAMA(png, info, &gamma) == 0 || gamma <= 0)
        return {};
    // In floats, as Qt computes it.
    const float exponent = 1.0f / float(gamma);
    double white[2] = {};
    double red[2] = {};
    double green[2] = {};
    double blue[2] = {};
    if (png_get_cHRM(png, info, &white[0], &white[1], &red[0], &red[1], &green[0], &green[1], &blue[0], &blue[1]) != 0) {
        const QColorSpace space(QPointF(white[0], white[1]), QPointF(red[0], red[1]), QPointF(green[0], green[1]),
                                QPointF(blue[0], blue[1]), QColorSpace::TransferFunction::Gamma, exponent);
        if (space.isValid())
            return space;
    }
    return QColorSpace(QColorSpace::Primaries::SRgb, QColorSpace::TransferFunction::Gamma, exponent);
}

// Text chunks, iTXt in UTF-8 and the others in Latin-1; a key given again is the later text.
void AddTexts(QImage& image, png_structp png, png_infop info)
{
    png_textp texts = nullptr;
    const int count = png_get_text(png, info, &texts, nullptr);
    for (int i = 0; i < count; ++i) {
        const png_text& text = texts[i];
        image.setText(QString::fromLatin1(text.key), text.itxt_length != 0
                                                         ? QString::fromUtf8(text.text, int(text.itxt_length))
                                                         : QString::fromLatin1(text.text, int(text.text_length)));
    }
}

// The picture decoded whole, over its rows, with what Qt's reader gives beside its pixels; null,
// its rows freed, when no image could be made.
QImage Picture(Decoding& decoding)
{
    png_structp png = decoding.png;
    png_infop info = decoding.info;
    const bool indexed = decoding.format == QImage::Format_Indexed8;
    const QVector<QRgb> colours = indexed ? ColoursOf(png, info, decoding.depth) : QVector<QRgb>();
    AsQtGivesIt(decoding, indexed && colours.size() < (1 << decoding.depth) ? colours.size() : 256,
                decoding.format == QImage::Format_ARGB32 && decoding.type == PNG_COLOR_TYPE_GRAY && decoding.depth >= 2);
    QImage image = ImageOverMappedRows(decoding.pixels, decoding.rows * decoding.stride, int(decoding.width),
                                       int(decoding.height), qsizetype(decoding.stride), decoding.format);
    if (image.isNull())
        return image;
    if (indexed)
        image.setColorTable(colours);
    image.setColorSpace(ColourSpaceOf(png, info));
    AddTexts(image, png, info);
    AddTexts(image, png, decoding.end);
    // Qt leaves the defaults where they are 0: no pHYs chunk, or one not in metres.
    image.setDotsPerMeterX(int(png_get_x_pixels_per_meter(png, info)));
    image.setDotsPerMeterY(int(png_get_y_pixels_per_meter(png, info)));
    png_int_32 x = 0;
    png_int_32 y = 0;
    int unit = 0;
    if (png_get_oFFs(png, info, &x, &y, &unit) != 0 && unit == PNG_OFFSET_PIXEL)
        image.setOffset(QPoint(x, y));
    return image;
}

} // namespace

std::optional<quint64> PngDecodeCost(const QByteArray& encoded, bool* alpha)
{
    QBuffer buffer;
    buffer.setData(encoded);
    buffer.open(QIODevice::ReadOnly);
    Decoding decoding{};
    decoding.device = &buffer;
    const bool read = Run(decoding, ReadHeader);
    const quint64 cost = read ? PeakCost(decoding) : 0;
    if (read && alpha != nullptr) {
        *alpha = QImage::toPixelFormat(decoding.format).alphaUsage() == QPixelFormat::UsesAlpha ||
                 (decoding.format == QImage::Format_Indexed8 && png_get_valid(decoding.png, decoding.info, PNG_INFO_tRNS) != 0);
    }
    png_destroy_read_struct(&decoding.png, &decoding.info, &decoding.end);
    return read ? std::optional<quint64>(cost) : std::nullopt;
}

QImage DecodePng(QIODevice& device, const std::atomic<bool>* abandoned, DecodeRefusal& refusal)
{
    refusal = {};
    if (abandoned != nullptr && abandoned->load())
        return {};
    if (!device.isSequential() && !device.seek(0)) {
        refusal.reason = DecodeRefusal::Damaged;
        return {};
    }
    Decoding decoding{};
    Util::MemoryReservation memory;
    decoding.memory = &memory;
    decoding.device = &device;
    decoding.abandoned = abandoned;
    const bool whole = Run(decoding, DecodeRows);
    if (decoding.width != 0)
        refusal.size = QSize(int(decoding.width), int(decoding.height));
    QImage image;
    if (whole)
        image = Picture(decoding);
    else
        Unmap(decoding);
    png_destroy_read_struct(&decoding.png, &decoding.info, &decoding.end);
    if (!whole) {
        refusal.reason = decoding.stopped;
        return {};
    }
    if (image.isNull()) {
        refusal.reason = DecodeRefusal::OutOfMemory;
        return {};
    }
    return HoldingMemory(std::move(image), std::move(memory));
}

} // namespace Kaleon
