/*
 * Exercises the editor's mediator against the running application: each test builds a
 * Kaleon::Mediator from a made-up command line, a MainWindow from the mediator's factories, and
 * usually joins the two with Initialize before emitting the window's signals. The fixture writes a
 * 64×48 photo into a temporary folder, waits for the workspace's worker read to settle, and
 * answers modal dialogs through a polling timer that lives only as long as the test. Loops over
 * case tables call Destroy between cases, so each case gets a fresh mediator and window. The tests
 * cover holding the automatic update check while a dialog is open, opening photos named on the
 * command line or by the system, the notices for files that cannot be shown, menu commands, help
 * output and the shipped and saved hot keys.
 */
#include "Accessors.h"
#include "Mediator.h"
#include "OpenFileEventFilter.h"

#include "../ShellTestSupport.h"

#include "App/ActionHandlers.h"
#include "App/IProductSettingsManager.h"
#include "ExternalStimulus/IGateway.h"
#include "ILifetimeManager.h"
#include "Kaleon/HotkeysHelper.h"
#include "Kaleon/ShortcutDialog.h"
#include "Kaleon/WorkspaceWindow.h"
#include "KaleonApplication.h"
#include "KaleonConstants.h"
#include "MainWindow.h"
#include "PreferencesDialog.h"
#include "ShellParsers.h"
#include "TestSupport/FileNameCodec.h"
#include "TestSupport/HeldFile.h"
#include "TestSupport/ModalAnswerer.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QImage>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The action tag the gateway holds and releases: the tests propose it and ask whether it is
// blocked.
const std::string kAutoUpdate = "REQUEST_CHECK_AUTO_UPDATE";

// A mediator over the running application, made from a command line, with its main window.
class MediatorTest : public ::testing::Test
{
protected:
    // Every test that opens a photo compares against this one: it checks the shown path against
    // Photo() and the image size against these 64×48.
    void SetUp() override
    {
        // Saved under the ".png" name, so QImage picks the PNG format from the suffix.
        QImage photo(64, 48, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        ASSERT_TRUE(photo.save(Photo()));
    }

    // Runs even when an assertion ended the test early, so windows and mediators from a failed
    // case are released too.
    void TearDown() override
    {
        // First, so the window and mediator let go of any photo before its file is removed.
        Destroy();
        // By its bytes: once the test's Latin-1 names are gone, Qt cannot name the file to remove
        // it, and the temporary folder would stay behind.
        if (!m_noUtf8Photo.empty())
            std::filesystem::remove(m_noUtf8Photo);
    }

    // Inside the temporary folder, which QTemporaryDir removes with the fixture once it is empty.
    QString Photo() const { return m_folder.filePath(QStringLiteral("photo.png")); }

    // The photo again, under a name whose bytes are no UTF-8 ("caf\xe9.png"), as the system spells it.
    std::string NoUtf8Photo()
    {
        // The folder path is taken by its encoded bytes, so the full name is bytes, not text.
        m_noUtf8Photo = QFile::encodeName(m_folder.path()).toStdString() + "/caf\xe9.png";
        // The copy is made byte for byte through std::filesystem, which needs no decoding of the
        // new name.
        std::filesystem::copy_file(QFile::encodeName(Photo()).toStdString(), m_noUtf8Photo,
                                   std::filesystem::copy_options::overwrite_existing);
        // Kept in m_noUtf8Photo as well, so TearDown removes it even if the test fails before its
        // own guard runs.
        return m_noUtf8Photo;
    }

    // The window goes first: it was built from the mediator's factories, and the mediator must not
    // be destroyed while the window still uses them.
    void Destroy()
    {
        m_window.reset();
        m_mediator.reset();
    }

    // The program name takes argv[0] and the given words follow, as a real command line has them.
    void Build(std::vector<std::string> words)
    {
        words.insert(words.begin(), "KaleonEditor");
        // Kept in a member: argv points into these strings, and they must stay alive for as long
        // as the mediator built from them.
        m_words = std::move(words);
        // The char pointers are taken only after the move into m_words, so they point at the
        // strings that stay.
        std::vector<char*> argv;
        for (std::string& word : m_words)
            argv.push_back(word.data());
        // The count is taken from argv, program name included, so Build({}) passes argc 1.
        m_mediator = std::make_unique<Kaleon::Mediator>(static_cast<int>(argv.size()), argv.data());
        // Built without Initialize: tests that need the window joined to the mediator call
        // Initialize themselves.
        m_window = std::make_unique<Kaleon::MainWindow>(m_mediator->GetCoreFactories());
    }

    // Cast down to the concrete workspace so the tests can ask about the file being opened and its
    // image.
    Kaleon::WorkspaceWindow& Workspace() { return static_cast<Kaleon::WorkspaceWindow&>(*m_window->GetWorkspaceWindow()); }
    // The workspace once the photo asked for has been read: it reads on a worker.
    Kaleon::WorkspaceWindow& Settled()
    {
        // Waits up to ten seconds; on a timeout the expectation fails, but the workspace is still
        // returned, so the test's next check shows what was left.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Workspace().IsOpening(); }, 10000)) << "the photo never came";
        return Workspace();
    }

    // Runs once the next modal dialog is open, then closes it. The poll ends with the test: one
    // whose dialog never came must not act, with its dead locals, on a later test's dialog.
    void WhileModal(std::function<void(QWidget*)> inside)
    {
        // Replacing m_poll destroys the previous timer, so at most one poll waits for a dialog at
        // a time.
        m_poll = std::make_unique<QTimer>();
        // The raw pointer goes into the lambda, which is owned by the timer and cannot outlive it.
        QTimer* poll = m_poll.get();
        // The timer fires inside the dialog's own event loop, which runs while the code that
        // opened the dialog is still blocked in it.
        QObject::connect(poll, &QTimer::timeout, poll, [poll, inside] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr)
                return;
            // Stopped before the callback runs, so the same dialog or a later one is never handled
            // twice.
            poll->stop();
            inside(dialog);
            // Closing the dialog ends its event loop, so the emit that opened it returns to the
            // test.
            dialog->close();
        });
        // Every 5 ms until a modal widget appears.
        poll->start(5);
    }

    QTemporaryDir m_folder;
    std::string m_noUtf8Photo;
    std::vector<std::string> m_words;
    std::unique_ptr<Kaleon::Mediator> m_mediator;
    std::unique_ptr<Kaleon::MainWindow> m_window;
    std::unique_ptr<QTimer> m_poll;
};

