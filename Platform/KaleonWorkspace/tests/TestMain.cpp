// The widget tests share one application object on the offscreen platform.

#include <gtest/gtest.h>
#include <glog/logging.h>

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char** argv)
{
    // Set only when unset, so a platform chosen in the environment still wins. Offscreen lets
    // widgets be made with no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    FLAGS_logtostderr = true;
    google::InitGoogleLogging(argv[0]);
    ::testing::InitGoogleTest(&argc, argv);
    // Static because QApplication keeps references to argc and argv while it lives. Qt sees the
    // program name alone.
    static int applicationArgc = 1;
    static char* applicationArgv[] = {argv[0], nullptr};
    int result = 0;
    {
        QApplication application(applicationArgc, applicationArgv);
        result = RUN_ALL_TESTS();
    }
    google::ShutdownGoogleLogging();
    return result;
}
