/*
 * Drives LifetimeManager through start, quit and restart using recording doubles. CountingLifetime
 * counts quitImpl calls instead of ending the process. Recorder logs each observer notification
 * into a shared vector and can veto or throw. LaunchRecorder swaps the detached launcher for one
 * that records the program and its arguments. The tests cover run-once start, the order in which
 * observers are asked and told, how restart arguments are split and reported, and the confirmation
 * box of an asking restart, which a timer clicks.
 */
#include "DetachedLaunch_p.h"
#include "LifetimeManager.h"
#include "LifetimeObserver.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class CountingLifetime : public App::LifetimeManager
{
public:
    int quits = 0;

protected:
    void quitImpl() override { ++quits; }
};

struct Recorder : App::LifetimeObserver
{
    // The log is held by reference, so it must outlive the recorder. Sharing one log among
    // recorders exposes the order across observers.
    Recorder(std::string name, std::vector<std::string>& log, bool veto = false)
        : name(std::move(name)), log(log), vetoes(veto)
    {
    }
    void onStart() override
    {
        log.push_back(name + ".onStart");
        // The throw comes after the log entry, so the log still shows that the call happened.
        if (throwOnStart)
            throw std::runtime_error("start failed");
    }
    void onQuitRequest(const std::function<void()>& veto) override
    {
        log.push_back(name + ".onQuitRequest");
        // veto is the callback the manager passes in; calling it refuses the quit.
        if (vetoes)
            veto();
    }
    void onQuit() override { log.push_back(name + ".onQuit"); }

    std::string name;
    std::vector<std::string>& log;
    bool vetoes;
    bool throwOnStart = false;
};

// Records the launches a restart asks for, in place of starting a process.
struct LaunchRecorder
{
    LaunchRecorder(bool succeed = true)
    {
        // The launcher captures this, so the destructor clears it before the recorder goes away
        // and nothing calls into a destroyed object.
        App::SetDetachedLauncher([this, succeed](const QString& program, const QStringList& arguments) {
            launches.push_back({program, arguments});
            return succeed;
        });
    }
    ~LaunchRecorder() { App::SetDetachedLauncher({}); }

    std::vector<std::pair<QString, QStringList>> launches;
};

TEST(LifetimeManager, CallbacksAndObserversRunOnceInOnePassInRegistrationOrder)
{
    std::vector<std::string> log;
    CountingLifetime lifetime;
    Recorder observer("observer", log);
    lifetime.addOnStartCallback([&log] { log.push_back("first callback"); });
    // An empty callback is accepted and skipped; the log shows nothing for it.
    lifetime.addOnStartCallback({});
    lifetime.RegisterEventHandler(&observer);
    lifetime.addOnStartCallback([&log] { log.push_back("second callback"); });

    lifetime.start();
    // A second start, and a callback added after the first start, run nothing. Callbacks and
    // observers ran once, interleaved in the order they were added.
    lifetime.start();
    lifetime.addOnStartCallback([&log] { log.push_back("late callback"); });
    lifetime.start();

    EXPECT_TRUE(lifetime.isStarted());
    EXPECT_EQ((std::vector<std::string>{"first callback", "observer.onStart", "second callback"}), log);
    // Unregistering matters because observer, declared after lifetime, is destroyed first.
    lifetime.UnregisterEventHandler(&observer);
}

TEST(LifetimeManager, StartFromInsideStartDoesNothing)
{
    CountingLifetime lifetime;
    int runs = 0;
    lifetime.addOnStartCallback([&] {
        ++runs;
        // A start called from inside start returns at once, so runs stays at 1 instead of
        // recursing.
        lifetime.start();
    });
    lifetime.start();
    EXPECT_EQ(1, runs);
}

TEST(LifetimeManager, AFailingObserverLeavesTheManagerStarted)
{
    std::vector<std::string> log;
    CountingLifetime lifetime;
    Recorder failing("failing", log);
    Recorder after("after", log);
    failing.throwOnStart = true;
    lifetime.RegisterEventHandler(&failing);
    lifetime.RegisterEventHandler(&after);

    // The throw escapes start, yet the manager counts as started, the second observer is never
    // told, and a later start does not retry it.
    EXPECT_THROW(lifetime.start(), std::runtime_error);
    EXPECT_TRUE(lifetime.isStarted());
    lifetime.start();
    EXPECT_EQ((std::vector<std::string>{"failing.onStart"}), log);
    lifetime.UnregisterEventHandler(&failing);
    lifetime.UnregisterEventHandler(&after);
}