// The automatic check is proposed while the preferences are open; it must wait until the dialog
// closes, then run exactly once.
TEST_F(MediatorTest, AnAutomaticUpdateCheckWaitsWhileThePreferencesAreOpen)
{
    Build({});
    m_mediator->Initialize(m_window.get(), nullptr);
    // The application's own gateway, which holds actions by tag.
    const std::shared_ptr<ExternalStimulus::IGateway> gateway = Kaleon::CurrentApplication()->GetExternalStimulusGateway();
    int runs = 0;
    bool heldWhileOpen = false;
    WhileModal([&](QWidget* dialog) {
        EXPECT_NE(qobject_cast<Kaleon::PreferencesDialog*>(dialog), nullptr);
        // The proposed action only counts its runs, so runs shows whether the gateway let it
        // through yet.
        gateway->ProposeAction({kAutoUpdate, [&runs] { ++runs; }});
        heldWhileOpen = runs == 0;
    });
    // Blocks until WhileModal closes the dialog; by then the held action should have been
    // released.
    emit m_window->showPreferencesDialog();
    EXPECT_TRUE(heldWhileOpen);
    EXPECT_EQ(1, runs) << "it runs once the dialog has closed";
    EXPECT_FALSE(gateway->IsBlockedActions(kAutoUpdate));
}

// The filter plays the system's open request that arrived before the editor started.
TEST_F(MediatorTest, AFileTheSystemAskedForBeforeStartOpensOnceAndIsNoLongerHeld)
{
    Build({});
    // No parent: the filter lives on the test's stack and is given to the mediator by pointer.
    Kaleon::OpenFileEventFilter filter(nullptr);
    filter.SetFile(Photo());
    // Watching the bus signal proves the file took the direct way and was not broadcast.
    QSignalSpy sent(m_mediator.get(), &Kaleon::Mediator::setFileList);
    m_mediator->Initialize(m_window.get(), &filter);
    EXPECT_EQ(Photo(), Settled().CurrentFilePath());
    // TakeFile returning empty shows the mediator already took the file, so the same file cannot
    // be opened a second time.
    EXPECT_TRUE(filter.TakeFile().isEmpty());
    EXPECT_EQ(0, sent.count()) << "opened directly, not through the bus";
}

// A tool option and a photo on the command line: the first showToParent sends the photo list on
// the bus and names the tool in the log.
TEST_F(MediatorTest, TheFirstShowOpensThePhotoAndActivatesTheTool)
{
    Build({"--TOOL", "brush", Photo().toStdString()});
    m_mediator->Initialize(m_window.get(), nullptr);
    // Set up after Initialize, so only what the first show sends is counted.
    QSignalSpy sent(m_mediator.get(), &Kaleon::Mediator::setFileList);
    // Captures log lines only while it is in scope.
    const ShellTestSupport::LogCapture log;
    emit m_window->showToParent();
    // Exactly one list, not one per file or per show.
    ASSERT_EQ(1, sent.count());
    // The signal's first argument is the list of files, read back from the spy as a QStringList.
    EXPECT_EQ(QStringList{Photo()}, sent.at(0).at(0).toStringList());
    EXPECT_EQ(Photo(), Settled().CurrentFilePath()) << "the workspace receives the list on the bus";
    const std::vector<std::string> lines = log.Lines();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& line) { return line.find("brush") != std::string::npos; }),
              lines.end());
}

