/*
 * Exercises the workspace window under GoogleTest: opening PNG and JPEG files and refusing others,
 * saving with or without encoding again, turning photos upright, drawing at fit and at actual
 * size, scrolling, and reading, saving and printing on workers while the GUI thread keeps
 * answering. The helpers at the top build pictures and hand-made files, such as PNG and JPEG
 * headers that claim other sizes and a reader of JPEG quantisation tables, which the cases then
 * feed to the window. The fixture gives each test a fresh temporary folder and an unshown window,
 * and tests that need drawing make their own window with a size and show it. Workers are watched
 * through the process's thread list, captured log lines, a libjpeg progress probe that can hold a
 * decode, and a file whose open is held. Waits are bounded polls, so a hang fails the test instead
 * of blocking the run.
 */
#include "DialogAnswer.h"
#include "JpegDecoder_p.h"
#include "OpenWatch.h"
#include "PictureView_p.h"
#include "TestSupport/HeldFile.h"
#include "TestSupport/ProcessThreads.h"
#include "TestPictures.h"
#include "TestSupport.h"

#include "Kaleon/IWorkspaceController.h"
#include "Kaleon/IWorkspaceUser.h"
#include "Kaleon/PictureReadAhead.h"
#include "Kaleon/StrayWorkers.h"
#include "Kaleon/WorkspaceControllerHelper.h"
#include "Kaleon/WorkspaceWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <QDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace {

using TestSupport::DialogAnswers;
using TestSupport::Encoded;
using TestSupport::WithOrientation;
using TestSupport::WaitUntil;

// A flat colour in 32-bit RGB without alpha, so it compares equal to a loaded picture once that is
// converted to Format_RGB32.
QImage Picture(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A picture whose every pixel differs from its neighbours, so that any other scaling shows.
QImage Pattern(int width, int height, bool transparent)
{
    // With alpha only when asked, so an opaque pattern has no alpha channel for a reader to keep
    // or drop; at (3, 2) the pixel is red 21, green 10, blue (3 ^ 2) * 3 = 3, and alpha 5 when
    // transparent.
    QImage image(width, height, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba((x * 7) % 256, (y * 5) % 256, ((x ^ y) * 3) % 256, transparent ? (x + y) % 256 : 255));
    }
    return image;
}

// The bitwise CRC-32 that PNG chunks carry: start from all ones, fold in each byte, shift eight
// times, and invert at the end.
quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A well-formed PNG whose header claims width × height pixels; its data is that of a 1 × 1
// picture, so only a reader that trusts the header before decoding would try to allocate.
QByteArray PngClaiming(quint32 width, quint32 height)
{
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The buffer's scope closes before the bytes are edited, so the encoder has written the
        // whole 1 × 1 file by then.
        Picture(1, 1, Qt::red).save(&buffer, "PNG");
    }
    // Signature (8), chunk length (4), "IHDR" (4), then width and height; the CRC covers the
    // type and the 13 data bytes.
    const auto putBigEndian = [&png](int at, quint32 value) {
        uchar bytes[4];
        qToBigEndian(value, bytes);
        png.replace(at, 4, reinterpret_cast<const char*>(bytes), 4);
    };
    // Width at 16 = 8 signature + 4 length + 4 type; height follows at 20.
    putBigEndian(16, width);
    putBigEndian(20, height);
    // The CRC must be computed after both sizes are written: mid(12, 17) is "IHDR" plus its 13
    // data bytes as they now stand, and the CRC sits right after them at 8 + 4 + 4 + 13 = 29, so a
    // reader that checks CRCs still accepts the header.
    putBigEndian(29, Crc32(png.mid(12, 17)));
    return png;
}

// A photo as a camera stores it: a distinct colour in each quarter (red, green above; blue,
// yellow below), in blocks large enough that JPEG keeps their colours.
QImage Quarters(int width, int height)
{
    // Halves round down, so an odd side gives the right or lower quarters the extra row or column;
    // 4000 × 3000 splits at 2000 and 1500.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    const int left = width / 2;
    const int top = height / 2;
    painter.fillRect(0, 0, left, top, Qt::red);
    painter.fillRect(left, 0, width - left, top, Qt::green);
    painter.fillRect(0, top, left, height - top, Qt::blue);
    painter.fillRect(left, top, width - left, height - top, Qt::yellow);
    return image;
}

// jpeg with the size its frame header claims set to width × height; its data is that of the
// picture it was.
QByteArray JpegClaiming(QByteArray jpeg, quint16 width, quint16 height)
{
    // The first FF C0 pair is taken as the baseline start-of-frame marker; EXPECT_GT records a
    // failure but lets the test go on.
    const int frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    EXPECT_GT(frame, 0) << "a baseline JPEG";
    // Marker (2), length (2), precision (1), then height and width, big-endian.
    uchar size[4];
    qToBigEndian(height, size);
    qToBigEndian(width, size + 2);
    // frame + 5 skips the marker, the length and the precision byte; height is written before
    // width, each as two big-endian bytes, which the EXIF orientation does not change.
    return jpeg.replace(frame + 5, 4, reinterpret_cast<const char*>(size), 4);
}

// The steps of a JPEG's quantisation tables, in the order they come: the smaller, the finer.
std::vector<int> QuantisationSteps(const QByteArray& jpeg)
{
    // Gathered from every DQT segment before the first scan, table after table, so two files
    // written with the same number of tables give vectors of the same length.
    std::vector<int> steps;
    const auto byte = [&jpeg](int at) { return int(uchar(jpeg.at(at))); };
    // Starts at 2, just past the start-of-image marker, and stops at the start of scan (FF DA), at
    // any byte that does not begin a marker, or when fewer than four bytes are left.
    for (int at = 2; at + 4 <= jpeg.size() && byte(at) == 0xFF && byte(at + 1) != 0xDA;) {
        // A segment's length counts its own two length bytes but not the marker, so the next
        // marker is at at + 2 + length; a DQT with two 8-bit tables has length 2 + 2 × 65 = 132.
        const int end = at + 2 + (byte(at + 2) << 8 | byte(at + 3));
        // A length running past the file ends the walk, so a damaged file gives the steps read so
        // far.
        if (end > jpeg.size())
            break;
        if (byte(at + 1) == 0xDB) {
            for (int table = at + 4; table < end;) {
                // Each table begins with one byte whose high four bits give the precision:
                // non-zero means 16-bit steps, two bytes each.
                const bool wide = byte(table++) >> 4 != 0;
                // At most 64 steps per table, and never past the segment's end, so a short table
                // yields fewer.
                for (int i = 0; i < 64 && table < end; ++i, table += wide ? 2 : 1)
                    steps.push_back(wide ? byte(table) << 8 | byte(table + 1) : byte(table));
            }
        }
        at = end;
    }
    return steps;
}

