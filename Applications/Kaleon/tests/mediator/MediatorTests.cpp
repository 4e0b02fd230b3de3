#include "Accessors.h"
#include "Mediator.h"
#include "OpenFileEventFilter.h"

#include "../ShellTestSupport.h"

#include "App/IProductSettingsManager.h"
#include "ExternalStimulus/IGateway.h"
#include "ILifetimeManager.h"
#include "Kaleon/WorkspaceWindow.h"
#include "KaleonApplication.h"
#include "KaleonConstants.h"
#include "MainWindow.h"
#include "PreferencesDialog.h"
#include "ShellParsers.h"
#include "TestSupport/ModalAnswerer.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileOpenEvent>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>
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

const std::string kAutoUpdate = "REQUEST_CHECK_AUTO_UPDATE";

// A system whose file names are Latin-1, where "caf\xe9.png" is how "café.png" is written: a
// name that is no UTF-8, and one Qt's own file functions still reach.
class Latin1FileNames
{
public:
    Latin1FileNames() : m_previous(QTextCodec::codecForLocale())
    {
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    }
    ~Latin1FileNames() { QTextCodec::setCodecForLocale(m_previous); }
    Latin1FileNames(const Latin1FileNames&) = delete;
    Latin1FileNames& operator=(const Latin1FileNames&) = delete;

private:
    QTextCodec* m_previous;
};

// A mediator over the running application, made from a command line, with its main window.
class MediatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QImage photo(64, 48, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        ASSERT_TRUE(photo.save(Photo()));
    }

    void TearDown() override { Destroy(); }

    QString Photo() const { return m_folder.filePath(QStringLiteral("photo.png")); }

    // The photo again, under a name whose bytes are no UTF-8 ("caf\xe9.png"), as the system spells it.
    std::string NoUtf8Photo() const
    {
        const std::string name = QFile::encodeName(m_folder.path()).toStdString() + "/caf\xe9.png";
        std::filesystem::copy_file(QFile::encodeName(Photo()).toStdString(), name,
                                   std::filesystem::copy_options::overwrite_existing);
        return name;
    }

    void Destroy()
    {
        m_window.reset();
        m_mediator.reset();
    }

    void Build(std::vector<std::string> words)
    {
        words.insert(words.begin(), "KaleonEditor");
        m_words = std::move(words);
        std::vector<char*> argv;
        for (std::string& word : m_words)
            argv.push_back(word.data());
        m_mediator = std::make_unique<Kaleon::Mediator>(static_cast<int>(argv.size()), argv.data());
        m_window = std::make_unique<Kaleon::MainWindow>(m_mediator->GetCoreFactories());
    }

    Kaleon::WorkspaceWindow& Workspace() { return static_cast<Kaleon::WorkspaceWindow&>(*m_window->GetWorkspaceWindow()); }

    // Runs once the next modal dialog is open, then closes it.
    static void WhileModal(std::function<void(QWidget*)> inside)
    {
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, inside] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr)
                return;
            poll->deleteLater();
            inside(dialog);
            dialog->close();
        });
        poll->start(5);
    }

    QTemporaryDir m_folder;
    std::vector<std::string> m_words;
    std::unique_ptr<Kaleon::Mediator> m_mediator;
    std::unique_ptr<Kaleon::MainWindow> m_window;
};

TEST_F(MediatorTest, AnAutomaticUpdateCheckWaitsWhileThePreferencesAreOpen)
{
    Build({});
    m_mediator->Initialize(m_window.get(), nullptr);
    const std::shared_ptr<ExternalStimulus::IGateway> gateway = Kaleon::CurrentApplication()->GetExternalStimulusGateway();
    int runs = 0;
    bool heldWhileOpen = false;
    WhileModal([&](QWidget* dialog) {
        EXPECT_NE(qobject_cast<Kaleon::PreferencesDialog*>(dialog), nullptr);
        gateway->ProposeAction({kAutoUpdate, [&runs] { ++runs; }});
        heldWhileOpen = runs == 0;
    });
    emit m_window->showPreferencesDialog();
    EXPECT_TRUE(heldWhileOpen);
    EXPECT_EQ(1, runs) << "it runs once the dialog has closed";
    EXPECT_FALSE(gateway->IsBlockedActions(kAutoUpdate));
}

