#include "OpenWatch.h"
#include "PictureFile_p.h"
#include "PictureReader_p.h"

#include "Kaleon/PictureReadAhead.h"
#include "Kaleon/WorkspaceWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <optional>
#include <thread>

#include <jpeglib.h>

namespace {

QByteArray Encoded(const QImage& image, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(95);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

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
};
const JpegKind BASELINE{"baseline"};
const JpegKind PROGRESSIVE{"progressive", true};
// Restart markers numbered 0 to 7 in turn, 7 among them.
const JpegKind RESTARTS{"restart markers", false, 1};
const JpegKind KINDS[] = {
    BASELINE,
    PROGRESSIVE,
    RESTARTS,
    {"arithmetic", false, 0, true},
    {"arithmetic progressive", true, 0, true},
    {"grey", false, 0, false, true},
    {"CMYK", false, 0, false, false, true},
    {"4:4:4", false, 0, false, false, false, true},
};

// picture encoded by libjpeg as kind at quality 90; CMYK from the complements of its colours.
QByteArray LibjpegEncoded(const QImage& picture, const JpegKind& kind)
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
    info.input_components = kind.grey ? 1 : kind.cmyk ? 4 : 3;
    info.in_color_space = kind.grey ? JCS_GRAYSCALE : kind.cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    if (kind.progressive)
        jpeg_simple_progression(&info);
    info.restart_in_rows = kind.restartRows;
    info.arith_code = kind.arithmetic ? TRUE : FALSE;
    if (kind.fullColour)
        info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(size_t(picture.width()) * size_t(info.input_components));
    while (info.next_scanline < info.image_height) {
        const auto* pixels = reinterpret_cast<const QRgb*>(picture.constScanLine(int(info.next_scanline)));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = pixels[x];
            unsigned char* out = &row[size_t(x) * size_t(info.input_components)];
            if (kind.grey) {
                out[0] = uchar(qGray(pixel));
            } else if (kind.cmyk) {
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
QImage Photo(int width, int height)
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

// jpeg with the orientation tag of a camera's EXIF block (1 to 8) right after its start.
QByteArray WithOrientation(QByteArray jpeg, quint16 orientation)
{
    QByteArray exif("Exif\0\0MM\0\x2A\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01", 24);
    exif += char(orientation >> 8);
    exif += char(orientation & 0xFF);
    exif += QByteArray(2 + 4, '\0');
    const int length = exif.size() + 2;
    return jpeg.insert(2, QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + exif);
}

// jpeg with the size its frame header declares set to width × height.
QByteArray Declaring(QByteArray jpeg, quint16 width, quint16 height)
{
    for (const char* frame : {"\xFF\xC0", "\xFF\xC2"}) {
        const int at = jpeg.indexOf(QByteArray(frame, 2));
        if (at > 0) {
            const char size[4] = {char(height >> 8), char(height & 0xFF), char(width >> 8), char(width & 0xFF)};
            return jpeg.replace(at + 5, 4, size, 4);
        }
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

// The bytes with a run of them, from the fraction from of the way to that of to, zeroed, as a disk
// or a transfer loses them.
QByteArray Zeroed(QByteArray bytes, double from, double to)
{
    const int start = int(bytes.size() * from);
    return bytes.replace(start, int(bytes.size() * to) - start, QByteArray(int(bytes.size() * to) - start, '\0'));
}

// The most memory the process has held so far, in KiB.
long PeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Three colours of a photo and what they are in Adobe RGB, worked out from the two spaces'
// published primaries and curves: a plain sRGB reader shows the second, duller, colour.
struct Band
{
    QColor sRgb;
    QColor adobeRgb;
};
const Band BANDS[] = {
    {QColor(255, 0, 0), QColor(219, 0, 0)},
    {QColor(180, 70, 40), QColor(157, 72, 46)},
    {QColor(60, 170, 80), QColor(107, 168, 87)},
};

// A photo in Adobe RGB, its profile embedded: a band of each colour from left to right, wide
// enough that JPEG keeps their colours.
QImage AdobeRgbPhoto(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    const int bands = int(std::size(BANDS));
    for (int i = 0; i < bands; ++i)
        painter.fillRect(i * width / bands, 0, width / bands + 1, height, BANDS[i].adobeRgb);
    painter.end();
    image.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
    return image;
}

// The middle of each band of a picture of the photo's layout, shown as sRGB within a few levels
// of the colour it stands for.
::testing::AssertionResult ShowsBandsAsSRgb(const QImage& shown)
{
    const int bands = int(std::size(BANDS));
    for (int i = 0; i < bands; ++i) {
        const QColor colour = shown.pixelColor((2 * i + 1) * shown.width() / (2 * bands), shown.height() / 2);
        const QColor& expected = BANDS[i].sRgb;
        if (std::abs(colour.red() - expected.red()) > 4 || std::abs(colour.green() - expected.green()) > 4 ||
            std::abs(colour.blue() - expected.blue()) > 4)
            return ::testing::AssertionFailure()
                   << "band " << i << " shows " << colour.name().toStdString() << " for " << expected.name().toStdString();
    }
    return ::testing::AssertionSuccess();
}

class PictureReaderTest : public ::testing::Test
{
protected:
    QByteArray Path(const char* name) const { return QFile::encodeName(m_folder.filePath(QString::fromLatin1(name))); }

    QString Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(m_folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // Opens path in window, read ahead as at start-up when readAhead is set; returns the error.
    static QString Open(Kaleon::WorkspaceWindow& window, const QString& path, bool readAhead)
    {
        std::optional<TestSupport::OpenWatch> watch;
        std::optional<Kaleon::PictureReadAhead> ahead;
        if (readAhead) {
            watch.emplace(path);
            ahead.emplace(QFile::encodeName(path));
        }
        const QString error = window.OpenFile(path);
        if (readAhead && error.isEmpty()) {
            EXPECT_EQ(watch->Opens(), 1) << "taken from the read-ahead";
        }
        return error;
    }

    QTemporaryDir m_folder;
};

TEST_F(PictureReaderTest, APhotoWithAnEmbeddedProfileShowsTheColoursItStandsFor)
{
    const QImage photo = AdobeRgbPhoto(300, 120);
    for (const char* format : {"png", "jpeg"}) {
        for (const bool readAhead : {false, true}) {
            SCOPED_TRACE(format);
            SCOPED_TRACE(readAhead ? "through the read-ahead" : "read by the window");
            const QString path = Write(QStringLiteral("photo.") + QLatin1String(format), Encoded(photo, format));
            Kaleon::WorkspaceWindow window(nullptr, nullptr);
            // Smaller than the photo: it is shown scaled, and Actual Size decodes it again.
            window.resize(200, 150);
            window.show();
            ASSERT_EQ(Open(window, path, readAhead), QString());
            auto* view = window.findChild<QWidget*>(QStringLiteral("imageView"));
            ASSERT_NE(view, nullptr);
            const QSize size = photo.size().scaled(view->size(), Qt::KeepAspectRatio);
            QRect placed(QPoint(0, 0), size);
            placed.moveCenter(view->rect().center());
            EXPECT_TRUE(ShowsBandsAsSRgb(view->grab().toImage().copy(placed))) << "scaled to fit";

            window.GetActions(Kaleon::IWorkspaceWindow::EDIT_MENU_ACTIONS)[1]->trigger();
            const QImage actual = view->grab().toImage();
            ASSERT_EQ(actual.size(), photo.size());
            EXPECT_TRUE(ShowsBandsAsSRgb(actual)) << "at actual size";
        }
    }
}

TEST_F(PictureReaderTest, APictureWrittenAnewKeepsItsProfileAndItsColours)
{
    const QImage photo = AdobeRgbPhoto(300, 120);
    // Clear in a corner, away from the middles of the bands; compressed (at Qt's default level),
    // so that the window keeps the file's bytes, and its colours, in place of the pixels.
    QImage transparent = photo.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x)
            transparent.setPixel(x, y, qRgba(0, 0, 0, 0));
    }
    QByteArray clear;
    {
        QBuffer buffer(&clear);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(transparent.save(&buffer, "png"));
    }
    struct Case
    {
        const char* fault;
        QByteArray source;
        bool changed;
        const char* target;
    };
    const Case cases[] = {
        {"a JPEG converted to PNG in the screen's colours under the profile, or without it", Encoded(photo, "jpeg"), false,
         "copy.png"},
        {"a PNG converted to JPEG likewise", Encoded(photo, "png"), false, "copy.jpg"},
        {"a changed JPEG written again likewise", Encoded(photo, "jpeg"), true, "again.jpg"},
        {"a transparent PNG flattened for JPEG without its profile", clear, false, "flat.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        window.resize(400, 300);
        window.show();
        ASSERT_EQ(window.OpenFile(Write(QStringLiteral("source"), c.source)), QString());
        if (c.changed) {
            window.OnChangeToSave({});
            QCoreApplication::sendPostedEvents();
            ASSERT_TRUE(window.HasUnsavedChanges());
        }
        const QString target = m_folder.filePath(QString::fromLatin1(c.target));
        ASSERT_EQ(window.SaveFile(target), QString());
        const QImage written(target);
        EXPECT_TRUE(written.colorSpace() == QColorSpace(QColorSpace::AdobeRgb)) << "the source's profile";
        EXPECT_TRUE(ShowsBandsAsSRgb(written.convertedToColorSpace(QColorSpace(QColorSpace::SRgb))));
        // The window shows what was written, converted as it was on opening.
        auto* view = window.findChild<QWidget*>(QStringLiteral("imageView"));
        ASSERT_NE(view, nullptr);
        QRect placed(QPoint(0, 0), photo.size());
        placed.moveCenter(view->rect().center());
        EXPECT_TRUE(ShowsBandsAsSRgb(view->grab().toImage().copy(placed))) << "shown after saving";
    }
}

TEST_F(PictureReaderTest, ADamagedPictureIsRefusedAsDamagedWhateverItsFormat)
{
    QImage picture(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y, (x * y) % 256));
    }
    const QByteArray jpeg = Encoded(picture, "jpeg");
    const QByteArray progressive = Encoded(picture, "jpeg", true);
    const QByteArray png = Encoded(picture, "png");
    // A camera's thumbnail in the EXIF block ends with an end marker of its own.
    const QByteArray thumbnail = Encoded(picture.scaled(32, 24), "jpeg");
    const QByteArray exif = QByteArray("Exif\0\0", 6) + thumbnail;
    const int length = exif.size() + 2;
    const QByteArray withThumbnail =
        QByteArray(jpeg).insert(2, QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + exif);

    struct Case
    {
        const char* fault;
        QByteArray bytes;
        bool damaged;
    };
    const Case cases[] = {
        {"a JPEG cut in half shown as if whole", jpeg.left(jpeg.size() / 2), true},
        {"a progressive JPEG cut short shown blurred", progressive.left(progressive.size() * 2 / 3), true},
        {"a JPEG without its end marker shown as if whole", jpeg.chopped(2), true},
        {"the thumbnail's end marker taken for the photo's", withThumbnail.left(withThumbnail.size() / 2), true},
        {"a PNG cut short opened", png.left(png.size() / 2), true},
        {"a PNG without its end chunk opened", png.chopped(12), true},
        {"a whole JPEG refused", jpeg, false},
        {"a whole JPEG with a thumbnail refused", withThumbnail, false},
        {"a whole progressive JPEG refused", progressive, false},
        {"a JPEG refused for bytes after its end", jpeg + QByteArray(64, '\0'), false},
    };
    for (const Case& c : cases) {
        for (const bool readAhead : {false, true}) {
            SCOPED_TRACE(c.fault);
            SCOPED_TRACE(readAhead ? "through the read-ahead" : "read by the window");
            const QString path = Write(QStringLiteral("photo.jpg"), c.bytes);
            Kaleon::WorkspaceWindow window(nullptr, nullptr);
            window.resize(400, 300);
            window.show();
            const QString error = Open(window, path, readAhead);
            if (!c.damaged) {
                EXPECT_EQ(error, QString());
                EXPECT_EQ(window.ImageSize(), picture.size());
                continue;
            }
            EXPECT_EQ(error.toStdString(), "\"photo.jpg\" cannot be opened: the picture in it is damaged or incomplete.");
            EXPECT_TRUE(window.ImageSize().isEmpty());
            // Nobody may be there to close a box: the window says it where the picture would be.
            const auto* notice = window.findChild<QLabel*>(QStringLiteral("openErrorLabel"));
            ASSERT_NE(notice, nullptr);
            EXPECT_TRUE(notice->isVisible());
            EXPECT_EQ(notice->text(), error);
        }
    }
}

TEST_F(PictureReaderTest, AJpegOfEveryKindShowsThePixelsQtsDecoderGives)
{
    // Upright, grey kept grey, CMYK inverted as Adobe writes it, the density and the colour space
    // of the embedded profile as Qt's reader gives them.
    const QImage photo = Photo(96, 64);
    struct Case
    {
        std::string fault;
        QByteArray bytes;
    };
    std::vector<Case> cases;
    for (const JpegKind& kind : KINDS)
        cases.push_back({std::string(kind.name) + " read otherwise than Qt reads it", LibjpegEncoded(photo, kind)});
    for (quint16 orientation = 1; orientation <= 8; ++orientation)
        cases.push_back({"orientation " + std::to_string(orientation) + " turned otherwise",
                         WithOrientation(LibjpegEncoded(photo, BASELINE), orientation)});
    cases.push_back({"a grey picture turned otherwise", WithOrientation(LibjpegEncoded(photo, KINDS[5]), 6)});
    cases.push_back({"an embedded profile lost", Encoded(AdobeRgbPhoto(96, 64), "jpeg")});
    cases.push_back({"a restart marker read as a segment with a length",
                     LibjpegEncoded(Photo(16, 16 * 9), RESTARTS)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        QBuffer buffer;
        buffer.setData(c.bytes);
        QImageReader qt(&buffer);
        qt.setAutoTransform(true);
        const QImage expected = qt.read();
        ASSERT_FALSE(expected.isNull());
        QString error;
        const QImage decoded = Kaleon::DecodePicture(c.bytes, Kaleon::PictureColours::AsStored, &error);
        EXPECT_EQ(error.toStdString(), "");
        ASSERT_EQ(decoded.format(), expected.format());
        ASSERT_EQ(decoded.size(), expected.size());
        EXPECT_TRUE(decoded == expected);
        EXPECT_TRUE(decoded.colorSpace() == expected.colorSpace());
        EXPECT_EQ(decoded.dotsPerMeterX(), expected.dotsPerMeterX());
    }
}

TEST_F(PictureReaderTest, AJpegDamagedOnTheWayIsRefusedAndOneThatLosesNothingOpens)
{
    const QImage photo = Photo(320, 240);
    const QByteArray baseline = LibjpegEncoded(photo, BASELINE);
    const QByteArray progressive = LibjpegEncoded(photo, PROGRESSIVE);
    // Before the end marker, after the picture's data.
    const QByteArray stray = QByteArray(baseline).insert(baseline.size() - 2, "\0\0\x13\x37", 4);
    // A camera's thumbnail in the EXIF block, a whole JPEG of its own.
    const QByteArray exif = QByteArray("Exif\0\0", 6) + LibjpegEncoded(Photo(32, 24), BASELINE);
    const int length = exif.size() + 2;
    const QByteArray withThumbnail =
        QByteArray(baseline).insert(2, QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + exif);
    struct Case
    {
        std::string fault;
        QByteArray bytes;
        bool damaged;
    };
    std::vector<Case> cases = {
        {"a JPEG cut at the start of its data opened", baseline.left(baseline.indexOf("\xFF\xDA") + 40), true},
        {"a JPEG cut at a quarter opened", baseline.left(baseline.size() / 4), true},
        {"a JPEG cut at three quarters opened", baseline.left(baseline.size() * 3 / 4), true},
        {"a progressive JPEG cut after its first scans opened", progressive.left(progressive.size() / 3), true},
        {"zeroed data near the end of a baseline JPEG opened as whole", Zeroed(baseline, 0.5, 0.92), true},
        {"zeroed data in a JPEG with a thumbnail opened as whole", Zeroed(withThumbnail, 0.3, 0.72), true},
        {"a few stray bytes before the end marker refused", stray, false},
        {"a trailer after the end marker refused", baseline + QByteArray("trailer of another program"), false},
    };
    for (const JpegKind& kind : KINDS)
        cases.push_back({std::string("zeroed data in a ") + kind.name + " JPEG opened as whole",
                         Zeroed(LibjpegEncoded(photo, kind), 0.3, 0.72), true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        ASSERT_FALSE(Write(QStringLiteral("photo.jpg"), c.bytes).isEmpty());
        const Kaleon::PictureFile file = Kaleon::ReadPictureFile(Path("photo.jpg"));
        if (c.damaged) {
            EXPECT_EQ(file.error.toStdString(), "\"photo.jpg\" cannot be opened: the picture in it is damaged or incomplete.");
            EXPECT_TRUE(file.image.isNull());
        } else {
            EXPECT_EQ(file.error.toStdString(), "");
            EXPECT_EQ(file.image.size(), photo.size());
        }
    }
}

TEST_F(PictureReaderTest, ATinyJpegDeclaringAVastPictureIsRefusedAtOnce)
{
    const QImage tiny = Photo(16, 16);
    struct Case
    {
        const char* fault;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"a baseline JPEG decoded in full", Declaring(LibjpegEncoded(tiny, BASELINE), 20000, 20000)},
        {"a progressive JPEG's coefficients held for the whole picture",
         Declaring(LibjpegEncoded(tiny, PROGRESSIVE), 20000, 20000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        ASSERT_LT(c.bytes.size(), 2048);
        ASSERT_FALSE(Write(QStringLiteral("vast.jpg"), c.bytes).isEmpty());
        const long before = PeakKiB();
        QElapsedTimer timer;
        timer.start();
        const Kaleon::PictureFile file = Kaleon::ReadPictureFile(Path("vast.jpg"));
        // Bounds that only catch a hang or the memory of the picture: its pixels take 1.6 GB.
        EXPECT_LT(timer.elapsed(), 5000);
        EXPECT_LT(PeakKiB() - before, 400 * 1024);
        EXPECT_EQ(file.error.toStdString(), "\"vast.jpg\" cannot be opened: the picture in it is damaged or incomplete.");
    }
}

TEST_F(PictureReaderTest, AReadAbandonedFromAnotherThreadStopsWithoutAPictureOrAnError)
{
    // Large enough that its read outlasts the wait before it is abandoned many times over (a
    // fraction of a second on a fast machine, against 20 ms).
    QImage large(3000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < large.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(large.scanLine(y));
        for (int x = 0; x < large.width(); ++x)
            line[x] = qRgb(x % 251, (x ^ y) % 253, (x * y) % 241);
    }
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        // Stored, not compressed: quick to write; reading it still takes its while.
        writer.setCompression(0);
        ASSERT_TRUE(writer.write(large));
    }
    for (const auto& [name, bytes] : {std::pair{"large.jpg", LibjpegEncoded(large, PROGRESSIVE)},
                                      std::pair{"large.png", png}}) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(Write(QString::fromLatin1(name), bytes).isEmpty());
        const QByteArray path = Path(name);
        {
            SCOPED_TRACE("never abandoned: read whole");
            const std::atomic<bool> kept{false};
            const Kaleon::PictureFile file = Kaleon::ReadPictureFile(path, &kept);
            EXPECT_EQ(file.error.toStdString(), "");
            EXPECT_EQ(file.image.size(), large.size());
        }
        std::atomic<bool> abandoned{false};
        auto read = std::async(std::launch::async, [&path, &abandoned] { return Kaleon::ReadPictureFile(path, &abandoned); });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        abandoned = true;
        // Only a hang is caught.
        ASSERT_EQ(read.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        const Kaleon::PictureFile file = read.get();
        EXPECT_TRUE(file.image.isNull());
        EXPECT_EQ(file.error.toStdString(), "");
    }
}

} // namespace
