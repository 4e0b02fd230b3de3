#include "JpegPictures.h"
#include "MemoryAnswer.h"
#include "TestPictures.h"
#include "Util/MemoryBudget.h"
#include "OpenWatch.h"
#include "PictureFile_p.h"
#include "JpegDecoder_p.h"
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
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <jpeglib.h>

namespace {

using TestSupport::BASELINE;
using TestSupport::JpegKind;
using TestSupport::KINDS;
using TestSupport::LibjpegEncoded;
using TestSupport::Photo;
using TestSupport::PROGRESSIVE;
using TestSupport::RESTARTS;
using TestSupport::WithOrientation;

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

// jpeg with the size its frame header declares set to width × height.
QByteArray Declaring(QByteArray jpeg, quint16 width, quint16 height)
{
    for (const char* frame : {"\xFF\xC0", "\xFF\xC2", "\xFF\xC9", "\xFF\xCA"}) {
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

// A segment of a JPEG: its marker code, where its marker starts and where the segment ends.
struct Segment
{
    int code;
    int at;
    int end;
};

// The segments of a JPEG as libjpeg's encoder writes it, up to its end marker; a scan's data is
// skipped up to the next marker that is no stuffed zero or restart marker.
std::vector<Segment> Segments(const QByteArray& jpeg)
{
    std::vector<Segment> segments;
    const auto byte = [&jpeg](int at) { return int(uchar(jpeg[at])); };
    int at = 2;
    while (at + 1 < jpeg.size()) {
        if (byte(at) != 0xFF || byte(at + 1) == 0 || (byte(at + 1) >= 0xD0 && byte(at + 1) <= 0xD7)) {
            ++at;
            continue;
        }
        const int code = byte(at + 1);
        if (code != 0xD9 && at + 3 >= jpeg.size())
            break;
        const int end = code == 0xD9 ? at + 2 : at + 2 + (byte(at + 2) << 8 | byte(at + 3));
        segments.push_back({code, at, end});
        if (code == 0xD9)
            break;
        at = end;
    }
    return segments;
}

// The n-th segment with code (from 0), or an empty one.
Segment NthSegment(const QByteArray& jpeg, int code, int n)
{
    int seen = 0;
    for (const Segment& segment : Segments(jpeg)) {
        if (segment.code == code && seen++ == n)
            return segment;
    }
    ADD_FAILURE() << "no segment " << code << " #" << n;
    return {};
}

// A sequential jpeg whose first scan header gives its coefficients' bounds and approximation as
// other encoders write them: start, end and the byte of both approximations.
QByteArray WithScanBounds(QByteArray jpeg, int start, int end, int approximation)
{
    const Segment scan = NthSegment(jpeg, 0xDA, 0);
    jpeg[scan.end - 3] = char(start);
    jpeg[scan.end - 2] = char(end);
    jpeg[scan.end - 1] = char(approximation);
    return jpeg;
}

// Bytes that no marker starts: stray bytes or unused data.
QByteArray Stray(int count)
{
    QByteArray bytes(count, '\x13');
    for (int i = 1; i < count; i += 2)
        bytes[i] = '\x37';
    return bytes;
}

// A grey progressive JPEG whose scan of every AC coefficient comes times times, as a crafted file
// repeats it: each repeat is valid and overwrites the coefficients the one before gave.
QByteArray RepeatingScans(int width, int height, int times)
{
    QByteArray jpeg = LibjpegEncoded(Photo(width, height), {"grey", false, 0, false, true},
                                     {{1, {0}, 0, 0, 0, 0}, {1, {0}, 1, 63, 0, 0}});
    // The AC scan with the table before it, up to the end marker.
    const int from = NthSegment(jpeg, 0xC4, 1).at;
    const int to = NthSegment(jpeg, 0xD9, 0).at;
    const QByteArray scan = jpeg.mid(from, to - from);
    for (int i = 1; i < times; ++i)
        jpeg.insert(to, scan);
    return jpeg;
}

// A picture of one colour: an arithmetic coder spends next to nothing on its blocks.
QImage Flat(int width, int height, QColor colour = QColor(120, 130, 140))
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

JpegKind AtQuality(JpegKind kind, int quality)
{
    kind.quality = quality;
    return kind;
}

// A clear sky, a level lighter each row of blocks down towards the horizon: as smooth as a photo
// comes, each block of brightness of one shade.
QImage Sky(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const int light = y / 8 % 64;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line, line + width, qRgb(70 + light, 130 + light / 2, 230));
    }
    return image;
}

// The scans of a progression by successive approximation throughout, of a colour picture: DC in
// six steps, then of each component its first five AC coefficients and the rest in eight steps
// each. Valid, though no encoder writes it by default; it visits every block 22 times.
std::vector<jpeg_scan_info> FullSuccessiveApproximation()
{
    std::vector<jpeg_scan_info> scans{{3, {0, 1, 2}, 0, 0, 0, 5}};
    for (int bit = 5; bit > 0; --bit)
        scans.push_back({3, {0, 1, 2}, 0, 0, bit, bit - 1});
    for (int component = 0; component < 3; ++component) {
        for (const auto& [start, end] : {std::pair{1, 5}, std::pair{6, 63}}) {
            scans.push_back({1, {component}, start, end, 0, 7});
            for (int bit = 7; bit > 0; --bit)
                scans.push_back({1, {component}, start, end, bit, bit - 1});
        }
    }
    return scans;
}

// Counts the calls of libjpeg's progress hook in a decode, and abandons it at one of them.
struct ProgressCount
{
    static void Probe(unsigned long call)
    {
        last = call;
        if (call == abandonAt)
            abandoned = true;
    }
    // Counts afresh, to abandon the decode at call at (never when 0).
    static void Restart(unsigned long at)
    {
        last = 0;
        abandonAt = at;
        abandoned = false;
    }
    static inline std::atomic<unsigned long> last{0};
    static inline std::atomic<unsigned long> abandonAt{0};
    static inline std::atomic<bool> abandoned{false};
};

// The probe of ProgressCount in place for the life of this object.
class ProgressCounted
{
public:
    ProgressCounted()
    {
        ProgressCount::Restart(0);
        Kaleon::SetJpegProgressProbeForTesting(&ProgressCount::Probe);
    }
    ~ProgressCounted() { Kaleon::SetJpegProgressProbeForTesting(nullptr); }
    ProgressCounted(const ProgressCounted&) = delete;
    ProgressCounted& operator=(const ProgressCounted&) = delete;
};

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
        {"a progressive JPEG without its end marker shown as if whole", progressive.chopped(2), true},
        {"the thumbnail's end marker taken for the photo's", withThumbnail.left(withThumbnail.size() / 2), true},
        {"a PNG cut short opened", png.left(png.size() / 2), true},
        {"a PNG without its end chunk opened", png.chopped(12), true},
        {"a whole JPEG refused", jpeg, false},
        {"a whole JPEG with a thumbnail refused", withThumbnail, false},
        {"a whole progressive JPEG refused", progressive, false},
        {"a JPEG refused for bytes after its end", jpeg + QByteArray(64, '\0'), false},
        {"a JPEG lacking only its end marker, every row there, refused", jpeg.chopped(2), false},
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
    // The size of a camera's photo, which Qt's reader cannot give once the file stops there.
    const QByteArray large = Declaring(baseline, 4000, 3000);
    struct Case
    {
        std::string fault;
        QByteArray bytes;
        bool damaged;
    };
    std::vector<Case> cases = {
        {"a JPEG cut just after its frame header refused for its size",
         large.left(NthSegment(large, 0xC0, 0).end), true},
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

TEST_F(PictureReaderTest, AHuffmanCodedJpegDeclaringAVastPictureIsRefusedAtOnce)
{
    const QImage tiny = Photo(16, 16);
    const QByteArray progressive = LibjpegEncoded(tiny, PROGRESSIVE);
    // 100 KB of comment after the first scan: half the bit a block of colour that Huffman coding
    // spends at the least.
    QByteArray padded = progressive;
    for (int i = 0; i < 2; ++i)
        padded.insert(NthSegment(progressive, 0xDA, 1).at, QByteArray("\xFF\xFE\xC3\x50", 4) + QByteArray(50000 - 2, 'x'));
    struct Case
    {
        const char* fault;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"a baseline JPEG decoded in full", Declaring(LibjpegEncoded(tiny, BASELINE), 20000, 20000)},
        {"a progressive JPEG's coefficients held for the whole picture", Declaring(progressive, 20000, 20000)},
        {"a progressive JPEG padded to 100 KB held for the whole picture", Declaring(padded, 20000, 20000)},
    };
    const ProgressCounted counted;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        ASSERT_LT(c.bytes.size(), 110 * 1000);
        ASSERT_FALSE(Write(QStringLiteral("vast.jpg"), c.bytes).isEmpty());
        // Stops a decode that began.
        ProgressCount::Restart(1);
        const Kaleon::PictureFile file = Kaleon::ReadPictureFile(Path("vast.jpg"), &ProgressCount::abandoned);
        EXPECT_EQ(file.error.toStdString(), "\"vast.jpg\" cannot be opened: the picture in it is damaged or incomplete.");
        // libjpeg's progress hook is first called once it has allocated for the picture.
        EXPECT_EQ(ProgressCount::last, 0UL) << "refused after the decode began";
    }
}

