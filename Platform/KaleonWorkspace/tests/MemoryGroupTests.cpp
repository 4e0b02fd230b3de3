// The window's routes in a real memory cgroup, where the kernel ends a process that uses more
// than the group's limit: each case runs the window in a child run of this program ("--in-group")
// that moves itself into a group of its own and sets the limit there. Judged by the group's count
// of processes the kernel ended (never one) and by the files written: whole, or absent with a box
// that says why. Some cases meddle while the work runs: a save held at its start until Actual
// Size was asked, a second save asked while the first encodes, a save asked while Actual Size
// decodes, or the limit lowered while a PNG is encoded or read back, a JPEG or a PNG decoded, or a
// JPEG turned upright.
//
// By hand: "--write-photo <path>" writes the photo, "--write-camera-photo <path>" a camera-like
// one, "--probe <open|save|print> <limit MiB> <photo>" runs one route in a group of that limit
// (the print on an A4 PDF) and prints what it reached (tools/memory-groups.sh).
// KALEON_MEMORY_GROUP_PHOTO gives the photos' side in pixels (4000), KALEON_MEMORY_GROUP_HEADROOM
// the MiB a limit lowered while work runs leaves.

#include "DialogAnswer.h"
#include "MemoryGroup.h"
#include "TestPictures.h"

#include "JpegDecoder_p.h"
#include "PictureMemory_p.h"
#include "PictureView_p.h"
#include "PictureWriter_p.h"
#include "Util/MemoryBudget.h"
#include "Util/ProcessMemory.h"

#include "Kaleon/IWorkspaceWindow.h"
#include "Kaleon/WorkspaceWindow.h"

#include "TestSupport/TemporaryHome.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QColorSpace>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <ostream>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <linux/magic.h>
#include <sys/resource.h>
#include <sys/vfs.h>

namespace MemoryGroupTests {

using TestSupport::DialogAnswers;
using TestSupport::MemoryGroup;

constexpr quint64 kMiB = quint64(1) << 20;
constexpr quint64 kMargin = Util::MemoryBudget::kMargin;
// A child run that never ends is ended after this; a probe's later, as a camera's photo of
// 15000 × 15000 pixels takes minutes to be written as PNG.
constexpr int kChildBoundMs = 120000;
constexpr int kProbeBoundMs = 1800000;

int ChildBoundMs(bool probe) { return probe ? kProbeBoundMs : kChildBoundMs; }

// What a child run waits for its save or print: less than it is given itself.
int OutputBoundMs(bool probe) { return ChildBoundMs(probe) - 20000; }

int PhotoSide()
{
    const int side = qEnvironmentVariableIntValue("KALEON_MEMORY_GROUP_PHOTO");
    return side > 0 ? side : 4000;
}

QSize PhotoSize() { return QSize(PhotoSide(), PhotoSide()); }

// Its rows as the window decodes them, 4 bytes a pixel.
quint64 DecodedBytes() { return quint64(PhotoSide()) * quint64(PhotoSide()) * 4; }

// A page of this many inches at a PDF's 1200 dots has fewer dots than the photo: the print
// averages a page copy of 3600 × 3600 pixels (4000 × 4000 photo).
constexpr double kPageInches = 3.0;
quint64 PageCopyBytes()
{
    const quint64 dots = std::min<quint64>(quint64(kPageInches * 1200), quint64(PhotoSide()));
    return dots * dots * 4;
}

bool WaitUntil(const std::function<bool()>& done, qint64 boundMs = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < boundMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// ---- The child run: one route of the window in the group.

void Report(const char* key, const QString& value)
{
    std::fprintf(stdout, "%s=%s\n", key, value.toUtf8().replace('\n', ' ').constData());
    std::fflush(stdout);
}

// What the process may still have, read from its own group alone, or with the groups above it and
// the machine's free memory too. The child's window reads the first: the rest is the machine's,
// which the parent checked before the run and which other processes may take meanwhile.
std::optional<quint64> MemoryLeft(const QByteArray& folder, bool groupOnly)
{
    Util::MemorySources sources;
    sources.read = [folder, groupOnly](const QByteArray& path) -> std::optional<QByteArray> {
        if (groupOnly && path != "/proc/self/cgroup" && path != "/proc/self/mountinfo" && !path.startsWith(folder + '/'))
            return std::nullopt;
        return MemoryGroup::Read(QFile::decodeName(path));
    };
    return Util::AvailableMemory(sources);
}

// The child's group, once it has entered it.
QByteArray s_groupFolder;

// Both readings of the child's memory, reported where its work was refused for want of it.
void ReportMemoryRead()
{
    const QByteArray& folder = s_groupFolder;
    const auto mib = [](std::optional<quint64> bytes) {
        return bytes ? QString::number(*bytes / kMiB) + QStringLiteral(" MiB") : QStringLiteral("no limit");
    };
    Report("memory_read",
           QStringLiteral("group %1, with the machine %2").arg(mib(MemoryLeft(folder, true)), mib(MemoryLeft(folder, false))));
}

bool SaysNotEnoughMemory(const QString& text) { return text.contains(QLatin1String("not enough memory")); }

// What a child run is told.
struct Order
{
    // "open", "save", "print": a case's route; "probe-…": the same route for tools/memory-groups.sh.
    // "save-alone": Save As without Actual Size; "save-held": Save As held at its start until Actual
    // Size has been asked and has shown or been refused; "save-queued": Save As, and Save As to
    // second once the first encoding has output; "save-during-actual-size": Actual Size, and Save
    // As once its decode has begun. "open-lowered" and "save-lowered": the open or the save alone,
    // the limit lowered once while the decode or the encoding runs; "open-fill-lowered" and
    // "save-read-back-lowered": the same as work fills its share, in the open or the save's
    // read-back.
    QString route;
    QString photo;
    // The PNG or PDF to write.
    QString output;
    // open: the limit beyond what the group uses once the application runs; save, print: beyond
    // what it uses once the photo is shown; probe: the limit itself.
    quint64 amount = 0;
    // The print's page, in inches a side; 0 for A4.
    double pageInches = 0;
    // "…-lowered": the limit is lowered to what the group uses then and headroom more, once the
    // decode has taken lowerAt bytes of the group since its start, the encoding's output has
    // reached lowerAt bytes, or work looks at its memory with lowerAt bytes of its share filled.
    quint64 lowerAt = 0;
    quint64 headroom = 0;
    // "save-queued": the second PNG.
    QString second{};
};

Kaleon::PictureView* View(Kaleon::WorkspaceWindow& window)
{
    return static_cast<Kaleon::PictureView*>(window.findChild<QWidget*>(QStringLiteral("imageView")));
}

// Whether the view shows its picture fitted, its full-size pixels let go.
bool Fitted(Kaleon::PictureView& view)
{
    (void)view.grab();
    return view.IsFinal() && view.FullAtHand().isNull();
}

bool AtActualSize(Kaleon::WorkspaceWindow& window)
{
    Kaleon::PictureView* view = View(window);
    // A corner: the whole view at actual size would be painted into a copy as large as the photo,
    // memory the group would charge to the window's work.
    (void)view->grab(QRect(0, 0, 16, 16));
    return !window.IsFitToWindow() && view->IsFinal() && view->FullAtHand().size() == PhotoSize();
}

// The window opens the photo and shows it fitted; reports what it said when it does not.
bool OpenFitted(Kaleon::WorkspaceWindow& window, const QString& photo)
{
    window.resize(320, 240);
    window.show();
    const QString error = window.OpenFile(photo);
    Report("open", error);
    if (SaysNotEnoughMemory(error))
        ReportMemoryRead();
    if (!error.isEmpty())
        return false;
    const bool fitted = WaitUntil([&window] { return Fitted(*View(window)); });
    Report("shown", fitted ? QStringLiteral("%1x%2").arg(window.ImageSize().width()).arg(window.ImageSize().height())
                           : QStringLiteral("never fitted"));
    return fitted;
}

// The boxes the window opens, answered with OK, their texts kept.
struct Boxes
{
    // first answers the dialogs that come before the boxes.
    explicit Boxes(std::deque<DialogAnswers::Answer> first = {})
        : answers([this, &first] {
              for (QString& text : said)
                  first.push_back(DialogAnswers::Press(QMessageBox::Ok, &text));
              return std::move(first);
          }())
    {
    }

    QString said[3];
    DialogAnswers answers;

    // Waits a little for a box whose text starts with start (a failure's box opens just after the
    // work ends); whether one did.
    bool Said(const QString& start, qint64 boundMs = 10000) const
    {
        return WaitUntil([this, &start] {
            return std::any_of(std::begin(said), std::end(said), [&start](const QString& text) {
                return text.startsWith(start);
            });
        }, boundMs);
    }

    void Report() const
    {
        for (const QString& text : said) {
            if (!text.isEmpty())
                MemoryGroupTests::Report("box", text);
        }
    }
};

// Answers the print dialog with the PDF order names; its page of order's size, else A4, whatever
// the locale's default.
DialogAnswers::Answer PrintAnswer(const Order& order)
{
    return [pdf = order.output, inches = order.pageInches](QDialog& dialog) {
        QPrinter& printer = *static_cast<QPrintDialog&>(dialog).printer();
        dialog.accept();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        if (inches > 0) {
            printer.setPageSize(QPageSize(QSizeF(inches, inches), QPageSize::Inch));
            printer.setFullPage(true);
        } else {
            printer.setPageSize(QPageSize(QPageSize::A4));
        }
    };
}

// Lowers the group's limit to what it uses now and headroom more.
void LowerLimit(const MemoryGroup::Files& group, quint64 headroom)
{
    const std::optional<quint64> usage = group.ReadUsage();
    if (usage && group.SetLimit(*usage + headroom))
        Report("lowered_at", QString::number(*usage));
}

// The limit lowered once while work runs, from hooks of the window's that take a plain function:
// libjpeg's progress hook, once the decode has taken `at` bytes of the group since its first call,
// or the looks of work at its memory, at the first look once armed with `at` bytes of a share filled
// (the hook is called before the work looks).
struct Lowering
{
    const MemoryGroup::Files* group = nullptr;
    quint64 at = 0;
    quint64 headroom = 0;
    // What the group used at the decode's first call.
    std::atomic<quint64> start{0};
    std::atomic<bool> armed{false};
    std::atomic<bool> lowered{false};

    void Lower()
    {
        if (!lowered.exchange(true))
            LowerLimit(*group, headroom);
    }
};
Lowering s_lowering;

void LowerInDecode(unsigned long call)
{
    Lowering& lowering = s_lowering;
    if (lowering.lowered)
        return;
    const std::optional<quint64> usage = lowering.group->ReadUsage();
    if (!usage)
        return;
    if (call == 1)
        lowering.start = *usage;
    else if (*usage >= lowering.start + lowering.at)
        lowering.Lower();
}

void LowerInFill(quint64 filled, quint64)
{
    if (s_lowering.armed && filled >= s_lowering.at)
        s_lowering.Lower();
}

// Where work on another thread waits until let go, or for a bound at most: the GUI thread asks
// for more while the work is there.
class Hold
{
public:
    // On the working thread; passes at once once let go.
    void Wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_reached = true;
        m_changed.wait_for(lock, std::chrono::seconds(60), [this] { return m_letGo; });
    }

    bool Reached() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_reached;
    }

