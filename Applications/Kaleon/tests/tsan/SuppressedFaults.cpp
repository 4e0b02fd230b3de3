// What ThreadSanitizer's suppressions (tsan.supp) must leave reported, and what they must hide,
// one case per run: the first argument names it. SuppressionTests reads what each run reports.

#include "Kaleon/StrayWorkers.h"
#include "Util/FileListingDialog.h"
#include "Util/NativeFileName.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QWidget>

#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>
#include <utility>

namespace {

// Relaxed: it orders nothing ThreadSanitizer sees, as Qt's own atomics order nothing it sees.
void WaitFor(const std::atomic<bool>& flag)
{
    while (!flag.load(std::memory_order_relaxed))
        std::this_thread::yield();
}

// A worker reads a widget that the GUI thread deleted: the widget, which our code frees, and its
// private data, which Qt Widgets frees.
int WidgetReadAfterItsDelete()
{
    auto* probe = new QWidget;
    std::atomic<bool> deleted{false};
    std::atomic<bool> visible{false};
    std::thread worker([probe, &deleted, &visible] {
        WaitFor(deleted);
        visible.store(probe->isVisible(), std::memory_order_relaxed);
    });
    delete probe;
    deleted.store(true, std::memory_order_relaxed);
    worker.join();
    return 0;
}

// A name another thread writes while OpenRegularFile opens by it.
int RaceOnTheNameOpened(const QByteArray& photo)
{
    QByteArray name(photo.size(), '\0');
    char* const bytes = name.data();
    std::atomic<bool> written{false};
    std::thread writer([&photo, bytes, &written] {
        std::memcpy(bytes, photo.constData(), photo.size());
        written.store(true, std::memory_order_relaxed);
    });
    WaitFor(written);
    QFile file;
    const bool opened = Util::OpenRegularFile(file, name) == Util::OpenOutcome::Opened;
    writer.join();
    return opened ? 0 : 2;
}

// A descriptor OpenRegularFile opened on one thread and QFile closed, its number opened again by
// QFile on another and looked at there: nothing of ours races.
int DescriptorNumberOpenedAgain(const QByteArray& photo)
{
    std::atomic<bool> closed{false};
    std::atomic<bool> opened{false};
    std::thread reader([&photo, &closed, &opened] {
        QFile file;
        opened.store(Util::OpenRegularFile(file, photo) == Util::OpenOutcome::Opened, std::memory_order_relaxed);
        file.close();
        closed.store(true, std::memory_order_relaxed);
    });
    WaitFor(closed);
    QFile again(QFile::decodeName(photo));
    struct stat status{};
    const bool looked = again.open(QIODevice::ReadOnly) && ::fstat(again.handle(), &status) == 0;
    reader.join();
    return opened.load() && looked ? 0 : 2;
}

// A worker left at the end is still at work when the end looks, and ends during the sanitizer's
// own end inside _exit(): the process ends with the status given, 0, reporting nothing.
int StrayWorkerEndingAfterTheEnd()
{
    std::atomic<bool> looked{false};
    std::thread worker([&looked] { WaitFor(looked); });
    Kaleon::StrayWorkers::Leave(std::move(worker), [&looked] {
        looked.store(true, std::memory_order_relaxed);
        return false;
    });
    Kaleon::StrayWorkers::EndIfAnyAtWork(0);
    return 2;
}

// Written by a worker, then by the GUI thread, with nothing between them that ThreadSanitizer sees.
int s_written = 0;

__attribute__((noinline)) void WrittenOnTheGuiThread()
{
    s_written = 2;
}

enum class Around { Before, InASlotOnDestroyed, After };

// A race of our own next to a listing dialog's end: reported before and after it; inside it, in a
// slot on the dialog's destroyed(), not (the window's known limit).
int RaceAroundAListingDialogsEnd(Around around)
{
    std::atomic<bool> written{false};
    std::thread worker([&written] {
        s_written = 1;
        written.store(true, std::memory_order_relaxed);
    });
    WaitFor(written);
    {
        Util::FileListingDialog<QFileDialog> dialog;
        if (around == Around::InASlotOnDestroyed)
            QObject::connect(&dialog, &QObject::destroyed, [] { WrittenOnTheGuiThread(); });
        if (around == Around::Before)
            WrittenOnTheGuiThread();
    }
    if (around == Around::After)
        WrittenOnTheGuiThread();
    worker.join();
    // Read, so that neither write is left out.
    return s_written == 2 ? 0 : 2;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const char* const run = argc > 1 ? argv[1] : "";
    // Before the photo's folder is made: the run ends by _exit(), which would leave it.
    if (std::strcmp(run, "stray-worker-ending-after-the-end") == 0)
        return StrayWorkerEndingAfterTheEnd();
    QTemporaryDir folder;
    const QByteArray photo = QFile::encodeName(folder.filePath(QStringLiteral("photo.png")));
    QFile made(QFile::decodeName(photo));
    if (!folder.isValid() || !made.open(QIODevice::WriteOnly) || made.write("picture") != 7)
        return 2;
    made.close();
    if (std::strcmp(run, "widget-read-after-its-delete") == 0)
        return WidgetReadAfterItsDelete();
    if (std::strcmp(run, "race-on-the-name-opened") == 0)
        return RaceOnTheNameOpened(photo);
    if (std::strcmp(run, "descriptor-number-opened-again") == 0)
        return DescriptorNumberOpenedAgain(photo);
    if (std::strcmp(run, "race-just-before-a-listing-dialogs-end") == 0)
        return RaceAroundAListingDialogsEnd(Around::Before);
    if (std::strcmp(run, "race-in-a-slot-on-a-listing-dialogs-destroyed") == 0)
        return RaceAroundAListingDialogsEnd(Around::InASlotOnDestroyed);
    if (std::strcmp(run, "race-just-after-a-listing-dialogs-end") == 0)
        return RaceAroundAListingDialogsEnd(Around::After);
    std::fprintf(stderr, "No case \"%s\"\n", run);
    return 2;
}