// Whether colour is within JPEG's loss of expected.
::testing::AssertionResult Near(QRgb colour, const QColor& expected)
{
    // Per channel, on red, green and blue only: a red of 230 counts as near 255, one of 200 does
    // not.
    const int tolerance = 40;
    if (std::abs(qRed(colour) - expected.red()) <= tolerance && std::abs(qGreen(colour) - expected.green()) <= tolerance &&
        std::abs(qBlue(colour) - expected.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    // The failure message gives both colours as #rrggbb so a wrong quarter is plain from the log.
    return ::testing::AssertionFailure() << QColor(colour).name().toStdString() << " is not near "
                                         << expected.name().toStdString();
}

// As the window's size text has it.
std::string Dimensions(const QSize& size)
{
    // Sizes are compared as this text so that a failed check prints "256 × 128" instead of an
    // opaque QSize.
    return QStringLiteral("%1 × %2").arg(size.width()).arg(size.height()).toStdString();
}

// A file that cannot be opened records a failure and yields an empty array.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// m_folder is declared before m_window, so the window is destroyed first, before the folder and
// the files in it are removed.
class WorkspaceWindowTest : public ::testing::Test
{
protected:
    // Every test file lives in the fixture's own temporary folder.
    QString Path(const QString& name) const { return m_folder.filePath(name); }

    // Writes the bytes as given, an empty array giving a zero-length file, and returns the path;
    // the QFile flushes and closes as it goes out of scope.
    QString Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // QImage::save picks the format from the name's suffix, so "picture.jpg" is written as JPEG
    // and "picture.png" as PNG.
    QString Save(const QString& name, const QImage& image) const
    {
        EXPECT_TRUE(image.save(Path(name)));
        return Path(name);
    }

    QTemporaryDir m_folder;
    Kaleon::WorkspaceWindow m_window{nullptr, nullptr};
};

TEST_F(WorkspaceWindowTest, OpensPngAndJpegAndReportsTheirSize)
{
    // Both files go to the same window, so the second open also shows that an open replaces the
    // picture shown.
    for (const char* name : {"picture.png", "picture.jpg"}) {
        SCOPED_TRACE(name);
        const QString path = Save(name, Picture(64, 48, Qt::blue));
        // OpenFile answers with an empty string on success and with the reason otherwise.
        EXPECT_EQ(m_window.OpenFile(path), QString());
        EXPECT_EQ(m_window.ImageSize(), QSize(64, 48));
        EXPECT_EQ(m_window.SizeText(), QStringLiteral("64 × 48 pixels"));
        EXPECT_EQ(m_window.CurrentFilePath(), path);
    }
}

TEST_F(WorkspaceWindowTest, RefusesWhatItCannotReadAndKeepsThePictureShown)
{
    // A 10 × 20 picture, so any refused open that still changed the picture shows in ImageSize.
    const QString shown = Save("shown.png", Picture(10, 20, Qt::green));
    ASSERT_EQ(m_window.OpenFile(shown), QString());

    QByteArray truncated;
    {
        QBuffer buffer(&truncated);
        buffer.open(QIODevice::WriteOnly);
        Picture(300, 300, Qt::yellow).save(&buffer, "PNG");
    }
    // The header whole, the pixel data cut short.
    const QByteArray damaged = truncated.left(truncated.size() * 3 / 4);
    // 60 bytes keep the 8-byte signature and the 25-byte header chunk, then break off.
    truncated.truncate(60);

    struct Case
    {
        const char* fault;
        QString path;
        const char* reason;
    };
    // A real BMP, saved under a .png name below, so refusing it shows the content is judged and
    // not the suffix.
    QByteArray bmp;
    {
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        Picture(4, 4, Qt::red).save(&buffer, "BMP");
    }
    // 100000 × 100000 is 10^10 pixels, above 2^32, so an area worked out in 32 bits would wrap to
    // a smaller number; the last case's file stores 30000 × 20000 and is tagged 6, so the reason
    // must give the upright 20000 × 30000.
    const Case cases[] = {
        {"missing file", Path("missing.png"), "does not exist"},
        {"empty file", Write("empty.png", {}), "not a PNG or JPEG"},
        {"text named png", Write("text.png", "hello, picture"), "not a PNG or JPEG"},
        {"readable but not png or jpeg", Write("bitmap.png", bmp), "not a PNG or JPEG"},
        {"truncated data", Write("truncated.png", truncated), "cannot be opened"},
        {"damaged pixels in words of our own, not the decoder's", Write("damaged.png", damaged),
         "damaged or incomplete"},
        {"just above the pixel limit", Write("wide.png", PngClaiming(20001, 20000)), "too large"},
        {"area beyond 32 bits", Write("huge.png", PngClaiming(100000, 100000)), "too large"},
        {"the size of a photo on its side told as stored",
         Write("side.jpg", WithOrientation(JpegClaiming(Encoded(Picture(8, 8, Qt::red), "JPEG", 90), 30000, 20000), 6)),
         "at 20000 × 30000 pixels it is too large"},
    };
    // After each refusal the window must still show the 10 × 20 picture under its old path.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const QString error = m_window.OpenFile(c.path);
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
        // Each reason names the file it refuses.
        EXPECT_TRUE(error.contains(QFileInfo(c.path).fileName())) << error.toStdString();
        EXPECT_EQ(m_window.ImageSize(), QSize(10, 20));
        EXPECT_EQ(m_window.CurrentFilePath(), shown);
    }
}

TEST_F(WorkspaceWindowTest, APictureThatCannotBeOpenedAtStartSaysWhyInTheWindowAndTheLog)
{
    struct Case
    {
        const char* fault;
        QString path;
        const char* reason;
    };
    const Case cases[] = {
        {"not a picture", Write("letter.png", "Dear reader"), "not a PNG or JPEG"},
        {"missing file", Path("gone.jpg"), "does not exist"},
        {"too large", Write("vast.png", PngClaiming(40000, 30000)), "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // A fresh shown window per case, so the label's visibility and the one error line belong
        // to that case alone.
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        window.resize(640, 480);
        window.show();
        // The helper is made with an empty argument, as in HelpedWindow below.
        Kaleon::WorkspaceControllerHelper helper({});
        // Made inside the loop, so the error lines counted are only this case's.
        const TestSupport::LogCapture log;
        // As at start-up: the file is named before the window comes, and no box may wait for an answer.
        helper.AddFileToOpen(ioPath(QFile::encodeName(c.path).toStdString()));
        helper.Initialize(&window);
        // An open through the helper runs in the background, so the checks wait until IsOpening
        // turns false.
        ASSERT_TRUE(WaitUntil([&window] { return !window.IsOpening(); }));

        const auto* message = window.findChild<QLabel*>(QStringLiteral("openErrorLabel"));
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(message->isVisible());
        const QString name = QFileInfo(c.path).fileName();
        EXPECT_TRUE(message->text().contains(name)) << message->text().toStdString();
        EXPECT_TRUE(message->text().contains(QString::fromLatin1(c.reason))) << message->text().toStdString();
        const std::vector<std::string> errors = log.Messages(google::GLOG_ERROR);
        // Exactly one error line: the reason is logged once, not once per layer that saw it.
        ASSERT_EQ(errors.size(), 1u);
        const QString line = QString::fromStdString(errors.front());
        EXPECT_TRUE(line.contains(name) && line.contains(QString::fromLatin1(c.reason))) << errors.front();

        // A picture that opens afterwards takes the message's place.
        helper.AddFileToOpen(ioPath(QFile::encodeName(Save("fine.png", Picture(5, 5, Qt::gray))).toStdString()));
        ASSERT_TRUE(WaitUntil([&window] { return !window.IsOpening(); }));
        EXPECT_FALSE(message->isVisible());
    }
}

TEST_F(WorkspaceWindowTest, TheOpenNoticeNeitherCoversAPictureNorRepeatsTheBox)
{
    struct Case
    {
        const char* fault;
        bool pictureShown;
        bool throughDialog;
        bool noticeShown;
    };
    // The notice is expected only when the window is empty and no message box has said the same.
    const Case cases[] = {
        {"none: an empty window says why", false, false, true},
        {"the notice over the picture that stays shown", true, false, false},
        {"the notice repeating the box", false, true, false},
        {"the notice repeating the box over the picture shown", true, true, false},
    };
    // Text in a .png file: every case gets the same refusal.
    const QString bad = Write("letter.png", "Dear reader");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        window.resize(640, 480);
        window.show();
        auto* notice = window.findChild<QLabel*>(QStringLiteral("openErrorLabel"));
        ASSERT_NE(notice, nullptr);
        if (c.pictureShown) {
            ASSERT_EQ(window.OpenFile(Save("first.png", Picture(5, 5, Qt::gray))), QString());
        }
        if (c.throughDialog) {
            QString box;
            // The answers come in order: first the file dialog chooses the bad file, then the box
            // that follows is closed with Ok and its text is kept in box.
            DialogAnswers answers({DialogAnswers::Choose(bad), DialogAnswers::Press(QMessageBox::Ok, &box)});
            window.BrowseToOpenFile("menu");
            // Both dialogs must have been answered before the notice is checked.
            ASSERT_TRUE(WaitUntil([&answers] { return answers.Answered() == 2; }));
            EXPECT_TRUE(box.contains(QStringLiteral("letter.png"))) << box.toStdString();
        } else {
            // Opened directly, the refusal comes back as a non-empty string and no box is shown.
            EXPECT_FALSE(window.OpenFile(bad).isEmpty());
        }
        EXPECT_EQ(notice->isVisible(), c.noticeShown) << notice->text().toStdString();
        if (c.noticeShown) {
            const QImage drawn = notice->grab().toImage();
            const QRgb text = notice->palette().color(QPalette::WindowText).rgb();
            // The label is readable when at least one drawn pixel has exactly the palette's
            // WindowText colour; anti-aliased edges do not count, so a glyph must cover a whole
            // pixel somewhere.
            bool readable = false;
            for (int y = 0; y < drawn.height() && !readable; ++y) {
                for (int x = 0; x < drawn.width() && !readable; ++x)
                    readable = drawn.pixel(x, y) == text;
            }
            EXPECT_TRUE(readable) << "the reason is drawn in the colour of text on the window";
        }

        // The next picture that shows, whichever way it comes, leaves no notice.
        DialogAnswers answers({DialogAnswers::Choose(Save("next.png", Picture(6, 6, Qt::darkGreen)))});
        window.BrowseToOpenFile("menu");
        // The file dialog is answered before BrowseToOpenFile returns, though the open itself may
        // still be under way.
        ASSERT_EQ(answers.Answered(), 1);
        ASSERT_TRUE(WaitUntil([&window] { return !window.IsOpening(); }));
        EXPECT_EQ(window.ImageSize(), QSize(6, 6));
        EXPECT_FALSE(notice->isVisible());
    }
}

TEST_F(WorkspaceWindowTest, SaveAsWritesTheWholePictureUnderTheNewName)
{
    const QString source = Save("source.png", Picture(8, 6, QColor(10, 200, 30)));
    ASSERT_EQ(m_window.OpenFile(source), QString());
    // The spy records each saveFileAfter signal with its two arguments, checked below as the old
    // and new paths.
    QSignalSpy saved(&m_window, &Kaleon::WorkspaceWindow::saveFileAfter);

    const QString target = Path("copy.png");
    EXPECT_EQ(m_window.SaveFile(target), QString());
    // Converted because the PNG may load in another format than the one it was drawn in.
    EXPECT_EQ(QImage(target).convertToFormat(QImage::Format_RGB32), Picture(8, 6, QColor(10, 200, 30)));
    EXPECT_EQ(m_window.CurrentFilePath(), target);
    ASSERT_EQ(saved.count(), 1);
    // The signal carries the path before the save, then the path after it.
    EXPECT_EQ(saved[0][0].toString(), source);
    EXPECT_EQ(saved[0][1].toString(), target);
}

TEST_F(WorkspaceWindowTest, AFailedSaveLeavesNoFileAndKeepsTheName)
{
    const QString source = Save("source.png", Picture(8, 6, Qt::red));
    ASSERT_EQ(m_window.OpenFile(source), QString());

    // An existing file whose name ends in .bmp, to show a refused save leaves it untouched.
    const QString existing = Write("existing.bmp", "keep me");
    struct Case
    {
        QString path;
        // The reason in words of our own, which translate, and not the system's.
        const char* reason;
    };
    // The first case fails on the folder, the other two on the suffix, which must end in one the
    // window writes; .bmp and .gif are refused.
    const Case cases[] = {
        {Path("no/such/folder/out.png"), "the folder does not exist."},
        {existing, "choose a name ending in"},
        {Path("out.gif"), "choose a name ending in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QString error = m_window.SaveFile(c.path);
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
        // A failed save keeps the window's file path as it was.
        EXPECT_EQ(m_window.CurrentFilePath(), source);
    }
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep me"));
    // Neither refused save may leave a file behind.
    EXPECT_FALSE(QFile::exists(Path("out.gif")));
    EXPECT_FALSE(QFile::exists(Path("no/such/folder/out.png")));
}

TEST_F(WorkspaceWindowTest, NothingToSaveWithoutAPicture)
{
    // The fixture's window has opened nothing, so the save is refused.
    EXPECT_FALSE(m_window.SaveFile(Path("nothing.png")).isEmpty());
    EXPECT_FALSE(QFile::exists(Path("nothing.png")));
}

TEST_F(WorkspaceWindowTest, OpeningThroughTheDialogShowsWhyAFileIsRefused)
{
    const QString bad = Write("bad.jpg", "not a picture");
    QString message;
    // The chosen file is refused; the box's text is captured when Ok is pressed.
    DialogAnswers answers({DialogAnswers::Choose(bad), DialogAnswers::Press(QMessageBox::Ok, &message)});
    m_window.BrowseToOpenFile("menu");
    EXPECT_TRUE(WaitUntil([&answers] { return answers.Answered() == 2; }));
    EXPECT_TRUE(message.contains(QStringLiteral("bad.jpg"))) << message.toStdString();
    // The fixture's window had no picture, so a refused open leaves it empty.
    EXPECT_TRUE(m_window.ImageSize().isEmpty());
}

TEST_F(WorkspaceWindowTest, SaveAsThroughTheDialog)
{
    ASSERT_EQ(m_window.OpenFile(Save("source.png", Picture(3, 3, Qt::red))), QString());
    // Only the file dialog is answered; the .jpg suffix makes the copy a JPEG.
    DialogAnswers answers({DialogAnswers::Choose(Path("chosen.jpg"))});
    m_window.OnSaveAs();
    EXPECT_EQ(answers.Answered(), 1);
    // The save may finish on a worker, so the file is read only once saving is over.
    ASSERT_TRUE(WaitUntil([this] { return !m_window.IsSavingOrPrinting(); }));
    EXPECT_EQ(QImage(Path("chosen.jpg")).size(), QSize(3, 3));
}

TEST_F(WorkspaceWindowTest, APhotoIsShownAndSavedUprightAsItsOrientationTagSays)
{
    // Red and green above, blue and yellow below, stored 256 wide and 128 high.
    const QImage stored = Quarters(256, 128);
    struct Case
    {
        const char* fault;
        quint16 orientation;
        QSize upright;
        QColor topLeft;
    };
    // The EXIF tag says how to turn the stored picture to show it: 1 as stored, 3 by half a turn,
    // so the top left is yellow; 6 a quarter turn clockwise, so the stored bottom left, blue,
    // comes to the top left and 256 × 128 becomes 128 × 256; 8 a quarter turn the other way,
    // bringing the stored top right, green, there.
    const Case cases[] = {
        {"turned though the tag says it is upright", 1, {256, 128}, Qt::red},
        {"shown upside down", 3, {256, 128}, Qt::yellow},
        {"shown on its side as a phone held upright stores it", 6, {128, 256}, Qt::blue},
        {"shown on its other side", 8, {128, 256}, Qt::green},
    };
    for (const Case& c : cases) {
        // Every case runs twice, once read by the window alone and once with a PictureReadAhead of
        // the same file.
        for (const bool readAhead : {false, true}) {
            SCOPED_TRACE(c.fault);
            SCOPED_TRACE(readAhead ? "through the read-ahead" : "read by the window");
            // The same name is written each pass, so every pass reads a file made for its own
            // case.
            const QString path = Write(QStringLiteral("photo.jpg"), WithOrientation(Encoded(stored, "JPEG", 90), c.orientation));
            Kaleon::WorkspaceWindow window(nullptr, nullptr);
            // Smaller than the picture: it is shown scaled, and Actual Size decodes it again.
            window.resize(160, 120);
            window.show();
            {
                // The watch and the read-ahead live only through the open, inside this block.
                std::optional<TestSupport::OpenWatch> watch;
                std::optional<Kaleon::PictureReadAhead> ahead;
                if (readAhead) {
                    watch.emplace(path);
                    ahead.emplace(QFile::encodeName(path));
                    // The read-ahead's worker must have opened the file once before the window is
                    // asked for it.
                    ASSERT_TRUE(watch->WaitForOpens(1)) << "the worker does not read the file";
                }
                ASSERT_EQ(window.OpenFile(path), QString());
                if (readAhead) {
                    // Still one open afterwards: the window used the read-ahead's bytes instead of
                    // opening the file again.
                    EXPECT_EQ(watch->Opens(), 1) << "taken from the read-ahead";
                }
            }
            EXPECT_EQ(Dimensions(window.ImageSize()), Dimensions(c.upright));
            EXPECT_EQ(window.SizeText().toStdString(), Dimensions(c.upright) + " pixels");

            // The second edit action turns fit off, as the test of the edit actions below shows,
            // so the view draws the picture at its own size.
            window.GetActions(Kaleon::IWorkspaceWindow::EDIT_MENU_ACTIONS)[1]->trigger();
            auto* view = window.findChild<QWidget*>(QStringLiteral("imageView"));
            ASSERT_NE(view, nullptr);
            const QImage shown = view->grab().toImage();
            EXPECT_EQ(Dimensions(shown.size()), Dimensions(c.upright)) << "at actual size";
            // Near, since JPEG moves colours a little even in flat blocks.
            EXPECT_TRUE(Near(shown.pixel(0, 0), c.topLeft)) << "at actual size";

            const QString copy = Path("upright.png");
            // Saved as PNG, the upright picture is written, not the stored one.
            ASSERT_EQ(window.SaveFile(copy), QString());
            const QImage saved(copy);
            EXPECT_EQ(Dimensions(saved.size()), Dimensions(c.upright)) << "saved as PNG";
            EXPECT_TRUE(Near(saved.pixel(0, 0), c.topLeft)) << "saved as PNG";
        }
    }
}

TEST_F(WorkspaceWindowTest, AnUnchangedPictureSavedInItsOwnFormatIsWrittenAsTheFileWas)
{
    // Quality 90 and an EXIF block, as cameras write; the tag still says how to show it.
    const QByteArray photo = WithOrientation(Encoded(Pattern(96, 64, false), "JPEG", 90), 6);
    // Compressed harder than Qt does by default, so that any encoding again shows.
    const QByteArray png = Encoded(Pattern(96, 64, true), "PNG", 0);
    struct Case
    {
        const char* fault;
        QString source;
        const char* target;
    };
    // The last case has PNG content under a .jpg name and is saved as .png, so its bytes match
    // only if the format is judged by content.
    const Case cases[] = {
        {"a JPEG encoded again at another quality and its EXIF block dropped", Write("photo.jpg", photo), "copy.jpg"},
        {".jpeg taken for another format than .jpg", Write("photo2.jpg", photo), "copy.jpeg"},
        {"a PNG encoded again", Write("picture.png", png), "copy.png"},
        {"the format judged by the name instead of the content", Write("png-named.jpg", png), "named.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // One fixture window for all cases, each open replacing the last.
        ASSERT_EQ(m_window.OpenFile(c.source), QString());
        ASSERT_EQ(m_window.SaveFile(Path(QString::fromLatin1(c.target))), QString());
        // The saved file must be byte for byte the file opened.
        EXPECT_TRUE(Contents(Path(QString::fromLatin1(c.target))) == Contents(c.source));
    }
}

TEST_F(WorkspaceWindowTest, AConvertedOrChangedPictureIsWrittenAsJpegAtHighQuality)
{
    const QImage picture = Pattern(96, 64, false);
    // Qt's default, 75, blurs what the next save blurs again.
    const std::vector<int> finest = QuantisationSteps(Encoded(picture, "JPEG", 90));
    // The reference must have tables, or the comparisons below would be empty.
    ASSERT_FALSE(finest.empty());
    struct Case
    {
        const char* fault;
        QString source;
        bool changed;
    };
    const Case cases[] = {
        {"a PNG converted at Qt's default quality", Save("picture.png", picture), false},
        {"a changed JPEG written at Qt's default quality", Write("photo.jpg", Encoded(picture, "JPEG", 100)), true},
        {"a changed JPEG written as the file's own bytes", Write("coarse.jpg", Encoded(picture, "JPEG", 50)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        ASSERT_EQ(window.OpenFile(c.source), QString());
        if (c.changed) {
            // OnChangeToSave with an empty argument marks the picture changed; the mark arrives
            // later, hence the wait.
            window.OnChangeToSave({});
            ASSERT_TRUE(WaitUntil([&window] { return window.HasUnsavedChanges(); }));
        }
        const QString target = Path("converted.jpg");
        ASSERT_EQ(window.SaveFile(target), QString());
        const std::vector<int> steps = QuantisationSteps(Contents(target));
        // The same number of tables and steps as at quality 90, so each step can be compared with
        // its counterpart.
        ASSERT_EQ(steps.size(), finest.size());
        int coarser = 0;
        // A step larger than its counterpart at quality 90 means coarser quantisation; one such
        // step is enough to fail.
        for (size_t i = 0; i < steps.size(); ++i)
            coarser += steps[i] > finest[i] ? 1 : 0;
        EXPECT_EQ(coarser, 0) << "steps coarser than at quality 90, of " << steps.size();
    }
}

TEST_F(WorkspaceWindowTest, TransparencySavedAsJpegIsFlattenedOntoWhiteAndTheWindowShowsWhatWasWritten)
{
    // Clear on the left, half-clear red at the top right, opaque blue at the bottom right.
    QImage picture(64, 32, QImage::Format_ARGB32);
    // Every pixel starts fully clear; the loop paints only the right half.
    picture.fill(Qt::transparent);
    for (int y = 0; y < 32; ++y) {
        for (int x = 32; x < 64; ++x)
            picture.setPixel(x, y, y < 16 ? qRgba(255, 0, 0, 128) : qRgba(0, 0, 255, 255));
    }
    Kaleon::WorkspaceWindow window(nullptr, nullptr);
    window.resize(320, 240);
    window.show();
    ASSERT_EQ(window.OpenFile(Save("clear.png", picture)), QString());
    // Actual size, so the view's pixels line up one to one with the picture's, at 64 × 32 within a
    // 320 × 240 window.
    window.GetActions(Kaleon::IWorkspaceWindow::EDIT_MENU_ACTIONS)[1]->trigger();
    const QString target = Path("flat.jpg");
    ASSERT_EQ(window.SaveFile(target), QString());
    const QImage written(target);
    ASSERT_EQ(written.size(), picture.size());
    auto* view = window.findChild<QWidget*>(QStringLiteral("imageView"));
    ASSERT_NE(view, nullptr);
    const QImage shown = view->grab().toImage();
    ASSERT_EQ(shown.size(), picture.size());

    struct Case
    {
        const char* fault;
        QPoint at;
        QColor written;
    };
    const Case cases[] = {
        {"clear areas turned black", {8, 8}, Qt::white},
        {"half-clear areas made opaque", {48, 8}, QColor(255, 128, 128)},
        {"opaque areas changed", {48, 24}, Qt::blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        EXPECT_TRUE(Near(written.pixel(c.at), c.written));
        // Exact, by name: after the save the window shows the pixels that were written, not the
        // original with its alpha.
        EXPECT_EQ(QColor(shown.pixel(c.at)).name().toStdString(), QColor(written.pixel(c.at)).name().toStdString())
            << "the window shows what was written";
    }
}

TEST_F(WorkspaceWindowTest, TheEditActionsSwitchBetweenActualSizeAndFit)
{
    const QList<QAction*> actions = m_window.GetActions(Kaleon::IWorkspaceWindow::EDIT_MENU_ACTIONS);
    // Exactly two edit actions; no actions are returned for 0.
    ASSERT_EQ(actions.size(), 2);
    EXPECT_TRUE(m_window.GetActions(0).isEmpty());
    // A window starts fitted; the second action gives actual size and ScaleImageToFitNoIncrease
    // fits again.
    EXPECT_TRUE(m_window.IsFitToWindow());
    actions[1]->trigger();
    EXPECT_FALSE(m_window.IsFitToWindow());
    m_window.ScaleImageToFitNoIncrease();
    EXPECT_TRUE(m_window.IsFitToWindow());
}


// What a view of size area shows of picture: centred on background, scaled down to fit when fit
// is set, by averaging as Qt's box filter does.
QImage Drawn(const QImage& picture, const QSize& area, bool fit, const QColor& background)
{
    // Only ever scaled down: a picture smaller than the area stays at its own size, centred; 400 ×
    // 300 in 320 × 240 becomes 320 × 240 and fills it.
    QImage drawn(area, QImage::Format_RGB32);
    QPainter painter(&drawn);
    painter.fillRect(drawn.rect(), background);
    QSize size = picture.size();
    if (fit && (size.width() > area.width() || size.height() > area.height()))
        size = size.scaled(area, Qt::KeepAspectRatio);
    QRect place(QPoint(0, 0), size);
    place.moveCenter(drawn.rect().center());
    // Smooth transformation is Qt's averaging scaler, the one the view's drawing is expected to
    // match.
    painter.drawImage(place.topLeft(), picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return drawn;
}

// Whether shown is expected but for the rounding of the averages.
::testing::AssertionResult SameBut1(const QImage& shown, const QImage& expected)
{
    // Red, green and blue may each differ by 1 and alpha is ignored; the first pixel off is
    // reported with both colours.
    if (shown.size() != expected.size())
        return ::testing::AssertionFailure() << "the size is " << Dimensions(shown.size());
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > 1 || std::abs(qGreen(a) - qGreen(b)) > 1 || std::abs(qBlue(a) - qBlue(b)) > 1)
                return ::testing::AssertionFailure() << QColor(a).name().toStdString() << " at " << x << "," << y
                                                     << " where " << QColor(b).name().toStdString() << " belongs";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(WorkspaceWindowTest, ShowsAndSavesThePictureAsOpenedAtEverySizeItIsShownAt)
{
    QByteArray larger;
    {
        QBuffer buffer(&larger);
        buffer.open(QIODevice::WriteOnly);
        Pattern(400, 300, false).save(&buffer, "PNG");
    }
    // Readers stop at the picture's end; the file is larger than its pixels.
    larger.append(QByteArray(400 * 300 * 4, '\0'));

    struct Case
    {
        const char* fault;
        QString path;
    };
    // Opaque, transparent, lossy and padded files each give a picture that must be shown and saved
    // as QImage loads it.
    const Case cases[] = {
        {"a shrunk copy shown in place of the picture", Save("opaque.png", Pattern(400, 300, false))},
        {"transparency blended twice", Save("transparent.png", Pattern(400, 300, true))},
        {"the full size lost in a lossy picture", Save("photo.jpg", Pattern(400, 300, false))},
        {"the pixels lost when the file is larger than they are", Write("larger.png", larger)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // What Qt itself loads from the file, the reference for drawing and saving below.
        const QImage picture(c.path);
        ASSERT_FALSE(picture.isNull());
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        window.resize(320, 240);
        window.show();
        ASSERT_EQ(window.OpenFile(c.path), QString());
        auto* view = window.findChild<QWidget*>(QStringLiteral("imageView"));
        ASSERT_NE(view, nullptr);
        // The Dark palette colour surrounds the picture in the view, so the expected drawing uses
        // it too.
        const QColor background = view->palette().color(QPalette::Dark);
        // Converted to RGB32 because the drawn reference has no alpha.
        const auto shown = [view] { return view->grab().toImage().convertToFormat(QImage::Format_RGB32); };
        // Whatever becomes of the file, the window keeps the picture it opened.
        ASSERT_TRUE(QFile::remove(c.path));

        // Once the pixels for the view's size are made, off the GUI thread.
        const auto showsAsDrawn = [&](bool fit) {
            ::testing::AssertionResult same = ::testing::AssertionSuccess();
            // Polls until a match, keeping the latest comparison so that a timeout reports its
            // mismatch.
            WaitUntil([&] { return bool(same = SameBut1(shown(), Drawn(picture, view->size(), fit, background))); });
            return same;
        };
        EXPECT_TRUE(showsAsDrawn(true));
        window.resize(220, 300);
        // Delivers the posted resize so the view takes its new size before it is compared.
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(showsAsDrawn(true)) << "after a resize";
        window.GetActions(Kaleon::IWorkspaceWindow::EDIT_MENU_ACTIONS)[1]->trigger();
        // At actual size no averaging happens, so the comparison is exact.
        EXPECT_TRUE(WaitUntil([&] { return shown() == Drawn(picture, view->size(), false, background); }))
            << "at actual size";
        window.ScaleImageToFitNoIncrease();
        EXPECT_TRUE(showsAsDrawn(true)) << "fit again";

        const QString saved = Path("saved.png");
        ASSERT_EQ(window.SaveFile(saved), QString());
        // The file was removed long before, so the saved pixels come from what the window kept.
        EXPECT_EQ(QImage(saved).convertToFormat(picture.format()), picture);
        ASSERT_TRUE(QFile::remove(saved));
    }
}

// Press and release carry the left button as the one that changed; a move changes none; held gives
// the buttons down during the event.
void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
    // Delivered at once, so each event's effect can be read straight after.
    QApplication::sendEvent(widget, &event);
}

TEST_F(WorkspaceWindowTest, AtActualSizeAPictureLargerThanTheViewScrollsByBarsWheelDragAndKeys)
{
    const QImage picture = Pattern(800, 600, false);
    Kaleon::WorkspaceWindow window(nullptr, nullptr);
    window.resize(320, 240);
    window.show();
    ASSERT_EQ(window.OpenFile(Save("large.png", picture)), QString());
    // Actual size, so the 800 × 600 picture overflows the 320 × 240 window and the bars appear.
    window.GetActions(Kaleon::IWorkspaceWindow::EDIT_MENU_ACTIONS)[1]->trigger();
    QCoreApplication::processEvents();

    auto* area = window.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    QWidget* view = area->widget();
    QScrollBar* across = area->horizontalScrollBar();
    QScrollBar* down = area->verticalScrollBar();
    ASSERT_TRUE(across->isVisible() && down->isVisible());
    // A bar's range is the picture's size less the viewport's, so its value is the picture's pixel
    // at the viewport's left or top edge.
    ASSERT_EQ(across->maximum(), 800 - area->viewport()->width());
    ASSERT_EQ(down->maximum(), 600 - area->viewport()->height());
    // Opening at actual size centres the picture: with a viewport 300 wide the range would be 500
    // and the value 250.
    EXPECT_EQ(across->value(), across->maximum() / 2) << "the middle shows first";
    EXPECT_EQ(down->value(), down->maximum() / 2);

    // The view shows the picture's pixels from where the bars stand.
    const auto showsFromBars = [&] {
        // Only the two corners are compared, enough to show the drawn region starts at the bars'
        // values.
        const QImage shown = area->viewport()->grab().toImage();
        const QPoint from(across->value(), down->value());
        for (const QPoint at : {QPoint(0, 0), QPoint(shown.width() - 1, shown.height() - 1)}) {
            if (shown.pixel(at) != picture.pixel(at + from))
                return ::testing::AssertionFailure() << "at " << at.x() << "," << at.y();
        }
        return ::testing::AssertionSuccess();
    };
    // The full-size pixels come from a worker.
    WaitUntil([&] { return bool(showsFromBars()); });
    EXPECT_TRUE(showsFromBars());

    struct Case
    {
        const char* how;
        std::function<void()> move;
        QPoint moved;
    };
    // The viewport's centre in the view's coordinates, used as the point under the wheel and the
    // drag.
    const QPoint middle = view->mapFrom(area->viewport(), area->viewport()->rect().center());
    // A wheel notch of -120 scrolls down three single steps; dragging the picture 30 left and 20
    // up moves the bars 30 right and 20 down, so the picture follows the mouse; the right arrow
    // moves one single step.
    const Case cases[] = {
        {"the wheel",
         [&] {
             // As from the window system, so that the view may let it through to the area.
             QWheelEvent wheel(middle, view->mapToGlobal(middle), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
             // Marked spontaneous, as events from the window system are, so the view's handling
             // treats it as such.
             QSpontaneKeyEvent::setSpontaneous(&wheel);
             QApplication::instance()->notify(view, &wheel);
         },
         {0, 3 * down->singleStep()}},
        {"dragging the picture",
         [&] {
             SendMouse(view, QEvent::MouseButtonPress, middle, Qt::LeftButton);
             SendMouse(view, QEvent::MouseMove, middle - QPoint(30, 20), Qt::LeftButton);
             SendMouse(view, QEvent::MouseButtonRelease, middle - QPoint(30, 20), Qt::NoButton);
         },
         {30, 20}},
        {"an arrow key", [&] { QTest::keyClick(area, Qt::Key_Right); }, {across->singleStep(), 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Both bars restart at 100 each case, leaving room to move either way, so each move is
        // measured from the same point.
        across->setValue(100);
        down->setValue(100);
        c.move();
        EXPECT_EQ(QPoint(across->value(), down->value()), QPoint(100, 100) + c.moved);
        EXPECT_TRUE(showsFromBars());
    }
    // Tab focus lets a keyboard user reach the area so the arrows can scroll it.
    EXPECT_NE(area->focusPolicy() & Qt::TabFocus, 0) << "the keys need the area to be reachable";

    window.ScaleImageToFitNoIncrease();
    QCoreApplication::processEvents();
    EXPECT_FALSE(across->isVisible() || down->isVisible()) << "fit to the window, nothing to scroll";
}

// Counts each SetWorkspaceController call in handed and exposes the protected
// GetWorkspaceController.
struct RecordingUser : Kaleon::IWorkspaceUser
{
    // Passes the controller on to the base before counting, so the count never runs ahead of what
    // the base holds.
    void SetWorkspaceController(const std::weak_ptr<Kaleon::IWorkspaceController>& controller) override
    {
        IWorkspaceUser::SetWorkspaceController(controller);
        ++handed;
    }
    std::shared_ptr<Kaleon::IWorkspaceController> Controller(bool required) const
    {
        return GetWorkspaceController(required);
    }
    int handed = 0;
};

// Before any picture the controller is null, and asking for it as required throws; after an open,
// users already added and users added later both get it.
TEST_F(WorkspaceWindowTest, UsersGetTheControllerOnceAPictureIsOpen)
{
    RecordingUser user;
    m_window.AddWorkspaceUser(&user);
    EXPECT_EQ(user.Controller(false), nullptr);
    try {
        user.Controller(true);
        ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& e) {
        // rfind at position 0 only finds the text as a prefix, so the message must begin with it.
        EXPECT_EQ(std::string(e.what()).rfind("The WorkspaceController is not defined.\n", 0), 0u) << e.what();
    }

    const QString path = Save("open.png", Picture(2, 2, Qt::red));
    ASSERT_EQ(m_window.OpenFile(path), QString());
    ASSERT_NE(user.Controller(false), nullptr);
    EXPECT_EQ(user.Controller(false)->GetCurrentFilePath(), path);

    RecordingUser late;
    m_window.AddWorkspaceUser(&late);
    // A user added after the open is handed the controller at once, exactly once.
    EXPECT_EQ(late.handed, 1);
}

TEST_F(WorkspaceWindowTest, ADrawnChangeAsksBeforeItIsDiscarded)
{
    // With nothing open there is nothing to lose, so no box is shown and discarding succeeds.
    EXPECT_TRUE(m_window.DiscardUnsavedChanges());
    ASSERT_EQ(m_window.OpenFile(Save("open.png", Picture(2, 2, Qt::red))), QString());
    QSignalSpy changes(&m_window, &Kaleon::WorkspaceWindow::hasUnsavedChanges);
    m_window.OnChangeToSave({});
    ASSERT_TRUE(WaitUntil([this] { return m_window.HasUnsavedChanges(); }));
    // One signal for the change, carrying true.
    ASSERT_EQ(changes.count(), 1);
    EXPECT_TRUE(changes[0][0].toBool());

    struct Case
    {
        QMessageBox::StandardButton answer;
        bool discarded;
    };
    // Cancel keeps the change and answers false; Discard answers true; each case answers exactly
    // one box.
    for (const Case c : {Case{QMessageBox::Cancel, false}, Case{QMessageBox::Discard, true}}) {
        DialogAnswers answers({DialogAnswers::Press(c.answer)});
        EXPECT_EQ(m_window.DiscardUnsavedChanges(), c.discarded);
        EXPECT_EQ(answers.Answered(), 1);
    }
}

TEST_F(WorkspaceWindowTest, ALargePictureKeptAsPixelsStaysWholeAfterItsLastUse)
{
    // Above the pixels averaged at once, and its file larger than its pixels: the window keeps
    // the pixels, which no bytes could give again.
    const QSize size(4100, 4100);
    // 4100 × 4100 quarters split at 2050, so the centre of a viewport at the top left is deep in
    // the red quarter.
    const QImage picture = Quarters(size.width(), size.height());
    QByteArray larger = Encoded(picture, "PNG", -1);
    // 4100 × 4100 × 4 = 67,240,000 zero bytes past the PNG's end, more than its pixels take.
    larger.append(QByteArray(size.width() * size.height() * 4, '\0'));
    const QString path = Write("large.png", larger);
    Kaleon::WorkspaceWindow window(nullptr, nullptr);
    window.resize(320, 240);
    window.show();
    ASSERT_EQ(window.OpenFile(path), QString());
    // The test's own copy of the bytes is freed; the window's copy is what matters.
    larger.clear();
    auto* view = dynamic_cast<Kaleon::PictureView*>(window.findChild<QWidget*>(QStringLiteral("imageView")));
    ASSERT_NE(view, nullptr);
    // Their last use, the worker's averaging, is over; then the second passes after which
    // full-size pixels that can be decoded again are let go. Nothing to wait for: these stay.
    ASSERT_TRUE(WaitUntil([view] { return view->IsFinal(); }));
    // Waits 1.3 s so that any release of the kept pixels timed after their last use would have
    // run.
    QTest::qWait(1300);

    window.GetActions(Kaleon::IWorkspaceWindow::EDIT_MENU_ACTIONS)[1]->trigger();
    auto* area = window.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    // Scrolled to the top left so the viewport shows the red quarter.
    area->horizontalScrollBar()->setValue(0);
    area->verticalScrollBar()->setValue(0);
    const QImage corner = area->viewport()->grab().toImage();
    EXPECT_TRUE(Near(corner.pixel(corner.width() / 2, corner.height() / 2), Qt::red)) << "at actual size";
    window.ScaleImageToFitNoIncrease();
    const QImage fitted = view->grab().toImage();
    // Twenty pixels below and right of the centre of the fitted view falls in the yellow quarter.
    EXPECT_TRUE(Near(fitted.pixel(fitted.width() / 2 + 20, fitted.height() / 2 + 20), Qt::yellow)) << "fitted";

    const QString saved = Path("saved.png");
    ASSERT_EQ(window.SaveFile(saved), QString());
    // The saved PNG equals the picture exactly, so the pixels kept stayed whole.
    EXPECT_EQ(QImage(saved).convertToFormat(QImage::Format_RGB32), picture);
}

// A photo large enough to take the decoder a while, made once for the test program.
QString LargePhoto()
{
    // The folder and the photo are static: made on the first call and shared by every later test,
    // staying until the program ends.
    static const QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("large.jpg"));
        // 4000 × 3000 at quality 90; tests below wait for exactly this size to know the photo
        // arrived.
        EXPECT_TRUE(Quarters(4000, 3000).save(file, "JPEG", 90));
        return file;
    }();
    return path;
}

// The path as its native bytes, wrapped the way the helper takes files.
ioPath Native(const QString& path)
{
    return ioPath(QFile::encodeName(path).toStdString());
}

// How long a photo may take to come under the sanitizers on two busy cores: only a hang fails.
constexpr int kPhotoBoundMs = 60000;

// A window on the screen with the helper that opens files in it, as the editor has them.
struct HelpedWindow
{
    // The window is sized and shown before the helper is initialized with it, as at start-up.
    HelpedWindow()
    {
        window.resize(320, 240);
        window.show();
        helper.Initialize(&window);
    }

    Kaleon::WorkspaceWindow window{nullptr, nullptr};
    // Declared after the window, so the helper is destroyed before the window it was given.
    Kaleon::WorkspaceControllerHelper helper{{}};
};

TEST_F(WorkspaceWindowTest, TheWindowAnswersWhileAPhotoIsReadOnEveryRoute)
{
    // A session file naming the large photo on its one line, for the RestoreSession route.
    const QString session = Write("last.session", (LargePhoto() + "\n").toUtf8());
    struct Case
    {
        const char* fault;
        std::function<void(Kaleon::WorkspaceWindow&, Kaleon::WorkspaceControllerHelper&)> open;
    };
    const Case cases[] = {
        {"a photo named at the start or on the bus decoded on the GUI thread",
         [](Kaleon::WorkspaceWindow&, Kaleon::WorkspaceControllerHelper& helper) {
             helper.AddFileToOpen(Native(LargePhoto()));
         }},
        {"the last session's photo decoded on the GUI thread",
         [&session](Kaleon::WorkspaceWindow&, Kaleon::WorkspaceControllerHelper& helper) {
             helper.RestoreSession(Native(session), "last");
         }},
        {"a photo chosen in File > Open decoded on the GUI thread",
         [](Kaleon::WorkspaceWindow& window, Kaleon::WorkspaceControllerHelper&) {
             // The file dialog is answered before BrowseToOpenFile returns.
             DialogAnswers answers({DialogAnswers::Choose(LargePhoto())});
             window.BrowseToOpenFile("menu");
             EXPECT_EQ(answers.Answered(), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        HelpedWindow helped;
        Kaleon::WorkspaceWindow& window = helped.window;
        // Each route starts an open of the 4000 × 3000 photo and returns.
        c.open(window, helped.helper);
        std::optional<bool> pictureCame;
        // Queued, so it runs at the next pass of the event loop; if the photo were decoded on the
        // GUI thread first, it would see the picture already there.
        QMetaObject::invokeMethod(
            &window, [&] { pictureCame = window.ImageSize().isValid(); }, Qt::QueuedConnection);
        const auto* busy = window.findChild<QWidget*>(QStringLiteral("openBusyIndicator"));
        // The busy indicator must show while the photo is read.
        EXPECT_TRUE(busy != nullptr && busy->isVisible()) << "nothing says that the photo is on its way";

        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return pictureCame.has_value() && window.ImageSize() == QSize(4000, 3000); }, kPhotoBoundMs));
        // False means the queued event ran before the photo came, so the GUI thread did not wait
        // for the decode.
        EXPECT_FALSE(*pictureCame) << "an event posted as the open began waited for the photo";
        // Once the photo is shown, the indicator is gone as a child, not just hidden.
        EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("openBusyIndicator")), nullptr) << "once it came";
    }
}

TEST_F(WorkspaceWindowTest, AnOpenBegunMeanwhileTakesThePlaceOfTheOneUnderWay)
{
    const QString small = Save("small.png", Picture(6, 4, Qt::darkGreen));
    HelpedWindow helped;
    Kaleon::WorkspaceWindow& window = helped.window;
    Kaleon::WorkspaceControllerHelper& helper = helped.helper;
    const TestSupport::LogCapture log;
    // Thread ids before the opens, so threads started by the reads can be told apart.
    const std::set<pid_t> before = TestSupport::ThreadIds();
    helper.AddFileToOpen(Native(LargePhoto()));
    // The large photo must still be on its way when the small one is asked for.
    EXPECT_FALSE(window.ImageSize().isValid()) << "the first photo showed before the second was asked for";
    helper.AddFileToOpen(Native(small));
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.ImageSize().isValid(); }, kPhotoBoundMs));
    // The first photo's read has ended, given up or not, and what it posted has come.
    ASSERT_TRUE(QTest::qWaitFor([&before] { return TestSupport::ThreadsRunningBesides(before).empty(); },
                                kPhotoBoundMs));
    // Delivers anything the first read posted after its thread ended, so a late arrival would show
    // in the checks below.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.ImageSize(), QSize(6, 4)) << "the photo given up showed";
    EXPECT_EQ(window.CurrentFilePath(), small);
    const std::vector<std::string> opened = log.Messages(google::GLOG_INFO);
    // Only the second open is logged as opened.
    EXPECT_EQ(std::count_if(opened.begin(), opened.end(),
                            [](const std::string& line) { return line.find("Workspace opened") != std::string::npos; }),
              1)
        << ::testing::PrintToString(opened);
}

TEST_F(WorkspaceWindowTest, AWindowDestroyedWhileAPhotoIsReadGoesWithoutIt)
{
    // Threads before the open, to wait until the worker it starts has ended.
    const std::set<pid_t> before = TestSupport::ThreadIds();
    {
        Kaleon::WorkspaceWindow going(nullptr, nullptr);
        // BeginOpen starts the read and returns at once, so the window goes while the photo is
        // still being read.
        going.BeginOpen(QFile::encodeName(LargePhoto()));
        EXPECT_TRUE(going.IsOpening());
    }
    // Nothing the read made may reach the window gone: once it has ended, what it posted comes.
    ASSERT_TRUE(QTest::qWaitFor([&before] { return TestSupport::ThreadsRunningBesides(before).empty(); },
                                kPhotoBoundMs));
    // Delivers what the read posted after the window was destroyed; the test passes if nothing it
    // delivers touches that window.
    QCoreApplication::processEvents();
}

TEST_F(WorkspaceWindowTest, CommandsActOnThePictureShownWhileAnotherIsRead)
{
    const QString shown = Save("shown.png", Picture(8, 6, Qt::red));
    HelpedWindow helped;
    Kaleon::WorkspaceWindow& window = helped.window;
    Kaleon::WorkspaceControllerHelper& helper = helped.helper;
    ASSERT_EQ(window.OpenFile(shown), QString());
    // Starts reading the large photo in the background while the small one stays shown.
    helper.AddFileToOpen(Native(LargePhoto()));

    EXPECT_EQ(window.CurrentFilePath(), shown);
    // The helper's controller also still names the picture shown.
    EXPECT_EQ(helper.GetController()->GetCurrentFilePath(), shown) << "the session saved at the end";
    EXPECT_EQ(window.ImageSize(), QSize(8, 6));
    EXPECT_EQ(window.SizeText(), QStringLiteral("8 × 6 pixels"));
    const QString copy = Path("copy.png");
    ASSERT_EQ(window.SaveFile(copy), QString());
    // A save during the read writes the picture shown.
    EXPECT_EQ(QImage(copy).convertToFormat(QImage::Format_RGB32), Picture(8, 6, Qt::red));

    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.ImageSize() == QSize(4000, 3000); }, kPhotoBoundMs));
    // Once the photo comes, it takes over the path.
    EXPECT_EQ(window.CurrentFilePath(), LargePhoto());
}

