// Saves that wait or are held on their worker: what they write is what was shown when they were
// asked for, the window says what it saves and is the file it saved last, a file that cannot be
// written, or a save given up, writes nothing, and the window's end names what it gave up.

#include "DialogAnswer.h"
#include "PicturePrint_p.h"
#include "PictureWriter_p.h"
#include "TestSupport.h"

#include "Kaleon/StrayWorkers.h"
#include "Kaleon/WorkspaceWindow.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

using Kaleon::SaveStep;
using TestSupport::DialogAnswers;

// Generous: only a hang fails, also under the sanitizers on a busy core.
constexpr int kSaveBoundMs = 30000;

// A step of a worker (a save's, a print's) held there until let go, or until givenUp (when given)
// becomes true; bounded, so that a test that fails before it lets go ends, it does not hang.
// Shared with the workers: one may still leave the hold as its watch goes.
struct HeldStep
{
    // On the worker, lock held.
    void Hold(std::unique_lock<std::mutex>& lock, const std::atomic<bool>* givenUp = nullptr)
    {
        held = true;
        // The flag the end sets notifies nobody: it is looked at every few milliseconds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!letGo && !(givenUp != nullptr && givenUp->load()) && std::chrono::steady_clock::now() < deadline)
            released.wait_for(lock, std::chrono::milliseconds(5));
    }

    // Waits, the events going on, until a worker is held.
    bool WaitUntilHeld()
    {
        return QTest::qWaitFor(
            [this] {
                const std::lock_guard<std::mutex> lock(mutex);
                return held;
            },
            kSaveBoundMs);
    }

    void Release()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            letGo = true;
        }
        released.notify_all();
    }

    std::mutex mutex;
    std::condition_variable released;
    bool held = false;
    bool letGo = false;
};

// While it lives, sees the steps every save takes (Kaleon::WatchSaveSteps) and holds the first
// save that reaches the step asked for there, on its worker, until Release().
class SaveWatch
{
public:
    explicit SaveWatch(std::optional<SaveStep> holdAt = std::nullopt)
    {
        Kaleon::WatchSaveSteps([state = m_state, holdAt](SaveStep step) {
            std::unique_lock<std::mutex> lock(state->mutex);
            state->steps.push_back(step);
            if (step == holdAt && !state->held)
                state->Hold(lock);
        });
    }
    ~SaveWatch()
    {
        Release();
        Kaleon::WatchSaveSteps({});
    }
    SaveWatch(const SaveWatch&) = delete;
    SaveWatch& operator=(const SaveWatch&) = delete;

    bool WaitUntilHeld() const { return m_state->WaitUntilHeld(); }
    void Release() { m_state->Release(); }