    void LetGo()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_letGo = true;
        m_changed.notify_all();
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_reached = false;
    bool m_letGo = false;
};

// The decode held at libjpeg's first progress call, its share reserved, until let go.
Hold s_decodeHold;

void HoldDecode(unsigned long call)
{
    if (call == 1)
        s_decodeHold.Wait();
}

// Holds every save until let go, or for a bound at most: at the start of its encoding (before it
// decodes), or at its encoding's first output.
class SaveHold
{
public:
    enum class At { Encode, Output };

    explicit SaveHold(At at)
    {
        if (at == At::Encode) {
            Kaleon::WatchSaveSteps([hold = m_hold](Kaleon::SaveStep step) {
                if (step == Kaleon::SaveStep::Encode)
                    hold->Wait();
            });
        } else {
            Kaleon::WatchEncodedBytes([hold = m_hold](quint64) { hold->Wait(); });
        }
    }
    ~SaveHold()
    {
        LetGo();
        Kaleon::WatchSaveSteps({});
        Kaleon::WatchEncodedBytes({});
    }
    SaveHold(const SaveHold&) = delete;
    SaveHold& operator=(const SaveHold&) = delete;

    bool Reached() const { return m_hold->Reached(); }
    void LetGo() { m_hold->LetGo(); }

private:
    // Shared with the watch, which a save left to end alone may still call.
    std::shared_ptr<Hold> m_hold = std::make_shared<Hold>();
};

bool SaidActualSize(const Boxes& boxes)
{
    return std::any_of(std::begin(boxes.said), std::end(boxes.said),
                       [](const QString& text) { return text.contains(QLatin1String("actual size")); });
}

// Actual Size asked for: waits until it shows or a box says why not, and reports which.
void AskActualSize(Kaleon::WorkspaceWindow& window, const Boxes& boxes)
{
    window.GetActions(Kaleon::IWorkspaceWindow::EDIT_MENU_ACTIONS)[1]->trigger();
    WaitUntil([&window, &boxes] { return AtActualSize(window) || SaidActualSize(boxes); });
    Report("actual", AtActualSize(window) ? QStringLiteral("shown")
                     : SaidActualSize(boxes) ? QStringLiteral("refused")
                                             : QStringLiteral("neither"));
}

// How the child reports a yes or no.
QString Flag(bool yes) { return yes ? QStringLiteral("1") : QStringLiteral("0"); }

