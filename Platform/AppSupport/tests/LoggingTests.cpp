#include "App/Logging.h"
#include "TestSupport/TemporaryHome.h"

#include <gtest/gtest.h>

#include <glog/logging.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Starts the program's logging over a log folder that holds earlier runs' files and others, then
// ends the process: its status is the number of entries not as they should be (each told on
// stderr). glog starts once per process, hence a process of its own.
[[noreturn]] void StartOverEarlierLogs()
{
    const TestSupport::TemporaryHome home;
    home.Enter();
    const QDir logs(QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath("logs"));
    logs.mkpath(QStringLiteral("."));
    struct Entry
    {
        std::string name;
        // Days since it was last written; for a link, what it leads to.
        int age;
        const char* target;
        bool kept;
    };
    // A process id that no process has: a child's that has ended.
    std::fflush(nullptr);
    const pid_t ended = ::fork();
    if (ended == 0)
        std::_Exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string host = QSysInfo::machineHostName().toStdString();
    // Never this host, whatever its name ("host", "other"): its name runs on past this one's. The
    // process ids in its logs' names may be of processes of this host, which tell nothing there.
    const std::string other = host + "x";
    const std::string living = std::to_string(::getpid());
    const std::string dotted = "Kaleon." + other + ".example.org.user.log.ERROR.20201101-101010.12";
    const std::string warning = "Kaleon." + other + ".user.log.WARNING.20201101-101010.13";
    const std::vector<Entry> entries = {
        {"Kaleon." + other + ".user.log.INFO.20201101-101010.11", 8, nullptr, false},
        {dotted, 30, nullptr, false},
        {"Kaleon.ERROR", 0, dotted.c_str(), false},
        {warning, 6, nullptr, true},
        {"Kaleon.WARNING", 0, warning.c_str(), true},
        {"Kaleon_Beta." + other + ".user.log.INFO.20201101-101010.14", 30, nullptr, true},
        {"Kaleon." + other + ".user.log.INFO.20201101-101010.15.gz", 30, nullptr, true},
        {"Kaleon.notes.txt", 30, nullptr, true},
        {"Other.ERROR", 0, "Other.host.user.log.ERROR.20201101-101010.16", true},
        // An editor that has run for a week without a line still writes to its log.
        {"Kaleon." + host + ".user.log.INFO.20201101-101010." + living, 8, nullptr, true},
        {"Kaleon." + host + ".user.log.INFO.20201101-101010." + std::to_string(ended), 8, nullptr, false},
        // A process of that id on another host, whose name ends in this one's, is none of this one's.
        {"Kaleon." + other + "." + host + ".user.log.INFO.20201101-101010." + living, 8, nullptr, false},
    };
    for (const Entry& e : entries) {
        const QString path = logs.filePath(QString::fromStdString(e.name));
        if (e.target != nullptr) {
            QFile::link(QString::fromLatin1(e.target), path);
            continue;
        }
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("a line\n");
        file.flush();
        file.setFileTime(QDateTime::currentDateTime().addDays(-e.age), QFileDevice::FileModificationTime);
    }

    App::InitGlog("Kaleon");
    LOG(INFO) << "a line of this run";
    google::FlushLogFiles(google::INFO);

    int wrong = 0;
    for (const Entry& e : entries) {
        const QFileInfo entry(logs.filePath(QString::fromStdString(e.name)));
        if ((entry.exists() || entry.isSymLink()) != e.kept) {
            std::fprintf(stderr, "%s %s\n", e.name.c_str(), e.kept ? "was removed" : "stayed");
            ++wrong;
        }
    }
    if (!QFileInfo(logs.filePath(QStringLiteral("Kaleon.INFO"))).exists()) {
        std::fprintf(stderr, "this run's log is missing\n");
        ++wrong;
    }
    // Leaks of glog's start are no concern of this process.
    std::_Exit(wrong);
}

TEST(LoggingTest, AStartRemovesOnlyTheProgramsOldLogs)
{
    // A fresh process, not a copy of this one, which may have started glog already.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartOverEarlierLogs(), ::testing::ExitedWithCode(0), "");
}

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
