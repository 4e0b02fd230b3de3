/*
 * Tests WorkspaceControllerHelper joined to a WorkspaceWindow: pictures asked for through the
 * object bus, through AddFileToOpen or through a stored session open in the window, and failures
 * reach the error log, the window's openErrorLabel and the statistics dump. Each test gets a fresh
 * temporary folder holding a 37×21 PNG, plus a window and a helper that stay apart until
 * Initialize joins them; many cases build their own pair instead. Opens read on a worker, so
 * checks first wait through Settled for IsOpening to clear. StoredSettings points the
 * application's settings at a file of the test's own for the last-session rules. HeldFile keeps a
 * file from its readers until it is reset, to show that a held session file does not hold up the
 * window.
 */
#include "App/SettingsManager.h"
#include "Application.h"
#include "DialogAnswer.h"
#include "Kaleon/CoreEventHandlerUI.h"
#include "Kaleon/IObjectsConnectorID.h"
#include "Kaleon/IWorkspaceController.h"
#include "Kaleon/StatisticsEventHandler.h"
#include "Kaleon/WorkspaceControllerHelper.h"
#include "Kaleon/WorkspaceWindow.h"
#include "PhotoCore/SettingsKeys.h"
#include "PhotoUtil/Settings.h"
#include "PhotoUtil/SettingsName.h"
#include "TestSupport.h"
#include "TestSupport/HeldFile.h"
#include "Util/ObjectsConnector.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Another module that names files to open on the bus.
class FileListEmitter : public QObject
{
    Q_OBJECT

public:
    // Registers this object as the emitter of SET_FILE_LIST. The leading 2 in the signature is
    // what Qt's SIGNAL() macro puts before a signal's signature. A failed registration stops only
    // this function, so the test goes on without an emitter.
    void Register()
    {
        ASSERT_TRUE(Util::ObjectsConnector::registerEmitter(IObjectsConnectorID::SET_FILE_LIST, this,
                                                            "2setFileList(const QStringList&)", false));
    }

signals:
    void setFileList(const QStringList& files);
};

// The dump's lines, one event each.
QList<QJsonObject> DumpedEvents(const QString& dump)
{
    // A dump that was never written, or cannot be opened, gives an empty list. A test that expects
    // no events therefore passes when nothing was written.
    QFile file(dump);
    QList<QJsonObject> events;
    if (!file.open(QIODevice::ReadOnly))
        return events;
    // The newline after the last event leaves an empty last piece: "a\nb\n" splits into "a", "b"
    // and "". Empty pieces are skipped so they add no empty event. A line that is not JSON gives
    // an empty object.
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            events.append(QJsonDocument::fromJson(line).object());
    }
    return events;
}

// Whether the window's open under way, if any, has ended: it reads on a worker.
bool Settled(const Kaleon::WorkspaceWindow& window)
{
    // Passes on whatever TestSupport::WaitUntil returns for the condition that no open is under
    // way. A test that asserts on it fails if the open has not ended when the wait gives up.
    return TestSupport::WaitUntil([&window] { return !window.IsOpening(); });
}

QJsonObject Event(const QString& name, const QVariantMap& params)
{
    // Built the way each dump line is compared. An empty params map gives an empty params object,
    // not a missing key.
    return {{"event", name}, {"params", QJsonObject::fromVariantMap(params)}};
}