    int Count(SaveStep step) const
    {
        const std::lock_guard<std::mutex> lock(m_state->mutex);
        return int(std::count(m_state->steps.begin(), m_state->steps.end(), step));
    }

private:
    struct State : HeldStep
    {
        std::vector<SaveStep> steps;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

class SaveTest : public ::testing::Test
{
protected:
    // A picture of width × height in format, under name: one of a colour, whose file is smaller
    // than its pixels, so that the window keeps the file's bytes and writes them as they were.
    QString Make(const QString& name, int width, int height, const char* format = "JPEG") const
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(40 * width % 256, 200, 30 * height % 256));
        const QString path = Path(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    QString Path(const QString& name) const { return m_folder.filePath(name); }

    // Opens path as File > Open and the command line do, and waits for it to show.
    static void Open(Kaleon::WorkspaceWindow& window, const QString& path)
    {
        window.BeginOpen(QFile::encodeName(path));
        ASSERT_TRUE(QTest::qWaitFor([&window] { return !window.IsOpening(); }, kSaveBoundMs));
        ASSERT_EQ(window.CurrentFilePath().toStdString(), path.toStdString());
    }

    static bool WaitForOutputs(const Kaleon::WorkspaceWindow& window)
    {
        return QTest::qWaitFor([&window] { return !window.IsSavingOrPrinting(); }, kSaveBoundMs);
    }

    // Whether permissions keep this process out: a read-only file cannot be opened for writing.
    // They keep out anyone but root, and root too where the capability to pass them was taken
    // from it (as a container may).
    bool PermissionsBind() const
    {
        const QByteArray probe = QFile::encodeName(Path(QStringLiteral("permissions-probe")));
        const int made = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
        EXPECT_GE(made, 0) << "the probe could not be made";
        ::close(made);
        const int opened = ::open(probe.constData(), O_WRONLY | O_CLOEXEC);
        if (opened >= 0)
            ::close(opened);
        ::unlink(probe.constData());
        return opened < 0;
    }

    QTemporaryDir m_folder;
};

TEST_F(SaveTest, ASaveQueuedBehindAnotherWritesThePhotoShownWhenItWasAsked)
{
    const QString a = Make(QStringLiteral("A.jpg"), 80, 60);
    const QString b = Make(QStringLiteral("B.jpg"), 60, 40);
    const QByteArray aBytes = FileBytes(a);
    const QString copy = Path(QStringLiteral("A-copy.png"));
    Kaleon::WorkspaceWindow window(nullptr, nullptr);
    Open(window, a);
    // The copy is encoded anew; A over itself is written as its own bytes.
    SaveWatch watch(SaveStep::Encode);
    window.BeginSave(copy);
    ASSERT_TRUE(watch.WaitUntilHeld());
    window.BeginSave(a);
    Open(window, b);
    watch.Release();
    ASSERT_TRUE(WaitForOutputs(window));

    EXPECT_TRUE(FileBytes(a) == aBytes) << "the photo shown when the save started was written over A";
    EXPECT_EQ(QImage(copy).size(), QSize(80, 60));
    EXPECT_EQ(window.CurrentFilePath().toStdString(), b.toStdString());
    EXPECT_EQ(window.ImageSize(), QSize(60, 40));
}

TEST_F(SaveTest, ASaveEndingAfterAnotherPhotoWasOpenedLeavesThatPhotoUnderItsOwnName)
{
    struct Case
    {
        const char* fault;
        const char* target;
    };
    const Case cases[] = {
        {"the window took the name of A's copy while it showed B, and Save wrote B over the copy", "A2.jpg"},
        {"the window showed A's copy in place of B", "A2.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const QString a = Make(QStringLiteral("A.jpg"), 80, 60);
        const QString b = Make(QStringLiteral("B.jpg"), 60, 40);
        const QByteArray bBytes = FileBytes(b);
        const QString copy = Path(QString::fromLatin1(c.target));
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        Open(window, a);
        {
            SaveWatch watch(SaveStep::Write);
            window.BeginSave(copy);
            ASSERT_TRUE(watch.WaitUntilHeld());
            Open(window, b);
            watch.Release();
            ASSERT_TRUE(WaitForOutputs(window));
        }
        EXPECT_EQ(window.CurrentFilePath().toStdString(), b.toStdString());
        EXPECT_EQ(window.ImageSize(), QSize(60, 40));
        EXPECT_FALSE(window.HasUnsavedChanges());

        window.OnSave();
        ASSERT_TRUE(WaitForOutputs(window));
        EXPECT_TRUE(FileBytes(b) == bBytes) << "B was not written as it was";
        EXPECT_EQ(QImage(copy).size(), QSize(80, 60));
        ASSERT_TRUE(QFile::remove(copy));
    }
}

TEST_F(SaveTest, AFileThatCannotBeWrittenIsRefusedBeforeThePictureIsEncodedAndSaysWhy)
{
    const QString source = Make(QStringLiteral("photo.png"), 8, 6, "PNG");
    // A folder in the file's place takes QSaveFile's way for an existing file that may not be
    // written (read-only, or on a read-only mount), which root, as the tests often run, may write.
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("taken.jpg"))));
    const QString readOnly = Make(QStringLiteral("read-only.jpg"), 4, 4);
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
    struct Case
    {
        const char* fault;
        const char* target;
        // The message's end; empty when the save is written.
        const char* reason;
        // Only where the permissions keep this process out.
        bool permissionsBind;
    };
    const Case cases[] = {
        {"a writable file is refused, or not encoded: the test tells nothing", "fine.jpg", "", false},
        {"a file in a folder that does not exist is refused after the encoding", "no/such/folder/out.jpg",
         "the folder does not exist.", false},
        {"a file that may not be written is called a full disk, or refused after the encoding", "taken.jpg",
         "the file cannot be written.", false},
        {"a read-only file is called a full disk, or refused after the encoding", "read-only.jpg",
         "the file cannot be written.", true},
    };
    const bool permissionsBind = PermissionsBind();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        if (c.permissionsBind && !permissionsBind) {
            std::cout << "Left out, the permissions do not keep this process out: " << c.fault << '\n';
            continue;
        }
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        Open(window, source);
        const QString target = Path(QString::fromLatin1(c.target));
        const bool written = *c.reason == '\0';
        SaveWatch watch;
        QString message;
        DialogAnswers answers({DialogAnswers::Press(QMessageBox::Ok, &message)});
        window.BeginSave(target);
        ASSERT_TRUE(WaitForOutputs(window));
        ASSERT_TRUE(QTest::qWaitFor([&] { return written || answers.Answered() == 1; }, kSaveBoundMs));

