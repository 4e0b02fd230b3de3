// Files named as photos that are not photos to read: a FIFO or a folder, refused on every way a
// photo comes to the window without anyone waiting in its open; and a file that the permissions
// keep from the person, refused as one that cannot be read.

#include "TestSupport/WatchedFifo.h"

#include "Kaleon/PictureReadAhead.h"
#include "Kaleon/WorkspaceControllerHelper.h"
#include "Kaleon/WorkspaceWindow.h"
#include "PictureFile_p.h"
#include "TestSupport.h"
#include "TestSupport/HeldFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

const QString kNoPicture = QStringLiteral("\"%1\" cannot be opened: it is not a PNG or JPEG picture that can be read.");
const QString kCannotBeRead = QStringLiteral("\"%1\" cannot be opened: the file cannot be read.");

ioPath AsIoPath(const QString& file)
{
    return ioPath(QFile::encodeName(file).toStdString());
}

// The error of the open that the window, begun by start, ends with; empty when it never ends.
std::optional<QString> OpenEnded(Kaleon::WorkspaceWindow& window, const std::function<void()>& start)
{
    std::optional<QString> ended;
    const QMetaObject::Connection connection =
        QObject::connect(&window, &Kaleon::WorkspaceWindow::openEnded, &window,
                         [&ended](const QByteArray&, const QString& error) { ended = error; });
    start();
    TestSupport::WaitUntil([&ended] { return ended.has_value(); });
    QObject::disconnect(connection);
    return ended;
}

struct FileRefusalTest : ::testing::Test
{
    QString Make(const QString& name) const
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = m_folder.filePath(name);
        EXPECT_TRUE(image.save(path, "JPEG"));
        return path;
    }

    QTemporaryDir m_folder;
};

// Each way a photo named comes to be read; the reason it is refused for, or why the session
// cannot be restored.
struct Route
{
    const char* name;
    QString (*refusal)(FileRefusalTest&, const QString& path);
};

const Route kRoutes[] = {
    {"read directly",
     [](FileRefusalTest&, const QString& path) { return Kaleon::ReadPictureFile(QFile::encodeName(path)).error; }},
    {"read ahead, then opened by the window",
     [](FileRefusalTest&, const QString& path) {
         const Kaleon::PictureReadAhead readAhead(QFile::encodeName(path));
         Kaleon::WorkspaceWindow window(nullptr, nullptr);
         return window.OpenFile(path);
     }},
    {"named on the bus or the command line",
     [](FileRefusalTest&, const QString& path) {
         Kaleon::WorkspaceWindow window(nullptr, nullptr);
         Kaleon::WorkspaceControllerHelper helper({});
         helper.Initialize(&window);
         return OpenEnded(window, [&] { helper.AddFileToOpen(AsIoPath(path)); })
             .value_or(QStringLiteral("never ended"));
     }},
    {"named by the last session",
     [](FileRefusalTest& test, const QString& path) {
         QFile session(test.m_folder.filePath(QStringLiteral("last.session")));
         EXPECT_TRUE(session.open(QIODevice::WriteOnly));
         session.write((path + QLatin1Char('\n')).toUtf8());
         session.close();
         Kaleon::WorkspaceWindow window(nullptr, nullptr);
         Kaleon::WorkspaceControllerHelper helper({});
         helper.Initialize(&window);
         return OpenEnded(window, [&] { helper.RestoreSession(AsIoPath(session.fileName()), "last"); })
             .value_or(QStringLiteral("never ended"));
     }},
};

TEST_F(FileRefusalTest, AFifoOrAFolderNamedAsThePhotoIsRefusedWithoutWaitingOnEveryRoute)
{
    for (const Route& route : kRoutes) {
        SCOPED_TRACE(route.name);
        {
            SCOPED_TRACE("a FIFO");
            const QString path = m_folder.filePath(QStringLiteral("photo.jpg"));
            const TestSupport::WatchedFifo fifo(path);
            EXPECT_EQ(route.refusal(*this, path).toStdString(),
                      kNoPicture.arg(QStringLiteral("photo.jpg")).toStdString());
            EXPECT_EQ(fifo.Readers(), 0) << "opened for reading: the open waits for a writer";
        }
        {
            SCOPED_TRACE("a folder");
            const QString path = m_folder.filePath(QStringLiteral("album.png"));
            ASSERT_TRUE(QDir().mkpath(path));
            EXPECT_EQ(route.refusal(*this, path).toStdString(),
                      kNoPicture.arg(QStringLiteral("album.png")).toStdString());
            ASSERT_TRUE(QDir().rmdir(path));
        }
    }
}

TEST_F(FileRefusalTest, APhotoWhoseOpenWaitsForAnotherProgramsLeaseIsReadOnceItLetsGoOnEveryRoute)
{
    // A file server's lease makes an open that must not wait fail at once: the photo is read all the
    // same, once the lease is let go.
    for (const Route& route : kRoutes) {
        SCOPED_TRACE(route.name);
        const QString path = Make(QStringLiteral("leased.jpg"));
        TestSupport::HeldFile held(QFile::encodeName(path));
        // Let go once the route's open has met the lease.
        std::thread letGo([&held] {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!held.Asked() && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            held.Release();
        });
        EXPECT_EQ(route.refusal(*this, path).toStdString(), "");
        letGo.join();
    }
}