// Members are destroyed in reverse order: the helper before the window, and the temporary folder
// and its files last.
class WorkspaceControllerHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The uncommon size makes an ImageSize of 37×21 show that this very file was read.
        QImage image(37, 21, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        m_png = m_folder.filePath("photo.png");
        ASSERT_TRUE(image.save(m_png, "PNG"));
    }

    QString Write(const QString& name, const QByteArray& bytes) const
    {
        // WriteOnly truncates, so writing an existing name replaces its contents. The test near
        // the end uses this to spoil photo.png. The QFile is closed when it goes out of scope on
        // return, so later readers see every byte.
        QFile file(m_folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // encodeName gives the file system's local encoding, which is what ioPath is built from here.
    static ioPath Path(const QString& file) { return ioPath(QFile::encodeName(file).toStdString()); }

    QTemporaryDir m_folder;
    QString m_png;
    Kaleon::WorkspaceWindow m_window{nullptr, nullptr};
    Kaleon::WorkspaceControllerHelper m_helper{{}};
};

TEST_F(WorkspaceControllerHelperTest, AFileListOnTheBusOpensTheFileInEitherRegistrationOrder)
{
    // A fresh window, helper and emitter for each order, so the first pass's connection cannot
    // serve the second.
    for (const bool emitterFirst : {true, false}) {
        SCOPED_TRACE(emitterFirst ? "emitter first" : "window first");
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        Kaleon::WorkspaceControllerHelper helper({});
        FileListEmitter emitter;
        if (emitterFirst)
            emitter.Register();
        helper.Initialize(&window);
        if (!emitterFirst)
            emitter.Register();

        emit emitter.setFileList({m_png});
        // The bus signal only starts the open. The read runs on a worker, so the size and path are
        // checked once it has ended.
        ASSERT_TRUE(Settled(window));
        EXPECT_EQ(window.ImageSize(), QSize(37, 21));
        EXPECT_EQ(window.CurrentFilePath(), m_png);
        // The controller must agree with the window on which file is current.
        EXPECT_EQ(helper.GetController()->GetCurrentFilePath(), m_png);
    }
}

TEST_F(WorkspaceControllerHelperTest, AFileAskedForBeforeTheWindowOpensOnceItComes)
{
    // The helper has no window yet, so the request can only be kept. Initialize must then open it.
    m_helper.AddFileToOpen(Path(m_png));
    EXPECT_TRUE(m_window.CurrentFilePath().isEmpty());
    m_helper.Initialize(&m_window);
    ASSERT_TRUE(Settled(m_window));
    EXPECT_EQ(m_window.ImageSize(), QSize(37, 21));
}

TEST_F(WorkspaceControllerHelperTest, AFileThatCannotBeOpenedIsCountedAndKeepsThePicture)
{
    const QString dump = m_folder.filePath("statistics.jsonl");
    // The dump path is set before anything is opened, so every event of the test reaches it.
    m_helper.GetStatisticsHandler()->SetStatisticDumpFilePath(QFile::encodeName(dump).toStdString());
    m_helper.Initialize(&m_window);
    m_helper.AddFileToOpen(Path(m_png));
    ASSERT_TRUE(Settled(m_window));
    // The bytes are no PNG, so the "png" expected in the event matches the file's name. The good
    // picture opened first gives no event, because the expected list holds only the error.
    m_helper.AddFileToOpen(Path(Write("notes.png", "not a picture")));
    ASSERT_TRUE(Settled(m_window));

    EXPECT_EQ(m_window.CurrentFilePath(), m_png);
    EXPECT_EQ(DumpedEvents(dump), (QList<QJsonObject>{Event("fileOpenError", {{"fileFormat", "png"}})}));
}

TEST_F(WorkspaceControllerHelperTest, CoreUsageEventsReachTheStatisticsDumpWhileEnabled)
{
    const QString dump = m_folder.filePath("statistics.jsonl");
    Kaleon::StatisticsEventHandler& statistics = *m_helper.GetStatisticsHandler();
    statistics.SetStatisticDumpFilePath(QFile::encodeName(dump).toStdString());
    // A core of its own, joined to the helper's statistics handler by hand rather than through
    // Initialize.
    Kaleon::CoreEventHandlerUI core(nullptr, nullptr);
    core.GetStatisticsEventPublisher().RegisterEventHandler(&statistics);

    // The quotes in the value check that it comes back unchanged through the JSON dump line.
    core.PublishStatisticsEvent("saveClick", {{"source", "menu \"File\""}});
    // Once the handler is disabled, the next event must not reach the dump at all.
    statistics.setEnabled(false);
    core.PublishStatisticsEvent("hotkeyWindow", {});
    EXPECT_EQ(DumpedEvents(dump), (QList<QJsonObject>{Event("saveClick", {{"source", "menu \"File\""}})}));
}

// How often text occurs in the errors logged.
int InErrors(const TestSupport::LogCapture& log, const std::string& text)
{
    int count = 0;
    for (const std::string& line : log.Messages(google::GLOG_ERROR)) {
        // The search goes on from one past each find, so overlapping finds count too: "aa" in
        // "aaa" counts 2. Several finds in one line all count.
        for (auto at = line.find(text); at != std::string::npos; at = line.find(text, at + 1))
            ++count;
    }
    return count;
}

TEST_F(WorkspaceControllerHelperTest, ASessionThatCannotComeBackIsLoggedOnceWithItsCause)
{
    // One window for all cases: a failed restore must leave it free for the good restore at the
    // end.
    m_helper.Initialize(&m_window);
    struct Case
    {
        const char* fault;
        ioPath file;
        std::string said;
    };
    const Case cases[] = {
        {"no session file named", {}, "No session to restore"},
        {"the session file gone", Path(m_folder.filePath("none.session")), "No session to restore"},
        {"the session file empty", Path(Write("empty.session", "\n")), "No session to restore"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // A capture per case, so each case sees only its own errors.
        const TestSupport::LogCapture log;
        m_helper.RestoreSession(c.file, "last");
        // An equal vector means exactly one error, with exactly that text, and no second error for
        // the same cause.
        EXPECT_EQ(log.Messages(google::GLOG_ERROR), std::vector<std::string>{c.said});
        EXPECT_FALSE(m_window.IsOpening());
    }

    // A session file that names one picture path on a line of its own restores that picture.
    m_helper.RestoreSession(Path(Write("last.session", (m_png + "\n").toUtf8())), "last");
    ASSERT_TRUE(Settled(m_window));
    EXPECT_EQ(m_window.CurrentFilePath(), m_png);
}

// Makes the process, every thread of it, try files as nobody, for whom a folder of root's own with
// mode 0700 is closed: root enters every folder. Its saved user stays root, to come back.
class AsNobody
{
public:
    // Only an effective root can switch users. Otherwise nothing changes, and the checks run as
    // the current user.
    AsNobody() : m_root(::geteuid() == 0)
    {
        if (m_root) {
            // The real and effective user become nobody while the saved user stays 0, which is
            // what lets the destructor switch back.
            EXPECT_EQ(::setresuid(kNobody, kNobody, 0), 0);
        }
    }
    ~AsNobody()
    {
        if (m_root) {
            EXPECT_EQ(::setresuid(0, 0, 0), 0);
        }
    }
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    const bool m_root;
};

TEST_F(WorkspaceControllerHelperTest, ASessionPictureInAFolderThatCannotBeEnteredIsOneThatCannotBeRead)
{
    // The folder of the picture is closed to nobody (and, for anyone else than root, to its owner).
    // The names are relative to the test's folder, made current: nobody cannot pass the folders
    // above it.
    const bool root = ::geteuid() == 0;
    // Puts the working directory back at scope end, also when an ASSERT returns from the test
    // early.
    struct Back
    {
        ~Back() { QDir::setCurrent(folder); }
        const QString folder;
    } back{QDir::currentPath()};
    ASSERT_TRUE(QDir::setCurrent(m_folder.path()));
    // QTemporaryDir makes its folder 0700, which would shut nobody out of the test folder itself.
    // The test folder must be passable, so that only "closed" is shut.
    ASSERT_EQ(::chmod(".", 0755), 0);
    ASSERT_TRUE(QDir().mkpath("closed"));
    ASSERT_TRUE(QFile::copy(m_png, "closed/photo.png"));
    const QString session = QFileInfo(Write("last.session", "closed/photo.png\n")).fileName();
    // Readable by anyone, so that the session file is not what fails.
    ASSERT_EQ(::chmod("last.session", 0644), 0);
    // As root, 0700 on a folder root owns shuts out nobody alone. For another user, 0 shuts the
    // owner out too.
    ASSERT_EQ(::chmod("closed", root ? 0700 : 0), 0);
    {
        // Checks that nobody can reach the session file. A later failure can then only be the
        // closed folder.
        const AsNobody nobody;
        QFile reachable(session);
        EXPECT_TRUE(reachable.open(QIODevice::ReadOnly)) << "the session file is out of nobody's reach";
    }

    m_helper.Initialize(&m_window);
    std::optional<QString> ended;
    // openEnded carries the error text; the connection keeps the last one.
    QObject::connect(&m_window, &Kaleon::WorkspaceWindow::openEnded, &m_window,
                     [&ended](const QByteArray&, const QString& error) { ended = error; });
    const TestSupport::LogCapture log;
    {
        const AsNobody nobody;
        m_helper.RestoreSession(Path(session), "last");
        // The wait stays inside nobody's scope, so the worker's read runs as nobody. Its result is
        // not used; the has_value check below catches a timeout.
        TestSupport::WaitUntil([&ended] { return ended.has_value(); });
    }
    // Puts the owner's rights back on the folder, so the temporary folder can be removed when the
    // test ends.
    EXPECT_EQ(::chmod("closed", 0700), 0);

    const QString reason = QStringLiteral("\"photo.png\" cannot be opened: the file cannot be read.");
    ASSERT_TRUE(ended.has_value()) << "a picture that cannot be read was called gone, and the window said nothing";
    EXPECT_EQ(ended->toStdString(), reason.toStdString());
    const auto* notice = m_window.findChild<QLabel*>(QStringLiteral("openErrorLabel"));
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isHidden()) << "the window says nothing";
    EXPECT_EQ(notice->text().toStdString(), reason.toStdString());
    // Reading must fail as unreadable, not as gone: no error says "is gone", and the cause is
    // logged just once.
    EXPECT_EQ(InErrors(log, "is gone"), 0);
    EXPECT_EQ(InErrors(log, "the file cannot be read."), 1);
}

TEST_F(WorkspaceControllerHelperTest, ASessionPictureRemovedOrMovedIsSaidInTheWindow)
{
    struct Case
    {
        const char* how;
        // Makes the picture the session names gone; returns its name there.
        std::function<QString()> remove;
    };
    const Case cases[] = {
        {"removed",
         [this] {
             // The copy is made only so that the loop below removes it.
             const QString picture = m_folder.filePath("removed.png");
             EXPECT_TRUE(QFile::copy(m_png, picture));
             return picture;
         }},
        {"its folder moved",
         [this] {
             EXPECT_TRUE(QDir(m_folder.path()).mkpath("trip"));
             const QString picture = m_folder.filePath("trip/photo.png");
             EXPECT_TRUE(QFile::copy(m_png, picture));
             // After the rename, the picture's old path no longer exists.
             EXPECT_TRUE(QDir(m_folder.path()).rename("trip", "trip-moved"));
             return picture;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const QString picture = c.remove();
        // Only the "removed" case still has its file here; in the other case the moved folder
        // already took it away.
        if (QFile::exists(picture)) {
            ASSERT_TRUE(QFile::remove(picture));
        }
        // Named after the case, e.g. "removed.session", so the cases do not overwrite each other's
        // file.
        const QString session = Write(QStringLiteral("%1.session").arg(c.how), (picture + "\n").toUtf8());
        // A fresh window and helper per case, so the first case's notice cannot satisfy the
        // second.
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        Kaleon::WorkspaceControllerHelper helper({});
        helper.Initialize(&window);
        std::optional<QString> ended;
        QObject::connect(&window, &Kaleon::WorkspaceWindow::openEnded, &window,
                         [&ended](const QByteArray&, const QString& error) { ended = error; });
        const TestSupport::LogCapture log;
        helper.RestoreSession(Path(session), "last");
        ASSERT_TRUE(Settled(window));

        // Only the file's name appears in the reason, not its folder.
        const QString reason = QStringLiteral("\"%1\" cannot be opened: the file does not exist.")
                                   .arg(QFileInfo(picture).fileName());
        ASSERT_TRUE(ended.has_value()) << "the window was not told";
        EXPECT_EQ(ended->toStdString(), reason.toStdString());
        const auto* notice = window.findChild<QLabel*>(QStringLiteral("openErrorLabel"));
        ASSERT_NE(notice, nullptr);
        EXPECT_FALSE(notice->isHidden()) << "the window says nothing";
        EXPECT_EQ(notice->text().toStdString(), reason.toStdString());
        EXPECT_EQ(InErrors(log, "the file does not exist."), 1);
    }
}

// Settings of the running application kept in a file of the test's own, for one test.
class StoredSettings
{
public:
    // Members are set up in the order they are declared. m_application and m_product therefore
    // take the managers in use before this body replaces both with the file-backed one.
    explicit StoredSettings(const QString& file) : m_settings(std::make_shared<App::SettingsManager>(file))
    {
        Application().Set<App::IApplicationSettingsManager>(m_settings);
        Application().Set<App::IProductSettingsManager>(m_settings);
    }
    // Puts the earlier managers back, so later tests do not write into this test's file.
    ~StoredSettings()
    {
        Application().Set<App::IApplicationSettingsManager>(m_application);
        Application().Set<App::IProductSettingsManager>(m_product);
    }
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

    App::SettingsManager& operator*() const { return *m_settings; }

private:
    // Takes the running application to be an App::Application.
    static App::Application& Application() { return *qobject_cast<App::Application*>(QCoreApplication::instance()); }

    std::shared_ptr<App::IApplicationSettingsManager> m_application = Application().GetSettingsManager();
    std::shared_ptr<App::IProductSettingsManager> m_product = Application().GetProductSettingsManager();
    std::shared_ptr<App::SettingsManager> m_settings;
};

// The session file that the settings name; empty for none.
std::string StoredSessionFile(const App::SettingsManager& settings)
{
    // The key is built from OPEN and FILE with an empty last part. When nothing is stored the
    // default makes the result empty.
    return settings.GetString(PhotoUtil::Settings::Name(PhotoCore::Settings::OPEN, PhotoCore::Settings::FILE, ""), "");
}

// Stores, with "Save last session" ticked, the session of a window that shows picture, as the main
// window does when it goes.
void StoreSessionShowing(App::SettingsManager& settings, const QString& picture)
{
    // The window and helper are local, so they are gone on return. What stays is the session file
    // and its name in settings, which Save stores when "Save last session" is ticked.
    settings.SetBool(PhotoUtil::Settings::SHOW_LAST_SESSION, true);
    Kaleon::WorkspaceWindow window(nullptr, nullptr);
    Kaleon::WorkspaceControllerHelper helper({});
    helper.Initialize(&window);
    helper.AddFileToOpen(ioPath(QFile::encodeName(picture).toStdString()));
    // A fatal failure here ends only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(Settled(window));
    helper.GetController()->GetCurrentSession()->Save();
}

TEST_F(WorkspaceControllerHelperTest, ThePictureShownAtQuitComesBackOnlyWhileTheLastSessionIsSaved)
{
    // What is asked for at the start, before the window's first show.
    enum class Asked { Nothing, Picture, RefusedPicture };
    struct Case
    {
        const char* name;
        bool savedAtQuit;
        bool savedAtStart;
        Asked asked;
        bool comesBack;
    };
    // The picture comes back only when the setting is on both at quit and at start, and nothing
    // else is asked for before the first show.
    const Case cases[] = {
        {"saved", true, true, Asked::Nothing, true},
        {"not saved at quit", false, true, Asked::Nothing, false},
        {"no longer saved at the start", true, false, Asked::Nothing, false},
        {"a picture asked for at the start", true, true, Asked::Picture, false},
        {"a picture refused unread at the start", true, true, Asked::RefusedPicture, false},
    };
    const QString other = m_folder.filePath("other.png");
    ASSERT_TRUE(QImage(5, 4, QImage::Format_RGB32).save(other));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A settings file per case, so no case sees what an earlier one stored.
        const StoredSettings settings(m_folder.filePath(QStringLiteral("%1.ini").arg(c.name)));
        (*settings).SetBool(PhotoUtil::Settings::SHOW_LAST_SESSION, c.savedAtQuit);
        {
            Kaleon::WorkspaceWindow window(nullptr, nullptr);
            Kaleon::WorkspaceControllerHelper helper({});
            helper.Initialize(&window);
            helper.AddFileToOpen(Path(m_png));
            ASSERT_TRUE(Settled(window));
            // As the main window does when it goes.
            const std::shared_ptr<Kaleon::IWorkspaceSession> session = helper.GetController()->GetCurrentSession();
            ASSERT_NE(session, nullptr);
            session->Save();
        }

        (*settings).SetBool(PhotoUtil::Settings::SHOW_LAST_SESSION, c.savedAtStart);
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        Kaleon::WorkspaceControllerHelper helper({});
        helper.Initialize(&window);
        int asked = 0;
        // As the editor's mediator answers.
        QObject::connect(&window, &Kaleon::WorkspaceWidget::restoreLastSession, &window, [&] {
            ++asked;
            const std::string file = (*settings).GetString(
                PhotoUtil::Settings::Name(PhotoCore::Settings::OPEN, PhotoCore::Settings::FILE, ""), "");
            const std::string id = (*settings).GetString(
                PhotoUtil::Settings::Name(PhotoCore::Settings::SESSION, PhotoCore::Settings::ID, ""), "");
            helper.RestoreSession(ioPath(file), id);
        });
        if (c.asked == Asked::Picture)
            helper.AddFileToOpen(Path(other));
        if (c.asked == Asked::RefusedPicture)
            helper.RefuseFile(Path(other), QStringLiteral("another program holds it."));
        window.show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ASSERT_TRUE(Settled(window));
        EXPECT_EQ(asked, c.comesBack ? 1 : 0);
        // Expected current file: m_png when the session came back, other when it was asked for,
        // else nothing.
        EXPECT_EQ(window.CurrentFilePath(), c.comesBack ? m_png : c.asked == Asked::Picture ? other : QString());
        const auto* notice = window.findChild<QLabel*>(QStringLiteral("openErrorLabel"));
        ASSERT_NE(notice, nullptr);
        // The window is shown here, so isVisible tells whether the notice shows. The tests above
        // show no window, so they use isHidden.
        const QString refused = QStringLiteral("\"other.png\" cannot be opened: another program holds it.");
        EXPECT_EQ(notice->isVisible() ? notice->text() : QString(),
                  c.asked == Asked::RefusedPicture ? refused : QString());
    }
}

TEST_F(WorkspaceControllerHelperTest, QuittingWhileTheSessionsPictureIsReadBackKeepsTheStoredSession)
{
    const StoredSettings settings(m_folder.filePath(QStringLiteral("settings.ini")));
    const auto stored = [&settings] { return StoredSessionFile(*settings); };
    ASSERT_NO_FATAL_FAILURE(StoreSessionShowing(*settings, m_png));
    const std::string sessionFile = stored();
    ASSERT_FALSE(sessionFile.empty());
    QFile session(QFile::decodeName(QByteArray::fromStdString(sessionFile)));
    ASSERT_TRUE(session.open(QIODevice::ReadOnly));
    const QByteArray sessionText = session.readAll();
    // Closed so that the same QFile can be opened again in each case below.
    session.close();

    struct Case
    {
        const char* fault;
        // Whether the picture shows before the quit.
        bool shown;
    };
    const Case cases[] = {
        {"a quit while the picture was read back forgot the session", false},
        {"the session shown again is not saved at quit", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        Kaleon::WorkspaceControllerHelper helper({});
        helper.Initialize(&window);
        helper.RestoreSession(ioPath(sessionFile), "last");
        // The read's end is posted to the window: it cannot have come before the events are seen.
        ASSERT_TRUE(window.IsOpening());
        if (c.shown) {
            ASSERT_TRUE(Settled(window));
        }
        // Saved as at quit. The stored name and the file's contents must both stay as they were.
        helper.GetController()->GetCurrentSession()->Save();
        EXPECT_EQ(stored(), sessionFile);
        ASSERT_TRUE(session.open(QIODevice::ReadOnly)) << "the session file is gone";
        EXPECT_EQ(session.readAll(), sessionText);
        session.close();
    }
    // Once the picture is refused, nothing is left to come back.
    ASSERT_EQ(Write("photo.png", "not a picture"), m_png);
    Kaleon::WorkspaceWindow window(nullptr, nullptr);
    Kaleon::WorkspaceControllerHelper helper({});
    helper.Initialize(&window);
    // The picture is refused on reading, so the saved session stores no file.
    helper.RestoreSession(ioPath(sessionFile), "last");
    ASSERT_TRUE(Settled(window));
    helper.GetController()->GetCurrentSession()->Save();
    EXPECT_EQ(stored(), "");
}

TEST_F(WorkspaceControllerHelperTest, ASessionFileAnotherProgramHoldsIsReadOnceItLetsGoWithoutHoldingTheWindow)
{
    const StoredSettings settings(m_folder.filePath(QStringLiteral("settings.ini")));
    const auto stored = [&settings] { return StoredSessionFile(*settings); };
    ASSERT_NO_FATAL_FAILURE(StoreSessionShowing(*settings, m_png));
    const std::string sessionFile = stored();
    ASSERT_FALSE(sessionFile.empty());
    // Held in an optional, so reset() can let the file go at a chosen point in the test.
    std::optional<TestSupport::HeldFile> held(std::in_place, QByteArray::fromStdString(sessionFile));

    Kaleon::WorkspaceWindow window(nullptr, nullptr);
    Kaleon::WorkspaceControllerHelper helper({});
    helper.Initialize(&window);
    helper.RestoreSession(ioPath(sessionFile), "last");
    // Read on the GUI thread, the file came only after the system's lease-break time, and the
    // window's read of the picture was then under way.
    EXPECT_TRUE(held->Asked()) << "its holder was never told to let go";
    EXPECT_FALSE(window.IsOpening()) << "the session file was read while its holder kept it";
    // A quit meanwhile keeps the session stored.
    helper.GetController()->GetCurrentSession()->Save();
    EXPECT_EQ(stored(), sessionFile);

    // Letting go of the file must let the postponed read run, and the session's picture open.
    held.reset();
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return window.CurrentFilePath() == m_png && !window.IsOpening(); }))
        << "the session never came back once its file was let go";
}