// A name whose bytes are not UTF-8, on the command line, must reach the workspace under each
// file-name codec, with or without the bus.
TEST_F(MediatorTest, APhotoWhoseNameIsNoUtf8OpensFromTheCommandLine)
{
    // Made before the cases, so every case opens the same copy.
    const std::string photo = NoUtf8Photo();
    // Removes the copy when the test ends, on success or failure.
    const auto removed = qScopeGuard([&photo] { std::filesystem::remove(photo); });
    // A name that does not exist, put first in some cases, so the mediator has to check each name
    // before it reaches the photo.
    const std::string missing = m_folder.filePath(QStringLiteral("missing.png")).toStdString();
    struct Case
    {
        const char* fault;
        // The file-name encoding. In Latin-1 "caf\xe9.png" is how "café.png" is written: a name
        // that is no UTF-8, and one Qt's own file functions still reach. In UTF-8 it is no text:
        // made a QString, the name is another one.
        const char* codec;
        std::vector<std::string> words;
        // Only text goes on the bus; a name that is none reaches the workspace by its bytes.
        bool onTheBus;
    } const cases[] = {
        {"one_name_sent_as_utf8", "ISO-8859-1", {photo}, true},
        {"of_several_each_checked_as_utf8", "ISO-8859-1", {missing, photo}, true},
        {"one_name_sent_as_text", "UTF-8", {photo}, false},
        {"of_several_each_checked_as_text", "UTF-8", {missing, photo}, false},
    };
    // Each case sets its codec, builds and runs, then destroys, so no mediator or window carries
    // over to the next case.
    for (const Case& c : cases) {
        // The codec stays in force until the end of this iteration, so it covers both the decoding
        // of expected and the mediator's reading of argv.
        const TestSupport::FileNameCodec codec(c.codec);
        // Decoded under this case's codec: that is the path the workspace must report.
        const QString expected = QFile::decodeName(QByteArray::fromStdString(photo));
        Build(c.words);
        m_mediator->Initialize(m_window.get(), nullptr);
        QSignalSpy sent(m_mediator.get(), &Kaleon::Mediator::setFileList);
        emit m_window->showToParent();
        if (c.onTheBus) {
            ASSERT_EQ(1, sent.count()) << c.fault;
            EXPECT_EQ(QStringList{expected}, sent.at(0).at(0).toStringList()) << c.fault;
        } else {
            EXPECT_EQ(0, sent.count()) << c.fault << ": the bus carries text, which cannot hold the name";
        }
        // The image size proves the photo's pixels were read, not only that the path was recorded.
        EXPECT_EQ(QSize(64, 48), Settled().ImageSize()) << c.fault;
        EXPECT_EQ(expected, Workspace().CurrentFilePath()) << c.fault;
        Destroy();
    }
}

// The same name arriving as a system open request, decoded as Latin-1 the way the system hands it
// over.
TEST_F(MediatorTest, APhotoWhoseNameIsNoUtf8OpensFromTheSystemsRequest)
{
    const TestSupport::FileNameCodec latin1("ISO-8859-1");
    const QString photo = QFile::decodeName(QByteArray::fromStdString(NoUtf8Photo()));
    Build({});
    Kaleon::OpenFileEventFilter filter(nullptr);
    QObject target;
    // A QFileOpenEvent carrying the name as text.
    QFileOpenEvent request(photo);
    // The filter keeps the file and reports the event as handled; the target object is only needed
    // to call eventFilter.
    ASSERT_TRUE(filter.eventFilter(&target, &request));
    // The file the filter holds is opened as part of Initialize.
    m_mediator->Initialize(m_window.get(), &filter);
    EXPECT_EQ(photo, Settled().CurrentFilePath());
}

// A JPEG cut at half: its first bytes say JPEG, and only its read finds it damaged.
QByteArray DamagedJpeg()
{
    // The same size as the good photo, filled green so the two cannot be mistaken for each other.
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoded in memory; no file is written here.
    photo.save(&buffer, "jpeg");
    // Half of the encoded bytes: for example 3000 bytes of JPEG leave 1500, which keep the header
    // but lose the rest of the picture.
    return bytes.left(bytes.size() / 2);
}