// The bytes of a JPEG held in memory, as the decoder reads them.
class HeldBytes final : public Kaleon::JpegBytes
{
public:
    explicit HeldBytes(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    size_t Read(quint64 offset, uchar* to, size_t size) override
    {
        if (offset >= quint64(m_bytes.size()))
            return 0;
        const size_t read = std::min(size, size_t(quint64(m_bytes.size()) - offset));
        std::memcpy(to, m_bytes.constData() + offset, read);
        return read;
    }

private:
    const QByteArray m_bytes;
};

TEST_F(PictureReaderTest, AJpegOfMorePixelsThanTheWindowHoldsIsRefusedByTheDecoderWhateverWasCheckedBefore)
{
    // Arithmetic-coded, so that nothing but the size stops them; the file read may have changed
    // since Qt's reader checked its size.
    const QByteArray tiny = LibjpegEncoded(Photo(16, 16), KINDS[3]);
    struct Case
    {
        const char* fault;
        QByteArray bytes;
        QSize size;
    };
    const Case cases[] = {
        {"21000 × 21000 decoded", Declaring(tiny, 21000, 21000), QSize(21000, 21000)},
        {"65500 × 65500 decoded", Declaring(tiny, 65500, 65500), QSize(65500, 65500)},
        {"a size turned upright by its orientation named as stored", WithOrientation(Declaring(tiny, 30000, 14000), 6),
         QSize(14000, 30000)},
    };
    const ProgressCounted counted;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Stops a decode that began, at once.
        ProgressCount::Restart(1);
        HeldBytes bytes(c.bytes);
        Kaleon::DecodeRefusal refusal;
        EXPECT_TRUE(Kaleon::DecodeJpeg(bytes, &ProgressCount::abandoned, refusal).isNull());
        EXPECT_EQ(ProgressCount::last, 0UL) << "refused after the decode began";
        ASSERT_EQ(refusal.reason, Kaleon::DecodeRefusal::TooLarge);
        EXPECT_EQ(refusal.size, c.size);
        // As the window words it.
        QString error;
        EXPECT_TRUE(Kaleon::DecodePicture(c.bytes, Kaleon::PictureColours::ForScreen, &error).isNull());
        EXPECT_EQ(error.toStdString(), "at " + std::to_string(c.size.width()) + " × " + std::to_string(c.size.height()) +
                                           " pixels it is too large.");
    }
}

