// The photo shown when the language changes comes back after the restart that the change asks
// for. The editor's own program runs in-process on a fixture photo; once the photo shows, the
// other language is chosen in the Language menu and the restart agreed to. The restart's launch
// is recorded instead of made, and made afterwards, once this run has ended, with the recorded
// program and arguments on the same profile: there the same photo must show, in the other
// language. Exits 0 only when all of that happened and both runs ended cleanly.

#include "../EditorRun.h"
#include "MainWindow.h"

#include "App/IApplicationSettingsManager.h"
#include "Application.h"
#include "Corvel/CorvelAlertBox.h"
#include "DetachedLaunch_p.h"
#include "ILookAndFeelManager.h"
#include "Kaleon/IWorkspaceWindow.h"
#include "PhotoCore/SettingsKeys.h"
#include "PhotoUtil/SettingsName.h"
#include "TestSupport/ModalAnswerer.h"
#include "TestSupport/WaitBound.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

const QColor kFixtureColour(42, 127, 191);
// Names the photo that the restarted run must show; unset in the first run.
const char* const kRestartedPhoto = "KALEON_TEST_RESTARTED_PHOTO";
constexpr int kPollMs = 50;
constexpr int kGiveUpMs = 60000;
// Longer than the restarted run's own bounds, which name what it waits for.
constexpr int kRestartTimeoutMs =
    static_cast<int>(ShellTestSupport::kShowBoundS + 2 * ShellTestSupport::kEndBoundS + 10) * 1000;

struct Launch
{
    QString program;
    QStringList arguments;
    // The next run starts at once: the session must be saved by then, not once this run ends.
    bool sessionSaved = false;
};

std::optional<Launch> s_launch;
bool s_done = false;

// The first run: picks the language that is not the current one and agrees to the restart.
bool ChangeLanguage()
{
    Kaleon::MainWindow* window = ShellTestSupport::ShowingColour(kFixtureColour);
    if (window == nullptr)
        return false;
    QAction* other = nullptr;
    for (QAction* action : window->GetLanguageMenu()->actions()) {
        if (!action->isSeparator() && !action->isChecked())
            other = action;
    }
    if (other == nullptr) {
        std::fprintf(stderr, "The Language menu offers no other language\n");
        QApplication::exit(3);
        return true;
    }
    TestSupport::ModalAnswerer<Corvel::CorvelAlertBox> restart([](Corvel::CorvelAlertBox& box) {
        std::fprintf(stderr, "Restart question: %s\n", qPrintable(box.Button(0)->text()));
        box.Button(0)->click();
    });
    TestSupport::Awaiting("the restart question of the language change", ShellTestSupport::kShowBoundS);
    other->trigger();
    s_done = restart.Shown();
    TestSupport::Awaiting("the first run to end once the restart was agreed to", ShellTestSupport::kEndBoundS);
    return true;
}

// The restarted run: the photo of the first run shows again, in the language chosen there. The
// window's picture is saved as restarted.png in the working folder.
bool CheckAndClose()
{
    QImage shot;
    Kaleon::MainWindow* window = ShellTestSupport::ShowingColour(kFixtureColour, &shot);
    if (window == nullptr)
        return false;
    shot.save(QStringLiteral("restarted.png"));
    const QString shown = window->GetWorkspaceWindow()->CurrentFilePath();
    const QString expected = QFile::decodeName(qgetenv(kRestartedPhoto));
    const std::string locale = static_cast<App::Application*>(qApp)->GetLookAndFeel()->GetCurrentLocale();
    s_done = shown == expected && locale != "en_US";
    if (!s_done)
        std::fprintf(stderr, "After the restart: %s in %s\n", qPrintable(shown), locale.c_str());
    ShellTestSupport::CloseMainWindow(*window);
    return true;
}

void Watch()
{
    static int waited = 0;
    const bool restarted = qEnvironmentVariableIsSet(kRestartedPhoto);
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, restarted] {
        waited += kPollMs;
        if ((restarted ? CheckAndClose() : ChangeLanguage()) || waited > kGiveUpMs) {
            poll->stop();
            if (waited > kGiveUpMs) {
                std::fprintf(stderr, "The photo never showed in the %s run\n", restarted ? "restarted" : "first");
                QApplication::exit(3);
            }
        }
    });
    poll->start(kPollMs);
}

int Restarted(char* program)
{
    // The launch passes no arguments; the network stays off through the environment.
    std::vector<char*> arguments{program, nullptr};
    TestSupport::Awaiting("the main window to show the photo in the restarted run", ShellTestSupport::kShowBoundS);
    const int result = ShellTestSupport::Ended(Kaleon::Main(1, arguments.data()));
    if (result != 0)
        return result;
    return s_done ? 0 : 4;
}

int FirstRun(char* program)
{
    // A profile of its own with the statistics question answered, in English, offline, and a
    // fixture photo of a known colour.
    const ShellTestSupport::TemporaryProfile profile;
    profile.Enter();
    const QString settings = profile.Path("config/Tarsel/Kaleon/Kaleon.ini");
    QDir().mkpath(QFileInfo(settings).path());
    QFile seeded(settings);
    if (!seeded.open(QIODevice::WriteOnly) || seeded.write("[General]\nsendStatistics=true\nlocale=en_US\n") < 0)
        return 2;
    seeded.close();
    qputenv("KALEON_OFFLINE_EMULATION_FILE", QFile::encodeName(profile.Path("offline")));

    App::SetDetachedLauncher([](const QString& restarted, const QStringList& arguments) {
        const auto settings = static_cast<App::Application*>(qApp)->GetSettingsManager();
        const std::string sessionKey = PhotoUtil::Settings::Name(PhotoCore::Settings::OPEN, PhotoCore::Settings::FILE, "");
        s_launch = Launch{restarted, arguments, settings && !settings->GetString(sessionKey, "").empty()};
        return true;
    });
    TestSupport::Awaiting("the main window to show the photo in the first run", ShellTestSupport::kShowBoundS);
    const int result = ShellTestSupport::RunEditorOffline(profile, ShellTestSupport::FlatPhoto(kFixtureColour), program);
    // The restarted run has a bound of its own, and this one waits for it with its own.
    TestSupport::AwaitingNothing();
    App::SetDetachedLauncher({});
    if (result != 0)
        return result;
    if (!s_done || !s_launch) {
        std::fprintf(stderr, "The language change did not restart the editor\n");
        return 4;
    }
    if (!s_launch->sessionSaved) {
        std::fprintf(stderr, "The session was not saved when the restart began\n");
        return 4;
    }

    QProcess next;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kRestartedPhoto), profile.Path("fixture.png"));
    next.setProcessEnvironment(environment);
    next.setProcessChannelMode(QProcess::ForwardedChannels);
    next.start(s_launch->program, s_launch->arguments);
    if (!next.waitForFinished(kRestartTimeoutMs)) {
        std::fprintf(stderr, "The restarted editor did not end within %d s\n", kRestartTimeoutMs / 1000);
        next.kill();
        next.waitForFinished();
        return 5;
    }
    return ShellTestSupport::Ended(next.exitStatus() == QProcess::NormalExit ? next.exitCode() : 6);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Watch)

int main(int, char** argv)
{
    return qEnvironmentVariableIsSet(kRestartedPhoto) ? Restarted(argv[0]) : FirstRun(argv[0]);
}