TEST_F(MediatorTest, AFileTheSystemAskedForBeforeStartOpensOnceAndIsNoLongerHeld)
{
    Build({});
    Kaleon::OpenFileEventFilter filter(nullptr);
    filter.SetFile(Photo());
    QSignalSpy sent(m_mediator.get(), &Kaleon::Mediator::setFileList);
    m_mediator->Initialize(m_window.get(), &filter);
    EXPECT_EQ(Photo(), Workspace().CurrentFilePath());
    EXPECT_TRUE(filter.TakeFile().isEmpty());
    EXPECT_EQ(0, sent.count()) << "opened directly, not through the bus";
}

TEST_F(MediatorTest, TheFirstShowOpensThePhotoAndActivatesTheTool)
{
    Build({"--TOOL", "brush", Photo().toStdString()});
    m_mediator->Initialize(m_window.get(), nullptr);
    QSignalSpy sent(m_mediator.get(), &Kaleon::Mediator::setFileList);
    const ShellTestSupport::LogCapture log;
    emit m_window->showToParent();
    ASSERT_EQ(1, sent.count());
    EXPECT_EQ(QStringList{Photo()}, sent.at(0).at(0).toStringList());
    EXPECT_EQ(Photo(), Workspace().CurrentFilePath()) << "the workspace receives the list on the bus";
    const std::vector<std::string> lines = log.Lines();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& line) { return line.find("brush") != std::string::npos; }),
              lines.end());
}

TEST_F(MediatorTest, APhotoWhoseNameIsNoUtf8OpensFromTheCommandLine)
{
    const Latin1FileNames latin1;
    const std::string photo = NoUtf8Photo();
    const QString expected = QFile::decodeName(QByteArray::fromStdString(photo));
    struct Case
    {
        const char* fault;
        std::vector<std::string> words;
    } const cases[] = {
        {"one_name_sent_as_utf8", {photo}},
        {"of_several_each_checked_as_utf8", {m_folder.filePath(QStringLiteral("missing.png")).toStdString(), photo}},
    };
    for (const Case& c : cases) {
        Build(c.words);
        m_mediator->Initialize(m_window.get(), nullptr);
        QSignalSpy sent(m_mediator.get(), &Kaleon::Mediator::setFileList);
        emit m_window->showToParent();
        ASSERT_EQ(1, sent.count()) << c.fault;
        EXPECT_EQ(QStringList{expected}, sent.at(0).at(0).toStringList()) << c.fault;
        EXPECT_EQ(expected, Workspace().CurrentFilePath()) << c.fault;
        Destroy();
    }
}

TEST_F(MediatorTest, APhotoWhoseNameIsNoUtf8OpensFromTheSystemsRequest)
{
    const Latin1FileNames latin1;
    const QString photo = QFile::decodeName(QByteArray::fromStdString(NoUtf8Photo()));
    Build({});
    Kaleon::OpenFileEventFilter filter(nullptr);
    QObject target;
    QFileOpenEvent request(photo);
    ASSERT_TRUE(filter.eventFilter(&target, &request));
    m_mediator->Initialize(m_window.get(), &filter);
    EXPECT_EQ(photo, Workspace().CurrentFilePath());
}

