#include "OpenWatch.h"
#include "TestSupport.h"

#include "Kaleon/PictureReadAhead.h"
#include "Kaleon/WorkspaceControllerHelper.h"
#include "Kaleon/WorkspaceWindow.h"
#include "PictureFile_p.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTranslator>

#include <sys/stat.h>
#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

QImage Filled(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Waits for the worker to have read its picture, however slow the machine.
void LetTheWorkerFinish(const Kaleon::PictureReadAhead& readAhead)
{
    ASSERT_TRUE(readAhead.WaitUntilDone(std::chrono::minutes(1))) << "the read-ahead never ends";
}

// The colour in the middle of the window's view, where a small picture is shown.
QColor ShownColour(Kaleon::WorkspaceWindow& window)
{
    window.resize(200, 150);
    window.show();
    auto* view = window.findChild<QWidget*>(QStringLiteral("imageView"));
    if (view == nullptr)
        return {};
    return QColor(view->grab().toImage().pixel(view->width() / 2, view->height() / 2));
}

// Sets the times of path back to those in before, to the nanosecond, as "cp -p" and "rsync -t" do.
void SetTimes(const QString& path, const struct stat& before)
{
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

void ExpectSameSizeAndTime(const QString& path, const struct stat& before)
{
    struct stat after{};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    ASSERT_EQ(after.st_size, before.st_size) << "the pictures must encode to the same size";
    ASSERT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

// Writes a picture of the same size over path in place, keeping its time of modification, as
// "cp -p" does: only its time of change tells.
void ReplaceUnnoticed(const QString& path, const QImage& image)
{
    struct stat before{};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    ASSERT_TRUE(image.save(path, "PNG"));
    ASSERT_NO_FATAL_FAILURE(SetTimes(path, before));
    ASSERT_NO_FATAL_FAILURE(ExpectSameSizeAndTime(path, before));
}

// Puts a new file of the same size and time of modification in the place of path, as "rsync -t"
// and archives do: it has another inode.
void ReplaceByRename(const QString& path, const QImage& image)
{
    struct stat before{};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    const QString replacement = path + QStringLiteral(".new");
    ASSERT_TRUE(image.save(replacement, "PNG"));
    ASSERT_NO_FATAL_FAILURE(SetTimes(replacement, before));
    ASSERT_EQ(::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(path).constData()), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectSameSizeAndTime(path, before));
}

struct PictureReadAheadTest : ::testing::Test
{
    QString Save(const QString& name, const QImage& image) const
    {
        const QString path = m_folder.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    QTemporaryDir m_folder;
    Kaleon::WorkspaceWindow m_window{nullptr, nullptr};
};

TEST_F(PictureReadAheadTest, TheWindowShowsWhatWasReadAheadWhileTheFileIsUnchanged)
{
    const QString path = Save("photo.png", Filled(40, 30, Qt::green));
    TestSupport::OpenWatch watch(path);
    const Kaleon::PictureReadAhead readAhead(QFile::encodeName(path));
    ASSERT_TRUE(watch.WaitForOpens(1)) << "the worker does not read the file";

    ASSERT_EQ(m_window.OpenFile(path), QString());
    EXPECT_EQ(watch.Opens(), 1) << "opened by the worker alone";
    EXPECT_EQ(m_window.ImageSize(), QSize(40, 30));
    EXPECT_EQ(ShownColour(m_window), QColor(Qt::green));
}

TEST_F(PictureReadAheadTest, TheWindowAnswersWhileItWaitsForWhatIsReadAheadAndShowsItAtOnceWhenDone)
{
    struct Case
    {
        const char* fault;
        // Whether the worker is done when the window opens the file; a large photo's is not when
        // the window asks right away.
        bool done;
        QSize size;
    };
    const Case cases[] = {
        {"the window waited for the read-ahead on the GUI thread", false, {4000, 3000}},
        {"a photo read ahead by then did not show at once, as the editor's first paint needs it", true, {400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const QString path = m_folder.filePath(QStringLiteral("photo.jpg"));
        ASSERT_TRUE(Filled(c.size.width(), c.size.height(), Qt::green).save(path, "JPEG"));
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        Kaleon::WorkspaceControllerHelper helper({});
        helper.Initialize(&window);
        TestSupport::OpenWatch watch(path);
        const Kaleon::PictureReadAhead readAhead(QFile::encodeName(path));
        if (c.done) {
            ASSERT_TRUE(watch.WaitForOpens(1)) << "the worker does not read the file";
            ASSERT_NO_FATAL_FAILURE(LetTheWorkerFinish(readAhead));
        }

        // As the photo named at the start comes, on the bus.
        helper.AddFileToOpen(ioPath(QFile::encodeName(path).toStdString()));
        EXPECT_EQ(window.ImageSize().isValid(), c.done);
        std::optional<bool> pictureCame;
        QMetaObject::invokeMethod(
            &window, [&window, &pictureCame] { pictureCame = window.ImageSize().isValid(); }, Qt::QueuedConnection);
        ASSERT_TRUE(TestSupport::WaitUntil(
            [&] { return pictureCame.has_value() && window.ImageSize() == c.size; }));
        EXPECT_EQ(*pictureCame, c.done) << "an event posted as the open began waited for the read-ahead";
        EXPECT_EQ(watch.Opens(), 1) << "opened by the worker alone";
    }
}

TEST_F(PictureReadAheadTest, TheWindowReadsTheFileAgainWhenTheReadAheadCannotStandForIt)
{
    struct Case
    {
        const char* fault;
        // Runs after the read-ahead of "photo.png" (a green 40 × 30 picture) is done, before the
        // window opens it.
        void (*meanwhile)(PictureReadAheadTest&, Kaleon::WorkspaceWindow&, const QString&);
    };
    const Case cases[] = {
        {"the file was replaced by another picture",
         [](PictureReadAheadTest& test, Kaleon::WorkspaceWindow&, const QString&) {
             test.Save("photo.png", Filled(20, 10, Qt::blue));
         }},
        {"the file was written again with its size and time of modification kept (cp -p)",
         [](PictureReadAheadTest&, Kaleon::WorkspaceWindow&, const QString& path) {
             ASSERT_NO_FATAL_FAILURE(ReplaceUnnoticed(path, Filled(40, 30, Qt::blue)));
         }},
        {"a file of the same size and time of modification took its place (rsync -t)",
         [](PictureReadAheadTest&, Kaleon::WorkspaceWindow&, const QString& path) {
             ASSERT_NO_FATAL_FAILURE(ReplaceByRename(path, Filled(40, 30, Qt::blue)));
         }},
        {"another file was opened first, which uses the read-ahead up",
         [](PictureReadAheadTest& test, Kaleon::WorkspaceWindow& window, const QString& path) {
             ASSERT_EQ(window.OpenFile(test.Save("other.png", Filled(5, 5, Qt::gray))), QString());
             ASSERT_NO_FATAL_FAILURE(ReplaceUnnoticed(path, Filled(40, 30, Qt::blue)));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        const QString path = Save("photo.png", Filled(40, 30, Qt::green));
        const Kaleon::PictureReadAhead readAhead(QFile::encodeName(path));
        ASSERT_NO_FATAL_FAILURE(LetTheWorkerFinish(readAhead));
        ASSERT_NO_FATAL_FAILURE(c.meanwhile(*this, window, path));
        TestSupport::OpenWatch watch(path);

        ASSERT_EQ(window.OpenFile(path), QString());
        EXPECT_EQ(watch.Opens(), 1) << "read again by the window";
        EXPECT_EQ(ShownColour(window), QColor(Qt::blue));
    }
}

TEST_F(PictureReadAheadTest, AFileThatCannotBeOpenedGivesTheWindowsOwnReason)
{
    const QString missing = m_folder.filePath("missing.png");
    const QString broken = m_folder.filePath("broken.png");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    for (const QString& path : {missing, broken}) {
        SCOPED_TRACE(path.toStdString());
        Kaleon::WorkspaceWindow plain(nullptr, nullptr);
        const QString expected = plain.OpenFile(path);
        ASSERT_FALSE(expected.isEmpty());
        const Kaleon::PictureReadAhead readAhead(QFile::encodeName(path));
        EXPECT_EQ(m_window.OpenFile(path), expected);
    }
}

// Marks every text it is asked for, as another language would word it.
class MarkingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char*, int) const override
    {
        return QStringLiteral("«") + QString::fromUtf8(source) + QStringLiteral("»");
    }
};

// A JPEG of size whose picture data, its end marker included, is all zero bytes: its header is
// sound, and only decoding finds it damaged.
QByteArray ZeroedJpeg(QSize size)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    Filled(size.width(), size.height(), Qt::darkYellow).save(&buffer, "JPEG");
    const int scan = jpeg.indexOf("\xFF\xDA");
    if (scan < 0 || scan + 4 > jpeg.size())
        return {};
    const int data = scan + 2 + (uchar(jpeg[scan + 2]) << 8 | uchar(jpeg[scan + 3]));
    std::fill(jpeg.begin() + data, jpeg.end(), '\0');
    return jpeg;
}

TEST_F(PictureReadAheadTest, ARefusalReadAheadIsShownInTheLanguageThenInUseWithoutReadingTheFileAgain)
{
    struct Case
    {
        const char* fault;
        QByteArray content;
        // Whether the read-ahead is done when the window opens the file; else the window's worker
        // waits for it.
        bool done;
    };
    const Case cases[] = {
        {"a file that is no picture, refused by the read-ahead, was read again", "not a picture", true},
        {"a damaged photo that the window's worker waited for was decoded again", ZeroedJpeg({3000, 2000}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        ASSERT_FALSE(c.content.isEmpty());
        const QString path = m_folder.filePath(QStringLiteral("photo.jpg"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(c.content), c.content.size());
        file.close();
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        Kaleon::WorkspaceControllerHelper helper({});
        helper.Initialize(&window);
        std::optional<QString> refusal;
        QObject::connect(&window, &Kaleon::WorkspaceWindow::openEnded, &window,
                         [&refusal](const QByteArray&, const QString& error) { refusal = error; });
        TestSupport::OpenWatch watch(path);
        const Kaleon::PictureReadAhead readAhead(QFile::encodeName(path));
        if (c.done) {
            ASSERT_TRUE(watch.WaitForOpens(1)) << "the worker does not read the file";
            ASSERT_NO_FATAL_FAILURE(LetTheWorkerFinish(readAhead));
        }
        // The interface's language is set while the editor starts, after the read-ahead began.
        MarkingTranslator language;
        QCoreApplication::installTranslator(&language);

        helper.AddFileToOpen(ioPath(QFile::encodeName(path).toStdString()));
        const bool ended = TestSupport::WaitUntil([&refusal] { return refusal.has_value(); }) ||
                           TestSupport::WaitUntil([&refusal] { return refusal.has_value(); });
        const int opens = watch.Opens();
        const QString expected = Kaleon::ReadPictureFile(QFile::encodeName(path)).error;
        QCoreApplication::removeTranslator(&language);
        ASSERT_TRUE(ended);
        EXPECT_EQ(opens, 1) << "opened by the worker alone";
        EXPECT_TRUE(expected.startsWith(QStringLiteral("«"))) << expected.toStdString();
        EXPECT_EQ(refusal->toStdString(), expected.toStdString());
    }
}

TEST_F(PictureReadAheadTest, ADroppedOrUnusedReadAheadEndsWithItsOwner)
{
    // Opened at once, while the worker may still decode; dropped by another file; never used.
    const QString large = Save("large.png", Filled(1600, 1200, Qt::darkCyan));
    {
        const Kaleon::PictureReadAhead readAhead(QFile::encodeName(large));
        ASSERT_EQ(m_window.OpenFile(large), QString());
        EXPECT_EQ(m_window.ImageSize(), QSize(1600, 1200));
    }
    {
        const Kaleon::PictureReadAhead readAhead(QFile::encodeName(large));
        ASSERT_EQ(m_window.OpenFile(Save("small.png", Filled(3, 3, Qt::gray))), QString());
    }
    {
        const Kaleon::PictureReadAhead readAhead(QFile::encodeName(large));
    }
    // A read-ahead whose owner is gone is no longer taken.
    const QString path = Save("photo.png", Filled(40, 30, Qt::green));
    {
        const Kaleon::PictureReadAhead readAhead(QFile::encodeName(path));
        ASSERT_NO_FATAL_FAILURE(LetTheWorkerFinish(readAhead));
    }
    ASSERT_NO_FATAL_FAILURE(ReplaceUnnoticed(path, Filled(40, 30, Qt::blue)));
    TestSupport::OpenWatch watch(path);
    ASSERT_EQ(m_window.OpenFile(path), QString());
    EXPECT_EQ(watch.Opens(), 1) << "read again by the window";
    EXPECT_EQ(ShownColour(m_window), QColor(Qt::blue));
}

} // namespace