TEST_F(WorkspaceWindowTest, TheTemporaryFolderChangeCompletesAtOnce)
{
    std::optional<bool> result;
    // The callback is called before ChangeTempDir returns, with true.
    m_window.ChangeTempDir(Path("a"), Path("b"), [&result](bool ok) { result = ok; });
    EXPECT_EQ(result, true);
}


// The process's threads, by their ids.
std::set<QString> Threads()
{
    // On Linux each thread has a directory named by its id under /proc/self/task; dot entries are
    // excluded.
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return {tasks.begin(), tasks.end()};
}

// A photo whose decoding takes long, made once for the test program: fine detail everywhere.
QString SlowPhoto()
{
    // Made once per program, like LargePhoto, and left until the program ends.
    static const QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("slow.jpg"));
        // Different in every pixel, 6000 × 4000 at quality 95, so its decode takes long.
        EXPECT_TRUE(Pattern(6000, 4000, false).save(file, "JPEG", 95));
        return file;
    }();
    return path;
}

// libjpeg's progress hook in every decode while it lives: it records the furthest call any decode
// made, and holds the first decode that makes a second call, once armed, until let go.
class HeldDecode
{
public:
    // Installs Probe for every JPEG decode in the process for as long as the object lives; the
    // state is static because the probe is a plain function with no object to reach, so two live
    // instances would share it.
    HeldDecode() { Kaleon::SetJpegProgressProbeForTesting(&Probe); }
    // Lets any held decode go before the probe is removed, so no decode is left waiting.
    ~HeldDecode()
    {
        LetGo();
        Kaleon::SetJpegProgressProbeForTesting(nullptr);
    }
    HeldDecode(const HeldDecode&) = delete;
    HeldDecode& operator=(const HeldDecode&) = delete;

