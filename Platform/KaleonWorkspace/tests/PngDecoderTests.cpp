// The PNG decoder: the picture Qt's own reader gives, of every kind a PNG holds; a damaged or hostile
// file refused as damaged before it costs memory; a picture too large, or whose memory cannot be
// had before or while its rows are filled, refused for that; and a decode abandoned stopped at its
// next read of input or row.

#include "MemoryAnswer.h"
#include "PngChunks.h"

#include "PictureMemory_p.h"
#include "PictureReader_p.h"
#include "PngDecoder_p.h"
#include "Util/MemoryBudget.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <png.h>
#include <zlib.h>

#include <unistd.h>

namespace PngDecoding {

using TestSupport::BigEndian;
using TestSupport::BigEndianAt;
using TestSupport::DataOf;
using TestSupport::WithChunkData;

constexpr quint64 MiB = quint64(1) << 20;

// The first (mapped) or second (resident) of the process's memory readings, in bytes.
quint64 MemoryReading(int field)
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readLine().split(' ').value(field).toULongLong() * quint64(::sysconf(_SC_PAGESIZE));
}

// The memory the process has mapped by now (its virtual size): what any allocation of the picture's
// size takes, from the heap or mapped for it, used or not.
quint64 MappedNow()
{
    return MemoryReading(0);
}

// The memory in use by the process now: what it has written to of what it mapped.
quint64 ResidentNow()
{
    return MemoryReading(1);
}

using Chunks = std::function<void(png_structp, png_infop)>;

// A kind of PNG, written by libpng: its samples step through every value of its depth, a palette's
// indices through every index its depth holds, beyond its colours when it has fewer.
struct Kind
{
    std::string fault;
    int type;
    int depth;
    // What the decoder gives it as.
    QImage::Format format;
    QSize size = {37, 23};
    bool interlaced = false;
    // A tRNS chunk: alpha for the first half of a palette, else the colour of the pixel at (1, 1).
    bool transparent = false;
    // A palette's colours; all its depth holds when 0.
    int colours = 0;
    // Chunks set before the picture's data, and after it.
    Chunks before = {};
    Chunks after = {};
    // One sample value throughout: compressed to next to nothing.
    bool flat = false;
    // Qt's reader gives other pixels than those written: they are compared with those.
    bool qtMisreads = false;
};

int Channels(int type)
{
    switch (type) {
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    default:
        return 1;
    }
}

unsigned Sample(const Kind& kind, int x, int y, int channel)
{
    if (kind.flat)
        return kind.depth == 16 ? 0x8080 : (1u << kind.depth) / 2;
    const unsigned value = kind.depth == 16 ? unsigned(x * 4099 + y * 7919 + channel * 1237)
                                            : unsigned(x * 37 + y * 101 + channel * 59 + x / 7);
    return value & ((1u << kind.depth) - 1);
}

void OnWrite(png_structp png, png_bytep data, size_t size)
{
    static_cast<QByteArray*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), int(size));
}

void OnFlush(png_structp) {}

[[noreturn]] void OnWriteError(png_structp, png_const_charp message)
{
    std::fprintf(stderr, "libpng could not write a test picture: %s\n", message);
    std::abort();
}

