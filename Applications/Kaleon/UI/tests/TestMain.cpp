// The main window's tests share one application object, as the editor does. CTest runs each
// test in a process of its own, which the process-wide first-show and quit flags rely on.

#include "MainWindowTestSupport.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QStandardPaths::setTestModeEnabled(true);

    FLAGS_logtostderr = true;
    google::InitGoogleLogging(argv[0]);
    ::testing::InitGoogleTest(&argc, argv);

    static int applicationArgc = 1;
    static char* applicationArgv[] = {argv[0], nullptr};
    int result = 0;
    {
        App::Application application(applicationArgc, applicationArgv,
                                      std::make_shared<TestSupport::FakeLifetime>(),
                                      App::Application::DISABLE_APP_MUTEX);
        result = RUN_ALL_TESTS();
    }
    google::ShutdownGoogleLogging();
    return result;
}