// Whether an information line of the log holds text.
bool InInfo(const TestSupport::LogCapture& log, const std::string& text)
{
    const std::vector<std::string> lines = log.Messages(google::GLOG_INFO);
    return std::any_of(lines.begin(), lines.end(),
                       [&text](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST_F(WorkspaceControllerHelperTest, APictureOpenedWhileTheSessionFileIsHeldIsNotReplacedOnceTheFileIsRead)
{
    const StoredSettings settings(m_folder.filePath(QStringLiteral("settings.ini")));
    ASSERT_NO_FATAL_FAILURE(StoreSessionShowing(*settings, m_png));
    const std::string sessionFile = StoredSessionFile(*settings);
    ASSERT_FALSE(sessionFile.empty());
    const QString other = m_folder.filePath("other.png");
    ASSERT_TRUE(QImage(5, 4, QImage::Format_RGB32).save(other));

    struct Case
    {
        const char* fault;
        // Whether the picture opened meanwhile is still being read (its file held too) when the
        // session file is read; else it shows by then.
        bool stillRead;
    };
    const Case cases[] = {
        {"the picture shown meanwhile was replaced by the session's", false},
        {"the picture being read meanwhile was given up for the session's", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Fresh holds per case. The other picture is held only when it must still be reading once
        // the session file comes.
        std::optional<TestSupport::HeldFile> heldSession(std::in_place, QByteArray::fromStdString(sessionFile));
        std::optional<TestSupport::HeldFile> heldOther;
        if (c.stillRead)
            heldOther.emplace(QFile::encodeName(other));
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        Kaleon::WorkspaceControllerHelper helper({});
        helper.Initialize(&window);
        const TestSupport::LogCapture log;
        helper.RestoreSession(ioPath(sessionFile), "last");
        ASSERT_FALSE(window.IsOpening()) << "the session file was read while its holder kept it";

        // File > Open, the person choosing the other picture.
        const TestSupport::DialogAnswers answers({TestSupport::DialogAnswers::Choose(other)});
        window.BrowseToOpenFile("menu");
        // One answer used shows that the dialog came up exactly once.
        ASSERT_EQ(answers.Answered(), 1);
        if (c.stillRead) {
            ASSERT_TRUE(window.IsOpening());
        } else {
            ASSERT_TRUE(Settled(window));
            ASSERT_EQ(window.CurrentFilePath(), other);
        }

        // The session file is let go and read: the session stands back, or its picture opens.
        heldSession.reset();
        // Ends as soon as the session either stands back or opens its picture. The second outcome
        // is caught by the check of the current file below.
        EXPECT_TRUE(TestSupport::WaitUntil([&] {
            return InInfo(log, "another picture came first") || window.CurrentFilePath() == m_png;
        }));
        // The other picture is let go only now, so in the reading case its open is still under way
        // when the session file is read.
        heldOther.reset();
        ASSERT_TRUE(Settled(window));
        EXPECT_EQ(window.CurrentFilePath(), other);
    }
}

TEST_F(WorkspaceControllerHelperTest, ADestroyedWindowIsLetGo)
{
    {
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        // The window dies at scope end, while the helper still holds it.
        m_helper.Initialize(&window);
    }
    m_helper.AddFileToOpen(Path(m_png));
    // With its window gone the helper opens nothing, and the controller reports no current file.
    EXPECT_TRUE(m_helper.GetController()->GetCurrentFilePath().isEmpty());
    m_helper.Initialize(&m_window);
    ASSERT_TRUE(Settled(m_window));
    // The request made with no window is kept, and opens in the next window that is joined.
    EXPECT_EQ(m_window.CurrentFilePath(), m_png) << "kept for the next window";
}

} // namespace

#include "WorkspaceControllerHelperTests.moc"