QByteArray Written(const Kind& kind)
{
    QByteArray png;
    png_structp writing = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnWriteError, nullptr);
    png_infop info = png_create_info_struct(writing);
    png_set_write_fn(writing, &png, OnWrite, OnFlush);
    png_set_check_for_invalid_index(writing, 0);
    png_set_compression_level(writing, 1);
    png_set_IHDR(writing, info, png_uint_32(kind.size.width()), png_uint_32(kind.size.height()), kind.depth, kind.type,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    std::vector<png_byte> alpha;
    if (kind.type == PNG_COLOR_TYPE_PALETTE) {
        palette.resize(size_t(kind.colours != 0 ? kind.colours : 1 << kind.depth));
        for (size_t i = 0; i < palette.size(); ++i)
            palette[i] = {png_byte(i * 37), png_byte(i * 11 + 5), png_byte(255 - i)};
        png_set_PLTE(writing, info, palette.data(), int(palette.size()));
        if (kind.transparent) {
            alpha.resize((palette.size() + 1) / 2);
            for (size_t i = 0; i < alpha.size(); ++i)
                alpha[i] = png_byte(i * 255 / alpha.size());
            png_set_tRNS(writing, info, alpha.data(), int(alpha.size()), nullptr);
        }
    } else if (kind.transparent) {
        png_color_16 key{};
        key.gray = png_uint_16(Sample(kind, 1, 1, 0));
        key.red = key.gray;
        key.green = png_uint_16(Sample(kind, 1, 1, 1));
        key.blue = png_uint_16(Sample(kind, 1, 1, 2));
        png_set_tRNS(writing, info, nullptr, 0, &key);
    }
    if (kind.before)
        kind.before(writing, info);
    png_write_info(writing, info);
    const int channels = Channels(kind.type);
    std::vector<std::vector<png_byte>> rows(size_t(kind.size.height()), std::vector<png_byte>(png_get_rowbytes(writing, info)));
    std::vector<png_bytep> pointers;
    for (int y = 0; y < kind.size.height(); ++y) {
        std::vector<png_byte>& row = rows[size_t(y)];
        if (kind.flat && y > 0) {
            row = rows.front();
            pointers.push_back(row.data());
            continue;
        }
        for (int x = 0; x < kind.size.width(); ++x) {
            for (int channel = 0; channel < channels; ++channel) {
                const unsigned value = Sample(kind, x, y, channel);
                const size_t sample = size_t(x) * size_t(channels) + size_t(channel);
                if (kind.depth == 16) {
                    row[sample * 2] = png_byte(value >> 8);
                    row[sample * 2 + 1] = png_byte(value);
                } else {
                    const size_t bit = sample * size_t(kind.depth);
                    row[bit / 8] = png_byte(row[bit / 8] | value << (8 - size_t(kind.depth) - bit % 8));
                }
            }
        }
        pointers.push_back(row.data());
    }
    // Interlaced pictures are written pass by pass from the whole rows.
    png_write_image(writing, pointers.data());
    if (kind.after)
        kind.after(writing, info);
    png_write_end(writing, info);
    png_destroy_write_struct(&writing, &info);
    return png;
}

// The bytes of a PNG as the decoder reads them: counts its reads and what the process has
// mapped at each, and abandons the decode at the read numbered abandonAt (never when 0).
class WatchedBytes : public QBuffer
{
public:
    explicit WatchedBytes(const QByteArray& bytes, int abandonAt = 0) : m_abandonAt(abandonAt)
    {
        setData(bytes);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    int Reads() const { return m_reads; }
    int ReadsAfterAbandoned() const { return m_readsAfter; }
    // The most the process had mapped beyond what it had when this was made, at any read.
    quint64 MostMapped() const { return m_most; }

    std::atomic<bool> abandoned{false};

protected:
    qint64 readData(char* data, qint64 size) override
    {
        if (abandoned)
            ++m_readsAfter;
        else if (++m_reads == m_abandonAt)
            abandoned = true;
        const quint64 now = MappedNow();
        m_most = std::max(m_most, now > m_before ? now - m_before : 0);
        return QBuffer::readData(data, size);
    }

private:
    int m_abandonAt;
    int m_reads = 0;
    int m_readsAfter = 0;
    const quint64 m_before = MappedNow();
    quint64 m_most = 0;
};

struct Decoded
{
    QImage image;
    Kaleon::DecodeRefusal refusal;
};

Decoded Decode(WatchedBytes& bytes)
{
    Decoded decoded;
    decoded.image = Kaleon::DecodePng(bytes, &bytes.abandoned, decoded.refusal);
    return decoded;
}

Decoded Decode(const QByteArray& png)
{
    WatchedBytes bytes(png);
    return Decode(bytes);
}

// png with the size its header declares set to width × height; its data stays that of its own.
QByteArray Declaring(const QByteArray& png, quint32 width, quint32 height)
{
    const int header = DataOf(png, "IHDR");
    return WithChunkData(png, "IHDR", BigEndian(width) + BigEndian(height) + png.mid(header + 8, 5));
}

// png with the byte at of it changed.
QByteArray Flipped(QByteArray png, int at)
{
    png[at] = char(png[at] ^ 0x5A);
    return png;
}

// An ICC profile of a class Qt does not read (an output device's), which libpng takes.
QByteArray PrinterProfile()
{
    QByteArray profile = QColorSpace(QColorSpace::AdobeRgb).iccProfile();
    return profile.replace(12, 4, "prtr");
}

void SetProfile(png_structp png, png_infop info, const QByteArray& profile)
{
    png_set_iCCP(png, info, "profile", PNG_COMPRESSION_TYPE_BASE, reinterpret_cast<png_const_bytep>(profile.constData()),
                 png_uint_32(profile.size()));
}

void SetText(png_structp png, png_infop info, int compression, const char* key, const char* text)
{
    png_text chunk{};
    chunk.compression = compression;
    chunk.key = const_cast<char*>(key);
    chunk.text = const_cast<char*>(text);
    png_set_text(png, info, &chunk, 1);
}

// The pixels written for kind, 16-bit RGB with a transparent colour.
QImage Written16BitRgb(const Kind& kind)
{
    QImage image(kind.size, QImage::Format_RGBA64);
    const auto key = [&kind](int x, int y) {
        return std::vector<unsigned>{Sample(kind, x, y, 0), Sample(kind, x, y, 1), Sample(kind, x, y, 2)};
    };
    for (int y = 0; y < kind.size.height(); ++y) {
        for (int x = 0; x < kind.size.width(); ++x) {
            const bool clear = kind.transparent && key(x, y) == key(1, 1);
            image.setPixelColor(x, y, QColor::fromRgba64(quint16(Sample(kind, x, y, 0)), quint16(Sample(kind, x, y, 1)),
                                                         quint16(Sample(kind, x, y, 2)), clear ? 0 : 0xFFFF));
        }
    }
    return image;
}

// Where a and b, of one size and format, first differ, and how; empty where they do not.
std::string FirstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return "another size or format";
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgba64 one = a.pixelColor(x, y).rgba64();
            const QRgba64 other = b.pixelColor(x, y).rgba64();
            if (one != other)
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(quint64(one)) +
                       ", not " + std::to_string(quint64(other));
        }
    }
    return {};
}

