/*
 * Ties the media-processing core to the application's lifetime. The constructor may start the core
 * and wait for it, then registers the application as a lifetime observer. The destructor
 * unregisters and stops the core whether or not this class started it. onStart handles the
 * codec-dump option once the lifetime manager starts.
 */
#include "ConfigurableApplicationMedia.h"

#include "DumpCodecImplementations.h"
#include "ILifetimeManager.h"

#include "Core/CoreManager.h"
#include "Tracking/Trackers.h"

#include <QCommandLineParser>

#include <glog/logging.h>

namespace App {

ConfigurableApplicationMedia::ConfigurableApplicationMedia(int& argc, char** argv, bool externalCoreStart,
                                                           const std::shared_ptr<ILifetimeManager>& lifetimeManager)
    : ConfigurableApplication(argc, argv, lifetimeManager)
{
    // The core gets a core tracker over the application tracker. WaitUntilInitialized blocks, so
    // the core is ready when the constructor returns.
    if (!externalCoreStart) {
        const boost::intrusive_ptr<Tracking::IApplicationTracker> applicationTracker =
            Tracking::ApplicationTrackerFactory::getApplicationTracker();
        const boost::intrusive_ptr<Proc::ICoreTracker> coreTracker(new Tracking::CoreTracker(applicationTracker));
        Core::CoreManager& core = Core::CoreManager::Instance();
        core.Initialize({}, Core::ModuleOptions(), coreTracker, {});
        core.WaitUntilInitialized();
    }
    // Registering here is what lets onStart run when the lifetime manager starts.
    Get<ILifetimeManager>()->RegisterEventHandler(this);
}

ConfigurableApplicationMedia::~ConfigurableApplicationMedia()
{
    Get<ILifetimeManager>()->UnregisterEventHandler(this);
    Core::CoreManager::Instance().Uninitialize();
}

void ConfigurableApplicationMedia::onStart()
{
    const QCommandLineOption dump(QStringLiteral("test-dump-codec-impls"),
                                  QStringLiteral("Write codec implementations to specified file"),
                                  QStringLiteral("file to write"), QString());
    QCommandLineParser parser;
    parser.addOption(dump);
    // Other options belong to others: unknown ones and parse errors are no concern here.
    parser.parse(QCoreApplication::arguments());
    if (!parser.isSet(dump))
        return;
    const QString file = parser.value(dump);
    // "--test-dump-codec-impls=" sets the option with an empty value, which takes this path.
    if (file.isEmpty()) {
        LOG(ERROR) << "You need to specify file to dump codec info";
        return;
    }
    DumpCodecImplementations(file.toUtf8().toStdString());
    // The dump is written before the quit request, and quitting is left to the lifetime manager.
    Get<ILifetimeManager>()->tryToQuit();
}

} // namespace App
