// The running-application mutex, seen from another process. This program builds its own
// application objects (with the mutex), one after the other.

#include "Application.h"
#include "LifetimeManager.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(ApplicationMutex, AnotherProcessCannotTakeItWhileTheApplicationLives)
{
    // Lets the application start without a display unless the environment already chooses a
    // platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir runtime;
    // XDG_RUNTIME_DIR points to a fresh temporary folder for the rest of the test.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));

    // static because Qt requires argc and argv to stay valid as long as the application object
    // lives.
    static int argc = 1;
    static char name[] = "ApplicationMutexTests";
    static char* argv[] = {name, nullptr};
    {
        App::Application application(argc, argv, std::make_shared<App::LifetimeManager>());
        // RunMutexProbe returns 1 when another process cannot take the named mutex and 0 when it
        // can. Here the application's mutex is held while the installer's is free.
        EXPECT_EQ(1, TestSupport::RunMutexProbe(App::APP_MUTEX_NAME)) << "a second process took the mutex";
        EXPECT_EQ(0, TestSupport::RunMutexProbe(App::INSTALLER_MUTEX_NAME)) << "the installer's mutex is not ours";
    }
    // Outside the block the application is destroyed, and its mutex must be released with it.
    EXPECT_EQ(0, TestSupport::RunMutexProbe(App::APP_MUTEX_NAME)) << "the mutex outlived the application";
}

TEST(ApplicationMutex, AMutexThatCannotBeOpenedIsLoggedWithTheBanner)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // With this runtime folder in place, the application cannot open its mutex.
    const TestSupport::ForeignRuntimeFolder foreign;

    static int argc = 1;
    static char name[] = "ApplicationMutexTests";
    static char* argv[] = {name, nullptr};
    App::Application application(argc, argv, std::make_shared<App::LifetimeManager>());
    // Captures from here on, so only the warnings caused by setting the customization below are
    // counted.
    const TestSupport::LogCapture capture;
    application.SetCustomizationManager(
        std::make_shared<TestSupport::FakeCustomization>("Kaleon", "Tarsel", "Acme", Core::Version{1, 0, 0}));
    const std::vector<std::string> said = capture.Messages(google::GLOG_WARNING);
    ASSERT_EQ(1u, said.size());
    // Exactly one warning is expected; it begins with the prefix and contains the explanation,
    // with the details in between.
    EXPECT_EQ(0u, said[0].find("No running-application mutex (")) << said[0];
    EXPECT_NE(std::string::npos, said[0].find("): other programs cannot tell that this one runs")) << said[0];
    application.SetCustomizationManager(nullptr);
}

} // namespace