        EXPECT_EQ(watch.Count(SaveStep::Encode), written ? 1 : 0);
        if (written) {
            EXPECT_EQ(window.CurrentFilePath().toStdString(), target.toStdString());
            continue;
        }
        EXPECT_EQ(message.toStdString(), QStringLiteral("\"%1\" cannot be saved: %2")
                                             .arg(QFileInfo(target).fileName(), QString::fromLatin1(c.reason))
                                             .toStdString());
        EXPECT_EQ(window.CurrentFilePath().toStdString(), source.toStdString());
    }
}

TEST_F(SaveTest, WhileASaveRunsTheWindowNamesTheFileAlsoOverAnotherPhotoOpenedMeanwhile)
{
    const QString a = Make(QStringLiteral("A.jpg"), 80, 60);
    const QString b = Make(QStringLiteral("B.jpg"), 60, 40);
    Kaleon::WorkspaceWindow window(nullptr, nullptr);
    window.resize(320, 240);
    window.show();
    Open(window, a);
    const auto saying = [&window]() -> std::string {
        const auto* label = window.findChild<QLabel*>(QStringLiteral("savingLabel"));
        return label != nullptr && label->isVisible() ? label->text().toStdString() : std::string();
    };
    const auto ringShows = [&window] {
        const auto* ring = window.findChild<QWidget*>(QStringLiteral("openBusyIndicator"));
        return ring != nullptr && ring->isVisible();
    };
    {
        SaveWatch watch(SaveStep::Encode);
        window.BeginSave(Path(QStringLiteral("A-copy.png")));
        ASSERT_TRUE(watch.WaitUntilHeld());
        EXPECT_EQ(saying(), "Saving A-copy.png…");
        EXPECT_TRUE(ringShows());

        Open(window, b);
        EXPECT_EQ(saying(), "Saving A-copy.png…") << "over the photo opened meanwhile";
        EXPECT_TRUE(ringShows()) << "over the photo opened meanwhile";
        watch.Release();
        ASSERT_TRUE(WaitForOutputs(window));
    }
    EXPECT_EQ(saying(), "") << "once it is written";
    EXPECT_FALSE(ringShows()) << "once it is written";
}

