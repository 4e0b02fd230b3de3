// A PNG read abandoned while it runs stops at its next piece of input, as a JPEG decode does at
// its next row of blocks: held at one read of its bytes, the read makes no other.

#include "PictureReader_p.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <atomic>
#include <string>

namespace {

// The bytes of a picture, read by the reader under test: counts the reads of one read(), and
// abandons it at the read numbered abandonAt (never when 0).
class CountedBytes : public QBuffer
{
public:
    explicit CountedBytes(const QByteArray& bytes)
    {
        setData(bytes);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    // Counts afresh from the next read on.
    void Arm(int at)
    {
        m_armed = true;
        m_abandonAt = at;
        m_reads = 0;
        m_readsAfter = 0;
        abandoned = false;
    }
    int Reads() const { return m_reads; }
    int ReadsAfterAbandoned() const { return m_readsAfter; }

    std::atomic<bool> abandoned{false};

protected:
    qint64 readData(char* data, qint64 size) override
    {
        if (m_armed) {
            if (abandoned)
                ++m_readsAfter;
            else if (++m_reads == m_abandonAt)
                abandoned = true;
        }
        return QBuffer::readData(data, size);
    }

private:
    bool m_armed = false;
    int m_abandonAt = 0;
    int m_reads = 0;
    int m_readsAfter = 0;
};

// A picture of noise, stored uncompressed: read in many pieces.
QByteArray StoredPng()
{
    QImage image(600, 400, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(x % 251, (x ^ y) % 253, (x * y) % 241);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setCompression(0);
    EXPECT_TRUE(writer.write(image));
    return png;
}

TEST(AbandonedPngRead, APngReadAbandonedWhileItReadsItsBytesReadsNoMoreOfThem)
{
    const QByteArray png = StoredPng();
    int calls = 0;
    {
        CountedBytes bytes(png);
        Kaleon::PictureReader reader(&bytes);
        reader.setAbandoned(&bytes.abandoned);
        // The header is read before the picture, by the checks that come first.
        ASSERT_EQ(reader.format().toStdString(), "png");
        bytes.Arm(0);
        EXPECT_EQ(reader.read().size(), QSize(600, 400)) << "never abandoned: read whole";
        calls = bytes.Reads();
    }
    ASSERT_GE(calls, 8) << "read in too few pieces to be abandoned on the way";
    // The first few reads are the header's, looked at again before the decode reads anything.
    for (const int at : {calls / 8, calls / 3, calls / 2}) {
        SCOPED_TRACE("abandoned at read " + std::to_string(at) + " of " + std::to_string(calls));
        CountedBytes bytes(png);
        Kaleon::PictureReader reader(&bytes);
        reader.setAbandoned(&bytes.abandoned);
        ASSERT_EQ(reader.format().toStdString(), "png");
        bytes.Arm(at);
        EXPECT_TRUE(reader.read().isNull());
        EXPECT_EQ(bytes.ReadsAfterAbandoned(), 0) << "read on after it was abandoned";
    }
}

} // namespace
