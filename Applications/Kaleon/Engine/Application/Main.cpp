#include "Main.h"

#include "Accessors.h"
#include "Mediator.h"
#include "OpenFileEventFilter.h"
#include "QuitSignals.h"
#include "StartInterruption.h"

#include "App/IProductSettingsManager.h"
#include "Core/EntryWrapper.h"
#include "CrashHandler/SentryBreadCrumbsLogSink.h"
#include "Kaleon/ShellUtil.h"
#include "Kaleon/StrayWorkers.h"
#include "KaleonApplication.h"
#include "MainWindow.h"
#include "Ogl/OglManager.h"
#include "PhotoCore/SettingsKeys.h"
#include "Tarsel/Exception.h"
#include "Tracking/CrashHandlerInitializer.h"
#include "Util/ExposureWait.h"
#include "Util/StyledPalette.h"

#include <QApplication>
#include <QStringList>

#include <boost/exception/diagnostic_information.hpp>
#include <glog/logging.h>

#include <clocale>
#include <memory>
#include <optional>
#include <set>

namespace Kaleon {

namespace {

// How long the first show waits for the window to be on the screen: a window manager maps it in
// a few milliseconds; one that is slow only delays the probe.
constexpr int kFirstPaintBoundMs = 300;

// De-initialises the OpenGL manager when main is left, by return or by exception.
class OglGuard
{
public:
    OglGuard() = default;
    ~OglGuard() { Ogl::OglManager::GetInstance().Deinitialize(); }
    OglGuard(const OglGuard&) = delete;
    OglGuard& operator=(const OglGuard&) = delete;
};

// An end signal's path, File > Exit's but for a save or print under way, which is not waited for:
// the workspace may ask about unsaved changes and keep the editor open.
void EndAsExitDoes(MainWindow* window)
{
    if (window != nullptr && !window->OnEndRequest()) {
        LOG(INFO) << "The workspace keeps the editor open";
        return;
    }
    QCoreApplication::quit();
}

int Run(int& argc, char** argv, std::optional<QuitSignals>& quitSignals, std::unique_ptr<Application>& application,
        std::unique_ptr<Mediator>& mediator, std::unique_ptr<MainWindow>& mainWindow)
{
    const Tracking::CrashHandlerInitializer crashReporting(0);
    // From here on a logout ends the editor as File > Exit does; one that comes while the editor
    // starts waits for the application object, and then for the start's end.
    quitSignals.emplace();
    const CrashHandler::SentryBreadCrumbsLogSink breadCrumbs({0, 1, 2});
    if (App::Application::CheckRunnedInstaller())
        return 0;

    auto debugInfo = std::make_unique<Core::StackDebugInfo::Descr>(__FILE__, "main");
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
    // Every window is painted by the raster engine. Without this the first window to appear loads
    // the OpenGL driver, which nothing needs before the probe that follows the main window's show;
    // a GL-based child widget would need a native window of its own.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, true);

    application = std::make_unique<Application>(argc, argv);
    // Live before the first box of the start: a signal closes the start's boxes unanswered, and
    // the start then ends as File > Exit does; after the start File > Exit's path runs at once.
    auto start = std::make_unique<StartInterruption>();
    const std::unique_ptr<QObject> quitOnSignal = quitSignals->Watch([&start, &mainWindow](int) {
        if (start)
            start->Request();
        else
            EndAsExitDoes(mainWindow.get());
    });
    VLOG(30) << "Application created, args:";
    for (const QString& argument : QCoreApplication::arguments())
        VLOG(30) << argument.toStdString();

    std::setlocale(LC_NUMERIC, "C");
    application->GetProductSettingsManager()->SetString(PhotoCore::Settings::PATH,
                                                        QCoreApplication::applicationDirPath().toStdString());
    QApplication::setStyle(CreateCustomStyle(application.get(), 1));
    auto* openFiles = new OpenFileEventFilter(application.get());
    application->installEventFilter(openFiles);
    ModalDialogOrderKeeperInit();
    InstallShellParsers();

    mediator = std::make_unique<Mediator>(argc, argv);
    VLOG(30) << "Mediator created";

    auto palette = std::make_unique<Util::StyledPalette>();
    palette->ensurePolished();

    mainWindow = std::make_unique<MainWindow>(mediator->GetCoreFactories());
    VLOG(30) << "Main window created";
    mediator->Initialize(mainWindow.get(), openFiles);
    VLOG(30) << "Mediator initialized";
    mainWindow->show();
    VLOG(30) << "Main window is shown";
    // The photo is on the screen before the OpenGL probe starts: its thread loads the driver for a
    // tenth of a second or more and would take a processor from the first paint.
    Util::WaitUntilExposed(*mainWindow, kFirstPaintBoundMs);

    // A start asked to end has no use for the probe, and its end would wait for the driver's load.
    if (!start->IsRequested() && !QuitSignals::Caught()) {
        Ogl::OglManager::GetInstance().Initialize();
        Ogl::OglManager::GetInstance().GetOglVersion();
        VLOG(30) << "Ogl initialized";
    }
    const OglGuard ogl;

    palette.reset();
    debugInfo.reset();
    if (start->IsRequested()) {
        LOG(INFO) << "Asked to end while starting: the editor ends";
        // From the event loop, where QCoreApplication::quit takes effect. The call holds the
        // interruption until it has run: a box the start put off till then (the command-line
        // help) is closed unanswered as well.
        QMetaObject::invokeMethod(
            mainWindow.get(),
            [window = mainWindow.get(), boxesClosed = std::shared_ptr<StartInterruption>(std::move(start))] {
                EndAsExitDoes(window);
            },
            Qt::QueuedConnection);
    }
    start.reset();
    return QApplication::exec();
}

} // namespace

int Main(int argc, char** argv)
{
    try {
        // Declared first, so that they go after the crash reporting and its log sink, in the
        // reverse order of their creation. The signals that end the editor stay caught until
        // the main window has saved the session.
        std::optional<QuitSignals> quitSignals;
        std::unique_ptr<Application> application;
        std::unique_ptr<Mediator> mediator;
        std::unique_ptr<MainWindow> mainWindow;
        const int result = Run(argc, argv, quitSignals, application, mediator, mainWindow);
        // The settings and the session are saved first, then the workspace's work ends.
        mainWindow.reset();
        mediator.reset();
        if (application) {
            application->EndReadAhead();
            // A worker still blocked in the file system would run on into what the application's
            // end and the static objects' destroy: the editor ends here then, with its status, once
            // the settings managers have written what the window and the session set (they write
            // from the event loop).
            if (StrayWorkers::AnyAtWork()) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
                StrayWorkers::EndIfAnyAtWork(result);
            }
        }
        application.reset();
        return result;
    } catch (const Tarsel::Exception& error) {
        const std::string* description = boost::get_error_info<Tarsel::TagDescription>(error);
        LOG(ERROR) << "A Tarsel::Exception-based exception has been caught: "
                   << (description != nullptr ? *description + "\n" : std::string())
                   << boost::diagnostic_information(error, true);
        google::FlushLogFiles(google::GLOG_INFO);
        throw;
    } catch (const std::exception& error) {
        LOG(ERROR) << "An std::exception-based exception has been caught: " << error.what() << std::endl
                   << boost::diagnostic_information(error, true);
        google::FlushLogFiles(google::GLOG_INFO);
        throw;
    } catch (...) {
        LOG(ERROR) << "An unknown exception has been caught: " << boost::current_exception_diagnostic_information(true);
        google::FlushLogFiles(google::GLOG_INFO);
        throw;
    }
}

} // namespace Kaleon