TEST_F(PictureReaderTest, AJpegForWhichMemoryLacksIsRefusedForThat)
{
    // libjpeg takes no more memory than JPEGMEM says, as if no more could be had: a progressive
    // picture's coefficients then do not fit.
    ASSERT_FALSE(Write(QStringLiteral("photo.jpg"), LibjpegEncoded(Photo(1200, 900), PROGRESSIVE)).isEmpty());
    const QByteArray held = qgetenv("JPEGMEM");
    const bool wasSet = qEnvironmentVariableIsSet("JPEGMEM");
    qputenv("JPEGMEM", "100");
    const std::unique_ptr<void, std::function<void(void*)>> restored(this, [&held, wasSet](void*) {
        if (wasSet)
            qputenv("JPEGMEM", held);
        else
            qunsetenv("JPEGMEM");
    });
    const Kaleon::PictureFile file = Kaleon::ReadPictureFile(Path("photo.jpg"));
    EXPECT_TRUE(file.image.isNull());
    EXPECT_EQ(file.error.toStdString(), "\"photo.jpg\" cannot be opened: there is not enough memory to open it.");
}

// A PNG of picture with the size its header declares set to width × height; its data stays that
// of picture.
QByteArray PngDeclaring(const QImage& picture, quint32 width, quint32 height)
{
    QByteArray png = Encoded(picture, "png");
    const auto crc32 = [](const QByteArray& bytes) {
        quint32 crc = 0xFFFFFFFFu;
        for (const char c : bytes) {
            crc ^= uchar(c);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    const auto put = [&png](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = char(value >> (24 - 8 * i));
    };
    // After the signature (8), the header's length (4) and type (4): width, height; its checksum
    // covers the type and the 13 bytes of data.
    put(16, width);
    put(20, height);
    put(29, crc32(png.mid(12, 17)));
    return png;
}

TEST_F(PictureReaderTest, APictureWhoseDecodeTheProcessMemoryCannotHoldIsRefusedBeforeItIsDecoded)
{
    // Rows of 4 bytes a pixel; a progressive picture's coefficients of 2 bytes a sample, 4:2:0,
    // in whole blocks of 16 rows.
    const QImage photo = Photo(1200, 900);
    const quint64 rows = 1200 * 900 * 4;
    const quint64 coefficients = 1200 * 912 * 3;
    const QByteArray progressive = LibjpegEncoded(photo, PROGRESSIVE);
    const QByteArray turned = WithOrientation(LibjpegEncoded(photo, BASELINE), 6);
    const QByteArray png = Encoded(photo, "png");
    QImage managed = photo;
    managed.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
    const QByteArray adobe = Encoded(managed, "jpeg");
    constexpr quint64 GiB = quint64(1) << 30;
    struct Case
    {
        const char* fault;
        QByteArray bytes;
        quint64 memory;
        bool opens;
    };
    const Case cases[] = {
        // An arithmetic coder spends next to nothing on a flat picture of any size.
        {"a 20000 × 20000 arithmetic-coded JPEG of a few hundred bytes decoded though its coefficients do not fit "
         "beside its rows",
         Declaring(LibjpegEncoded(Flat(16, 16), KINDS[4]), 20000, 20000), 2 * GiB, false},
        {"a 20000 × 20000 PNG decoded though its pixels do not fit", PngDeclaring(Flat(16, 16), 20000, 20000), GiB,
         false},
        {"a progressive photo refused though its rows and coefficients fit", progressive, rows + coefficients + 65536,
         true},
        {"a progressive photo's coefficients not counted", progressive, rows + 65536, false},
        {"a photo turned a quarter refused though its rows fit twice", turned, 2 * rows + 65536, true},
        {"the turned copy of a photo's rows not counted", turned, rows * 3 / 2, false},
        // Mirrored in its own rows.
        {"a mirrored photo refused for a copy its mirror does not take",
         WithOrientation(LibjpegEncoded(photo, BASELINE), 4), rows + 65536, true},
        {"a PNG refused though its pixels fit", png, rows + 65536, true},
        {"a photo in another colour space refused for a copy Qt does not make to convert it", adobe, rows + 65536,
         true},
        {"a PNG decoded though its pixels do not fit", png, rows - 65536, false},
    };
    const ProgressCounted counted;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        ASSERT_FALSE(Write(QStringLiteral("photo"), c.bytes).isEmpty());
        // c.memory beyond the margin that the budget keeps for the rest of the program.
        const TestSupport::MemoryAnswer memory(c.memory + Util::MemoryBudget::kMargin);
        // A decode that should not begin stops at once, whatever it would cost.
        ProgressCount::Restart(c.opens ? 0 : 1);
        const Kaleon::PictureFile file = Kaleon::ReadPictureFile(Path("photo"), &ProgressCount::abandoned);
        if (c.opens) {
            EXPECT_EQ(file.error.toStdString(), "");
            EXPECT_FALSE(file.image.isNull());
            continue;
        }
        EXPECT_EQ(file.error.toStdString(), "\"photo\" cannot be opened: there is not enough memory to open it.");
        // libjpeg's progress hook is first called once it has allocated for the picture.
        EXPECT_EQ(ProgressCount::last, 0UL) << "refused after the decode began";
    }
}

// What a save or print claims for a JPEG's decode, from its header alone, is what the decode then
// reserves: a claim short of it would let later work take what the decode needs.
TEST_F(PictureReaderTest, AJpegsDecodeCostFromItsHeaderIsWhatItsDecodeTakes)
{
    const QImage photo = Photo(600, 400);
    struct Case
    {
        const char* fault;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"a baseline photo's rows", LibjpegEncoded(photo, BASELINE)},
        {"a progressive photo's coefficients", LibjpegEncoded(photo, PROGRESSIVE)},
        {"a photo turned upright through a copy", WithOrientation(LibjpegEncoded(photo, BASELINE), 6)},
        {"a grey photo's rows of a byte a pixel", LibjpegEncoded(photo, KINDS[5])},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const std::optional<quint64> cost = Kaleon::JpegDecodeCost(c.bytes);
        ASSERT_TRUE(cost);
        for (const quint64 memory : {*cost, *cost - 1}) {
            const TestSupport::MemoryAnswer answer(memory + Util::MemoryBudget::kMargin);
            HeldBytes bytes(c.bytes);
            Kaleon::DecodeRefusal refusal;
            EXPECT_EQ(Kaleon::DecodeJpeg(bytes, nullptr, refusal).isNull(), memory != *cost) << memory << " of " << *cost;
        }
    }
    EXPECT_FALSE(Kaleon::JpegDecodeCost(QByteArray("not a JPEG")));
}

