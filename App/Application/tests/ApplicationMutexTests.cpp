// The running-application mutex, seen from another process. This program builds its own
// application object (with the mutex), so it holds this one test only.

#include "Application.h"
#include "LifetimeManager.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(ApplicationMutex, AnotherProcessCannotTakeItWhileTheApplicationLives)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));

    static int argc = 1;
    static char name[] = "ApplicationMutexTests";
    static char* argv[] = {name, nullptr};
    {
        App::Application application(argc, argv, std::make_shared<App::LifetimeManager>());
        EXPECT_EQ(1, TestSupport::RunMutexProbe(App::APP_MUTEX_NAME)) << "a second process took the mutex";
        EXPECT_EQ(0, TestSupport::RunMutexProbe(App::INSTALLER_MUTEX_NAME)) << "the installer's mutex is not ours";
    }
    EXPECT_EQ(0, TestSupport::RunMutexProbe(App::APP_MUTEX_NAME)) << "the mutex outlived the application";
}

} // namespace
