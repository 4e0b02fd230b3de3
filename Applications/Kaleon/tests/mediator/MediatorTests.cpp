#include "Accessors.h"
#include "Mediator.h"
#include "OpenFileEventFilter.h"

#include "../ShellTestSupport.h"

#include "ExternalStimulus/IGateway.h"
#include "ILifetimeManager.h"
#include "Kaleon/WorkspaceWindow.h"
#include "KaleonApplication.h"
#include "MainWindow.h"
#include "PreferencesDialog.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kAutoUpdate = "REQUEST_CHECK_AUTO_UPDATE";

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

    void TearDown() override
    {
        m_window.reset();
        m_mediator.reset();
    }

    QString Photo() const { return m_folder.filePath(QStringLiteral("photo.png")); }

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