// What the budget last held apart as still to come for a decode, seen from libjpeg's progress hook.
std::atomic<quint64> s_pendingInDecode{0};

// A decode counts what it has filled once: by its last rows, the coefficients libjpeg wrote for a
// progressive picture long before are no longer held apart as still to come, which the process's
// reading of its memory has already.
TEST_F(PictureReaderTest, WhatADecodeHasFilledIsCountedOnce)
{
    const QByteArray progressive = LibjpegEncoded(Photo(2400, 1800), PROGRESSIVE);
    // 2 bytes a sample, 4:2:0, in whole blocks of 16 rows.
    const quint64 coefficients = 2400 * 1808 * 3;
    const TestSupport::MemoryAnswer memory(quint64(1) << 40);
    Kaleon::SetJpegProgressProbeForTesting(
        [](unsigned long) { s_pendingInDecode = Util::MemoryBudget::PendingForTesting(); });
    HeldBytes bytes(progressive);
    Kaleon::DecodeRefusal refusal;
    const QImage image = Kaleon::DecodeJpeg(bytes, nullptr, refusal);
    Kaleon::SetJpegProgressProbeForTesting(nullptr);
    ASSERT_FALSE(image.isNull());
    EXPECT_LT(s_pendingInDecode.load(), coefficients / 2) << "the coefficients written are counted twice";
}

