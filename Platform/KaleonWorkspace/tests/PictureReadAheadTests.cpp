#include "Kaleon/PictureReadAhead.h"
#include "Kaleon/WorkspaceWindow.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <thread>

namespace {

QImage Filled(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Long enough for the worker to have decoded a small picture, even under the sanitizers.
void LetTheWorkerFinish() { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }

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

// Writes a picture of the same size over path, keeping its time of change: only a read-ahead
// made before can still give the old pixels.
void ReplaceUnnoticed(const QString& path, const QImage& image)
{
    const QDateTime modified = QFileInfo(path).lastModified();
    const qint64 size = QFileInfo(path).size();
    ASSERT_TRUE(image.save(path, "PNG"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();
    ASSERT_EQ(QFileInfo(path).size(), size) << "the pictures must encode to the same size";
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
    const Kaleon::PictureReadAhead readAhead(path);
    LetTheWorkerFinish();
    ASSERT_NO_FATAL_FAILURE(ReplaceUnnoticed(path, Filled(40, 30, Qt::blue)));

    ASSERT_EQ(m_window.OpenFile(path), QString());
    EXPECT_EQ(m_window.ImageSize(), QSize(40, 30));
    EXPECT_EQ(ShownColour(m_window), QColor(Qt::green));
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
        const Kaleon::PictureReadAhead readAhead(path);
        LetTheWorkerFinish();
        c.meanwhile(*this, window, path);

        ASSERT_EQ(window.OpenFile(path), QString());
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
        const Kaleon::PictureReadAhead readAhead(path);
        EXPECT_EQ(m_window.OpenFile(path), expected);
    }
}

TEST_F(PictureReadAheadTest, ADroppedOrUnusedReadAheadEndsWithItsOwner)
{
    // Opened at once, while the worker may still decode; dropped by another file; never used.
    const QString large = Save("large.png", Filled(1600, 1200, Qt::darkCyan));
    {
        const Kaleon::PictureReadAhead readAhead(large);
        ASSERT_EQ(m_window.OpenFile(large), QString());
        EXPECT_EQ(m_window.ImageSize(), QSize(1600, 1200));
    }
    {
        const Kaleon::PictureReadAhead readAhead(large);
        ASSERT_EQ(m_window.OpenFile(Save("small.png", Filled(3, 3, Qt::gray))), QString());
    }
    {
        const Kaleon::PictureReadAhead readAhead(large);
    }
    // A read-ahead whose owner is gone is no longer taken.
    const QString path = Save("photo.png", Filled(40, 30, Qt::green));
    {
        const Kaleon::PictureReadAhead readAhead(path);
        LetTheWorkerFinish();
    }
    ASSERT_NO_FATAL_FAILURE(ReplaceUnnoticed(path, Filled(40, 30, Qt::blue)));
    ASSERT_EQ(m_window.OpenFile(path), QString());
    EXPECT_EQ(ShownColour(m_window), QColor(Qt::blue));
}

} // namespace
