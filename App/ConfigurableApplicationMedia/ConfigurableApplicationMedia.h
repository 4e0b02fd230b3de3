#pragma once

#include "ConfigurableApplication.h"
#include "LifetimeObserver.h"

#include <QtPlugin>

// Lets the meta-object cast (qobject_cast, qt_metacast) find the lifetime observer part of a
// Qt object by its full class name.
Q_DECLARE_INTERFACE(App::LifetimeObserver, "App::LifetimeObserver")

namespace App {

// The configurable application of a program that uses the media-processing core: it may start
// the core while it is built, always stops it when destroyed, and at start offers
// "test-dump-codec-impls=<file>", which writes the core's codec implementations to the file and
// then asks the lifetime manager to quit.
class ConfigurableApplicationMedia : public ConfigurableApplication, public App::LifetimeObserver
{
    Q_OBJECT
    Q_INTERFACES(App::LifetimeObserver)

public:
    // With externalCoreStart false the core is started (and waited for) here; with true the
    // derived application starts it itself.
    ConfigurableApplicationMedia(int& argc, char** argv, bool externalCoreStart,
                                 const std::shared_ptr<ILifetimeManager>& lifetimeManager);
    ~ConfigurableApplicationMedia() override;

    // An override calls this first. Other options on the command line do not matter; the option
    // with an empty value is logged as an error and otherwise ignored.
    void onStart() override;
};

} // namespace App