TEST_F(PictureReaderTest, MemoryThatCannotBeHadIsSaidToBeWhereverTheDecodeFindsItLacking)
{
    // Rows of several times the bytes a decode fills between two looks at the memory.
    const QByteArray baseline = LibjpegEncoded(Photo(2400, 1800), BASELINE);
    struct Case
    {
        const char* fault;
        // How many times the decode finds the memory it asks for before it lacks.
        int found;
    };
    const Case cases[] = {
        {"memory lacking for the picture worded otherwise", 0},
        // Memory that went to other programs after the decode began.
        {"memory lacking for the rows as they come worded otherwise", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        auto asked = std::make_shared<std::atomic<int>>(0);
        const TestSupport::MemoryAnswer memory([asked, found = c.found] {
            return std::optional<quint64>(asked->fetch_add(1) < found ? quint64(1) << 40 : 0);
        });
        HeldBytes bytes(baseline);
        Kaleon::DecodeRefusal refusal;
        EXPECT_TRUE(Kaleon::DecodeJpeg(bytes, nullptr, refusal).isNull());
        EXPECT_EQ(refusal.reason, Kaleon::DecodeRefusal::OutOfMemory);
        EXPECT_GT(asked->load(), c.found) << "the memory was not asked for where the case lacks it";
        QString error;
        asked->store(0);
        EXPECT_TRUE(Kaleon::DecodePicture(baseline, Kaleon::PictureColours::ForScreen, &error).isNull());
        EXPECT_EQ(error.toStdString(), "there is not enough memory to open it.");
    }
}

TEST_F(PictureReaderTest, AReadAbandonedFromAnotherThreadStopsWithoutAPictureOrAnError)
{
    // Large enough that its read, a fraction of a second on a fast machine, is still under way when
    // it is abandoned, as soon as the file has been read from.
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
        const int reads = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(::inotify_add_watch(reads, path.constData(), IN_ACCESS), 0);
        auto read = std::async(std::launch::async, [&path, &abandoned] { return Kaleon::ReadPictureFile(path, &abandoned); });
        pollfd accessed{reads, POLLIN, 0};
        EXPECT_EQ(::poll(&accessed, 1, 20000), 1) << "never read";
        ::close(reads);
        abandoned = true;
        // Only a hang is caught.
        ASSERT_EQ(read.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        const Kaleon::PictureFile file = read.get();
        EXPECT_TRUE(file.image.isNull());
        EXPECT_EQ(file.error.toStdString(), "");
    }
}

TEST_F(PictureReaderTest, AJpegThatLosesNothingOpensWithThePixelsOfTheWholeFileAndOneThatMayIsRefused)
{
    const QImage photo = Photo(320, 240);
    // Sequential kinds, Huffman-coded but for the last.
    const JpegKind sequential[] = {
        BASELINE,
        {"optimised", false, 0, false, false, false, false, true},
        RESTARTS,
        {"grey", false, 0, false, true},
        {"grey with restart markers", false, 2, false, true},
        {"CMYK", false, 0, false, false, true},
        {"YCCK", false, 0, false, false, false, false, false, true},
        {"4:4:4", false, 0, false, false, false, true},
        {"4:2:2", false, 0, false, false, false, false, false, false, true},
        {"optimised 4:4:4 with restart markers", false, 3, false, false, false, true, true},
        {"arithmetic", false, 0, true},
    };
    const QByteArray progressive = LibjpegEncoded(photo, PROGRESSIVE);
    const Segment secondTable = NthSegment(progressive, 0xC4, 2);
    const QByteArray baseline = LibjpegEncoded(photo, BASELINE);
    const int end = baseline.size() - 2;
    QByteArray badCode = baseline;
    badCode.replace(end - 20, 4, QByteArray("\xFF\x00\xFF\x00", 4));
    QByteArray video(photo.width() * photo.height() * 4, '\0');
    for (int i = 0; i < video.size(); i += 4096)
        video[i] = char(i / 4096);
    struct Case
    {
        std::string fault;
        QByteArray bytes;
        // The file as written, whose pixels it shows; none when it is refused as damaged.
        QByteArray whole;
    };
    std::vector<Case> cases;
    for (const JpegKind& kind : sequential) {
        const QByteArray jpeg = LibjpegEncoded(photo, kind);
        const std::string name = kind.name;
        for (const auto& [start, end, approximation] : {std::tuple{0, 0, 0}, std::tuple{1, 5, 0x12}, std::tuple{0, 63, 0x01}})
            cases.push_back({name + " with a scan header of other bounds (" + std::to_string(start) + ", " + std::to_string(end) +
                                 ", " + std::to_string(approximation) + ") refused",
                             WithScanBounds(jpeg, start, end, approximation), jpeg});
        // Arithmetic coding reads what is missing of a scan as zeros: the end marker alone tells.
        cases.push_back({name + " lacking only its end marker " + (kind.arithmetic ? "opened" : "refused"),
                         jpeg.chopped(2), kind.arithmetic ? QByteArray() : jpeg});
        cases.push_back({name + " cut a few bytes before its end marker opened", jpeg.chopped(7), {}});
        cases.push_back({name + " cut at an end of the data before its last rows opened",
                         jpeg.left(Segments(jpeg).back().at - jpeg.size() / 10), {}});
    }
    cases.push_back({"a JPEG with a bad Huffman code near its end opened", badCode, {}});
    cases.push_back({"stray bytes between two whole segments after the first scan refused",
                     QByteArray(progressive).insert(secondTable.end, Stray(40)), progressive});
    cases.push_back({"stray bytes between two segments before the first scan refused",
                     QByteArray(progressive).insert(NthSegment(progressive, 0xDB, 0).at, Stray(5000)), progressive});
    cases.push_back({"unused data after a progressive scan opened", QByteArray(progressive).insert(secondTable.at, Stray(40)), {}});
    cases.push_back({"unused data after a progressive scan's data, before a segment's stray bytes, opened",
                     QByteArray(progressive).insert(secondTable.end, Stray(40)).insert(secondTable.at, Stray(40)), {}});
    cases.push_back({"unused data after the last scan opened", QByteArray(baseline).insert(end, Stray(40)), {}});
    cases.push_back({"unused data before a restart marker opened",
                     QByteArray(LibjpegEncoded(photo, RESTARTS)).insert(LibjpegEncoded(photo, RESTARTS).indexOf("\xFF\xD3"), Stray(40)),
                     {}});
    cases.push_back({"a progressive JPEG cut at the end of a scan's data opened",
                     progressive.left(secondTable.at), {}});
    cases.push_back({"a progressive JPEG lacking only its end marker opened", progressive.chopped(2), {}});
    cases.push_back({"a JPEG followed by a video larger than its pixels refused", baseline + video, baseline});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        ASSERT_FALSE(Write(QStringLiteral("photo.jpg"), c.bytes).isEmpty());
        const Kaleon::PictureFile file = Kaleon::ReadPictureFile(Path("photo.jpg"));
        if (c.whole.isEmpty()) {
            EXPECT_EQ(file.error.toStdString(), "\"photo.jpg\" cannot be opened: the picture in it is damaged or incomplete.");
            EXPECT_TRUE(file.image.isNull());
            continue;
        }
        EXPECT_EQ(file.error.toStdString(), "");
        const QImage whole = Kaleon::DecodePicture(c.whole);
        ASSERT_FALSE(whole.isNull());
        EXPECT_TRUE(file.image == whole) << "the pixels of the whole file";
    }
}

