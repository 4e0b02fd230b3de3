// The shell's unit tests run inside one QApplication on the offscreen platform, with glog
// started as the editor starts it and settings kept away from the user's own.

#include "ShellTestSupport.h"

#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>

namespace ShellTestSupport {

ScopedEnvironment::ScopedEnvironment(const char* name, const char* value) : m_name(name)
{
    const char* old = std::getenv(name);
    m_had = old != nullptr;
    if (m_had)
        m_old = old;
    if (value != nullptr)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (m_had)
        setenv(m_name.c_str(), m_old.c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

} // namespace ShellTestSupport

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    FLAGS_logtostderr = true;
    google::InitGoogleLogging(argv[0]);
    ::testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        static int applicationArgc = 1;
        static char* applicationArgv[] = {argv[0], nullptr};
        QApplication application(applicationArgc, applicationArgv);
        result = RUN_ALL_TESTS();
    }
    google::ShutdownGoogleLogging();
    return result;
}