// Of several photos named, the first that can be shown shows: one the window refuses once it has
// read it is passed over for the next, named with why in the log.
TEST_F(MediatorTest, OfSeveralPhotosNamedTheFirstTheWindowCanShowShows)
{
    // Both files get the same cut JPEG; they differ only by name, so the cases can list one or two
    // damaged files.
    for (const char* name : {"damaged.jpg", "cut.jpg"}) {
        QFile file(m_folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(DamagedJpeg()) > 0);
    }
    const QString damaged = m_folder.filePath(QStringLiteral("damaged.jpg"));
    const QString cut = m_folder.filePath(QStringLiteral("cut.jpg"));
    // A text file, which a check rejects before any read because it is not a picture.
    const QString notes = m_folder.filePath(QStringLiteral("notes.txt"));
    QFile text(notes);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly) && text.write("not a picture") > 0);
    text.close();
    // The refusal text for a damaged read, joined into each expected log line below.
    const std::string refused = "cannot be opened: the picture in it is damaged or incomplete.";
    struct Case
    {
        const char* fault;
        // The names in command-line order.
        std::vector<QString> named;
        // The photos whose refusal must be logged, in any order; any other refusal line fails the
        // count below.
        std::vector<QString> passedOver;
    } const cases[] = {
        {"damaged_first_hides_the_good_photo", {damaged, Photo()}, {damaged}},
        {"each_damaged_one_passed_over", {damaged, cut, Photo()}, {damaged, cut}},
        {"after_one_the_check_passed_over", {notes, damaged, Photo()}, {damaged}},
        {"the_good_photo_first_shows", {Photo(), damaged}, {}},
    };
    // Each case runs on its own mediator and window and is destroyed at the end of the iteration.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        std::vector<std::string> words;
        for (const QString& photo : c.named)
            words.push_back(photo.toStdString());
        Build(words);
        m_mediator->Initialize(m_window.get(), nullptr);
        // Captured after Initialize, so only what happens from the first show onward is counted.
        const ShellTestSupport::LogCapture log;
        emit m_window->showToParent();
        // Polls the shown path rather than calling Settled, because a damaged read can finish
        // before the next file is tried.
        EXPECT_TRUE(QTest::qWaitFor([this] { return Workspace().CurrentFilePath() == Photo(); }, 10000))
            << "shown: " << Workspace().CurrentFilePath().toStdString();
        EXPECT_EQ(QSize(64, 48), Settled().ImageSize());
        const std::vector<std::string> lines = log.Lines();
        for (const QString& photo : c.passedOver) {
            // The full line the log must contain for each photo passed over, built from the path
            // and the file's short name.
            const std::string said = "The photo \"" + photo.toStdString() +
                                     "\" named on the command line is passed over: \"" +
                                     QFileInfo(photo).fileName().toStdString() + "\" " + refused;
            EXPECT_NE(std::find(lines.begin(), lines.end(), said), lines.end()) << said;
        }
        // The count of refusal lines in the log must equal the number expected, so a rejected text
        // file or a photo logged twice fails the case.
        EXPECT_EQ(c.passedOver.size(), size_t(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                      return line.find("named on the command line is passed over: \"") != std::string::npos;
                  })));
        Destroy();
    }
}

// Of several photos named, none can be shown: the window says why of each, in the order named. One
// another program holds is never waited for by the window's read.
TEST_F(MediatorTest, WhenNoPhotoNamedCanBeShownTheWindowSaysWhyOfEach)
{
    // A copy of the good photo, which the lease below keeps held the whole time.
    const QString held = m_folder.filePath(QStringLiteral("held.png"));
    ASSERT_TRUE(QFile::copy(Photo(), held));
    const QString notes = m_folder.filePath(QStringLiteral("notes.txt"));
    QFile text(notes);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly) && text.write("not a picture") > 0);
    text.close();
    // The lease is taken by encoded bytes and lasts until the test ends, across every case.
    const TestSupport::HeldFile lease(QFile::encodeName(held));
    const QString damaged = m_folder.filePath(QStringLiteral("damaged.jpg"));
    // One cut JPEG, written once and named in several cases.
    QFile cut(damaged);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly) && cut.write(DamagedJpeg()) > 0);
    cut.close();
    // The texts the notice must show, one line per file, joined with newlines in command-line
    // order.
    const QString heldSaid = QStringLiteral("\"held.png\" cannot be opened: another program holds it and does not let go.");
    const QString notesSaid =
        QStringLiteral("\"notes.txt\" cannot be opened: it is not a PNG or JPEG picture that can be read.");
    const QString damagedSaid =
        QStringLiteral("\"damaged.jpg\" cannot be opened: the picture in it is damaged or incomplete.");
    struct Case
    {
        const char* fault;
        std::vector<QString> named;
        QString said;
    } const cases[] = {
        {"held_photo_passed_over_in_silence", {held, notes}, heldSaid + '\n' + notesSaid},
        {"missing_photo_passed_over_in_silence", {m_folder.filePath(QStringLiteral("gone.png")), notes},
         QStringLiteral("\"gone.png\" cannot be opened: the file does not exist.\n") + notesSaid},
        {"only_the_last_read_named", {damaged, notes}, damagedSaid + '\n' + notesSaid},
        {"one_passed_over_before_the_taken_one_left_unnamed", {notes, damaged}, notesSaid + '\n' + damagedSaid},
        {"one_taken_of_one_named_as_before", {damaged}, damagedSaid},
        {"held_and_damaged", {held, damaged, notes}, heldSaid + '\n' + damagedSaid + '\n' + notesSaid},
    };
    // Each case destroys its window at the end, so the notice found is always the new window's.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        std::vector<std::string> words;
        for (const QString& photo : c.named)
            words.push_back(photo.toStdString());
        Build(words);
        m_mediator->Initialize(m_window.get(), nullptr);
        emit m_window->showToParent();
        // Taken only after Settled: the notice is looked up once the workspace has finished trying
        // the files.
        const auto* notice = Settled().findChild<QLabel*>(QStringLiteral("openErrorLabel"));
        ASSERT_NE(nullptr, notice);
        // Waits for the exact text, since the lines can arrive one at a time while each file is
        // tried.
        EXPECT_TRUE(QTest::qWaitFor([&] { return notice->text() == c.said; }, 10000))
            << notice->text().toStdString();
        EXPECT_FALSE(notice->isHidden());
        // No file is current when every named file failed.
        EXPECT_TRUE(Workspace().CurrentFilePath().isEmpty());
        Destroy();
    }
}