TEST_F(PictureReaderTest, ArithmeticPicturesOpenHoweverFewTheirBytesAndScansBeyondAnEncodersAreRefusedForThem)
{
    const std::string scans = "\"photo.jpg\" cannot be opened: the picture in it uses more scans than this editor reads.";
    struct Case
    {
        std::string fault;
        QByteArray bytes;
        // The refusal; none when it opens.
        std::string error;
    };
    // A gradient, as smooth as photos come.
    QImage smooth(1024, 768, QImage::Format_RGB32);
    for (int y = 0; y < smooth.height(); ++y) {
        for (int x = 0; x < smooth.width(); ++x)
            smooth.setPixel(x, y, qRgb(x / 4, y / 3, 128));
    }
    QImage greyRamp(1024, 768, QImage::Format_RGB32);
    for (int y = 0; y < greyRamp.height(); ++y) {
        for (int x = 0; x < greyRamp.width(); ++x)
            greyRamp.setPixel(x, y, qRgb(x / 8 + 60, x / 8 + 60, x / 8 + 60));
    }
    const JpegKind arithmetic = KINDS[3];
    const JpegKind arithmeticFull{"", false, 0, true, false, false, true};
    const JpegKind arithmeticGrey{"", false, 0, true, true};
    const JpegKind arithmeticGreyProgressive{"", true, 0, true, true};
    const std::vector<Case> cases = {
        {"an arithmetic photo refused", LibjpegEncoded(Photo(640, 480), arithmetic), ""},
        {"an arithmetic progressive photo refused", LibjpegEncoded(Photo(640, 480), KINDS[4]), ""},
        {"a smooth arithmetic photo refused", LibjpegEncoded(smooth, arithmetic), ""},
        {"a smooth grey arithmetic progressive photo refused", LibjpegEncoded(smooth, arithmeticGreyProgressive), ""},
        // An arithmetic coder spends next to nothing on a block like its neighbours.
        {"one colour at 256 × 256 arithmetic-coded refused", LibjpegEncoded(Flat(256, 256), arithmetic), ""},
        {"one colour at 640 × 480 4:4:4 arithmetic-coded refused", LibjpegEncoded(Flat(640, 480), arithmeticFull), ""},
        {"one grey at 1920 × 1080 arithmetic-coded refused", LibjpegEncoded(Flat(1920, 1080), arithmeticGrey), ""},
        {"a black arithmetic-coded picture refused", LibjpegEncoded(Flat(2048, 2048, Qt::black), arithmetic), ""},
        {"a grey ramp arithmetic-coded at quality 50 refused", LibjpegEncoded(greyRamp, AtQuality(arithmeticGrey, 50)), ""},
        {"one grey at 2048 × 2048 arithmetic-coded progressive refused",
         LibjpegEncoded(Flat(2048, 2048), arithmeticGreyProgressive), ""},
        // Successive approximation would cost a bit a block in each refining scan of DC.
        {"one colour at 1024 × 1024 arithmetic-coded progressive, its coefficients held in full, refused",
         LibjpegEncoded(Flat(1024, 1024), {"", true, 0, true, false, false, true},
                        {{3, {0, 1, 2}, 0, 0, 0, 0}, {1, {0}, 1, 63, 0, 0}, {1, {1}, 1, 63, 0, 0}, {1, {2}, 1, 63, 0, 0}}),
         ""},
        {"a progressive JPEG of its encoder's scans refused", LibjpegEncoded(Photo(256, 256), PROGRESSIVE), ""},
        // Its last scan takes 4 bytes, far less than a bit a block: it is held to what all its
        // scans take.
        {"a smooth progressive sky refused", LibjpegEncoded(Sky(320, 240), PROGRESSIVE), ""},
        {"a progressive JPEG of 16 scans refused", RepeatingScans(256, 256, 15), ""},
        {"a progressive JPEG repeating a scan beyond any encoder decoded in full or called damaged",
         RepeatingScans(256, 256, 16), scans},
        {"a progressive JPEG repeating a scan a thousand times decoded in full or called damaged",
         RepeatingScans(256, 256, 1000), scans},
        {"a full successive approximation, 22 visits a block, decoded or called damaged",
         LibjpegEncoded(Photo(256, 256), PROGRESSIVE, FullSuccessiveApproximation()), scans},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        ASSERT_FALSE(Write(QStringLiteral("photo.jpg"), c.bytes).isEmpty());
        const Kaleon::PictureFile file = Kaleon::ReadPictureFile(Path("photo.jpg"));
        EXPECT_EQ(file.error.toStdString(), c.error);
        if (!c.error.empty())
            continue;
        // As Qt's reader shows it.
        QBuffer buffer;
        buffer.setData(c.bytes);
        EXPECT_TRUE(file.image == QImageReader(&buffer).read());
    }
}