    // Counts afresh, and holds the next decode.
    void Arm()
    {
        const std::lock_guard<std::mutex> lock(s_mutex);
        s_furthest = 0;
        s_armed = true;
        s_held = false;
        s_letGo = false;
    }
    // Whether a decode is held, within the bound of a photo's read.
    bool WaitUntilHeld()
    {
        std::unique_lock<std::mutex> lock(s_mutex);
        // Waits on the condition variable, returning the predicate's last value: true once held,
        // false after kPhotoBoundMs.
        return s_changed.wait_for(lock, std::chrono::milliseconds(kPhotoBoundMs), [] { return s_held; });
    }
    // As WaitUntilHeld, the GUI thread taking its events meanwhile: a save starts once the window's
    // view is done with its fit.
    bool WaitUntilHeldTakingEvents()
    {
        // Polls the flag under the lock while QTest::qWaitFor handles events, for a decode that
        // starts only after the GUI thread has done its part.
        return QTest::qWaitFor(
            [] {
                const std::lock_guard<std::mutex> lock(s_mutex);
                return s_held;
            },
            kPhotoBoundMs);
    }
    // Stays set until the next Arm, so a decode held afterwards is not held again.
    void LetGo()
    {
        const std::lock_guard<std::mutex> lock(s_mutex);
        s_letGo = true;
        s_changed.notify_all();
    }
    // The largest call number any decode reached since the last Arm or since construction.
    unsigned long Furthest() const
    {
        const std::lock_guard<std::mutex> lock(s_mutex);
        return s_furthest;
    }

private:
    // Called by each decode with its progress call's number.
    static void Probe(unsigned long call)
    {
        std::unique_lock<std::mutex> lock(s_mutex);
        s_furthest = std::max(s_furthest, call);
        // Only the second call of a decode is held, and only while armed; the exchange disarms in
        // the same step, so the first decode to reach call 2 after Arm is held and any later one
        // passes.
        if (call != 2 || !std::exchange(s_armed, false))
            return;
        // Waiters are told the decode is held before the probe waits; wait_for releases the mutex
        // while it waits, so LetGo can take it.
        s_held = true;
        s_changed.notify_all();
        // Bounded, so that a test that never lets go fails instead of hanging.
        s_changed.wait_for(lock, std::chrono::milliseconds(kPhotoBoundMs), [] { return s_letGo; });
    }

