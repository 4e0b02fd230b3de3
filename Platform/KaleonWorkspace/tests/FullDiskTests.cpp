#include "Kaleon/WorkspaceWindow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <csignal>

#include <sys/resource.h>

namespace {

// While it lives, no file of the process grows past limit bytes: a write past it fails part way
// (EFBIG) as it does on a full disk, with no file system to mount and no privilege.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &m_before), 0);
        // The write fails instead of the signal ending the process.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit now = m_before;
        now.rlim_cur = limit;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &now), 0);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before{};
    void (*m_signal)(int) = SIG_DFL;
};

// A picture that PNG cannot squeeze: about three bytes a pixel.
QImage Noise(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, 0xFF000000u | (state >> 8));
        }
    }
    return image;
}

TEST(PictureWriterTest, AFileTheDiskCannotHoldIsNotPutInPlaceAndTheMessageSaysTheDiskMayBeFull)
{
    constexpr rlim_t kRoom = 1024;
    // QSaveFile keeps up to 16 KiB before it writes; a larger file is written at once.
    constexpr qint64 kBuffered = 16384;
    struct Case
    {
        const char* fault;
        int side;
        bool buffered;
    };
    const Case cases[] = {
        {"a write cut short reported as a file that cannot be written", 120, false},
        {"a file cut short at its last write put in place of the old one", 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        QTemporaryDir folder;
        const QString source = folder.filePath(QStringLiteral("photo.png"));
        ASSERT_TRUE(Noise(c.side).save(source));
        const qint64 size = QFileInfo(source).size();
        ASSERT_GT(size, qint64(kRoom));
        ASSERT_EQ(size <= kBuffered, c.buffered) << size;
        const QString target = folder.filePath(QStringLiteral("copy.png"));
        {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("there before");
        }
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        ASSERT_EQ(window.OpenFile(source), QString());

        QString error;
        {
            const FileSizeLimit full(kRoom);
            error = window.SaveFile(target);
        }
        EXPECT_EQ(error.toStdString(), "\"copy.png\" cannot be saved: writing it failed; the disk may be full.");
        EXPECT_EQ(window.CurrentFilePath().toStdString(), source.toStdString());
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("there before"));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList({QStringLiteral("copy.png"), QStringLiteral("photo.png")}));
    }
}

} // namespace