// Save As PNG on the route order names, with Actual Size asked at once, during a hold or before,
// or a second Save As during a hold; the child's status: 2 where Actual Size asked at once neither
// showed nor was refused.
int Save(Kaleon::WorkspaceWindow& window, const MemoryGroup::Files& group, const Order& order, const QString& route,
          bool probe, const Boxes& boxes)
{
    if (route == QLatin1String("save-lowered")) {
        Kaleon::WatchEncodedBytes([&group, order, lowered = std::make_shared<std::atomic<bool>>(false)](quint64 bytes) {
            if (bytes >= order.lowerAt && !lowered->exchange(true))
                LowerLimit(group, order.headroom);
        });
    } else if (route == QLatin1String("save-read-back-lowered")) {
        // Not before: the save's decode and encoding look at their memory too.
        Kaleon::WatchSaveSteps([](Kaleon::SaveStep step) {
            if (step == Kaleon::SaveStep::ReadBack)
                s_lowering.armed = true;
        });
    }
    std::unique_ptr<SaveHold> hold;
    if (route == QLatin1String("save-held"))
        hold = std::make_unique<SaveHold>(SaveHold::At::Encode);
    else if (route == QLatin1String("save-queued"))
        hold = std::make_unique<SaveHold>(SaveHold::At::Output);
    const bool duringActualSize = route == QLatin1String("save-during-actual-size");
    if (duringActualSize) {
        Kaleon::SetJpegProgressProbeForTesting(HoldDecode);
        window.GetActions(Kaleon::IWorkspaceWindow::EDIT_MENU_ACTIONS)[1]->trigger();
        Report("held", Flag(WaitUntil([] { return s_decodeHold.Reached(); }, 30000)));
    }
    window.BeginSave(order.output);
    if (duringActualSize) {
        s_decodeHold.LetGo();
    } else if (hold) {
        Report("held", Flag(WaitUntil([&hold] { return hold->Reached(); }, 30000)));
        if (route == QLatin1String("save-held"))
            AskActualSize(window, boxes);
        else
            window.BeginSave(order.second);
        hold->LetGo();
    } else if (route == QLatin1String("save") && !probe) {
        // At once, while the save decodes.
        window.GetActions(Kaleon::IWorkspaceWindow::EDIT_MENU_ACTIONS)[1]->trigger();
    }
    const bool saved = WaitUntil([&window] { return !window.IsSavingOrPrinting(); }, OutputBoundMs(probe));
    Kaleon::WatchEncodedBytes({});
    Kaleon::WatchSaveSteps({});
    Kaleon::SetJpegProgressProbeForTesting(nullptr);
    hold.reset();
    Report("save_ended", Flag(saved));
    if (saved && !QFileInfo::exists(order.output))
        boxes.Said(QStringLiteral("\"") + QFileInfo(order.output).fileName() + QStringLiteral("\" cannot be saved"));
    int status = 0;
    if ((route == QLatin1String("save") && !probe) || duringActualSize) {
        const bool actual = WaitUntil([&window, &boxes] { return AtActualSize(window) || SaidActualSize(boxes); });
        Report("actual", AtActualSize(window) ? QStringLiteral("shown") : QStringLiteral("not shown"));
        if (!actual && !duringActualSize)
            status = 2;
    }
    // What the window shows after the save: the photo, or the PNG read back, or where memory lacks
    // for its pixels, what the view says in their place.
    Kaleon::PictureView* view = View(window);
    const bool final = WaitUntil([view] {
        (void)view->grab(QRect(0, 0, 16, 16));
        return view->IsFinal();
    }, 10000);
    Report("shown_after", final ? QStringLiteral("%1x%2").arg(window.ImageSize().width()).arg(window.ImageSize().height())
                                : QStringLiteral("nothing final"));
    Report("view_after", !final ? QStringLiteral("nothing final")
                         : view->Lacks() ? QStringLiteral("lacking")
                                         : QStringLiteral("picture"));
    return status;
}

int RunChild(const MemoryGroup::Files& group, const Order& order, int argc, char** argv)
{
    if (!group.Enter()) {
        std::fprintf(stderr, "cannot enter %s\n", qPrintable(group.folder));
        return 3;
    }
    s_groupFolder = QFile::encodeName(group.folder);
    Util::SetAvailableMemoryForTesting([] { return MemoryLeft(s_groupFolder, true); });
    const bool probe = order.route.startsWith(QLatin1String("probe-"));
    if (probe && !group.SetLimit(order.amount))
        return 3;
    QApplication application(argc, argv);
    const std::optional<quint64> start = group.ReadUsage();
    if (!start)
        return 3;
    Report("usage_at_start", QString::number(*start));
    const QString route = probe ? order.route.mid(6) : order.route;
    const bool opening = route.startsWith(QLatin1String("open"));
    // Save and print have their limit lowered once the photo shows; the open a generous one till then.
    if (!probe && !group.SetLimit(*start + (opening ? order.amount : 4 * DecodedBytes() + kMargin)))
        return 3;
    s_lowering.group = &group;
    s_lowering.at = order.lowerAt;
    s_lowering.headroom = order.headroom;
    if (route == QLatin1String("open-lowered"))
        Kaleon::SetJpegProgressProbeForTesting(LowerInDecode);
    // The save's read-back arms it as it begins.
    s_lowering.armed = route == QLatin1String("open-fill-lowered");
    if (route == QLatin1String("open-fill-lowered") || route == QLatin1String("save-read-back-lowered"))
        Kaleon::SetFillProbeForTesting(LowerInFill);
    int status = 0;
    {
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        const bool printing = route == QLatin1String("print");
        Boxes boxes(printing ? std::deque<DialogAnswers::Answer>{PrintAnswer(order)} : std::deque<DialogAnswers::Answer>{});
        const bool shown = OpenFitted(window, order.photo);
        Kaleon::SetJpegProgressProbeForTesting(nullptr);
        if (shown && !opening) {
            if (!probe) {
                const std::optional<quint64> now = group.ReadUsage();
                if (!now || !group.SetLimit(*now + order.amount))
                    return 3;
                Report("usage_shown", QString::number(*now));
            }
            if (route.startsWith(QLatin1String("save"))) {
                status = Save(window, group, order, route, probe, boxes);
            } else if (printing) {
                window.OnPrintClicked();
                const bool printed =
                    WaitUntil([&window] { return !window.IsSavingOrPrinting(); }, OutputBoundMs(probe));
                Report("print_ended", Flag(printed));
                if (printed && !QFileInfo::exists(order.output))
                    boxes.Said(QStringLiteral("\"photo.jpg\" cannot be printed"));
            }
        }
        boxes.Report();
        if (std::any_of(std::begin(boxes.said), std::end(boxes.said), SaysNotEnoughMemory))
            ReportMemoryRead();
    }
    Kaleon::SetFillProbeForTesting(nullptr);
    // What the process takes to end (the leak check) is not the window's.
    group.LiftLimit();
    return status;
}

// ---- The test: runs a child in a group of its own.

// What a child run saw, and what the kernel did in its group.
struct Outcome
{
    int exitCode = -1;
    std::map<std::string, std::string> reported;
    QStringList boxes;
    std::optional<quint64> oomKills;
    std::optional<quint64> peak;
    QString log;

    // What the child said under key; empty when it did not say it.
    std::string Reported(const char* key) const { return reported.count(key) ? reported.at(key) : std::string(); }
    std::string Said() const { return boxes.join(QLatin1String(" | ")).toStdString(); }
    bool BoxStartsWith(const QString& start) const { return !Box(start).isEmpty(); }
    // The first box whose text starts with start; empty when none does.
    QString Box(const QString& start) const
    {
        const auto found = std::find_if(boxes.begin(), boxes.end(), [&start](const QString& box) {
            return box.startsWith(start);
        });
        return found == boxes.end() ? QString() : *found;
    }
};

