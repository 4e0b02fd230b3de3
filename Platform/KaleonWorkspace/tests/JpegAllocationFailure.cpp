// Decodes a JPEG of 6000 × 4000 pixels, made here, while the process's address space is limited
// to a few megabytes more than it holds, so that every large allocation fails; the memory reading
// says there is plenty, so that the allocation is what fails. Writes the reason given (empty for a
// picture) and ends with 0 when the decode gave none, 3 when it gave a picture, 2 when it could
// not be set up. The first argument is "progressive" (libjpeg allocates the picture's
// coefficients, and fails) or "baseline" (the decoder's rows grow, and fail).

#include "MemoryAnswer.h"
#include "PictureReader_p.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>

#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <sys/resource.h>

namespace {

constexpr int WIDTH = 6000;
constexpr int HEIGHT = 4000;
// Room for what the decode allocates in small pieces, not for its picture or rows.
constexpr rlim_t MARGIN = 20 << 20;

QByteArray Encoded(int width, int height, bool progressive)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t(width) * 3);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x) {
            row[size_t(x) * 3] = JSAMPLE(x % 256);
            row[size_t(x) * 3 + 1] = JSAMPLE(info.next_scanline % 256);
            row[size_t(x) * 3 + 2] = 90;
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray bytes(reinterpret_cast<const char*>(out), int(size));
    std::free(out);
    return bytes;
}

// The address space the process takes now (VmSize), in bytes; 0 when unknown.
rlim_t AddressSpace()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:"))
            return rlim_t(line.mid(7).trimmed().split(' ').value(0).toULongLong()) * 1024;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    const QByteArray jpeg = Encoded(WIDTH, HEIGHT, std::strcmp(argv[1], "progressive") == 0);
    // The image plugins load before the limit.
    if (Kaleon::DecodePicture(Encoded(16, 16, false)).isNull())
        return 2;
    const TestSupport::MemoryAnswer plenty(quint64(1) << 40);
    rlimit before{};
    const rlim_t taken = AddressSpace();
    if (taken == 0 || getrlimit(RLIMIT_AS, &before) != 0)
        return 2;
    rlimit limited = before;
    limited.rlim_cur = taken + MARGIN;
    if (setrlimit(RLIMIT_AS, &limited) != 0)
        return 2;
    QString error;
    const bool decoded = !Kaleon::DecodePicture(jpeg, Kaleon::PictureColours::ForScreen, &error).isNull();
    // The process's own end, the leak check's included, with its memory back.
    if (setrlimit(RLIMIT_AS, &before) != 0)
        return 2;
    std::fputs(error.toUtf8().constData(), stdout);
    return decoded ? 3 : 0;
}
