#include "App/Logging.h"

#include <gtest/gtest.h>

#include <glog/logging.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

TEST(LoggingTest, SecondInitialisationDoesNotAbort)
{
    const QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    App::InitGlog("Kaleon/../x");
    App::InitGlog("Kaleon");
    EXPECT_TRUE(google::IsGoogleLoggingInitialized());
    LOG(INFO) << "logging works after two initialisations";
}

TEST(LoggingTest, LevelsComeFromTheEnvironmentOnlyWhenWhole)
{
    struct Case
    {
        const char* value;
        bool taken;
        int level;
    };
    const Case cases[] = {{nullptr, false, 3}, {"", false, 3}, {"31", true, 31}, {"-1", true, -1},
                          {"12x", false, 3}, {" 5", false, 3}, {"99999999999", false, 3}};
    for (const Case& c : cases) {
        Logging::SetLogLevel(3);
        Logging::SetLogBufLevel(3);
        if (c.value == nullptr) {
            ::unsetenv("GLOG_v");
            ::unsetenv("GLOG_logbuflevel");
        } else {
            ::setenv("GLOG_v", c.value, 1);
            ::setenv("GLOG_logbuflevel", c.value, 1);
        }
        EXPECT_EQ(c.taken, Logging::ResetLogLevelToEnvironment()) << (c.value ? c.value : "unset");
        EXPECT_EQ(c.taken, Logging::ResetLogBufLevelToEnvironment()) << (c.value ? c.value : "unset");
        EXPECT_EQ(c.level, FLAGS_v);
        EXPECT_EQ(c.level, FLAGS_logbuflevel);
    }
    ::unsetenv("GLOG_v");
    ::unsetenv("GLOG_logbuflevel");
}

} // namespace
