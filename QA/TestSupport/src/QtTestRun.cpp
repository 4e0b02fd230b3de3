/*
 * Keeps what InitQtTests sets up and FinishQtTests undoes around the application object: a
 * one-word command line whose count outlives that object, and whether glog was started here, so
 * that only logging started here is shut down.
 */
#include "TestSupport/QtTestRun.h"

#include <glog/logging.h>

#include <QStandardPaths>

namespace TestSupport {

namespace {
int s_argc = 1;
char* s_argv[] = {nullptr, nullptr};
bool s_loggingStarted = false;
} // namespace

void InitQtTests(int* argc, char** argv, const QtTestOptions& options)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    // The program's name alone: GoogleTest's flags on the real command line never reach the
    // application object.
    s_argv[0] = argv[0];
    FLAGS_logtostderr = true;
    if (options.startLogging) {
        google::InitGoogleLogging(argv[0]);
        s_loggingStarted = true;
    }
    ::testing::InitGoogleTest(argc, argv);
}

int& ApplicationArgc() { return s_argc; }

char** ApplicationArgv() { return s_argv; }

int FinishQtTests(int result)
{
    if (s_loggingStarted) {
        google::ShutdownGoogleLogging();
        s_loggingStarted = false;
    }
    return result;
}

} // namespace TestSupport