// A dialog that throws as it shows must still release the automatic check, and the check proposed
// meanwhile must run once.
TEST_F(MediatorTest, AnExceptionInsideADialogStillReleasesTheAutomaticUpdateCheck)
{
    Build({});
    m_mediator->Initialize(m_window.get(), nullptr);
    const std::shared_ptr<ExternalStimulus::IGateway> gateway = Kaleon::CurrentApplication()->GetExternalStimulusGateway();
    // A dialog that fails as it opens, once an automatic check has come and waits for it.
    struct FailingDialogs : QObject
    {
        // Watches every object in the application, once it is installed on qApp.
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // Only the Show of a dialog; every other event passes on untouched.
            if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched) != nullptr) {
                // Proposes the check at the moment the dialog is about to show, when the mediator
                // should be holding it.
                held();
                // The exception leaves the event filter and unwinds through the dialog's opening
                // back into the case's open call.
                throw std::runtime_error("the dialog failed to open");
            }
            return false;
        }
        std::function<void()> held;
    } failing;
    struct Case
    {
        const char* fault;
        std::function<void()> open;
    } const cases[] = {
        {"held_for_good_after_the_preferences", [this] { emit m_window->showPreferencesDialog(); }},
        {"held_for_good_after_the_shortcuts", [this] { emit m_window->showShortcutDialog(); }},
    };
    // The same filter serves both cases; only its held callback changes per case.
    for (const Case& c : cases) {
        int runs = 0;
        // Captures this iteration's runs and case by reference; the filter is removed before they
        // go out of scope.
        failing.held = [&] {
            gateway->ProposeAction({kAutoUpdate, [&runs] { ++runs; }});
            ASSERT_EQ(0, runs) << c.fault << ": held while the dialog opens";
        };
        // Installed just around the open, so no other dialog in the test process throws.
        qApp->installEventFilter(&failing);
        EXPECT_THROW(c.open(), std::runtime_error) << c.fault;
        qApp->removeEventFilter(&failing);
        EXPECT_FALSE(gateway->IsBlockedActions(kAutoUpdate)) << c.fault;
        EXPECT_EQ(1, runs) << c.fault << ": the check that came meanwhile runs";
    }
}