TEST_F(SaveTest, ASaveGivenUpWritesNothingAndSaysSo)
{
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray png;
    {
        QBuffer buffer(&png);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(picture.save(&buffer, "PNG"));
    }
    struct Case
    {
        const char* fault;
        // The step at which the save is given up; none: it is not.
        std::optional<SaveStep> givenUpAt;
        // The file's own bytes written, not encoded anew.
        bool asItWas;
    };
    const Case cases[] = {
        {"a save not given up is taken for one given up: the test tells nothing", std::nullopt, false},
        {"a save given up while it encodes is taken for a written file", SaveStep::Encode, false},
        {"a write given up is taken for a written file, and the bytes are read back", SaveStep::Write, false},
        {"a write of the file's own bytes given up is taken for a written file", SaveStep::Write, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("old.png"));
        {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("there before");
        }
        Kaleon::SaveOrder order;
        order.path = target;
        order.format = "png";
        order.asItWas = c.asItWas;
        order.encoded = png;
        std::atomic<bool> abandoned{false};
        std::vector<SaveStep> steps;
        Kaleon::WatchSaveSteps([&](SaveStep step) {
            steps.push_back(step);
            if (step == c.givenUpAt)
                abandoned = true;
        });
        const Kaleon::SaveOutcome saved = Kaleon::SavePicture(order, &abandoned);
        Kaleon::WatchSaveSteps({});

        EXPECT_EQ(saved.error.toStdString(), "");
        const bool givenUp = c.givenUpAt.has_value();
        EXPECT_EQ(saved.givenUp, givenUp);
        EXPECT_EQ(std::count(steps.begin(), steps.end(), SaveStep::ReadBack), givenUp || c.asItWas ? 0 : 1);
        EXPECT_EQ(saved.written.isNull(), givenUp || c.asItWas);
        EXPECT_EQ(FileBytes(target) == QByteArray("there before"), givenUp);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("old.png")}))
            << "a part of the picture was left";
    }
}