TEST(PngDecoder, APngOfEveryKindGivesThePictureQtsReaderGives)
{
    constexpr int GREY = PNG_COLOR_TYPE_GRAY;
    constexpr int GREY_ALPHA = PNG_COLOR_TYPE_GRAY_ALPHA;
    constexpr int RGB = PNG_COLOR_TYPE_RGB;
    constexpr int RGBA = PNG_COLOR_TYPE_RGB_ALPHA;
    constexpr int PALETTE = PNG_COLOR_TYPE_PALETTE;
    const Chunks gamma = [](png_structp png, png_infop info) { png_set_gAMA(png, info, 1 / 1.8); };
    const Kind kinds[] = {
        {"1-bit grey read otherwise than Qt reads it", GREY, 1, QImage::Format_Grayscale8},
        {"2-bit grey read otherwise", GREY, 2, QImage::Format_Grayscale8},
        {"4-bit grey read otherwise", GREY, 4, QImage::Format_Grayscale8},
        {"8-bit grey read otherwise", GREY, 8, QImage::Format_Grayscale8},
        {"16-bit grey narrowed or in the wrong byte order", GREY, 16, QImage::Format_Grayscale16},
        {"1-bit grey's transparent shade lost", GREY, 1, QImage::Format_ARGB32, {37, 23}, false, true},
        {"2-bit grey's transparent shade not transparent black", GREY, 2, QImage::Format_ARGB32, {37, 23}, false, true},
        {"8-bit grey's transparent shade not transparent black", GREY, 8, QImage::Format_ARGB32, {37, 23}, false, true},
        {"16-bit grey's transparent shade lost", GREY, 16, QImage::Format_RGBA64, {37, 23}, false, true},
        {"grey with alpha read otherwise", GREY_ALPHA, 8, QImage::Format_ARGB32},
        {"16-bit grey with alpha read otherwise", GREY_ALPHA, 16, QImage::Format_RGBA64},
        {"RGB's channels in the wrong order", RGB, 8, QImage::Format_RGB32},
        {"16-bit RGB narrowed or in the wrong byte order", RGB, 16, QImage::Format_RGBX64},
        {"RGB's transparent colour lost", RGB, 8, QImage::Format_ARGB32, {37, 23}, false, true},
        // Qt's reader puts its 6 bytes a pixel in 8.
        {"16-bit RGB's transparent colour lost", RGB, 16, QImage::Format_RGBA64, {37, 23}, false, true, 0, {}, {}, false,
         true},
        {"RGBA read otherwise", RGBA, 8, QImage::Format_ARGB32},
        {"16-bit RGBA read otherwise", RGBA, 16, QImage::Format_RGBA64},
        {"a 1-bit palette read otherwise", PALETTE, 1, QImage::Format_Indexed8},
        {"a 2-bit palette read otherwise", PALETTE, 2, QImage::Format_Indexed8},
        {"a 4-bit palette read otherwise", PALETTE, 4, QImage::Format_Indexed8},
        {"an 8-bit palette read otherwise", PALETTE, 8, QImage::Format_Indexed8},
        {"a palette's alpha lost", PALETTE, 8, QImage::Format_Indexed8, {37, 23}, false, true},
        {"indices beyond a palette's colours shown otherwise", PALETTE, 8, QImage::Format_Indexed8, {37, 23}, false,
         false, 100},
        {"indices beyond a 4-bit palette's colours shown otherwise", PALETTE, 4, QImage::Format_Indexed8, {37, 23},
         false, true, 5},
        {"a 1-bit palette of one colour shown otherwise", PALETTE, 1, QImage::Format_Indexed8, {37, 23}, false, false, 1},
        {"interlaced RGB read otherwise", RGB, 8, QImage::Format_RGB32, {37, 23}, true},
        {"interlaced 16-bit RGBA of an odd size read otherwise", RGBA, 16, QImage::Format_RGBA64, {13, 7}, true},
        {"an interlaced 4-bit palette narrower than Adam7's pattern read otherwise", PALETTE, 4, QImage::Format_Indexed8,
         {3, 50}, true},
        {"interlaced transparent grey of 2 bits read otherwise", GREY, 2, QImage::Format_ARGB32, {9, 2}, true, true},
        {"an interlaced picture of one pixel read otherwise", GREY, 1, QImage::Format_Grayscale8, {1, 1}, true},
        {"a picture of one row read otherwise", RGB, 8, QImage::Format_RGB32, {101, 1}},
        {"a picture of one column read otherwise", GREY_ALPHA, 8, QImage::Format_ARGB32, {1, 67}},
        {"a gamma without primaries given another colour space", RGB, 8, QImage::Format_RGB32, {37, 23}, false, false, 0,
         gamma},
        {"a gamma's primaries lost", RGB, 8, QImage::Format_RGB32, {37, 23}, false, false, 0,
         [](png_structp png, png_infop info) {
             png_set_gAMA(png, info, 1 / 2.2);
             png_set_cHRM(png, info, 0.3127, 0.3290, 0.64, 0.33, 0.21, 0.71, 0.15, 0.06);
         }},
        {"sRGB's chunk ignored, or its gamma taken over it", RGB, 8, QImage::Format_RGB32, {37, 23}, false, false, 0,
         [](png_structp png, png_infop info) { png_set_sRGB_gAMA_and_cHRM(png, info, PNG_sRGB_INTENT_PERCEPTUAL); }},
        {"an embedded profile lost", RGBA, 16, QImage::Format_RGBA64, {37, 23}, false, false, 0,
         [](png_structp png, png_infop info) { SetProfile(png, info, QColorSpace(QColorSpace::AdobeRgb).iccProfile()); }},
        {"a profile Qt cannot read taken over the gamma", RGB, 8, QImage::Format_RGB32, {37, 23}, false, false, 0,
         [&gamma](png_structp png, png_infop info) {
             SetProfile(png, info, PrinterProfile());
             gamma(png, info);
         }},
        {"texts lost, decoded otherwise or not replaced by those after the picture", RGB, 8, QImage::Format_RGB32,
         {37, 23}, false, false, 0,
         [](png_structp png, png_infop info) {
             SetText(png, info, PNG_TEXT_COMPRESSION_NONE, "Title", "Caf\xe9");
             SetText(png, info, PNG_TEXT_COMPRESSION_zTXt, "Comment", "packed  away");
             png_text international{};
             international.compression = PNG_ITXT_COMPRESSION_zTXt;
             international.key = const_cast<char*>("Author");
             international.text = const_cast<char*>("J\xc3\xb6rg");
             international.lang = const_cast<char*>("de");
             png_set_text(png, info, &international, 1);
         },
         [](png_structp png, png_infop info) { SetText(png, info, PNG_TEXT_COMPRESSION_NONE, "Title", "Later"); }},
        {"a density in metres lost", RGB, 8, QImage::Format_RGB32, {37, 23}, false, false, 0,
         [](png_structp png, png_infop info) { png_set_pHYs(png, info, 3780, 5000, PNG_RESOLUTION_METER); }},
        {"a density of no unit taken for metres", RGB, 8, QImage::Format_RGB32, {37, 23}, false, false, 0,
         [](png_structp png, png_infop info) { png_set_pHYs(png, info, 2, 3, PNG_RESOLUTION_UNKNOWN); }},
        {"an offset lost", RGB, 8, QImage::Format_RGB32, {37, 23}, false, false, 0,
         [](png_structp png, png_infop info) { png_set_oFFs(png, info, -5, 17, PNG_OFFSET_PIXEL); }},
        // Qt's reader applies none.
        {"an orientation applied", RGB, 8, QImage::Format_RGB32, {37, 23}, false, false, 0,
         [](png_structp png, png_infop info) {
             static png_byte exif[] = {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3,
                                       0, 0, 0, 1, 0, 6, 0, 0, 0, 0, 0, 0};
             png_set_eXIf_1(png, info, sizeof exif, exif);
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.fault);
        const QByteArray png = Written(kind);
        QBuffer buffer;
        buffer.setData(png);
        QImageReader qt(&buffer);
        qt.setAutoTransform(true);
        const QImage expected = qt.read();
        ASSERT_FALSE(expected.isNull()) << qt.errorString().toStdString();
        const QImage pixels = kind.qtMisreads ? Written16BitRgb(kind) : expected;
        const Decoded decoded = Decode(png);
        ASSERT_FALSE(decoded.image.isNull()) << decoded.refusal.reason;
        EXPECT_EQ(decoded.image.format(), kind.format);
        const QImage::Format common = kind.depth == 16 ? QImage::Format_RGBA64 : QImage::Format_ARGB32;
        EXPECT_EQ(FirstDifference(decoded.image.convertToFormat(common), pixels.convertToFormat(common)), "");
        EXPECT_TRUE(decoded.image.colorSpace() == expected.colorSpace()) << "another colour space";
        EXPECT_EQ(decoded.image.textKeys(), expected.textKeys());
        for (const QString& key : expected.textKeys())
            EXPECT_EQ(decoded.image.text(key).toStdString(), expected.text(key).toStdString()) << key.toStdString();
        EXPECT_EQ(decoded.image.dotsPerMeterX(), expected.dotsPerMeterX());
        EXPECT_EQ(decoded.image.dotsPerMeterY(), expected.dotsPerMeterY());
        EXPECT_EQ(decoded.image.offset(), expected.offset());
    }
}

const Kind PHOTO{"photo", PNG_COLOR_TYPE_RGB, 8, QImage::Format_RGB32, {320, 240}};

TEST(PngDecoder, ADamagedOrHostilePngIsRefusedAsDamagedBeforeItCostsItsPicture)
{
    const QByteArray png = Written(PHOTO);
    Kind interlaced = PHOTO;
    interlaced.interlaced = true;
    Kind tiny = PHOTO;
    tiny.size = {16, 16};
    Kind tinyInterlaced = interlaced;
    tinyInterlaced.size = {16, 16};
    const int data = DataOf(png, "IDAT");
    const int dataLength = DataOf(png, "IEND") - 12 - data;
    struct Case
    {
        const char* fault;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"a PNG cut in half decoded", png.left(png.size() / 2)},
        {"a PNG cut in its header decoded", png.left(20)},
        {"a PNG without its end chunk decoded", png.chopped(12)},
        {"an interlaced PNG cut short decoded", Written(interlaced).left(Written(interlaced).size() * 3 / 4)},
        {"a bad checksum of the header ignored", Flipped(png, DataOf(png, "IHDR") + 13)},
        {"a bad checksum of the picture's data ignored", Flipped(png, data + dataLength)},
        {"a bad checksum of the end chunk ignored", Flipped(png, png.size() - 1)},
        {"damaged compressed data decoded", WithChunkData(png, "IDAT", Flipped(png.mid(data, dataLength), 1))},
        {"compressed data that ends before the last row decoded",
         WithChunkData(png, "IDAT", png.mid(data, dataLength / 2))},
        {"bytes that are not a PNG decoded", QByteArray("\x89PNG\r\n\x1a\x0b", 8) + png.mid(8)},
        {"a 20000 × 20000 header over the data of 16 × 16 pixels decoded", Declaring(Written(tiny), 20000, 20000)},
        {"an interlaced 20000 × 20000 header over the data of 16 × 16 pixels decoded",
         Declaring(Written(tinyInterlaced), 20000, 20000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        EXPECT_TRUE(QImage::fromData(c.bytes).isNull()) << "Qt's reader takes it";
        // Memory the process may have, so that only the damage stops the decode; counts the looks.
        int looks = 0;
        const TestSupport::MemoryAnswer memory([&looks] {
            ++looks;
            return std::optional<quint64>(quint64(1) << 40);
        });
        WatchedBytes bytes(c.bytes);
        const Decoded decoded = Decode(bytes);
        EXPECT_TRUE(decoded.image.isNull());
        EXPECT_EQ(decoded.refusal.reason, Kaleon::DecodeRefusal::Damaged);
        // The rows of a 20000 × 20000 picture take 1.6 GB: those of 16 read as its first take 1.3 MB.
        EXPECT_LT(bytes.MostMapped(), 16 * MiB) << "allocated for more than the rows it read";
        EXPECT_LE(looks, 1) << "filled rows it had no data for";
        // As the window words it.
        QString error;
        EXPECT_TRUE(Kaleon::DecodePicture(c.bytes, Kaleon::PictureColours::AsStored, &error).isNull());
        EXPECT_EQ(error.toStdString(), "the picture in it is damaged or incomplete.");
    }
    EXPECT_EQ(Util::MemoryBudget::PendingForTesting(), 0u);
}

TEST(PngDecoder, APngOfMorePixelsThanTheWindowOrAnImageHoldsIsRefusedBeforeAnythingIsAllocated)
{
    const QByteArray tiny = Written({"tiny", PNG_COLOR_TYPE_RGB, 8, QImage::Format_RGB32, {16, 16}});
    struct Case
    {
        const char* fault;
        QSize size;
    };
    const Case cases[] = {
        {"20001 × 20000 decoded", {20001, 20000}},
        {"2000000 × 300, wider than libpng's own limit, refused as damaged", {2000000, 300}},
        {"400000000 × 1, within the window's pixels but not an image's line, decoded", {400000000, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const QByteArray png = Declaring(tiny, quint32(c.size.width()), quint32(c.size.height()));
        int asked = 0;
        const TestSupport::MemoryAnswer memory([&asked] {
            ++asked;
            return std::optional<quint64>(quint64(1) << 40);
        });
        WatchedBytes bytes(png);
        const Decoded decoded = Decode(bytes);
        EXPECT_TRUE(decoded.image.isNull());
        ASSERT_EQ(decoded.refusal.reason, Kaleon::DecodeRefusal::TooLarge);
        EXPECT_EQ(decoded.refusal.size, c.size);
        EXPECT_EQ(asked, 0) << "its memory was reserved";
        EXPECT_LE(bytes.pos(), qint64(DataOf(png, "IDAT"))) << "its data was read";
        QString error;
        EXPECT_TRUE(Kaleon::DecodePicture(png, Kaleon::PictureColours::AsStored, &error).isNull());
        EXPECT_EQ(error.toStdString(), "at " + std::to_string(c.size.width()) + " × " + std::to_string(c.size.height()) +
                                           " pixels it is too large.");
    }
}

// What a save or print claims for a PNG's decode, from its header alone, is what the decode then
// reserves: a claim short of it would let later work take what the decode needs. A decode whose
// share does not fit is refused before it reads the picture's data.
TEST(PngDecoder, ThePeakFromTheHeaderIsWhatTheDecodeReservesAndIsRefusedBeforeAllocatingWhereItDoesNotFit)
{
    struct Case
    {
        const char* fault;
        Kind kind;
    };
    const Case cases[] = {
        {"RGB's 4 bytes a pixel", PHOTO},
        {"grey of 1 bit decoded into a byte a pixel", {"", PNG_COLOR_TYPE_GRAY, 1, QImage::Format_Grayscale8, {333, 201}}},
        {"16-bit RGBA's 8 bytes a pixel", {"", PNG_COLOR_TYPE_RGB_ALPHA, 16, QImage::Format_RGBA64, {333, 201}}},
        {"a palette's byte a pixel, interlaced", {"", PNG_COLOR_TYPE_PALETTE, 2, QImage::Format_Indexed8, {333, 201}, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const QByteArray png = Written(c.kind);
        const std::optional<quint64> cost = Kaleon::PngDecodeCost(png);
        ASSERT_TRUE(cost);
        const quint64 pixels = quint64(Decode(png).image.sizeInBytes());
        EXPECT_GE(*cost, pixels);
        EXPECT_LE(*cost, pixels + pixels / 50) << "more than the pixels and libpng's few rows";
        for (const quint64 memory : {*cost, *cost - 1}) {
            const TestSupport::MemoryAnswer answer(memory + Util::MemoryBudget::kMargin);
            WatchedBytes bytes(png);
            const Decoded decoded = Decode(bytes);
            const bool fits = memory == *cost;
            EXPECT_EQ(decoded.image.isNull(), !fits) << memory << " of " << *cost;
            EXPECT_EQ(decoded.refusal.reason, fits ? Kaleon::DecodeRefusal::None : Kaleon::DecodeRefusal::OutOfMemory);
            if (!fits) {
                EXPECT_LE(bytes.pos(), qint64(DataOf(png, "IDAT"))) << "its data was read";
            }
        }
    }
    EXPECT_FALSE(Kaleon::PngDecodeCost(QByteArray("not a PNG")));
    EXPECT_FALSE(Kaleon::PngDecodeCost(Written(PHOTO).left(20)));
}

// A grey of one shade in 1 bit a pixel, decoded into a byte: what the decode fills grows eightfold
// from the data libpng inflates, a little at a time, at once.
Kind Flat(QSize size)
{
    Kind flat{"flat", PNG_COLOR_TYPE_GRAY, 1, QImage::Format_Grayscale8, size};
    flat.flat = true;
    return flat;
}

TEST(PngDecoder, RowsFilledIntoMemoryTakenMeanwhileStopTheDecodeAndTheirOwnDoNot)
{
    const QByteArray png = Written(Flat({10240, 10240}));
    Kind interlacedKind = Flat({10240, 10240});
    interlacedKind.interlaced = true;
    const QByteArray interlaced = Written(interlacedKind);
    const std::optional<quint64> cost = Kaleon::PngDecodeCost(png);
    ASSERT_TRUE(cost);
    ASSERT_EQ(Kaleon::PngDecodeCost(interlaced), cost);
    // Rows filled and never said to be would have the budget find the margin taken.
    ASSERT_GT(*cost, Util::MemoryBudget::kMargin - Util::MemoryBudget::kSlack + 2 * Kaleon::FILL_STEP);
    struct Case
    {
        const char* fault;
        const QByteArray& bytes;
        // The look at the memory after which other programs take 90 MiB of it; never when 0.
        int takenAfter;
    };
    const Case cases[] = {
        {"rows filled on into memory taken meanwhile", png, 3},
        {"rows filled counted as still to come, the decode stopped by its own", png, 0},
        // Its first pass writes to every eighth row, its second to the same rows again.
        {"an interlaced picture's rows said to be filled before they are written, or never said to be", interlaced,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // As a memory group's reading: less by what the process has come to use. The first time
        // the memory is asked for is the reservation's; at each look after, the decode has said it
        // filled a step more.
        int looks = -1;
        quint64 saidBeyondUse = 0;
        // Room besides for what the process comes to use outside the decode's rows.
        const quint64 limit = *cost + Util::MemoryBudget::kMargin + 8 * MiB;
        const quint64 before = ResidentNow();
        const TestSupport::MemoryAnswer memory([&looks, &saidBeyondUse, &c, limit, before] {
            ++looks;
            const quint64 used = std::max(ResidentNow(), before) - before;
            saidBeyondUse = std::max(saidBeyondUse, quint64(std::max(looks, 0)) * Kaleon::FILL_STEP - std::min(
                used, quint64(std::max(looks, 0)) * Kaleon::FILL_STEP));
            const quint64 taken = c.takenAfter != 0 && looks > c.takenAfter ? 90 * MiB : 0;
            return std::optional<quint64>(limit - std::min(limit, used + taken));
        });
        const Decoded decoded = Decode(c.bytes);
        // Pages of what the decode allocates in small amounts may be in use before it.
        EXPECT_LE(saidBeyondUse, 2 * MiB) << "said more of its rows filled than it had written to";
        if (c.takenAfter == 0) {
            EXPECT_EQ(decoded.refusal.reason, Kaleon::DecodeRefusal::None);
            EXPECT_EQ(decoded.image.size(), QSize(10240, 10240));
            continue;
        }
        EXPECT_TRUE(decoded.image.isNull());
        EXPECT_EQ(decoded.refusal.reason, Kaleon::DecodeRefusal::OutOfMemory);
        EXPECT_EQ(looks, c.takenAfter + 1) << "filled rows on after the memory was taken";
    }
    EXPECT_EQ(Util::MemoryBudget::PendingForTesting(), 0u);
}

TEST(PngDecoder, AnAbandonedDecodeStopsAtItsNextReadOrRow)
{
    const QByteArray photo = Written(PHOTO);
    int reads = 0;
    {
        WatchedBytes bytes(photo);
        ASSERT_FALSE(Decode(bytes).image.isNull()) << "never abandoned: decoded whole";
        reads = bytes.Reads();
    }
    ASSERT_GE(reads, 8) << "read too few times to be abandoned on the way";
    for (const int at : {1, reads / 3, reads - 1}) {
        SCOPED_TRACE("abandoned at read " + std::to_string(at) + " of " + std::to_string(reads));
        WatchedBytes bytes(photo, at);
        const Decoded decoded = Decode(bytes);
        EXPECT_TRUE(decoded.image.isNull());
        EXPECT_EQ(decoded.refusal.reason, Kaleon::DecodeRefusal::None);
        EXPECT_EQ(bytes.ReadsAfterAbandoned(), 0) << "read on after it was abandoned";
    }
    {
        SCOPED_TRACE("abandoned as its rows are filled from one read of its input");
        const QByteArray flat = Written(Flat({4000, 4000}));
        WatchedBytes bytes(flat);
        int looks = -1;
        int looksAfter = 0;
        const TestSupport::MemoryAnswer memory([&] {
            if (bytes.abandoned)
                ++looksAfter;
            else if (++looks == 1)
                bytes.abandoned = true;
            return std::optional<quint64>(quint64(1) << 40);
        });
        const Decoded decoded = Decode(bytes);
        EXPECT_TRUE(decoded.image.isNull());
        EXPECT_EQ(decoded.refusal.reason, Kaleon::DecodeRefusal::None);
        EXPECT_EQ(looksAfter, 0) << "filled rows on after it was abandoned";
    }
    {
        SCOPED_TRACE("abandoned before it began");
        WatchedBytes bytes(photo);
        bytes.abandoned = true;
        EXPECT_TRUE(Decode(bytes).image.isNull());
        EXPECT_EQ(bytes.ReadsAfterAbandoned(), 0);
    }
    EXPECT_EQ(Util::MemoryBudget::PendingForTesting(), 0u);
}

// The window's reader decodes a PNG with this decoder: a grey of 1 bit, which Qt's reader gives
// in 1 bit a pixel, comes in a byte.
TEST(PngDecoder, TheWindowsReaderDecodesPngsWithIt)
{
    const QByteArray png = Written({"", PNG_COLOR_TYPE_GRAY, 1, QImage::Format_Grayscale8});
    ASSERT_EQ(QImage::fromData(png).format(), QImage::Format_Mono);
    QString error;
    EXPECT_EQ(Kaleon::DecodePicture(png, Kaleon::PictureColours::AsStored, &error).format(), QImage::Format_Grayscale8);
    EXPECT_EQ(error.toStdString(), "");
}

} // namespace PngDecoding