TEST_F(PictureReaderTest, AJpegReadAbandonedWhileItReadsTheScansStopsAtTheNextRowOfBlocks)
{
    struct Case
    {
        const char* kind;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"a progressive photo", LibjpegEncoded(Photo(1200, 900), PROGRESSIVE)},
        // Costs the picture it declares, however few its bytes.
        {"a flat 3000 × 2000 picture in a few hundred bytes of arithmetic-coded scans",
         LibjpegEncoded(Flat(3000, 2000), {"", true, 0, true})},
    };
    const ProgressCounted counted;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_FALSE(Write(QStringLiteral("photo.jpg"), c.bytes).isEmpty());
        ProgressCount::Restart(0);
        ASSERT_EQ(Kaleon::ReadPictureFile(Path("photo.jpg"), &ProgressCount::abandoned).error.toStdString(), "");
        const unsigned long calls = ProgressCount::last;
        // Nearly all of them while the scans are read, before the first row.
        for (const unsigned long at : {1UL, calls / 8, calls / 3, calls / 2}) {
            SCOPED_TRACE("abandoned at call " + std::to_string(at) + " of " + std::to_string(calls));
            ProgressCount::Restart(at);
            const Kaleon::PictureFile file = Kaleon::ReadPictureFile(Path("photo.jpg"), &ProgressCount::abandoned);
            EXPECT_TRUE(file.image.isNull());
            EXPECT_EQ(file.error.toStdString(), "");
            EXPECT_EQ(ProgressCount::last, at) << "decoded on after it was abandoned";
        }
    }
}