// The update check asked for from the menu runs even while the automatic one is held or switched
// off, and logs that it skipped its fetch.
TEST_F(MediatorTest, TheMenusUpdateCheckRunsAtOnceWhateverHoldsTheAutomaticOne)
{
    Build({});
    m_mediator->Initialize(m_window.get(), nullptr);
    // Not https: a check that runs stops there, with its warning, and fetches nothing.
    const char* const feed = "TARSEL_SPARKLE_APPCAST_URL";
    const bool hadFeed = qEnvironmentVariableIsSet(feed);
    const QByteArray oldFeed = qgetenv(feed);
    // A port-9 address on loopback without https, so the check stops before fetching anything.
    qputenv(feed, "http://127.0.0.1:9/feed");
    // Puts the variable back as it was, or removes it, when the test ends.
    const auto restoreFeed = qScopeGuard([&] { hadFeed ? qputenv(feed, oldFeed) : qunsetenv(feed); });
    const std::shared_ptr<App::IProductSettingsManager> settings =
        Kaleon::CurrentApplication()->GetProductSettingsManager();
    // Read before the cases change the setting, so it can be put back after the loop.
    const bool automatic = settings->GetBool(Kaleon::AUTO_UPDATE_KEY, true);
    struct Case
    {
        const char* fault;
        bool automaticChecks;
        bool automaticHeld;
    } const cases[] = {
        {"nothing_while_automatic_checks_are_off", false, false},
        {"held_with_the_automatic_check", true, true},
    };
    for (const Case& c : cases) {
        settings->SetBool(Kaleon::AUTO_UPDATE_KEY, c.automaticChecks);
        // Holds the automatic check in the second case only.
        if (c.automaticHeld)
            m_mediator->OnBlockCheckAutoUpdate();
        // The person is told the outcome.
        const TestSupport::ModalAnswerer<QMessageBox> answer(
            TestSupport::ModalAnswerer<QMessageBox>::Press(QMessageBox::Ok));
        const ShellTestSupport::LogCapture log;
        emit m_window->checkForUpdateRequested();
        const std::vector<std::string> lines = log.Lines();
        // Exactly one skip line in each case: the menu's check ran, and no held automatic check
        // ran with it.
        EXPECT_EQ(1, std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                      return line.find("Update check skipped") != std::string::npos;
                  })) << c.fault;
        // Paired with the block in the held case, so a later case or test does not start with the
        // check held.
        m_mediator->OnExecCheckAutoUpdate();
    }
    settings->SetBool(Kaleon::AUTO_UPDATE_KEY, automatic);
}

// Every enabled menu command that cannot do its work in this version says why, in a box, and
// the update check the person asked for tells its outcome. No photo is open.
TEST_F(MediatorTest, EveryEnabledMenuCommandWorksOrSaysWhyNot)
{
    // The program's own action parser gives the menus their links, as at a real start.
    Kaleon::InstallShellParsers();
    // Drops the installed parsers when the test ends, so later tests do not inherit the menu
    // links.
    const auto noParsers = qScopeGuard([] { Kaleon::SetShellParsers({}, {}); });
    Build({});
    m_mediator->Initialize(m_window.get(), nullptr);
    const char* const feed = "TARSEL_SPARKLE_APPCAST_URL";
    const bool hadFeed = qEnvironmentVariableIsSet(feed);
    const QByteArray oldFeed = qgetenv(feed);
    // With the variable unset, the update check has no address to ask and must say so.
    qunsetenv(feed);
    // Puts the variable back only if it was set before; if it was not, it simply stays unset.
    const auto restoreFeed = qScopeGuard([&] {
        if (hadFeed)
            qputenv(feed, oldFeed);
    });
    const char* const commands[] = {
        // Links, which this version has no address for.
        "actionHelp_Topics", "actionRemove_Background_help", "actionReplace_Background_help",
        "actionRestore_Old_Photo_help", "actionRemove_Objects_help", "actionVideo_lessons", "actionContact_Support",
        "actionGet_More_Tarsel_Software", "actionVkontakte", "actionOdnoklassniki", "actionFacebook",
        "actionInstagram", "actionYoutube",
        // The survey, and an update check with no address to ask.
        "actionFeedback", "actionCheck_For_Updates",
        // The photo commands, with no photo open.
        "actionSave_as", "actionPrint", "actionFile_information"};
    // Disabled commands are skipped; every enabled one must open a notice within two seconds.
    for (const char* name : commands) {
        SCOPED_TRACE(name);
        auto* action = m_window->findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(action, nullptr);
        if (!action->isEnabled())
            continue;
        QString said;
        // Records the text of a message box, then closes whatever modal widget opened, so a
        // command that opens some other window fails the check below.
        const TestSupport::ModalAnswerer<QWidget> answer([&said](QWidget& modal) {
            if (auto* box = qobject_cast<QMessageBox*>(&modal))
                said = box->text();
            modal.close();
        });
        action->trigger();
        // A report that comes back through the event loop has a moment to show.
        EXPECT_TRUE(QTest::qWaitFor([&answer] { return answer.Shown(); }, 2000))
            << "the command did nothing and said nothing";
        EXPECT_FALSE(said.isEmpty()) << "the command opened something other than a notice";
    }
}

// Without a saved session, restoring logs the fact once and returns without throwing.
TEST_F(MediatorTest, AMissingSessionIsLoggedAndTheSlotReturns)
{
    Build({});
    m_mediator->Initialize(m_window.get(), nullptr);
    const ShellTestSupport::LogCapture log;
    EXPECT_NO_THROW(m_mediator->RestoreLastSession());
    // The resource downloads started with the mediator log from their own thread meanwhile.
    const std::vector<std::string> lines = log.Lines();
    // Matches by substring, since lines from other threads can sit between the session lines.
    const auto noSession = [](const std::string& line) { return line.find("No session") != std::string::npos; };
    // Prints every captured line on failure, to show what was logged instead.
    EXPECT_EQ(1, std::count_if(lines.begin(), lines.end(), noSession)) << ::testing::PrintToString(lines);
}

