#pragma once

// Pictures the workspace's tests open, save and show.

#include <gtest/gtest.h>

#include <algorithm>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QSize>

namespace TestSupport {

// A photo-like picture: every pixel differs from its neighbours, so that a copy of another size
// or an averaged one shows.
inline QImage Gradient(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb(x % 256, y % 256, (x + y) % 256);
    }
    return image;
}

// Random pixels, each row from a generator seeded by its number, in its first rows rows (all when
// negative) and grey below: PNG cannot store noise in fewer than 3 bytes a pixel.
inline QImage Noise(const QSize& size, int rows = -1)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::gray);
    for (int y = 0; y < (rows < 0 ? size.height() : std::min(rows, size.height())); ++y)
        QRandomGenerator(quint32(y)).fillRange(reinterpret_cast<quint32*>(image.scanLine(y)), size.width());
    return image;
}

// image encoded in format by Qt's writer, at its default quality unless one (0 to 100) is given.
inline QByteArray Encoded(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

// jpeg with an EXIF block right after its start that holds one tag, the orientation (1 to 8),
// as cameras write it.
inline QByteArray WithOrientation(QByteArray jpeg, quint16 orientation)
{
    // A big-endian TIFF header, then one directory of one entry: tag 0x0112, a SHORT, one value.
    QByteArray exif("Exif\0\0", 6);
    exif += QByteArray("MM\0\x2A\0\0\0\x08", 8);
    exif += QByteArray("\0\x01", 2);
    exif += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8);
    exif += char(orientation >> 8);
    exif += char(orientation & 0xFF);
    exif += QByteArray(2 + 4, '\0'); // the value's padding; no next directory
    const int length = exif.size() + 2;
    const QByteArray segment = QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + exif;
    return jpeg.insert(2, segment);
}

} // namespace TestSupport