Outcome RunInGroup(const MemoryGroup& group, const Order& order)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // ASan's quarantine would keep memory the window gave back from the group.
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("quarantine_size_mb=0"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--in-group"), group.Group().VersionName(), group.Group().folder, order.route,
                 order.photo, order.output, QString::number(order.amount), QString::number(order.pageInches),
                 QString::number(order.lowerAt), QString::number(order.headroom), order.second});
    Outcome outcome;
    const int bound = ChildBoundMs(order.route.startsWith(QLatin1String("probe-")));
    if (!child.waitForFinished(bound)) {
        child.kill();
        child.waitForFinished();
        outcome.log = QStringLiteral("the child run did not end within %1 s\n").arg(bound / 1000);
    }
    outcome.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const int equals = line.indexOf('=');
        if (equals <= 0)
            continue;
        const std::string key = line.left(equals).toStdString();
        const QString value = QString::fromUtf8(line.mid(equals + 1));
        if (key == "box")
            outcome.boxes << value;
        else
            outcome.reported[key] = value.toStdString();
    }
    outcome.log += QString::fromLocal8Bit(child.readAllStandardError()).right(4000);
    outcome.oomKills = group.Group().OomKills();
    outcome.peak = group.Group().ReadPeak();
    return outcome;
}

std::string Summary(const Outcome& outcome)
{
    std::string text;
    for (const auto& [key, value] : outcome.reported)
        text += key + "=" + value + " ";
    return text + "boxes: " + outcome.Said();
}

// Whether path is on tmpfs, whose pages a group is charged for and cannot give back.
bool OnTmpfs(const QString& path)
{
    struct statfs system{};
    return ::statfs(QFile::encodeName(path).constData(), &system) == 0 && system.f_type == TMPFS_MAGIC;
}

bool WritePhoto(const QString& path)
{
    QImageWriter writer(path, "jpeg");
    return writer.write(TestSupport::Gradient(PhotoSize()));
}

// Random noise: its PNG takes about 3 bytes a pixel, twice what a save claims for its output.
bool WriteNoisePhoto(const QString& path)
{
    QImage image(PhotoSize(), QImage::Format_RGB32);
    QRandomGenerator random(20240501);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    QImageWriter writer(path, "jpeg");
    writer.setQuality(95);
    return writer.write(image);
}

// The bytes of the PNG the window writes of the photo at path.
quint64 PngBytes(const QString& path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    return writer.write(QImage(path)) ? quint64(bytes.size()) : 0;
}

// The photo's gradient with an Adobe RGB profile embedded: the window converts its colours to sRGB.
bool WriteAdobeRgbPhoto(const QString& path)
{
    QImage image = TestSupport::Gradient(PhotoSize());
    image.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
    QImageWriter writer(path, "jpeg");
    return writer.write(image) && QImage(path).colorSpace() == QColorSpace(QColorSpace::AdobeRgb);
}

// libjpeg holds a progressive photo's coefficients whole beside its rows: in full colour (4:4:4),
// 64 of 2 bytes for each 8 x 8 block of each of 3 components.
quint64 CoefficientBytes(int side)
{
    const quint64 blocks = (quint64(side) + 7) / 8;
    return 3 * blocks * blocks * 64 * 2;
}

// Counting the coefficients twice refuses only where they are more than the margin: the side at
// which they are twice it, in full colour, which takes fewer pixels for it than Qt's 4:2:0.
int ProgressiveSide()
{
    const int side = int(std::ceil(std::sqrt(double(kMargin) * 2 / 6)));
    return std::max(PhotoSide(), (side + 15) / 16 * 16);
}

// A JPEG of side × side written by libjpeg at quality, its rows (3 bytes a pixel) from row:
// progressive in full colour (4:4:4), or baseline with its colour halved both ways (4:2:0).
bool WriteLibjpeg(const QString& path, int side, int quality, bool progressive,
                  const std::function<void(int y, JSAMPLE* rgb)>& row)
{
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (file == nullptr)
        return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(side);
    info.image_height = JDIMENSION(side);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive) {
        info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 1;
        jpeg_simple_progression(&info);
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> rgb(size_t(side) * 3);
    while (info.next_scanline < info.image_height) {
        row(int(info.next_scanline), rgb.data());
        JSAMPROW rows[] = {rgb.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}

bool WriteProgressivePhoto(const QString& path)
{
    const int side = ProgressiveSide();
    const QImage picture = TestSupport::Gradient(QSize(side, side));
    return WriteLibjpeg(path, side, 90, true, [&picture, side](int y, JSAMPLE* rgb) {
        const auto* pixels = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < side; ++x) {
            rgb[x * 3] = JSAMPLE(qRed(pixels[x]));
            rgb[x * 3 + 1] = JSAMPLE(qGreen(pixels[x]));
            rgb[x * 3 + 2] = JSAMPLE(qBlue(pixels[x]));
        }
    });
}

// A camera's photo as its sensor leaves it, for measuring by hand (tools/memory-groups.sh):
// smooth shades darkening towards the corners, as under a lens, beneath the sensor's noise
// (Gaussian, of sigma 8.5 in each channel, seven tenths of its power shared by the three as
// demosaicing spreads it), baseline 4:2:0 at quality 92: 81.4 MB at 15000 × 15000.
bool WriteCameraPhoto(const QString& path)
{
    const int side = PhotoSide();
    std::mt19937 random(20240501);
    std::normal_distribution<float> noise(0.f, 8.5f);
    const float shared = std::sqrt(0.7f);
    const float own = std::sqrt(0.3f);
    return WriteLibjpeg(path, side, 92, false, [&random, &noise, shared, own, side](int y, JSAMPLE* rgb) {
        const double v = double(y) / side;
        for (int x = 0; x < side; ++x) {
            const double u = double(x) / side;
            // 1 in the middle, half of it in the corners.
            const double light = 1 - ((u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5));
            const double shade[] = {70 + 130 * u, 90 + 100 * v, 170 - 80 * u};
            const float common = shared * noise(random);
            for (int c = 0; c < 3; ++c) {
                const float grain = common + own * noise(random);
                rgb[x * 3 + c] = JSAMPLE(std::clamp(std::lround(shade[c] * light + grain), 0L, 255L));
            }
        }
    });
}

// The case's amount, in MiB, for the trace.
std::string InMiB(quint64 bytes) { return std::to_string(bytes / kMiB) + " MiB"; }

class MemoryGroupTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // In the build folder, not under TMPDIR, which may be tmpfs.
        s_folder = std::make_unique<QTemporaryDir>(QDir::current().filePath(QStringLiteral("memory-group-XXXXXX")));
        if (s_folder->isValid() && !OnTmpfs(s_folder->path()))
            s_photoWritten = WritePhoto(Photo());
    }
    static void TearDownTestSuite() { s_folder.reset(); }

    void SetUp() override
    {
        static int made = 0;
        m_group = std::make_unique<MemoryGroup>(
            QStringLiteral("kaleon-memory-%1-%2").arg(QCoreApplication::applicationPid()).arg(++made));
        if (!*m_group)
            GTEST_SKIP() << m_group->Why().toStdString();
        ASSERT_TRUE(s_folder->isValid());
        if (OnTmpfs(s_folder->path()))
            GTEST_SKIP() << "the build folder is on tmpfs, whose pages the group cannot give back";
        ASSERT_TRUE(s_photoWritten);
        // The child reads its memory from its group alone (MemoryLeft): the machine must have
        // what a case's group may hold, else the case would judge the machine.
        const std::optional<quint64> room = Util::AvailableMemory();
        if (room && *room < MostAGroupHolds()) {
            GTEST_SKIP() << "the machine (its free memory, or a group above the test's) has " << InMiB(*room)
                         << " left, less than the " << InMiB(MostAGroupHolds())
                         << " a case's group may hold: the case would judge the machine, not its group";
        }
    }

    // What the process takes before the window opens anything (a sanitised build's shadow memory
    // among it), and the most a case's limit allows beyond it: a save's or a print's before the
    // photo shows, the decode and three more beyond the margin, or the progressive photo's rows
    // and coefficients.
    static quint64 MostAGroupHolds()
    {
        constexpr quint64 kChildStart = 256 * kMiB;
        const quint64 progressive = quint64(ProgressiveSide()) * quint64(ProgressiveSide()) * 4
                                    + 3 * CoefficientBytes(ProgressiveSide());
        return kChildStart + kMargin + std::max(5 * DecodedBytes(), progressive);
    }

    static QString Photo() { return s_folder->filePath(QStringLiteral("photo.jpg")); }
    // The photo of that name, written by write the first time a case asks for it; empty when it
    // cannot be.
    static QString Written(const char* name, bool (*write)(const QString&))
    {
        const QString path = s_folder->filePath(QLatin1String(name));
        if (!QFileInfo::exists(path) && !write(path)) {
            QFile::remove(path);
            return QString();
        }
        return path;
    }
    static QString NoisePhoto() { return Written("noise.jpg", WriteNoisePhoto); }
    static quint64 NoisePngBytes()
    {
        static const quint64 bytes = PngBytes(NoisePhoto());
        return bytes;
    }
    static QString Output(const QString& name) { return s_folder->filePath(name); }

    Outcome Run(const QString& route, const QString& output, quint64 amount, double pageInches = 0)
    {
        return Run(Order{route, Photo(), output, amount, pageInches});
    }

    Outcome Run(const Order& order)
    {
        const QString& output = order.output;
        QFile::remove(output);
        if (!order.second.isEmpty())
            QFile::remove(order.second);
        const Outcome outcome = RunInGroup(*m_group, order);
        // What the child saw, for the log: the figures a failure or a change of the budget is read against.
        std::printf("[  group   ] %s beyond use, peak %s, oom_kill %s: %s%s\n", InMiB(order.amount).c_str(),
                    outcome.peak ? InMiB(*outcome.peak).c_str() : "?",
                    outcome.oomKills ? std::to_string(*outcome.oomKills).c_str() : "?", Summary(outcome).c_str(),
                    QFileInfo::exists(output) ? ", file written" : "");
        EXPECT_EQ(outcome.oomKills, std::optional<quint64>(0)) << "the kernel ended the window";
        EXPECT_EQ(outcome.exitCode, 0) << outcome.log.toStdString();
        return outcome;
    }

    std::unique_ptr<MemoryGroup> m_group;
    static inline std::unique_ptr<QTemporaryDir> s_folder;
    static inline bool s_photoWritten = false;
};