// With the help option, the help box comes only after start and only once the event loop runs.
TEST_F(MediatorTest, HelpAskedForIsShownOnceTheApplicationHasStarted)
{
    // A photo follows the help option, so the command line is not only the option.
    Build({"-?", Photo().toStdString()});
    m_mediator->Initialize(m_window.get(), nullptr);
    // Spied on before start, so the signal start emits is counted.
    QSignalSpy started(m_mediator.get(), &Kaleon::Mediator::applicationStarted);
    QString shown;
    WhileModal([&shown](QWidget* box) {
        for (const QLabel* label : box->findChildren<QLabel*>())
            shown += label->text();
    });
    // start emits applicationStarted before it returns; the help box is only queued for later.
    Kaleon::CurrentApplication()->Get<App::ILifetimeManager>()->start();
    EXPECT_EQ(1, started.count());
    EXPECT_TRUE(shown.isEmpty()) << "not before the event loop runs";
    // qWaitFor spins the event loop, which lets the queued box open and WhileModal read its
    // labels.
    EXPECT_TRUE(QTest::qWaitFor([&shown] { return !shown.isEmpty(); }, 5000));
    // The help text must include the input-file option.
    EXPECT_TRUE(shown.contains(QStringLiteral("-i [ --input-file ] [filename] input file"))) << shown.toStdString();
}

// Visible, in a menu that shows, up to the menu bar.
bool ShownInTheMenus(const QAction* action)
{
    // A hidden action shows in no menu, whatever holds it.
    if (!action->isVisible())
        return false;
    // Any holder that is not a QMenu, such as the menu bar or a tool bar, counts as showing; a
    // menu counts only if its own action shows. For example, an action in the File menu is checked
    // through the File menu's action, whose holder is the menu bar, which ends the recursion with
    // true.
    for (const QWidget* place : action->associatedWidgets()) {
        const auto* menu = qobject_cast<const QMenu*>(place);
        if (menu == nullptr || ShownInTheMenus(menu->menuAction()))
            return true;
    }
    // An action held by no widget, or only by menus that do not show, is not shown.
    return false;
}