TEST_F(FileRefusalTest, ASessionFileThatIsNoRegularFileIsNotRestoredAndNeverWaitedFor)
{
    Kaleon::WorkspaceWindow window(nullptr, nullptr);
    Kaleon::WorkspaceControllerHelper helper({});
    helper.Initialize(&window);
    const auto expectRefused = [&helper](const QString& session) {
        const TestSupport::LogCapture log;
        helper.RestoreSession(AsIoPath(session), "last");
        EXPECT_EQ(log.Messages(google::GLOG_ERROR),
                  std::vector<std::string>{
                      "The session last cannot be restored: its file cannot be read: it is not a regular file"});
    };
    {
        SCOPED_TRACE("a FIFO");
        const QString session = m_folder.filePath(QStringLiteral("last.session"));
        const TestSupport::WatchedFifo fifo(session);
        expectRefused(session);
        EXPECT_EQ(fifo.Readers(), 0) << "opened for reading: the open waits for a writer";
    }
    {
        SCOPED_TRACE("a folder");
        const QString session = m_folder.filePath(QStringLiteral("folder.session"));
        ASSERT_TRUE(QDir().mkpath(session));
        expectRefused(session);
    }
    EXPECT_FALSE(window.IsOpening());
    EXPECT_TRUE(window.CurrentFilePath().isEmpty());
}

// What ReadPictureFile says of path, relative to folder, in a child process that the permissions
// bind: root, whom they do not bind, reads as nobody there. The child starts in folder, as the
// folders above it may be closed to nobody. "no answer" when the child does not answer in time.
QString RefusalWithoutPrivileges(const QString& folder, const QByteArray& path)
{
    constexpr uid_t kNobody = 65534;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return QStringLiteral("no pipe");
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return QStringLiteral("no child");
    if (child == 0) {
        ::close(ends[0]);
        if (::chdir(QFile::encodeName(folder).constData()) != 0)
            std::_Exit(2);
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
             ::setresuid(kNobody, kNobody, kNobody) != 0))
            std::_Exit(2);
        const QByteArray error = Kaleon::ReadPictureFile(path).error.toUtf8();
        const bool written = ::write(ends[1], error.constData(), size_t(error.size())) == error.size();
        std::_Exit(written ? 0 : 3);
    }
    ::close(ends[1]);
    QByteArray answer;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool complete = false;
    while (!complete && std::chrono::steady_clock::now() < end) {
        pollfd ready{ends[0], POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0)
            continue;
        char buffer[512];
        const ssize_t length = ::read(ends[0], buffer, sizeof buffer);
        if (length > 0)
            answer.append(buffer, int(length));
        else
            complete = true;
    }
    ::close(ends[0]);
    if (!complete)
        ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!complete || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("no answer");
    return QString::fromUtf8(answer);
}

TEST_F(FileRefusalTest, AFileThePermissionsKeepFromThePersonIsOneThatCannotBeRead)
{
    // Others must reach the files to be tried. Mode 0 keeps even the owner out; root, whom modes
    // do not keep out, tries as nobody, for whom a file of root's own 0600 is as closed.
    const bool root = ::geteuid() == 0;
    ASSERT_EQ(::chmod(QFile::encodeName(m_folder.path()).constData(), 0755), 0);
    const QString readable = Make(QStringLiteral("open.jpg"));
    ASSERT_EQ(::chmod(QFile::encodeName(readable).constData(), 0644), 0);
    const QString ownerOnly = Make(QStringLiteral("private.jpg"));
    ASSERT_EQ(::chmod(QFile::encodeName(ownerOnly).constData(), root ? 0600 : 0), 0);
    const QString closedFolder = m_folder.filePath(QStringLiteral("closed"));
    ASSERT_TRUE(QDir().mkpath(closedFolder));
    Make(QStringLiteral("closed/photo.jpg"));
    ASSERT_EQ(::chmod(QFile::encodeName(closedFolder).constData(), root ? 0700 : 0), 0);

    struct Case
    {
        const char* fault;
        const char* path;
        QString expected;
    };
    const Case cases[] = {
        {"a readable photo is refused: the test cannot tell anything", "open.jpg", {}},
        {"a photo only its owner may read was called no picture, as if damaged", "private.jpg",
         kCannotBeRead.arg(QStringLiteral("private.jpg"))},
        {"a photo in a folder that cannot be entered was called missing", "closed/photo.jpg",
         kCannotBeRead.arg(QStringLiteral("photo.jpg"))},
        {"a missing photo is no longer called missing", "gone.jpg",
         QStringLiteral("\"gone.jpg\" cannot be opened: the file does not exist.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        EXPECT_EQ(RefusalWithoutPrivileges(m_folder.path(), c.path).toStdString(), c.expected.toStdString());
    }
    ASSERT_EQ(::chmod(QFile::encodeName(closedFolder).constData(), 0700), 0);
}

} // namespace
