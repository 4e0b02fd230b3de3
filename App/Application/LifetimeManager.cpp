/*
 * Implements the application's lifetime: a single start, a quit that observers may veto, and a
 * restart. Observers sit in a synchronous handler list. start runs one onStart pass, then
 * unregisters and frees the one-shot callback handlers. tryToQuit makes two passes, a veto round
 * and then onQuit, and finally queues the event loop's end. tryToRestart may ask the user, then
 * quits and relaunches the executable. The relaunch goes through a replaceable launcher, or
 * QProcess::startDetached when none is set.
 */
#include "LifetimeManager.h"

#include "DetachedLaunch_p.h"
#include "EventHandlerList.h"
#include "OnStartHandler_p.h"

#include "Util/AlertBox.h"

#include <QApplication>
#include <QMetaObject>
#include <QPixmap>
#include <QProcess>

#include <glog/logging.h>

#include <list>
#include <utility>

namespace App {

namespace {

DetachedLauncher& Launcher()
{
    // Created on first use and empty until SetDetachedLauncher stores one.
    static DetachedLauncher launcher;
    return launcher;
}

bool Launch(const QString& program, const QStringList& arguments)
{
    // A copy runs, so that a launcher may replace itself.
    const DetachedLauncher launcher = Launcher();
    // An empty launcher falls back to QProcess::startDetached.
    return launcher ? launcher(program, arguments) : QProcess::startDetached(program, arguments);
}

bool UserAgreesToRestart(const std::string& iconPath)
{
    Util::AlertBox box(Util::AlertBox::Information,
                       QCoreApplication::translate("ApplicationRestarter", "Attention"),
                       QCoreApplication::translate("ApplicationRestarter",
                                                   "<b>This will restart the application.</b><br>Do you want to continue?"),
                       QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeWindow(),
                       Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // A path that does not load gives a null pixmap, and the box keeps its information icon.
    const QPixmap icon(QString::fromStdString(iconPath));
    if (!icon.isNull())
        box.setIconPixmap(icon);
    // Cancel, or any result other than Ok, declines the restart.
    return box.Exec() == QMessageBox::Ok;
}

} // namespace

// Returns the launcher it replaces, so the caller can put it back.
DetachedLauncher SetDetachedLauncher(DetachedLauncher launcher) { return std::exchange(Launcher(), std::move(launcher)); }

ILifetimeObserver::~ILifetimeObserver() = default;
LifetimeObserver::~LifetimeObserver() = default;
ILifetimeManager::~ILifetimeManager() = default;

struct LifetimeManager::Impl
{
    Core::EventHandlerList<ILifetimeObserver, Core::SyncExecutePolicy> handlers;
    // A std::list keeps each handler at a fixed address while more are added, which the registered
    // observer pointers rely on.
    std::list<OnStartHandler> onStartHandlers;
    bool started = false;
    bool quitting = false;
};

LifetimeManager::LifetimeManager() : m_impl(std::make_unique<Impl>()) {}

LifetimeManager::~LifetimeManager() = default;

void LifetimeManager::RegisterEventHandler(ILifetimeObserver* observer) { m_impl->handlers.RegisterEventHandler(observer); }

void LifetimeManager::UnregisterEventHandler(ILifetimeObserver* observer)
{
    m_impl->handlers.UnregisterEventHandler(observer);
}

void LifetimeManager::start()
{
    if (m_impl->started)
        return;
    // Set first, so that a start() from inside a notification returns at once.
    m_impl->started = true;
    m_impl->handlers.Notify([](ILifetimeObserver* observer) { observer->onStart(); });
    // Unregistered before the list is cleared, so the observer list never holds a pointer to a
    // freed handler.
    for (OnStartHandler& handler : m_impl->onStartHandlers)
        UnregisterEventHandler(&handler);
    m_impl->onStartHandlers.clear();
}

bool LifetimeManager::isStarted() const { return m_impl->started; }

bool LifetimeManager::tryToRestart(WorkingMode mode, const std::string& iconPath, std::string arguments)
{
    if (mode == AskUser && !UserAgreesToRestart(iconPath))
        return false;
    if (!tryToQuit())
        return false;
    const QString program = QCoreApplication::applicationFilePath();
    const QString argumentText = QString::fromStdString(arguments);
    // splitCommand splits the text as a command line does: "-a \"b c\"" becomes the arguments "-a"
    // and "b c".
    if (!Launch(program, QProcess::splitCommand(argumentText))) {
        // For the log only: program /opt/app with arguments -x gives "/opt/app" -x.
        const QString command = "\"" + program + "\"" + (argumentText.isEmpty() ? QString() : " " + argumentText);
        LOG(ERROR) << "Restart: cannot launch " << command.toStdString();
    }
    return true;
}

bool LifetimeManager::tryToQuit()
{
    bool vetoed = false;
    // The closure points at a local flag, so it is usable only during the pass below.
    const std::function<void()> veto = [&vetoed] { vetoed = true; };
    // Every observer is asked, even after one has vetoed, because the pass has no early exit.
    m_impl->handlers.Notify([&veto](ILifetimeObserver* observer) { observer->onQuitRequest(veto); });
    if (vetoed)
        return false;
    // Set before the onQuit pass, so observers already see isQuitting() true.
    m_impl->quitting = true;
    m_impl->handlers.Notify([](ILifetimeObserver* observer) { observer->onQuit(); });
    quitImpl();
    return true;
}

bool LifetimeManager::isQuitting() const { return m_impl->quitting; }

void LifetimeManager::addOnStartCallback(const std::function<void()>& callback)
{
    if (!callback)
        return;
    m_impl->onStartHandlers.emplace_back(callback);
    // Registered by its address inside the list; start() unregisters it after its single run.
    RegisterEventHandler(&m_impl->onStartHandlers.back());
}

void LifetimeManager::quitImpl()
{
    // Queued: QCoreApplication::quit() alone is lost when no event loop runs yet.
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace App