// Each shipped key runs its command once, on a window shown and active but not joined to a
// mediator.
TEST_F(MediatorTest, TheShippedKeysRunTheirCommands)
{
    Kaleon::InstallShellParsers();
    Build({});
    m_window->show();
    // Key presses reach shortcuts only in the active window.
    QApplication::setActiveWindow(m_window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    struct Case
    {
        const char* action;
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    // Commands that open nothing modal here: the window is not joined to the mediator.
    const Case cases[] = {
        {"actionPreferences", Qt::Key_Comma, Qt::ControlModifier},
        {"actionFit_to_window", Qt::Key_0, Qt::ControlModifier | Qt::ShiftModifier},
        {"actionActual_size", Qt::Key_0, Qt::ControlModifier},
    };
    for (const Case& c : cases) {
        // A spy for each action, so the test sees that the key ran this command exactly once.
        QSignalSpy triggered(m_window->findChild<QAction*>(QLatin1String(c.action)), &QAction::triggered);
        QTest::keyClick(m_window.get(), static_cast<Qt::Key>(c.key), c.modifiers);
        EXPECT_EQ(triggered.count(), 1) << c.action << ": the key is its alone";
    }
}

// A saved key that is another command's default keeps only the command it was saved for: Actual
// size runs, Fit to window does not and shows no key.
TEST_F(MediatorTest, ASavedKeyThatIsAnotherCommandsDefaultRunsItsOwnCommandAlone)
{
    // Saved before "Fit to window" shipped with the key.
    const QString saved = Kaleon::HotkeysHelper::settingsFilePath();
    // Written into the hot-key file before the window is built, so the window loads it.
    QSettings(saved, QSettings::IniFormat)
        .setValue(QStringLiteral("Hotkeys/actualSize"), QStringLiteral("Ctrl+Shift+0"));
    // The application's hot-key handlers outlive the test: they get the shipped keys back.
    const auto forget = qScopeGuard([saved] {
        // Removes the saved file first, so the shipped keys are not overwritten again by the saved
        // one.
        QFile::remove(saved);
        // A handler with no parent yields the shipped key for each tag.
        const App::HotkeyActionHandler shipped(nullptr);
        Kaleon::HotkeysHelper keys(Kaleon::CurrentApplication()->GetWidgetControlsParser(), {}, nullptr);
        for (const auto& [tag, sequence] : shipped.hotkeys())
            keys.setHotkey(tag, sequence);
        // Applies the restored keys to the application's handlers, which outlive this test.
        keys.updateHotkeys();
    });
    Kaleon::InstallShellParsers();
    Build({});
    m_mediator->Initialize(m_window.get(), nullptr);
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    QSignalSpy actual(m_window->findChild<QAction*>(QStringLiteral("actionActual_size")), &QAction::triggered);
    QSignalSpy fit(m_window->findChild<QAction*>(QStringLiteral("actionFit_to_window")), &QAction::triggered);
    // The saved key for Actual size, which is also the shipped default for Fit to window.
    QTest::keyClick(m_window.get(), Qt::Key_0, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(actual.count(), 1) << "a key two commands have runs neither";
    EXPECT_EQ(fit.count(), 0);

    // Stays "no list" unless the shortcut dialog opens with an editor for Fit to window, so a
    // missing dialog fails with its own message.
    QString fitKeys = QStringLiteral("no list");
    WhileModal([&fitKeys](QWidget* dialog) {
        // Looked up by tag in the list's editors; an empty key shows that the command gave up its
        // default.
        if (const auto* list = qobject_cast<Kaleon::ShortcutDialog*>(dialog); list && list->editorFor("fitToWindow"))
            fitKeys = list->editorFor("fitToWindow")->keySequence().toString();
    });
    emit m_window->showShortcutDialog();
    EXPECT_EQ(fitKeys.toStdString(), "") << "the list shows the command that lost its default without a key";
}

// The shipped keys reach the menus, no key belongs to two shown commands, and each name in the
// shortcut list is one a shown menu item uses.
TEST_F(MediatorTest, TheShippedHotKeysReachTheMenusAndTheShortcutListShowsWhatTheMenusShow)
{
    // As main() does: the window's menus go to the application's parser.
    Kaleon::InstallShellParsers();
    Build({});
    m_mediator->Initialize(m_window.get(), nullptr);
    struct Case
    {
        const char* action;
        const char* keys;
    };
    // The shipped key of each command, spelled as QKeySequence writes it.
    const Case cases[] = {
        {"actionOpen", "Ctrl+O"},         {"actionSave", "Ctrl+S"},
        {"actionSave_as", "Ctrl+Shift+S"}, {"actionPrint", "Ctrl+P"},
        {"actionExit", "Ctrl+Q"},          {"actionHelp_Topics", "F1"},
        {"actionPreferences", "Ctrl+,"},   {"actionFit_to_window", "Ctrl+Shift+0"},
        {"actionActual_size", "Ctrl+0"},
    };
    for (const Case& c : cases) {
        const auto* action = m_window->findChild<QAction*>(QLatin1String(c.action));
        ASSERT_NE(action, nullptr) << c.action;
        EXPECT_EQ(action->shortcut().toString().toStdString(), c.keys) << c.action;
    }
    // One key runs one command.
    std::map<QString, QString> owners;
    // Only actions with a key that also show in the menus take part; a key on a hidden action does
    // not count as taken.
    for (const QAction* action : m_window->findChildren<QAction*>()) {
        if (action->shortcut().isEmpty() || !ShownInTheMenus(action))
            continue;
        // emplace fails on a key already seen, and owner then points at the first command that has
        // it, so the message names both commands.
        const auto [owner, fresh] = owners.emplace(action->shortcut().toString(), action->objectName());
        EXPECT_TRUE(fresh) << action->shortcut().toString().toStdString() << ": " << owner->second.toStdString()
                           << " and " << action->objectName().toStdString();
    }

    // The shortcut list names each command as a menu item that shows names it.
    QStringList shownNames;
    // Menu items are compared by iconText, the name with its mnemonic ampersand taken out.
    for (const QAction* action : m_window->findChildren<QAction*>()) {
        if (ShownInTheMenus(action))
            shownNames.append(action->iconText());
    }
    QStringList listed;
    WhileModal([&listed](QWidget* dialog) {
        // Column 0 of each row holds a command's name; if no table is found the list stays empty
        // and the check for Exit fails.
        const auto* table = dialog->findChild<QTableWidget*>();
        for (int row = 0; table != nullptr && row < table->rowCount(); ++row)
            listed.append(table->item(row, 0)->text());
    });
    emit m_window->showShortcutDialog();
    // Exit must be listed, so an empty list cannot pass the loop below.
    EXPECT_TRUE(listed.contains(QStringLiteral("Exit"))) << listed.join(", ").toStdString();
    for (const QString& name : listed)
        EXPECT_TRUE(shownNames.contains(name)) << name.toStdString() << " is in no menu that shows";
}

} // namespace