TEST(LifetimeManager, AnyVetoKeepsTheApplicationRunningButEveryoneIsAsked)
{
    struct Case {
        const char* fault;
        std::vector<bool> vetoes;
        bool quits;
        std::vector<std::string> expected;
    };
    // Each case names the wrong behaviour it rules out. One veto in the middle still lets o2 be
    // asked, but it prevents every onQuit and quitImpl. Without vetoes, all observers are asked
    // first and then all are told, in order.
    const Case cases[] = {
        {"quit_without_observers_refused", {}, true, {}},
        {"veto_ignored_or_asking_stopped_at_the_veto",
         {false, true, false},
         false,
         {"o0.onQuitRequest", "o1.onQuitRequest", "o2.onQuitRequest"}},
        {"quit_not_told_when_nobody_vetoes",
         {false, false},
         true,
         {"o0.onQuitRequest", "o1.onQuitRequest", "o0.onQuit", "o1.onQuit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        std::vector<std::string> log;
        CountingLifetime lifetime;
        std::vector<std::unique_ptr<Recorder>> observers;
        for (size_t i = 0; i < c.vetoes.size(); ++i) {
            observers.push_back(std::make_unique<Recorder>("o" + std::to_string(i), log, c.vetoes[i]));
            lifetime.RegisterEventHandler(observers.back().get());
        }

        EXPECT_EQ(c.quits, lifetime.tryToQuit());
        EXPECT_EQ(c.quits, lifetime.isQuitting());
        EXPECT_EQ(c.quits ? 1 : 0, lifetime.quits);
        EXPECT_EQ(c.expected, log);
        for (const auto& observer : observers)
            lifetime.UnregisterEventHandler(observer.get());
    }
}

TEST(LifetimeManager, AQuitAskedForBeforeTheEventLoopRunsEndsIt)
{
    App::LifetimeManager lifetime;
    // The quit requested before exec must be kept, so exec returns 0 as soon as the loop starts.
    ASSERT_TRUE(lifetime.tryToQuit());

    QObject watchdog;
    // If the quit was lost, the watchdog ends the loop with 2 after ten seconds, so the test fails
    // instead of hanging.
    QTimer::singleShot(10000, &watchdog, [] { QCoreApplication::exit(2); });
    EXPECT_EQ(0, QCoreApplication::exec()) << "the quit was lost";
}

TEST(LifetimeManager, RestartQuitsThenLaunchesTheProgramAgain)
{
    struct Case {
        const char* fault;
        bool veto;
        bool launchSucceeds;
        std::string arguments;
        bool result;
        std::vector<QStringList> launches;
    };
    // Quotes group "input file.jpg" into one argument, and an empty string yields one launch with
    // an empty argument list. A veto means no launch, and a failed launch still returns true after
    // quitting.
    const Case cases[] = {
        {"vetoed_restart_still_launches", true, true, "--safe", false, {}},
        {"arguments_not_split_like_a_command_line",
         false,
         true,
         "--tool TEXT \"input file.jpg\"",
         true,
         {{"--tool", "TEXT", "input file.jpg"}}},
        {"empty_arguments_passed_as_one_empty_argument", false, true, "", true, {{}}},
        {"failed_launch_reported_as_refusal", false, false, "--safe", true, {{"--safe"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        std::vector<std::string> log;
        CountingLifetime lifetime;
        Recorder observer("observer", log, c.veto);
        lifetime.RegisterEventHandler(&observer);
        LaunchRecorder recorder(c.launchSucceeds);
        TestSupport::LogCapture capture;

        // Unattended restarts without asking; the launched program is always the application's own
        // file path.
        EXPECT_EQ(c.result, lifetime.tryToRestart(App::Unattended, "", c.arguments));
        ASSERT_EQ(c.launches.size(), recorder.launches.size());
        for (size_t i = 0; i < c.launches.size(); ++i) {
            EXPECT_EQ(QCoreApplication::applicationFilePath(), recorder.launches[i].first);
            EXPECT_EQ(c.launches[i], recorder.launches[i].second);
        }
        EXPECT_EQ(c.veto ? 0 : 1, lifetime.quits);
        const auto errors = capture.Messages(google::GLOG_ERROR);
        if (c.launchSucceeds) {
            EXPECT_TRUE(errors.empty());
        } else {
            ASSERT_EQ(1u, errors.size());
            // The error quotes the program path and then appends the arguments unquoted.
            EXPECT_EQ("Restart: cannot launch \"" + QCoreApplication::applicationFilePath().toStdString() + "\" --safe",
                      errors[0]);
        }
        lifetime.UnregisterEventHandler(&observer);
    }
}

TEST(LifetimeManager, RestartAsksTheUserFirst)
{
    struct Case {
        const char* fault;
        QMessageBox::StandardButton answer;
        bool restarts;
    };
    const Case cases[] = {
        {"cancel_ignored", QMessageBox::Cancel, false},
        {"ok_not_taken_as_consent", QMessageBox::Ok, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        CountingLifetime lifetime;
        LaunchRecorder recorder;
        QString title, text;
        bool iconShown = false;
        QTimer clicker;
        // tryToRestart blocks while the box is modal, so this timer polls every 20 ms until the
        // box appears. It then stops itself, records the box and clicks the chosen answer.
        QObject::connect(&clicker, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            clicker.stop();
            title = box->windowTitle();
            text = box->text();
            // The test recognizes the image from the given path by its 800 by 200 pixmap size.
            iconShown = box->iconPixmap().size() == QSize(800, 200);
            box->button(c.answer)->click();
        });
        clicker.start(20);

        // Cancel refuses with no quit and no launch; Ok restarts with one quit and one launch.
        EXPECT_EQ(c.restarts, lifetime.tryToRestart(App::AskUser, ":/Splash/splash.gif", "--safe"));
        EXPECT_EQ("Attention", title);
        EXPECT_EQ("<b>This will restart the application.</b><br>Do you want to continue?", text);
        EXPECT_TRUE(iconShown) << "the icon path's image replaces the box's icon";
        EXPECT_EQ(c.restarts ? 1 : 0, lifetime.quits);
        EXPECT_EQ(c.restarts ? 1u : 0u, recorder.launches.size());
    }
}

} // namespace