    static inline std::mutex s_mutex;
    static inline std::condition_variable s_changed;
    static inline unsigned long s_furthest = 0;
    static inline bool s_armed = false;
    static inline bool s_held = false;
    static inline bool s_letGo = false;
};

TEST_F(WorkspaceWindowTest, AnOpenGivenUpStopsReadingItsFile)
{
    const QString small = Save("small.png", Picture(6, 4, Qt::darkGreen));
    const QByteArray slow = QFile::encodeName(SlowPhoto());
    HeldDecode decode;
    // How far the decoder goes in a whole read of the photo.
    {
        // A window of its own, destroyed after the read, to measure an unhindered decode.
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        window.BeginOpen(slow);
        ASSERT_TRUE(QTest::qWaitFor([&window] { return !window.IsOpening(); }, kPhotoBoundMs));
    }
    // The furthest call of a whole read, with nothing held because the probe is not armed.
    const unsigned long whole = decode.Furthest();
    // Above 2, so that a decode held at call 2 and then stopped can end below it.
    ASSERT_GT(whole, 2UL);
    struct Case
    {
        const char* fault;
        std::function<void(Kaleon::WorkspaceWindow&)> giveUp;
    };
    // Two ways to give up the slow open: another background open, or a direct open of the small
    // picture.
    const Case cases[] = {
        {"an open given up by another reads on",
         [&small](Kaleon::WorkspaceWindow& window) { window.BeginOpen(QFile::encodeName(small)); }},
        {"an open given up by a photo opened at once reads on",
         [&small](Kaleon::WorkspaceWindow& window) { EXPECT_EQ(window.OpenFile(small), QString()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        // Taken before the open, so the difference after it holds the threads the open started.
        const std::set<QString> before = Threads();
        decode.Arm();
        window.BeginOpen(slow);
        // Held inside the decode until the open is given up.
        ASSERT_TRUE(decode.WaitUntilHeld());
        std::set<QString> reading;
        const std::set<QString> now = Threads();
        // reading holds the threads present now and not before: the ones doing the slow read.
        std::set_difference(now.begin(), now.end(), before.begin(), before.end(),
                            std::inserter(reading, reading.end()));
        ASSERT_FALSE(reading.empty());
        // Given up while the decode is still held, so it can only notice once let go.
        c.giveUp(window);
        // Let go only after the give-up, so the decode resumes with the open already given up.
        decode.LetGo();
        // True once none of the reading threads is left in the process.
        const auto gone = [&reading] {
            const std::set<QString> now = Threads();
            return std::none_of(reading.begin(), reading.end(),
                                [&now](const QString& thread) { return now.count(thread) != 0; });
        };
        ASSERT_TRUE(QTest::qWaitFor(gone, kPhotoBoundMs));
        // Strictly below the whole read's furthest call: the decode stopped early.
        EXPECT_LT(decode.Furthest(), whole) << "its decode went on to the end once given up";
        // The small photo's own open may still be under way.
        EXPECT_TRUE(QTest::qWaitFor([&window] { return window.ImageSize() == QSize(6, 4); }, kPhotoBoundMs))
            << "shows " << window.ImageSize().width() << " × " << window.ImageSize().height();
    }
}

TEST_F(WorkspaceWindowTest, TheWindowsEndDoesNotWaitForAReadThatDoesNotReturn)
{
    // A photo whose open waits, as on a file system that does not answer.
    QImage photo(8, 8, QImage::Format_RGB32);
    // A small valid picture; the wait comes from the held file, not the picture.
    photo.fill(Qt::green);
    const QString path = Path(QStringLiteral("stalled.png"));
    ASSERT_TRUE(photo.save(path));
    const QByteArray stalled = QFile::encodeName(path);
    // Holds the file so that an open of it waits until Release.
    TestSupport::HeldFile held(stalled);
    auto window = std::make_unique<Kaleon::WorkspaceWindow>(nullptr, nullptr);
    // The worker's open of the held file blocks, so this read never returns on its own.
    window->BeginOpen(stalled);
    // The worker is in open(), which waits for the lease.
    ASSERT_TRUE(WaitUntil([&held] { return held.Asked(); }));
    // Should the end wait for the read, the read goes on here, so that the test fails and does not
    // hang: long after the end's own bound.
    std::atomic<bool> released{false};
    std::promise<void> ended;
    // The future is moved into the thread, which waits up to 30 seconds for the window to end
    // before releasing the file.
    std::thread unblock([&held, &released, over = ended.get_future()] {
        over.wait_for(std::chrono::seconds(30));
        // Set before the release, so it is already true when a reset that waited for the read
        // returns.
        released = true;
        held.Release();
    });
    // Destroying the window while its worker waits in open().
    window.reset();
    // True only if the reset returned after the 30-second release.
    const bool waitedForTheRead = released;
    // Ends the thread's wait at once, so it releases the file and can be joined.
    ended.set_value();
    unblock.join();
    EXPECT_FALSE(waitedForTheRead) << "the end waited for the read that does not return";
}

TEST_F(WorkspaceWindowTest, SaveAsReturnsToTheEventLoopBeforeThePhotoIsWritten)
{
    m_window.resize(320, 240);
    m_window.show();
    // A directly opened large photo, so its save takes a while to encode.
    ASSERT_EQ(m_window.OpenFile(LargePhoto()), QString());
    const QString copy = Path("copy.png");
    std::optional<bool> writtenMeanwhile;
    // The answerer queues a check, runs just after the dialog closes, of whether the copy already
    // exists, then chooses the copy.
    DialogAnswers answers({[&](QDialog& dialog) {
        // Runs once the dialog is gone and the window takes events again.
        QMetaObject::invokeMethod(
            &m_window, [&] { writtenMeanwhile = QFile::exists(copy); }, Qt::QueuedConnection);
        DialogAnswers::Choose(copy)(dialog);
    }});
    m_window.OnSaveAs();
    EXPECT_EQ(answers.Answered(), 1);
    // The save is still under way when OnSaveAs returns.
    EXPECT_TRUE(m_window.IsSavingOrPrinting());
    ASSERT_TRUE(QTest::qWaitFor([&] { return writtenMeanwhile.has_value(); }, kPhotoBoundMs));
    // False means the event loop ran before the file was written.
    EXPECT_FALSE(*writtenMeanwhile) << "the window waited for the photo to be encoded";
    const auto* busy = m_window.findChild<QWidget*>(QStringLiteral("openBusyIndicator"));
    // The same busy indicator shows during the save.
    EXPECT_TRUE(busy != nullptr && busy->isVisible()) << "nothing says that the photo is being saved";

    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_window.IsSavingOrPrinting(); }, kPhotoBoundMs));
    EXPECT_EQ(QImage(copy).size(), QSize(4000, 3000));
    EXPECT_EQ(m_window.CurrentFilePath(), copy);
    // The indicator is removed once the save has finished.
    EXPECT_EQ(m_window.findChild<QWidget*>(QStringLiteral("openBusyIndicator")), nullptr) << "once it is written";
}