TEST_F(MediatorTest, AnExceptionInsideADialogStillReleasesTheAutomaticUpdateCheck)
{
    Build({});
    m_mediator->Initialize(m_window.get(), nullptr);
    const std::shared_ptr<ExternalStimulus::IGateway> gateway = Kaleon::CurrentApplication()->GetExternalStimulusGateway();
    // A dialog that fails as it opens, once an automatic check has come and waits for it.
    struct FailingDialogs : QObject
    {
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched) != nullptr) {
                held();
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
    for (const Case& c : cases) {
        int runs = 0;
        failing.held = [&] {
            gateway->ProposeAction({kAutoUpdate, [&runs] { ++runs; }});
            ASSERT_EQ(0, runs) << c.fault << ": held while the dialog opens";
        };
        qApp->installEventFilter(&failing);
        EXPECT_THROW(c.open(), std::runtime_error) << c.fault;
        qApp->removeEventFilter(&failing);
        EXPECT_FALSE(gateway->IsBlockedActions(kAutoUpdate)) << c.fault;
        EXPECT_EQ(1, runs) << c.fault << ": the check that came meanwhile runs";
    }
}

TEST_F(MediatorTest, TheMenusUpdateCheckRunsAtOnceWhateverHoldsTheAutomaticOne)
{
    Build({});
    m_mediator->Initialize(m_window.get(), nullptr);
    // Not https: a check that runs stops there, with its warning, and fetches nothing.
    const char* const feed = "TARSEL_SPARKLE_APPCAST_URL";
    const bool hadFeed = qEnvironmentVariableIsSet(feed);
    const QByteArray oldFeed = qgetenv(feed);
    qputenv(feed, "http://127.0.0.1:9/feed");
    const auto restoreFeed = qScopeGuard([&] { hadFeed ? qputenv(feed, oldFeed) : qunsetenv(feed); });
    const std::shared_ptr<App::IProductSettingsManager> settings =
        Kaleon::CurrentApplication()->GetProductSettingsManager();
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
        if (c.automaticHeld)
            m_mediator->OnBlockCheckAutoUpdate();
        // The person is told the outcome.
        const TestSupport::ModalAnswerer<QMessageBox> answer(
            TestSupport::ModalAnswerer<QMessageBox>::Press(QMessageBox::Ok));
        const ShellTestSupport::LogCapture log;
        emit m_window->checkForUpdateRequested();
        const std::vector<std::string> lines = log.Lines();
        EXPECT_EQ(1, std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                      return line.find("Update check skipped") != std::string::npos;
                  })) << c.fault;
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
    const auto noParsers = qScopeGuard([] { Kaleon::SetShellParsers({}, {}); });
    Build({});
    m_mediator->Initialize(m_window.get(), nullptr);
    const char* const feed = "TARSEL_SPARKLE_APPCAST_URL";
    const bool hadFeed = qEnvironmentVariableIsSet(feed);
    const QByteArray oldFeed = qgetenv(feed);
    qunsetenv(feed);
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
    for (const char* name : commands) {
        SCOPED_TRACE(name);
        auto* action = m_window->findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(action, nullptr);
        if (!action->isEnabled())
            continue;
        QString said;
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

TEST_F(MediatorTest, AMissingSessionIsLoggedAndTheSlotReturns)
{
    Build({});
    m_mediator->Initialize(m_window.get(), nullptr);
    const ShellTestSupport::LogCapture log;
    EXPECT_NO_THROW(m_mediator->RestoreLastSession());
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(std::string::npos, log.Lines().back().find("No session")) << log.Lines().back();
}

TEST_F(MediatorTest, HelpAskedForIsShownOnceTheApplicationHasStarted)
{
    Build({"-?", Photo().toStdString()});
    m_mediator->Initialize(m_window.get(), nullptr);
    QSignalSpy started(m_mediator.get(), &Kaleon::Mediator::applicationStarted);
    QString shown;
    WhileModal([&shown](QWidget* box) {
        for (const QLabel* label : box->findChildren<QLabel*>())
            shown += label->text();
    });
    Kaleon::CurrentApplication()->Get<App::ILifetimeManager>()->start();
    EXPECT_EQ(1, started.count());
    EXPECT_TRUE(shown.isEmpty()) << "not before the event loop runs";
    EXPECT_TRUE(QTest::qWaitFor([&shown] { return !shown.isEmpty(); }, 5000));
    EXPECT_TRUE(shown.contains(QStringLiteral("-i [ --input-file ] [filename] input file"))) << shown.toStdString();
}

} // namespace
