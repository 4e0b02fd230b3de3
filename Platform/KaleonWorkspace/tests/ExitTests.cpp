// exit() while pictures are read or averaged: Qt ends the process so, from the GUI thread, when
// its X connection breaks, the windows left as they are. No worker may run on once exit() begins
// to destroy the process's static objects (Qt's image readers, glog's, the sanitizers'), which
// a reader or an averaging may use.

#include "Kaleon/PictureReadAhead.h"
#include "Kaleon/WorkspaceWindow.h"
#include "TestSupport.h"
#include "TestSupport/ProcessThreads.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QThreadPool>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include <algorithm>
#include <vector>

#include <dirent.h>

namespace {

// The process's threads before the case was set up.
std::set<pid_t> s_threadsBefore;
// A file a save under way was to replace, and what it held before; empty when none.
std::string s_replaced;
constexpr char kThereBefore[] = "there before";
// The bytes the save writes: an unchanged picture saved in its own format is its file's bytes.
std::string s_saved;
// A save queued behind the one under way, which exit() must name as never begun; empty when none.
std::string s_queued;
// The log since the case was set up; never destroyed, as exit() does not destroy the case's objects.
TestSupport::LogCapture* s_log = nullptr;

int Threads()
{
    return static_cast<int>(
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

std::string Bytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Whether the file a save was to replace holds what it held or, the save having ended before
// exit(), the whole new picture, with nothing written beside it.
bool ReplacedFileWhole()
{
    if (s_replaced.empty())
        return true;
    const std::string held = Bytes(s_replaced);
    if (held != kThereBefore && held != s_saved)
        return false;
    // The photo and the old file, and no part of another.
    const std::string folder = s_replaced.substr(0, s_replaced.rfind('/'));
    int files = 0;
    if (DIR* entries = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(entries))
            files += entry->d_name[0] == '.' && (entry->d_name[1] == '\0' || std::strcmp(entry->d_name, "..") == 0) ? 0 : 1;
        ::closedir(entries);
    }
    return files == 2;
}

// Whether the save queued behind the one under way was named as never begun, and not written.
bool QueuedSaveNamed()
{
    if (s_queued.empty())
        return true;
    const std::string named = "\"" + s_queued + "\" not saved: the end came before its save began";
    const std::vector<std::string> lines = s_log->Messages(google::GLOG_WARNING);
    return std::any_of(lines.begin(), lines.end(), [&named](const std::string& line) { return line.rfind(named, 0) == 0; }) &&
           !QFileInfo::exists(QFile::decodeName(QByteArray::fromStdString(s_queued)));
}

// Registered last, so run by exit() once its thread's objects are gone and before any static
// object goes: status 3 when a worker still runs then. A worker joined has begun to end, though
// the system may list it a moment longer.
void NoWorkerLeft()
{
    if (!TestSupport::ThreadsRunningBesides(s_threadsBefore).empty() ||
        QThreadPool::globalInstance()->activeThreadCount() != 0)
        std::_Exit(3);
    std::_Exit(!ReplacedFileWhole() ? 4 : !QueuedSaveNamed() ? 5 : 0);
}

// Fine detail all over a photo large enough to take its decoder and its averaging a while.
QImage Detailed(const QSize& size)
{
    QImage photo(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb(x * 7 + y, (x ^ y) * 3, y * 5 - x);
    }
    return photo;
}

// Sets the case up on a photo of its own, leaves its objects as Qt leaves them, and calls exit().
[[noreturn]] void ExitWhile(const std::function<void(const QByteArray& photo)>& under, const char* format,
                            const QSize& size)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("large.") + QString::fromLatin1(format).toLower());
    // The PNG at zlib's quickest level: its decoding, not its making, matters.
    if (!Detailed(size).save(path, format, std::strcmp(format, "PNG") == 0 ? 80 : 90))
        std::_Exit(2);
    // ThreadSanitizer starts a thread of its own with the process's first other thread: counted before.
    std::thread([] {}).join();
    s_threadsBefore = TestSupport::ThreadIds();
    under(QFile::encodeName(path));
    std::atexit(NoWorkerLeft);
    std::exit(1);
}

TEST(ExitTest, NoReaderOrAveragingRunsOnOnceExitDestroysTheStaticObjects)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case
    {
        const char* fault;
        const char* format;
        QSize size;
        std::function<void(const QByteArray& photo)> under;
    };
    // Each object is left as it is: exit() never destroys it.
    const Case cases[] = {
        {"an open's worker reads on", "JPEG", {6000, 4000},
         [](const QByteArray& photo) { (new Kaleon::WorkspaceWindow(nullptr, nullptr))->BeginOpen(photo); }},
        {"the read-ahead's worker reads on, through Qt's reader", "PNG", {6000, 4000},
         [](const QByteArray& photo) { new Kaleon::PictureReadAhead(photo); }},
        {"an open waiting for the read-ahead, or the read-ahead, reads on", "JPEG", {6000, 4000},
         [](const QByteArray& photo) {
             new Kaleon::PictureReadAhead(photo);
             (new Kaleon::WorkspaceWindow(nullptr, nullptr))->BeginOpen(photo);
         }},
        {"the averaging of the picture shown runs on", "PNG", {6000, 3000},
         [](const QByteArray& photo) {
             auto* window = new Kaleon::WorkspaceWindow(nullptr, nullptr);
             window->resize(320, 240);
             window->show();
             // The averaging's worker is the one thread more.
             if (!window->OpenFile(QFile::decodeName(photo)).isEmpty() || Threads() <= int(s_threadsBefore.size()))
                 std::_Exit(2);
         }},
        {"a save under way runs on, or leaves a part of the picture in place of the old file, or the save queued "
         "behind it goes unnamed",
         "PNG", {4000, 3000},
         [](const QByteArray& photo) {
             auto* window = new Kaleon::WorkspaceWindow(nullptr, nullptr);
             const QString replaced = QFileInfo(QFile::decodeName(photo)).dir().filePath(QStringLiteral("old.png"));
             QFile old(replaced);
             if (!window->OpenFile(QFile::decodeName(photo)).isEmpty() || !old.open(QIODevice::WriteOnly) ||
                 old.write(kThereBefore) != qint64(std::strlen(kThereBefore)))
                 std::_Exit(2);
             old.close();
             s_replaced = QFile::encodeName(replaced).toStdString();
             s_saved = Bytes(photo.toStdString());
             s_log = new TestSupport::LogCapture;
             window->BeginSave(replaced);
             const QString queued = QFileInfo(replaced).dir().filePath(QStringLiteral("queued.png"));
             s_queued = QFile::encodeName(queued).toStdString();
             window->BeginSave(queued);
             if (!window->IsSavingOrPrinting())
                 std::_Exit(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        EXPECT_EXIT(ExitWhile(c.under, c.format, c.size), ::testing::ExitedWithCode(0), "")
            << "status 3: a worker ran on; 4: the old file was neither left whole nor replaced whole; 5: the save "
               "queued was not named, or was written; 2: the case could not be set up";
    }
}

} // namespace
