#include "OpenWatch.h"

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

#include <cstdlib>
#include <optional>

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
    struct Case
    {
        const char* fault;
        const char* source;
        bool changed;
        const char* target;
    };
    const Case cases[] = {
        {"a JPEG converted to PNG in the screen's colours under the profile, or without it", "jpeg", false, "copy.png"},
        {"a PNG converted to JPEG likewise", "png", false, "copy.jpg"},
        {"a changed JPEG written again likewise", "jpeg", true, "again.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        window.resize(400, 300);
        window.show();
        ASSERT_EQ(window.OpenFile(Write(QStringLiteral("source"), Encoded(photo, c.source))), QString());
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

} // namespace
