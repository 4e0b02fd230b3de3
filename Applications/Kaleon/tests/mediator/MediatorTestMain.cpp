// The mediator's tests run inside the editor's own application object, on the offscreen
// platform, with a profile of their own.

#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>
#include <glog/logging.h>

#include "../TemporaryProfile.h"
#include "KaleonApplication.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const ShellTestSupport::TemporaryProfile profile;
    profile.Enter();
    QStandardPaths::setTestModeEnabled(true);
    FLAGS_logtostderr = true;
    ::testing::InitGoogleTest(&argc, argv);

    static int applicationArgc = 1;
    static char* applicationArgv[] = {argv[0], nullptr};
    int result = 0;
    {
        Kaleon::Application application(applicationArgc, applicationArgv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