const std::string kOpenRefused = "\"photo.jpg\" cannot be opened: there is not enough memory to open it.";

std::string Shown() { return std::to_string(PhotoSide()) + "x" + std::to_string(PhotoSide()); }

struct OpenCase
{
    const char* name;
    // Beyond what the group uses once the application runs.
    quint64 amount;
    bool mustShow;
};

void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name << ", " << InMiB(c.amount); }

class OpenInGroupTest : public MemoryGroupTest, public ::testing::WithParamInterface<OpenCase>
{
};

// The photo shows, or the window says there is not the memory to open it; the kernel ends nothing.
TEST_P(OpenInGroupTest, ThePhotoShowsOrTheWindowSaysWhyNot)
{
    const OpenCase& c = GetParam();
    SCOPED_TRACE(InMiB(c.amount));
    const Outcome outcome = Run(QStringLiteral("open"), QString(), c.amount);
    ASSERT_EQ(outcome.reported.count("open"), 1u) << "the open never ended";
    const std::string open = outcome.Reported("open");
    if (open.empty()) {
        EXPECT_EQ(outcome.Reported("shown"), Shown());
    } else {
        EXPECT_EQ(open, kOpenRefused);
    }
    if (c.mustShow) {
        EXPECT_EQ(open, "") << "refused where it fits beside the margin";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, OpenInGroupTest,
    ::testing::Values(
        // Less than its decode: without the budget the kernel ends the window as the rows arrive.
        OpenCase{"decode_beyond_the_group", DecodedBytes() * 9 / 10, false},
        OpenCase{"decode_fits_the_group_but_not_what_follows", DecodedBytes() * 12 / 10, false},
        OpenCase{"decode_and_a_little_more", DecodedBytes() * 16 / 10, false},
        // About the budget's edge: the decode beside the margin the rest of the window needs.
        OpenCase{"edge_below", kMargin + DecodedBytes() * 9 / 10, false},
        OpenCase{"edge", kMargin + DecodedBytes(), false},
        OpenCase{"edge_above", kMargin + DecodedBytes() * 11 / 10, false},
        OpenCase{"well_beside_the_margin", kMargin + DecodedBytes() * 16 / 10, true}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

struct SaveCase
{
    const char* name;
    // Beyond what the group uses once the photo shows fitted.
    quint64 amount;
};

void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name << ", " << InMiB(c.amount); }

class SaveThenActualSizeTest : public MemoryGroupTest, public ::testing::WithParamInterface<SaveCase>
{
};

// Save As PNG, then at once Actual Size: two decodes of the photo that each fit alone and do not
// fit together. The PNG is whole or absent with a box saying why; Actual Size shows or a box says
// why; the kernel ends nothing.
TEST_P(SaveThenActualSizeTest, ThePngIsWholeOrAbsentAndSaidAndActualSizeShowsOrIsSaid)
{
    const SaveCase& c = GetParam();
    SCOPED_TRACE(InMiB(c.amount));
    const QString png = Output(QStringLiteral("saved.png"));
    const Outcome outcome = Run(QStringLiteral("save"), png, c.amount);
    SCOPED_TRACE(outcome.Said());
    ASSERT_EQ(outcome.Reported("shown"), Shown());
    EXPECT_EQ(outcome.Reported("save_ended"), "1");
    if (QFileInfo::exists(png)) {
        EXPECT_EQ(QImage(png).size(), PhotoSize()) << "the PNG is not whole";
    } else {
        EXPECT_TRUE(outcome.BoxStartsWith(QStringLiteral("\"saved.png\" cannot be saved: there is not enough memory")))
            << "no PNG, and no box said why";
    }
    if (outcome.Reported("actual") != "shown") {
        EXPECT_TRUE(outcome.BoxStartsWith(QStringLiteral("\"photo.jpg\" cannot be shown at its actual size: there "
                                                         "is not enough memory")))
            << "Actual Size neither shown nor said";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, SaveThenActualSizeTest,
    ::testing::Values(
        // The budget's own: one decode and the PNG beside the margin, not two decodes.
        SaveCase{"one_decode_and_the_png_beside_the_margin", kMargin + DecodedBytes() * 3 / 2},
        // What the kernel holds: one decode and the PNG, not two decodes.
        SaveCase{"one_decode_and_the_png", DecodedBytes() * 3 / 2}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

struct PrintCase
{
    const char* name;
    // Beyond what the group uses once the photo shows fitted.
    quint64 amount;
    bool mustPrint;
};

void PrintTo(const PrintCase& c, std::ostream* out) { *out << c.name << ", " << InMiB(c.amount); }

class PrintInGroupTest : public MemoryGroupTest, public ::testing::WithParamInterface<PrintCase>
{
};

// A print to PDF with the group lowered after the open: the PDF is whole, or absent and a box
// says why; the kernel ends nothing.
TEST_P(PrintInGroupTest, ThePdfIsWholeOrAbsentAndSaid)
{
    const PrintCase& c = GetParam();
    SCOPED_TRACE(InMiB(c.amount));
    const QString pdf = Output(QStringLiteral("printed.pdf"));
    const Outcome outcome = Run(QStringLiteral("print"), pdf, c.amount, kPageInches);
    SCOPED_TRACE(outcome.Said());
    ASSERT_EQ(outcome.Reported("shown"), Shown());
    EXPECT_EQ(outcome.Reported("print_ended"), "1");
    QFile file(pdf);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        EXPECT_GT(bytes.size(), 0);
        EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF")) << "the PDF is not whole: " << bytes.size() << " bytes";
    } else {
        EXPECT_TRUE(outcome.BoxStartsWith(
            QStringLiteral("\"photo.jpg\" cannot be printed: there is not enough memory to print it.")))
            << "no PDF, and no box said why";
    }
    if (c.mustPrint) {
        EXPECT_TRUE(QFileInfo::exists(pdf)) << "refused where its decode, page copy and engine fit";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, PrintInGroupTest,
    ::testing::Values(
        PrintCase{"a_little", 8 * kMiB, false},
        // The decode beside the margin; not the page copy averaged from it.
        PrintCase{"the_decode_not_the_page_copy", kMargin + DecodedBytes() + PageCopyBytes() / 2, false},
        // Its decode, its page copy and the engine's share (5/4 bytes a pixel of the page, a
        // sixteenth of the copy's 4 five times), claimed together before the copy is made, and what
        // the window uses meanwhile beside the margin.
        PrintCase{"decode_page_copy_and_engine",
                  kMargin + DecodedBytes() + PageCopyBytes() * 21 / 16 + Util::MemoryBudget::kSlack, true}),
    [](const ::testing::TestParamInfo<PrintCase>& info) { return std::string(info.param.name); });

// What a case that lowers the limit meanwhile leaves beyond what the group uses then: less than
// the rest of the work, so that work that does not look again at what memory is left is ended.
// What a limit lowered while work runs leaves beyond the group's use: a quarter of the decode (15
// MiB for the 4000 × 4000 photo, little enough that a window that goes on filling its share is
// ended), or KALEON_MEMORY_GROUP_HEADROOM MiB.
quint64 LoweredHeadroom()
{
    const int mib = qEnvironmentVariableIntValue("KALEON_MEMORY_GROUP_HEADROOM");
    return mib > 0 ? quint64(mib) * kMiB : DecodedBytes() / 4;
}

const QString kSaveRefused = QStringLiteral("\"saved.png\" cannot be saved: there is not enough memory to save it");

struct NoiseSaveCase
{
    const char* name;
    // Beyond what the group uses once the photo shows fitted, given the bytes of its PNG.
    quint64 (*amount)(quint64 png);
    bool fits;
};

void PrintTo(const NoiseSaveCase& c, std::ostream* out) { *out << c.name; }

class NoiseSaveTest : public MemoryGroupTest, public ::testing::WithParamInterface<NoiseSaveCase>
{
};

// Save As PNG of a photo of noise, whose PNG outgrows the share its output is first given: whole
// where the save's decode, the PNG and the margin fit, else absent with a box saying why.
TEST_P(NoiseSaveTest, ThePngIsWholeWhereItFitsElseAbsentAndSaid)
{
    const NoiseSaveCase& c = GetParam();
    const QString photo = NoisePhoto();
    ASSERT_FALSE(photo.isEmpty());
    const quint64 png = NoisePngBytes();
    ASSERT_GT(png, quint64(PhotoSide()) * quint64(PhotoSide()) * 5 / 2) << "the photo's PNG is not the 3 bytes a pixel of noise";
    const quint64 amount = c.amount(png);
    SCOPED_TRACE(InMiB(amount) + ", the PNG " + InMiB(png));
    const QString output = Output(QStringLiteral("saved.png"));
    const Outcome outcome = Run(Order{QStringLiteral("save-alone"), photo, output, amount});
    SCOPED_TRACE(outcome.Said());
    ASSERT_EQ(outcome.Reported("shown"), Shown());
    EXPECT_EQ(outcome.Reported("save_ended"), "1");
    EXPECT_EQ(outcome.Reported("shown_after"), Shown());
    if (c.fits) {
        EXPECT_EQ(QImage(output).size(), PhotoSize()) << "refused where the decode, the PNG and the margin fit";
    } else {
        EXPECT_FALSE(QFileInfo::exists(output)) << "written where the PNG does not fit";
        EXPECT_TRUE(outcome.BoxStartsWith(kSaveRefused)) << "no box said why";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, NoiseSaveTest,
    ::testing::Values(
        // Beyond the true figures, what the libraries and the sanitised build's shadow memory
        // take (about 14 MiB measured at 4000 x 4000) and a few MiB more, less than the share
        // growing by a quarter at once would take (0.73 bytes a pixel).
        NoiseSaveCase{"decode_png_and_margin_fit",
                      [](quint64 png) { return kMargin + DecodedBytes() + png + DecodedBytes() * 3 / 8; }, true},
        NoiseSaveCase{"png_beyond_the_group", [](quint64 png) { return kMargin + DecodedBytes() + png / 2; }, false}),
    [](const ::testing::TestParamInfo<NoiseSaveCase>& info) { return std::string(info.param.name); });

// Save As PNG held at its start until Actual Size has been asked and has shown or been refused, in
// a group that holds one decode and the PNG beside the margin but not two decodes: the save asked
// first keeps its claim, and Actual Size gives way, saying that a save holds the memory.
TEST_F(MemoryGroupTest, TheSaveAskedFirstKeepsItsClaimAndActualSizeGivesWay)
{
    const quint64 amount = kMargin + DecodedBytes() * 7 / 4;
    SCOPED_TRACE(InMiB(amount));
    const QString png = Output(QStringLiteral("saved.png"));
    const Outcome outcome = Run(Order{QStringLiteral("save-held"), Photo(), png, amount});
    SCOPED_TRACE(outcome.Said());
    ASSERT_EQ(outcome.Reported("shown"), Shown());
    ASSERT_EQ(outcome.Reported("held"), "1") << "the save never reached its encoding";
    EXPECT_EQ(QImage(png).size(), PhotoSize()) << "the save asked first did not keep its claim";
    EXPECT_EQ(outcome.Reported("actual"), "refused");
    const QString box = outcome.Box(QStringLiteral("\"photo.jpg\" cannot be shown at its actual size:"));
    EXPECT_TRUE(box.contains(QLatin1String("holds memory"))) << "no box said the save holds the memory";
}

// Once the group's limit is lowered to what it uses and headroom more, a few MiB into the output
// of a PNG of noise, the save stops for want of memory or ends whole; the photo stays shown.
TEST_F(MemoryGroupTest, TheLimitLoweredWhileAPngIsEncodedEndsNothing)
{
    const QString photo = NoisePhoto();
    ASSERT_FALSE(photo.isEmpty());
    const QString png = Output(QStringLiteral("saved.png"));
    const Order order{QStringLiteral("save-lowered"), photo, png, kMargin + 3 * DecodedBytes(), 0,
                      DecodedBytes() / 16, LoweredHeadroom()};
    SCOPED_TRACE("lowered to " + InMiB(order.headroom) + " beyond use");
    const Outcome outcome = Run(order);
    SCOPED_TRACE(outcome.Said());
    ASSERT_EQ(outcome.Reported("shown"), Shown());
    EXPECT_NE(outcome.Reported("lowered_at"), "") << "the limit was never lowered";
    EXPECT_EQ(outcome.Reported("save_ended"), "1");
    EXPECT_EQ(outcome.Reported("shown_after"), Shown());
    if (QFileInfo::exists(png)) {
        EXPECT_EQ(QImage(png).size(), PhotoSize()) << "the PNG is not whole";
    } else {
        EXPECT_TRUE(outcome.BoxStartsWith(kSaveRefused)) << "no PNG, and no box said why";
    }
}

// Once the group's limit is lowered to what it uses and headroom more, past half of a decode's
// rows, the photo shows or the window says there is not the memory to open it.
TEST_F(MemoryGroupTest, TheLimitLoweredWhileAPhotoIsDecodedEndsNothing)
{
    const Order order{QStringLiteral("open-lowered"), Photo(), QString(), kMargin + 2 * DecodedBytes(), 0,
                      DecodedBytes() * 9 / 16, LoweredHeadroom()};
    SCOPED_TRACE("lowered to " + InMiB(order.headroom) + " beyond use");
    const Outcome outcome = Run(order);
    ASSERT_EQ(outcome.reported.count("open"), 1u) << "the open never ended";
    EXPECT_NE(outcome.Reported("lowered_at"), "") << "the limit was never lowered";
    if (outcome.Reported("open").empty()) {
        EXPECT_EQ(outcome.Reported("shown"), Shown());
    } else {
        EXPECT_EQ(outcome.Reported("open"), kOpenRefused);
    }
}

// The photo as a PNG.
bool WritePngPhoto(const QString& path)
{
    QImageWriter writer(path, "png");
    return writer.write(TestSupport::Gradient(PhotoSize()));
}

// The photo as a camera held on its side records it: its EXIF orientation (6) turns it upright.
bool WriteTurnedPhoto(const QString& path)
{
    return MemoryGroup::Write(
        path, TestSupport::WithOrientation(TestSupport::Encoded(TestSupport::Gradient(PhotoSize()), "jpeg"), 6));
}

struct FillLoweredCase
{
    const char* name;
    // "open-fill-lowered", or "save-read-back-lowered" (Save As PNG of the photo).
    const char* route;
    const char* file;
    bool (*write)(const QString& path);
    // The bytes of its share the work has filled at the look the limit is lowered at.
    quint64 (*at)();
};

void PrintTo(const FillLoweredCase& c, std::ostream* out) { *out << c.name; }

class FillLoweredTest : public MemoryGroupTest, public ::testing::WithParamInterface<FillLoweredCase>
{
};

// Once the group's limit is lowered to what it uses and headroom more as work fills its share, the
// work looks again and stops for want of memory, or ends; the kernel ends nothing. An open shows
// the photo or says there is not the memory to open it; a save's PNG is whole, its read-back
// shown or the window says why not.
TEST_P(FillLoweredTest, TheWorkStopsOrEndsAndTheWindowSaysWhy)
{
    const FillLoweredCase& c = GetParam();
    const QString photo = c.write == nullptr ? Photo() : Written(c.file, c.write);
    ASSERT_FALSE(photo.isEmpty());
    const bool saving = QLatin1String(c.route) == QLatin1String("save-read-back-lowered");
    const QString png = saving ? Output(QStringLiteral("saved.png")) : QString();
    // Till it is lowered: the turned photo's rows and their upright copy beside the margin, and more.
    const Order order{QLatin1String(c.route), photo, png, kMargin + 3 * DecodedBytes(), 0, c.at(), LoweredHeadroom()};
    SCOPED_TRACE("lowered to " + InMiB(order.headroom) + " beyond use with " + InMiB(order.lowerAt) + " filled");
    const Outcome outcome = Run(order);
    SCOPED_TRACE(outcome.Said());
    EXPECT_NE(outcome.Reported("lowered_at"), "") << "the limit was never lowered";
    if (!saving) {
        ASSERT_EQ(outcome.reported.count("open"), 1u) << "the open never ended";
        if (outcome.Reported("open").empty()) {
            EXPECT_EQ(outcome.Reported("shown"), Shown());
        } else {
            EXPECT_EQ(outcome.Reported("open"), "\"" + QFileInfo(photo).fileName().toStdString() +
                                                    "\" cannot be opened: there is not enough memory to open it.");
        }
        return;
    }
    ASSERT_EQ(outcome.Reported("shown"), Shown());
    EXPECT_EQ(outcome.Reported("save_ended"), "1");
    EXPECT_EQ(QImage(png).size(), PhotoSize()) << "the PNG is not whole";
    const bool shown = outcome.Reported("view_after") == "picture" && outcome.Reported("shown_after") == Shown();
    EXPECT_TRUE(shown || outcome.Reported("view_after") == "lacking" ||
                outcome.BoxStartsWith(QStringLiteral("\"saved.png\" is saved, but the window cannot show it:")))
        << "the read-back neither shown nor said: " << outcome.Reported("view_after");
}

INSTANTIATE_TEST_SUITE_P(
    Routes, FillLoweredTest,
    ::testing::Values(
        // Past half of the rows, as in the JPEG decode.
        FillLoweredCase{"read_back_decoded_unwatched", "save-read-back-lowered", nullptr, nullptr,
                        [] { return DecodedBytes() * 9 / 16; }},
        FillLoweredCase{"png_decoded_unwatched", "open-fill-lowered", "photo.png", WritePngPhoto,
                        [] { return DecodedBytes() * 9 / 16; }},
        // At the first look past the rows: a band into the upright copy, nearly all of it to fill.
        FillLoweredCase{"upright_copy_filled_unwatched", "open-fill-lowered", "turned.jpg", WriteTurnedPhoto,
                        [] { return DecodedBytes() + 1; }}),
    [](const ::testing::TestParamInfo<FillLoweredCase>& info) { return std::string(info.param.name); });

// Save As y1.png, and while it encodes Save As y2.png, in a group that holds each save alone but
// not two decodes beside the margin (2 GiB for a 15000 × 15000 photo): the second starts once the
// window has shown, or lacked the memory for, the first's read-back; both PNGs are whole, and the
// window shows the picture after, not a flat area where its fit was refused.
TEST_F(MemoryGroupTest, TwoQueuedSavesWriteBothPngsAndThePictureShowsAfter)
{
    Order order{QStringLiteral("save-queued"), Photo(), Output(QStringLiteral("y1.png")),
                kMargin + DecodedBytes() * 9 / 4};
    order.second = Output(QStringLiteral("y2.png"));
    SCOPED_TRACE(InMiB(order.amount));
    const Outcome outcome = Run(order);
    SCOPED_TRACE(outcome.Said());
    ASSERT_EQ(outcome.Reported("shown"), Shown());
    ASSERT_EQ(outcome.Reported("held"), "1") << "the first save never reached its encoding";
    EXPECT_EQ(outcome.Reported("save_ended"), "1");
    EXPECT_EQ(QImage(order.output).size(), PhotoSize()) << "y1.png is not whole";
    EXPECT_EQ(QImage(order.second).size(), PhotoSize()) << "y2.png is not whole";
    EXPECT_EQ(outcome.Reported("shown_after"), Shown());
    EXPECT_EQ(outcome.Reported("view_after"), "picture") << "the window shows no picture after the saves";
}

// Actual Size, and Save As while its decode runs, in a group where two decodes do not fit beside
// the margin: the save waits for the decode and writes its pixels instead of decoding beside it;
// the PNG is whole and Actual Size shows.
TEST_F(MemoryGroupTest, ASaveAskedWhileActualSizeDecodesTakesItsPixels)
{
    const Order order{QStringLiteral("save-during-actual-size"), Photo(), Output(QStringLiteral("saved.png")),
                      kMargin + DecodedBytes() * 3 / 2};
    SCOPED_TRACE(InMiB(order.amount));
    const Outcome outcome = Run(order);
    SCOPED_TRACE(outcome.Said());
    ASSERT_EQ(outcome.Reported("shown"), Shown());
    ASSERT_EQ(outcome.Reported("held"), "1") << "Actual Size never began its decode";
    EXPECT_EQ(outcome.Reported("save_ended"), "1");
    EXPECT_EQ(QImage(order.output).size(), PhotoSize()) << "the PNG is not whole";
    EXPECT_EQ(outcome.Reported("actual"), "shown");
}

struct CostCase
{
    const char* name;
    const char* file;
    bool (*write)(const QString& path);
    int (*side)();
    // Beyond what the group uses once the application runs, given the file's bytes: more than
    // the decode's peak beside the margin, less than what the budget would count for it more.
    quint64 (*amount)(quint64 file);
};

void PrintTo(const CostCase& c, std::ostream* out) { *out << c.name; }

class DecodeCostTest : public MemoryGroupTest, public ::testing::WithParamInterface<CostCase>
{
};

// A photo whose decode costs more than its rows opens where that cost fits beside the margin.
TEST_P(DecodeCostTest, ThePhotoShowsWhereItsDecodeFits)
{
    const CostCase& c = GetParam();
    const QString photo = Written(c.file, c.write);
    ASSERT_FALSE(photo.isEmpty());
    const quint64 amount = c.amount(quint64(QFileInfo(photo).size()));
    SCOPED_TRACE(InMiB(amount));
    const Outcome outcome = Run(Order{QStringLiteral("open"), photo, QString(), amount});
    const std::string side = std::to_string(c.side());
    EXPECT_EQ(outcome.Reported("open"), "") << "refused where its decode fits beside the margin";
    EXPECT_EQ(outcome.Reported("shown"), side + "x" + side);
}

quint64 RowBytes(int side) { return quint64(side) * quint64(side) * 4; }

INSTANTIATE_TEST_SUITE_P(
    Photos, DecodeCostTest,
    ::testing::Values(
        // Its rows and libjpeg's coefficients counted twice, without the margin: their peak and
        // the margin, with what the coefficients are beyond the margin to spare. The sanitised
        // build takes about half of that: its realloc copies the rows made so far as they double.
        CostCase{"progressive_coefficients_counted_once", "progressive.jpg", WriteProgressivePhoto, ProgressiveSide,
                 [](quint64 file) {
                     return file + RowBytes(ProgressiveSide()) + 2 * CoefficientBytes(ProgressiveSide());
                 }},
        // Qt converts the rows to sRGB in place: half a copy of them beyond the rows and the margin.
        CostCase{"colour_profile_converted_in_place", "adobe-rgb.jpg", WriteAdobeRgbPhoto, PhotoSide,
                 [](quint64 file) { return file + kMargin + DecodedBytes() * 3 / 2; }}),
    [](const ::testing::TestParamInfo<CostCase>& info) { return std::string(info.param.name); });

// ---- By hand: one route in a group of a given limit (tools/memory-groups.sh).

int Probe(const QString& route, quint64 limitMiB, const QString& photo)
{
    const MemoryGroup group(QStringLiteral("kaleon-memory-probe-%1").arg(QCoreApplication::applicationPid()));
    if (!group) {
        std::fprintf(stderr, "%s\n", qPrintable(group.Why()));
        return 77;
    }
    const QTemporaryDir folder(QDir::current().filePath(QStringLiteral("memory-probe-XXXXXX")));
    const QString output = folder.filePath(route == QLatin1String("print") ? QStringLiteral("printed.pdf")
                                                                            : QStringLiteral("saved.png"));
    const Outcome outcome = RunInGroup(group, Order{QStringLiteral("probe-") + route, photo, output, limitMiB * kMiB, 0});
    const auto reported = [&outcome](const char* key) {
        return outcome.reported.count(key) ? outcome.reported.at(key) : std::string("(none)");
    };
    bool ok = outcome.exitCode == 0 && reported("shown") == Shown();
    if (route == QLatin1String("save"))
        ok = ok && QImage(output).size() == PhotoSize();
    if (route == QLatin1String("print")) {
        QFile file(output);
        ok = ok && file.open(QIODevice::ReadOnly) && file.readAll().trimmed().endsWith("%%EOF");
    }
    // The group's peak counts the written file's pages while they are cached; the child's own
    // resident peak does not (the only child this process waited for).
    rusage children{};
    ::getrusage(RUSAGE_CHILDREN, &children);
    std::printf("route=%s limit_mib=%llu ok=%d oom_kill=%s peak_mib=%s resident_peak_mib=%ld output_mib=%lld exit=%d "
                "open=%s boxes=%s\n",
                qPrintable(route), static_cast<unsigned long long>(limitMiB), ok ? 1 : 0,
                outcome.oomKills ? std::to_string(*outcome.oomKills).c_str() : "?",
                outcome.peak ? std::to_string(*outcome.peak / kMiB).c_str() : "?", children.ru_maxrss / 1024,
                static_cast<long long>(QFileInfo(output).size() / qint64(kMiB)), outcome.exitCode,
                reported("open").c_str(), outcome.Said().c_str());
    return 0;
}

} // namespace MemoryGroupTests

int main(int argc, char** argv)
{
    using namespace MemoryGroupTests;
    if (argc == 12 && std::strcmp(argv[1], "--in-group") == 0) {
        const std::optional<MemoryGroup::Version> version = MemoryGroup::Files::VersionNamed(QString::fromUtf8(argv[2]));
        if (!version)
            return 3;
        const MemoryGroup::Files group{*version, QString::fromLocal8Bit(argv[3])};
        const Order order{QString::fromUtf8(argv[4]), QString::fromLocal8Bit(argv[5]), QString::fromLocal8Bit(argv[6]),
                          QByteArray(argv[7]).toULongLong(), QByteArray(argv[8]).toDouble(),
                          QByteArray(argv[9]).toULongLong(), QByteArray(argv[10]).toULongLong(),
                          QString::fromLocal8Bit(argv[11])};
        return RunChild(group, order, argc, argv);
    }
    // The child runs' settings, caches and temporary files stay out of the real home.
    const TestSupport::TemporaryHome home;
    home.Enter();
    QCoreApplication application(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--write-photo") == 0)
        return WritePhoto(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    if (argc == 3 && std::strcmp(argv[1], "--write-camera-photo") == 0)
        return WriteCameraPhoto(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    if (argc == 5 && std::strcmp(argv[1], "--probe") == 0)
        return Probe(QString::fromUtf8(argv[2]), QByteArray(argv[3]).toULongLong(), QString::fromLocal8Bit(argv[4]));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