TEST_F(WorkspaceWindowTest, TheWindowsEndGivesUpASaveUnderWayAndLeavesTheOldFileWhole)
{
    // A target that exists, with bytes that must survive.
    const QString target = Write("old.png", "there before");
    const TestSupport::LogCapture log;
    // The warning the end logs for a save it gave up, with the target's native path.
    const std::string unfinished = QFile::encodeName(target).toStdString() +
                                   "\" not saved: the end gave its save up before it was written; the file there is untouched";
    // Whether any captured warning line contains that text.
    const auto named = [&log, &unfinished] {
        const std::vector<std::string> warnings = log.Messages(google::GLOG_WARNING);
        return std::any_of(warnings.begin(), warnings.end(),
                           [&unfinished](const std::string& line) { return line.find(unfinished) != std::string::npos; });
    };
    HeldDecode decode;
    std::thread letGo;
    {
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        ASSERT_EQ(window.OpenFile(LargePhoto()), QString());
        // From the event loop, not from the answerer's timer, which the question would wait for.
        DialogAnswers answers({[&target](QDialog& dialog) {
                                   QTimer::singleShot(0, &dialog, [&target, &dialog] { DialogAnswers::Choose(target)(dialog); });
                               },
                               DialogAnswers::Press(QMessageBox::Yes)});
        // Armed just before the save, so the decode it starts is held at its second progress call.
        decode.Arm();
        window.OnSaveAs();
        // Both dialogs are answered by the time OnSaveAs returns.
        ASSERT_EQ(answers.Answered(), 2);
        EXPECT_TRUE(window.IsSavingOrPrinting());
        // The save is held inside its decode of the photo until the end has given it up and said so.
        ASSERT_TRUE(decode.WaitUntilHeldTakingEvents());
        // Waits, up to the bound, for the warning, then lets the decode go; it runs on its own
        // thread because the window's end blocks the test thread.
        letGo = std::thread([&decode, &named] {
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPhotoBoundMs);
            while (!named() && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            decode.LetGo();
        });
    }
    // Joined after the window's block ends, so the warning check follows its end.
    letGo.join();
    // Held past the end's bound, the save is given up, named, and left to end alone; once let go,
    // it stops where it is.
    EXPECT_TRUE(named()) << "a save given up went unnamed: " << ::testing::PrintToString(log.Messages(google::GLOG_WARNING));
    // Once no stray worker is at work, the given-up save has stopped, so the file checks below are
    // final.
    ASSERT_TRUE(WaitUntil([] { return !Kaleon::StrayWorkers::AnyAtWork(); }));
    EXPECT_TRUE(Contents(target) == QByteArray("there before")) << "the save given up ran on";
    // Hidden files are listed too, so a partial file beside the target would show; LargePhoto
    // lives in its own folder.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("old.png")}))
        << "a part of the picture was left";
}

