// The shares of the memory budget a picture's reading takes beside its decode: the file's bytes
// read whole and the copy a colour conversion makes, each refused where it does not fit; and the
// share of a decoded picture, which is down to its pixels, all allocated, while it lives.

#include "MemoryAnswer.h"
#include "TestPictures.h"

#include "PictureFile_p.h"
#include "PictureReader_p.h"
#include "Util/MemoryBudget.h"

#include <gtest/gtest.h>

#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <optional>
#include <string>

namespace MemoryShares {

using TestSupport::Encoded;
using TestSupport::Gradient;
using TestSupport::WithOrientation;
using Util::MemoryBudget;

// A grey picture of noise, which a JPEG at full quality stores in more bytes than its pixels take
// decoded (one a pixel), and fewer than the four a pixel below which the window keeps them.
QByteArray GreyNoiseJpeg(const QSize& size)
{
    QImage noise(size, QImage::Format_Grayscale8);
    for (int y = 0; y < size.height(); ++y)
        QRandomGenerator(quint32(y)).fillRange(reinterpret_cast<quint32*>(noise.scanLine(y)), size.width() / 4);
    return Encoded(noise, "jpeg", 100);
}

// A picture with a palette in Adobe RGB, whose profile its PNG embeds: Qt converts it for the
// screen into a copy of 32 bits a pixel.
QByteArray PalettePng(const QSize& size)
{
    QImage palette(size, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(200, 40, 40), qRgb(40, 160, 60), qRgb(30, 60, 220)});
    for (int y = 0; y < size.height(); ++y) {
        uchar* line = palette.scanLine(y);
        for (int x = 0; x < size.width(); ++x)
            line[x] = uchar((x / 10 + y / 10) % 3);
    }
    palette.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
    return Encoded(palette, "png");
}

class MemorySharesTest : public ::testing::Test
{
protected:
    QByteArray Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(m_folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return QFile::encodeName(file.fileName());
    }

    QTemporaryDir m_folder;
};

// The bytes are read whole before the decode, its share given back once they are: a file larger
// than its decoded pixels is refused for them.
TEST_F(MemorySharesTest, AFilesBytesReadWholeTakeTheirShare)
{
    constexpr QSize kSize(1000, 1000);
    const QByteArray noise = GreyNoiseJpeg(kSize);
    const quint64 rows = quint64(kSize.width()) * quint64(kSize.height());
    ASSERT_GT(quint64(noise.size()), rows) << "the file's bytes fit where its decode does";
    // Kept only when fewer than the pixels at four bytes each.
    ASSERT_LE(quint64(noise.size()), 4 * rows) << "the file's bytes are not read whole";
    const QByteArray path = Write(QStringLiteral("noise.jpg"), noise);
    struct Case
    {
        const char* fault;
        quint64 memory;
        bool opens;
    };
    const Case cases[] = {
        {"the file's bytes read whole without their share", rows, false},
        {"a file refused though its bytes and then its decode fit", quint64(noise.size()), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const TestSupport::MemoryAnswer memory(c.memory + MemoryBudget::kMargin);
        const Kaleon::PictureFile file = Kaleon::ReadPictureFile(path);
        EXPECT_EQ(file.error.toStdString(),
                  c.opens ? "" : "\"noise.jpg\" cannot be opened: there is not enough memory to open it.");
        EXPECT_EQ(file.image.size(), c.opens ? kSize : QSize(0, 0));
    }
    EXPECT_EQ(MemoryBudget::PendingForTesting(), 0u);
}

TEST_F(MemorySharesTest, APaletteConvertedToSRgbTakesTheShareOfItsCopy)
{
    constexpr QSize kSize(1000, 1000);
    const QByteArray png = PalettePng(kSize);
    ASSERT_EQ(QImage::fromData(png).colorSpace(), QColorSpace(QColorSpace::AdobeRgb)) << "no profile embedded";
    const quint64 pixels = quint64(kSize.width()) * quint64(kSize.height());
    struct Case
    {
        const char* fault;
        // Beyond the margin: the decode's byte a pixel fits in both.
        quint64 memory;
        bool converted;
    };
    const Case cases[] = {
        {"a palette converted into a copy of 32 bits without its share", 4 * pixels - 1, false},
        // The copy and the palette's bytes again.
        {"a palette refused though its copy fits", 5 * pixels, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const TestSupport::MemoryAnswer memory(c.memory + MemoryBudget::kMargin);
        QString error;
        const QImage image = Kaleon::DecodePicture(png, Kaleon::PictureColours::ForScreen, &error);
        EXPECT_EQ(error.toStdString(), c.converted ? "" : "there is not enough memory to open it.");
        EXPECT_EQ(image.colorSpace(), c.converted ? QColorSpace(QColorSpace::SRgb) : QColorSpace());
    }
    EXPECT_EQ(MemoryBudget::PendingForTesting(), 0u);
}

// A decode reserves its peak (twice the rows of a picture turned upright, the 32-bit copy and the
// palette again of a conversion); once it is done, the picture's share is its pixels, all of them
// allocated, and the rest is free for other work.
TEST_F(MemorySharesTest, ADecodedPicturesShareIsItsPixelsAllocated)
{
    constexpr QSize kSize(600, 400);
    const QByteArray turned = WithOrientation(Encoded(Gradient(kSize), "jpeg"), 6);
    const QByteArray turnedFile = Write(QStringLiteral("turned.jpg"), turned);
    // Room for the peaks: twice the rows of the photo, the palette's 5 bytes a pixel.
    constexpr quint64 kRoom = quint64(kSize.width()) * quint64(kSize.height()) * 8;
    struct Case
    {
        const char* fault;
        std::function<QImage()> decode;
    };
    const Case cases[] = {
        {"a JPEG turned upright keeps the share of its turned copy",
         [&turned] { return Kaleon::DecodePicture(turned); }},
        {"a JPEG read from its file keeps the share of its turned copy",
         [&turnedFile] { return Kaleon::ReadPictureFile(turnedFile).image; }},
        {"a palette converted keeps the share of its bytes again",
         [&kSize] { return Kaleon::DecodePicture(PalettePng(kSize)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // What the process may have: the room, less the pixels the picture holds once decoded.
        std::atomic<quint64> held{0};
        const TestSupport::MemoryAnswer memory(
            [&held] { return std::optional<quint64>(kRoom + MemoryBudget::kMargin - held.load()); });
        QImage image = c.decode();
        ASSERT_FALSE(image.isNull());
        held = quint64(image.sizeInBytes());
        EXPECT_EQ(MemoryBudget::PendingForTesting(), 0u);
        EXPECT_TRUE(MemoryBudget::Reserve(kRoom - held)) << "the rest of the room is not granted beside the picture";
        image = QImage();
        held = 0;
        EXPECT_EQ(MemoryBudget::PendingForTesting(), 0u);
        EXPECT_TRUE(MemoryBudget::Reserve(kRoom)) << "the room is not granted once the picture has gone";
    }
}

} // namespace MemoryShares