TEST_F(SaveTest, AfterAnyOrderOfSavesTheWindowIsTheFileItNamesLast)
{
    struct Case
    {
        const char* fault;
        // Held on its worker while the second is asked for, on a worker or on this thread.
        const char* first;
        const char* second;
        bool secondHere;
        // The file the window must be once both are done.
        const char* named;
    };
    const Case cases[] = {
        {"the file's own bytes saved after a save as PNG left the window with the PNG's bytes and format", "X.png",
         "Y.jpg", false, "Y.jpg"},
        {"a save as PNG ending after one of the file's own bytes is not what the window holds", "Y.jpg", "X.png",
         false, "X.png"},
        {"the file's own bytes saved on a worker after a SaveFile as PNG left the window with the PNG's", "Y.jpg",
         "X.png", true, "Y.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const QTemporaryDir folder;
        const auto path = [&folder](const char* name) { return folder.filePath(QString::fromLatin1(name)); };
        QImage detail(90, 70, QImage::Format_RGB32);
        for (int y = 0; y < detail.height(); ++y) {
            for (int x = 0; x < detail.width(); ++x)
                detail.setPixel(x, y, qRgb(x * 3 + y, (x ^ y) * 5, 200 - y));
        }
        ASSERT_TRUE(detail.save(path("photo.jpg"), "JPEG", 80));
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        Open(window, path("photo.jpg"));
        {
            SaveWatch watch(SaveStep::Write);
            window.BeginSave(path(c.first));
            ASSERT_TRUE(watch.WaitUntilHeld());
            if (c.secondHere)
                ASSERT_EQ(window.SaveFile(path(c.second)).toStdString(), "");
            else
                window.BeginSave(path(c.second));
            watch.Release();
            ASSERT_TRUE(WaitForOutputs(window));
        }
        const QString named = path(c.named);
        EXPECT_EQ(window.CurrentFilePath().toStdString(), named.toStdString());
        EXPECT_EQ(window.ImageSize(), detail.size());
        // A copy in the named file's format is written as its own bytes only when the window holds
        // them as that format's.
        const QString copy = path("copy.") + QFileInfo(named).suffix();
        window.BeginSave(copy);
        ASSERT_TRUE(WaitForOutputs(window));
        EXPECT_TRUE(FileBytes(copy) == FileBytes(named)) << "the copy was encoded anew, or from another file's bytes";
    }
}

TEST_F(SaveTest, AFailureThatComesWhileTheSaveRunsNamesItsCause)
{
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray png;
    {
        QBuffer buffer(&png);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(picture.save(&buffer, "PNG"));
    }
    struct Case
    {
        const char* fault;
        // Done to the folder, or to the file's place, once the file is open and before it is written.
        std::function<bool(const QString& folder, const QString& target)> meanwhile;
        const char* reason;
        // Only where the permissions keep this process out.
        bool permissionsBind;
    };
    const Case cases[] = {
        {"a folder removed during the save is said to hold an old file the picture could not replace",
         [](const QString& folder, const QString&) { return QDir(folder).removeRecursively(); },
         "the folder does not exist.", false},
        {"a folder put in the file's place during the save is said to be an old file",
         [](const QString&, const QString& target) { return QDir().mkdir(target); }, "the file cannot be written.",
         false},
        {"a folder that may no longer be written is said to hold an old file",
         [](const QString& folder, const QString&) { return ::chmod(QFile::encodeName(folder).constData(), 0555) == 0; },
         "you may not write into this folder.", true},
    };
    const bool permissionsBind = PermissionsBind();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        if (c.permissionsBind && !permissionsBind) {
            std::cout << "Left out, the permissions do not keep this process out: " << c.fault << '\n';
            continue;
        }
        const QTemporaryDir parent;
        const QString folder = parent.filePath(QStringLiteral("photos"));
        ASSERT_TRUE(QDir().mkpath(folder));
        Kaleon::SaveOrder order;
        order.path = folder + QStringLiteral("/out.png");
        order.format = "png";
        order.asItWas = true;
        order.encoded = png;
        bool done = false;
        Kaleon::WatchSaveSteps([&](SaveStep step) {
            if (step == SaveStep::Write)
                done = c.meanwhile(folder, order.path);
        });
        const Kaleon::SaveOutcome saved = Kaleon::SavePicture(order, nullptr);
        Kaleon::WatchSaveSteps({});
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        ASSERT_TRUE(done) << "the case could not be set up";
        EXPECT_EQ(saved.error.toStdString(), "\"out.png\" cannot be saved: " + std::string(c.reason));
    }
}

// A FIFO as the file a print goes to: the print waits in its open, its page begun, until Drain().
class HeldPrint
{
public:
    explicit HeldPrint(const QString& path) : m_path(QFile::encodeName(path))
    {
        EXPECT_EQ(::mkfifo(m_path.constData(), 0600), 0);
    }
    ~HeldPrint() { ::unlink(m_path.constData()); }
    HeldPrint(const HeldPrint&) = delete;
    HeldPrint& operator=(const HeldPrint&) = delete;

    // Lets the print go on, reading what it prints while a worker the end left works on.
    void Drain() const
    {
        const int fd = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        EXPECT_GE(fd, 0);
        for (int polls = 0; polls < kSaveBoundMs / 20; ++polls) {
            pollfd readable{fd, POLLIN, 0};
            ::poll(&readable, 1, 20);
            char piece[65536];
            // No writer, before it opens the FIFO or once it is done: the print is done once its
            // worker is.
            if (::read(fd, piece, sizeof piece) == 0 && !Kaleon::StrayWorkers::AnyAtWork())
                break;
        }
        ::close(fd);
    }

private:
    QByteArray m_path;
};

// Holds every print at a step: until the end gives it up, or until let go.
class PrintWatch
{
public:
    enum class Until { GivenUp, LetGo };

