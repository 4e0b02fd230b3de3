#pragma once

#include "ApplicationExport.h"
#include "GlobalConstants.h"
#include "ITopManager.h"

#include "App/IApplicationManagers.h"

#include <QApplication>
#include <QString>

#include <memory>

namespace App {

class ISplash;

// The one application object of a program built on the framework: a QApplication that is also
// the typed context of the shared managers (ITopManager), whose settings and customisation
// managers the libraries below the framework reach through IApplicationManagers.
//
// While it lives it holds the running-application mutex (when it could take it; a second
// instance starts all the same, and so does one that cannot open the mutex, which the start
// banner logs), and until the lifetime manager starts it owns the splash controller. It puts
// the lifetime manager it is given and a DirectCallGateway into the context, and reacts to two
// components as they are set: the customisation manager names and versions the application and
// logs the start banner; the launch-type processor settles the stored partner name. GUI thread
// only. One per process; argc must outlive it.
class APPLICATION_EXPORT Application : public QApplication, public ITopManager, public IApplicationManagers
{
    Q_OBJECT

public:
    struct DisableAppMutexT
    {
    };
    // Passed to the second constructor: no running-application mutex is created or tried.
    static constexpr DisableAppMutexT DISABLE_APP_MUTEX{};

    // Throws std::logic_error "NotNull can not initialized by null" for an empty lifetime manager.
    // That manager must not start after this object is gone: its on-start callbacks point here.
    Application(int& argc, char** argv, const std::shared_ptr<ILifetimeManager>& lifetimeManager);
    Application(int& argc, char** argv, const std::shared_ptr<ILifetimeManager>& lifetimeManager, DisableAppMutexT);
    ~Application() override;

    // Called before the application object exists: true when the installer still holds its
    // mutex after about half a second of tries, false as soon as the mutex could be taken, and at
    // once when it cannot be opened (another user's folder): then nothing tells of an installer,
    // and the start banner logs why.
    static bool CheckRunnedInstaller();

    // Named accessors of the context. Setting a pointer already held does nothing; otherwise
    // the observers are told before the setter returns.
    std::shared_ptr<ICustomizationManager> GetCustomizationManager() const override;
    void SetCustomizationManager(const std::shared_ptr<ICustomizationManager>& manager);
    std::shared_ptr<ILookAndFeelManager> GetLookAndFeel() const;
    void SetLookAndFeel(const std::shared_ptr<ILookAndFeelManager>& manager);
    std::shared_ptr<IApplicationSettingsManager> GetSettingsManager() const override;
    std::shared_ptr<IProductSettingsManager> GetProductSettingsManager() const;
    std::shared_ptr<IMailSettingsManager> GetMailSettingsManager() const;
    std::shared_ptr<IInstallerSettingsManager> GetInstallerSettingsManager() const;
    std::shared_ptr<ILaunchTypeProcessor> GetLaunchTypeProcessor() const;
    void SetLaunchTypeProcessor(const std::shared_ptr<ILaunchTypeProcessor>& processor);
    // With none set, logs a deprecation banner and creates an App::LinksManager from the
    // context's components; throws std::logic_error "NotNull can not initialized by null"
    // (storing nothing) when one of them is missing.
    std::shared_ptr<ILinksManager> GetLinksManager();
    void SetLinksManager(const std::shared_ptr<ILinksManager>& manager);
    std::shared_ptr<ExternalStimulus::IGateway> GetExternalStimulusGateway() const;
    void SetExternalStimulusGateway(const std::shared_ptr<ExternalStimulus::IGateway>& gateway);
    // The splash lives in the splash controller, not in the context: once the lifetime manager
    // has started, GetSplash gives an empty pointer and SetSplash does nothing.
    std::shared_ptr<ISplash> GetSplash() const;
    void SetSplash(const std::shared_ptr<ISplash>& splash);

    // The address of a link, through GetLinksManager (so it may throw as that does).
    virtual QString GetUrl(const URLKeys& key);
    // Calendar days (local time) since the product settings' "DateOfFirstStart"; 0 when it is
    // absent, negative for a time in the future; a stored time beyond any real date gives the
    // end of the int range on its side.
    int GetDaysPassed() const;

protected:
    // Holds back the web engine's shared-timer events while the mouse drags; logs, reports and
    // rethrows a std::exception that escapes an event handler (other exceptions pass untouched).
    bool notify(QObject* receiver, QEvent* event) override;

private:
    Application(int& argc, char** argv, const std::shared_ptr<ILifetimeManager>& lifetimeManager, bool useAppMutex);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace App