// Reads a JPEG larger than its pixels (a video after it), which is decoded from the file, while
// the file is truncated or rewritten at many points of the read; exits 0 when every read gave the
// picture as it was or a refusal, 3 when one gave another picture. A signal ends it otherwise.
[[noreturn]] void ReadWhileChanged(const QByteArray& path)
{
    static QByteArray s_path;
    static qint64 s_length;
    static QByteArray s_rewritten;
    s_path = path;
    // Its data larger than a piece of input, so that the decode reads on after it started.
    const QImage photo = Photo(2000, 1500);
    const QByteArray jpeg = LibjpegEncoded(photo, PROGRESSIVE);
    if (jpeg.size() < 320 * 1024)
        std::_Exit(2);
    s_rewritten = LibjpegEncoded(Photo(300, 200), BASELINE);
    const QImage whole = Kaleon::DecodePicture(jpeg);
    // The video a hole in the file, quick to write.
    const auto write = [&path, &jpeg, &photo] {
        QFile file(QFile::decodeName(path));
        if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size() ||
            !file.resize(jpeg.size() + qint64(photo.width()) * photo.height() * 4))
            std::_Exit(2);
    };
    write();
    Kaleon::SetJpegProgressProbeForTesting(&ProgressCount::Probe);
    ProgressCount::abandonAt = 0;
    if (Kaleon::ReadPictureFile(path).image != whole)
        std::_Exit(2);
    const unsigned long calls = ProgressCount::last;
    Kaleon::SetJpegProgressProbeForTesting([](unsigned long call) {
        if (call != ProgressCount::abandonAt)
            return;
        if (s_length >= 0) {
            if (::truncate(s_path.constData(), s_length) != 0)
                std::_Exit(2);
            return;
        }
        // Written anew in place, as a program that saves over the file does.
        QFile file(QFile::decodeName(s_path));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(s_rewritten) != s_rewritten.size())
            std::_Exit(2);
    });
    const qint64 lengths[] = {0, 10, jpeg.size() / 3, jpeg.size() / 2, jpeg.size() - 100, jpeg.size(), -1};
    constexpr int ROUNDS = 32;
    for (int round = 0; round < ROUNDS; ++round) {
        write();
        ProgressCount::abandonAt = 1 + calls * unsigned(round) / ROUNDS;
        s_length = lengths[round % std::size(lengths)];
        const Kaleon::PictureFile file = Kaleon::ReadPictureFile(path);
        if (!file.image.isNull() && file.image != whole)
            std::_Exit(3);
    }
    std::_Exit(0);
}

TEST_F(PictureReaderTest, AJpegTruncatedOrRewrittenWhileItIsReadIsRefusedOrReadAsItWas)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ReadWhileChanged(Path("changing.jpg")), ::testing::ExitedWithCode(0), "")
        << "status 3: another picture than the file's; 2: the case could not be set up";
}

} // namespace