    PrintWatch(Kaleon::PrintStep holdAt, Until until)
    {
        Kaleon::WatchPrintSteps([state = m_state, holdAt, until](Kaleon::PrintStep step,
                                                                  const std::atomic<bool>& abandoned) {
            std::unique_lock<std::mutex> lock(state->mutex);
            if (step == holdAt)
                state->Hold(lock, until == Until::GivenUp ? &abandoned : nullptr);
        });
    }
    ~PrintWatch()
    {
        Release();
        Kaleon::WatchPrintSteps({});
    }
    PrintWatch(const PrintWatch&) = delete;
    PrintWatch& operator=(const PrintWatch&) = delete;

    bool WaitUntilHeld() const { return m_state->WaitUntilHeld(); }
    void Release() { m_state->Release(); }

private:
    std::shared_ptr<HeldStep> m_state = std::make_shared<HeldStep>();
};

// Answers the print dialog, printing to path.
TestSupport::DialogAnswers::Answer PrintTo(const QString& path)
{
    return [path](QDialog& dialog) {
        QPrinter& printer = *static_cast<QPrintDialog&>(dialog).printer();
        dialog.accept();
        // After the dialog's own settings, which name no file without a printer to choose.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
    };
}

TEST_F(SaveTest, TheEndNamesEverySaveAndPrintItGaveUpOrNeverStartedAndWhatBecameOfItsFile)
{
    const QString photo = Make(QStringLiteral("photo.jpg"), 80, 60);
    const auto named = [](const QString& path) { return "\"" + QFile::encodeName(path).toStdString() + "\""; };
    // A JPEG, which a PNG photo is encoded anew into and read back from for the window once written.
    const QString old = Path(QStringLiteral("old.jpg"));
    const QString png = Make(QStringLiteral("photo.png"), 80, 60, "PNG");
    const QString queued = Path(QStringLiteral("queued.jpg"));
    const QString fifo = Path(QStringLiteral("held.pdf"));
    const QString pdf = Path(QStringLiteral("queued.pdf"));
    struct Case
    {
        const char* fault;
        // Begins the outputs on the window, the first held under way; returns what lets it go
        // once the window is gone.
        std::function<std::function<void()>(Kaleon::WorkspaceWindow&)> begin;
        // The lines the log must hold, each as the texts any of which will do.
        std::vector<std::vector<std::string>> lines;
        // What old.jpg holds after; empty: the new picture whole.
        QByteArray oldHolds;
        // The print to queued.pdf goes on to its end.
        bool printed = false;
    };
    std::unique_ptr<SaveWatch> watch;
    std::unique_ptr<PrintWatch> printWatch;
    std::unique_ptr<DialogAnswers> answers;
    std::unique_ptr<HeldPrint> held;
    const Case cases[] = {
        {"a print under way given up at once and named nowhere, or a save or a print queued behind it dropped "
         "without a word",
         [&](Kaleon::WorkspaceWindow& window) -> std::function<void()> {
             held = std::make_unique<HeldPrint>(fifo);
             answers = std::make_unique<DialogAnswers>(std::deque<DialogAnswers::Answer>{PrintTo(fifo), PrintTo(pdf)});
             window.OnPrintClicked();
             window.BeginSave(queued);
             window.OnPrintClicked();
             EXPECT_EQ(answers->Answered(), 2);
             return [&] { held->Drain(); };
         },
         {// The print reached its page before the end gave it up, or (on a slow machine) never did.
          {named(QStringLiteral("photo.jpg")) + " (to " + named(fifo) +
               ") may be printed, whole or in part: the end gave its print up once its page was begun, or could "
               "not stop it",
           named(QStringLiteral("photo.jpg")) + " (to " + named(fifo) +
               ") not printed: the end gave its print up before its page was begun; nothing of it was printed"},
          {named(queued) + " not saved: the end came before its save began; the file there is untouched"},
          {named(QStringLiteral("photo.jpg")) + " (to " + named(pdf) +
           ") not printed: the end came before its print began; nothing of it was printed"}},
         "there before"},
        {"a print given up once its page was begun, its worker ended in time, is said to have printed nothing",
         [&](Kaleon::WorkspaceWindow& window) -> std::function<void()> {
             printWatch = std::make_unique<PrintWatch>(Kaleon::PrintStep::PageBegun, PrintWatch::Until::GivenUp);
             answers = std::make_unique<DialogAnswers>(std::deque<DialogAnswers::Answer>{PrintTo(pdf)});
             window.OnPrintClicked();
             EXPECT_TRUE(printWatch->WaitUntilHeld());
             return [] {};
         },
         {{named(QStringLiteral("photo.jpg")) + " (to " + named(pdf) +
           ") may be printed, whole or in part: the end gave its print up once its page was begun, or could not "
           "stop it"}},
         "there before", true},
        {"a print whose worker did not stop by the end's bound is said to have printed nothing",
         [&](Kaleon::WorkspaceWindow& window) -> std::function<void()> {
             printWatch = std::make_unique<PrintWatch>(Kaleon::PrintStep::BeginPage, PrintWatch::Until::LetGo);
             answers = std::make_unique<DialogAnswers>(std::deque<DialogAnswers::Answer>{PrintTo(pdf)});
             window.OnPrintClicked();
             EXPECT_TRUE(printWatch->WaitUntilHeld());
             return [&] { printWatch->Release(); };
         },
         {{named(QStringLiteral("photo.jpg")) + " (to " + named(pdf) +
           ") may be printed, whole or in part: the end gave its print up once its page was begun, or could not "
           "stop it"}},
         "there before"},
        {"a save given up before its write is said to have left its file other than untouched",
         [&](Kaleon::WorkspaceWindow& window) -> std::function<void()> {
             watch = std::make_unique<SaveWatch>(SaveStep::Write);
             window.BeginSave(old);
             EXPECT_TRUE(watch->WaitUntilHeld());
             return [&] { watch->Release(); };
         },
         {{named(old) + " not saved: the end gave its save up before it was written; the file there is untouched"}},
         "there before"},
        {"a save given up once its file was put in place is said to have left it untouched",
         [&](Kaleon::WorkspaceWindow& window) -> std::function<void()> {
             // Encoded anew, the file is read back for the window once it is in place.
             Open(window, png);
             watch = std::make_unique<SaveWatch>(SaveStep::ReadBack);
             window.BeginSave(old);
             EXPECT_TRUE(watch->WaitUntilHeld());
             return [&] { watch->Release(); };
         },
         {{named(old) + " may be saved: the end gave its save up as it put the file in place, or after; the file "
                        "there is whole, old or new"}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        {
            QFile file(old);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("there before");
        }
        const TestSupport::LogCapture log;
        std::function<void()> letGo;
        {
            Kaleon::WorkspaceWindow window(nullptr, nullptr);
            Open(window, photo);
            letGo = c.begin(window);
            ASSERT_TRUE(window.IsSavingOrPrinting());
        }
        // The worker the end left, held past its bound, ends once let go.
        letGo();
        ASSERT_TRUE(QTest::qWaitFor([] { return !Kaleon::StrayWorkers::AnyAtWork(); }, kSaveBoundMs));
        watch.reset();
        printWatch.reset();
        answers.reset();
        held.reset();

        const std::vector<std::string> warnings = log.Messages(google::GLOG_WARNING);
        for (const std::vector<std::string>& either : c.lines) {
            EXPECT_TRUE(std::any_of(either.begin(), either.end(),
                                    [&warnings](const std::string& line) {
                                        return std::find(warnings.begin(), warnings.end(), line) != warnings.end();
                                    }))
                << either.front() << "\nnot among " << ::testing::PrintToString(warnings);
        }
        if (!c.oldHolds.isEmpty())
            EXPECT_EQ(FileBytes(old), c.oldHolds);
        else
            EXPECT_EQ(QImage(old).size(), QSize(80, 60)) << "neither the new file whole nor the old one";
        EXPECT_FALSE(QFileInfo::exists(queued));
        EXPECT_EQ(QFileInfo::exists(pdf), c.printed);
        QFile::remove(pdf);
    }
}

} // namespace