TEST_F(WorkspaceWindowTest, PrintRendersThePageOnAWorker)
{
    m_window.resize(320, 240);
    m_window.show();
    // The slow photo is opened directly; printing must later decode it again.
    ASSERT_EQ(m_window.OpenFile(SlowPhoto()), QString());
    // Let go a moment after their last use: the full-size pixels are decoded again to print.
    const auto* view = dynamic_cast<Kaleon::PictureView*>(m_window.findChild<QWidget*>(QStringLiteral("imageView")));
    ASSERT_NE(view, nullptr);
    // Waits until the view is done and no longer holds full-size pixels, so printing has to decode
    // them again.
    ASSERT_TRUE(WaitUntil([view] { return view->IsFinal() && view->FullAtHand().isNull(); }));
    const QString pdf = Path("printed.pdf");
    std::optional<bool> printingMeanwhile;
    DialogAnswers answers({[&](QDialog& dialog) {
        // The print dialog's printer, set up after accept below.
        QPrinter& printer = *static_cast<QPrintDialog&>(dialog).printer();
        // Runs once the dialog is gone and the window takes events again.
        QMetaObject::invokeMethod(
            &m_window, [&] { printingMeanwhile = m_window.IsSavingOrPrinting(); }, Qt::QueuedConnection);
        dialog.accept();
        // After the dialog's own settings, which name no file without a printer to choose.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    }});
    // OnPrintClicked returns once the dialog is answered; rendering continues on a worker.
    m_window.OnPrintClicked();
    EXPECT_EQ(answers.Answered(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return printingMeanwhile.has_value(); }, kPhotoBoundMs));
    // True means the queued check ran while printing was still under way, so the window answered
    // events while the page was rendered.
    EXPECT_TRUE(*printingMeanwhile) << "the window waited for the page to be rendered";
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_window.IsSavingOrPrinting(); }, kPhotoBoundMs));
    // A PDF over 1000 bytes shows a page was rendered into it.
    EXPECT_GT(QFileInfo(pdf).size(), 1000) << "nothing printed";
}

} // namespace
