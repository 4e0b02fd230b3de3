// The test program builds the one application object of the process, as the executable does,
// and runs every test inside it.

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTemporaryDir>

namespace TestSupport {

namespace {
std::shared_ptr<App::LifetimeManager> s_lifetime;
}

std::shared_ptr<App::LifetimeManager> OriginalLifetime() { return s_lifetime; }

} // namespace TestSupport

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Named mutexes of this process (and of the probes it starts) live in a folder of its own.
    const QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QStandardPaths::setTestModeEnabled(true);

    FLAGS_logtostderr = true;
    google::InitGoogleLogging(argv[0]);
    ::testing::InitGoogleTest(&argc, argv);

    // The application object keeps a reference to its argument count.
    static int applicationArgc = 1;
    static char* applicationArgv[] = {argv[0], nullptr};
    TestSupport::s_lifetime = std::make_shared<App::LifetimeManager>();
    int result = 0;
    {
        App::Application application(applicationArgc, applicationArgv, TestSupport::s_lifetime,
                                      App::Application::DISABLE_APP_MUTEX);
        result = RUN_ALL_TESTS();
    }
    TestSupport::s_lifetime.reset();
    google::ShutdownGoogleLogging();
    return result;
}
