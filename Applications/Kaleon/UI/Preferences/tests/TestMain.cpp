// The test program builds the one application object of the process, as the editor does, with
// a customisation that stays for the whole run, and runs every test inside it.

#include "TestSupport.h"

#include "LifetimeManager.h"

#include <glog/logging.h>
#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTemporaryDir>

extern "C" {

// Full allocation stacks, so that a suppression can name the library that leaked.
const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

const char* __lsan_default_options() { return "print_suppressions=0:suppressions=" KALEON_LSAN_SUPPRESSIONS; }

} // extern "C"

namespace TestSupport {

namespace {
App::Application* s_application = nullptr;
std::shared_ptr<FakeCustomization> s_customization;
} // namespace

App::Application& RunningApplication() { return *s_application; }

FakeCustomization& Customization() { return *s_customization; }

} // namespace TestSupport

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing of the user's own: home, runtime and temporary folders are the test's.
    const QTemporaryDir home;
    for (const char* name : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR"})
        qputenv(name, QFile::encodeName(home.path()));
    QStandardPaths::setTestModeEnabled(true);

    FLAGS_logtostderr = true;
    google::InitGoogleLogging(argv[0]);
    ::testing::InitGoogleTest(&argc, argv);

    // The application object keeps a reference to its argument count.
    static int applicationArgc = 1;
    static char* applicationArgv[] = {argv[0], nullptr};
    int result = 0;
    {
        const auto lifetime = std::make_shared<App::LifetimeManager>();
        App::Application application(applicationArgc, applicationArgv, lifetime, App::Application::DISABLE_APP_MUTEX);
        QApplication::setStyle(QStringLiteral("Fusion"));
        TestSupport::s_application = &application;
        TestSupport::s_customization = std::make_shared<TestSupport::FakeCustomization>();
        application.SetCustomizationManager(TestSupport::s_customization);
        result = RUN_ALL_TESTS();
        TestSupport::s_application = nullptr;
    }
    TestSupport::s_customization.reset();
    google::ShutdownGoogleLogging();
    return result;
}
