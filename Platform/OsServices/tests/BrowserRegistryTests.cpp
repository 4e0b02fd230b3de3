/*
 * Tests SystemBrowserRegistry against a temporary folder that stands in for the system through
 * PATH, XDG_DATA_DIRS and XDG_DATA_HOME. It also checks that RunningExecutables finds this test
 * process. Fixture members are built in declaration order, so root exists before the variables
 * point into it, and they are restored in reverse order when each test ends.
 */
#include "Util/BrowserRegistry.h"
#include "Util/ProcessList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

#include <algorithm>

namespace {

using Root = Util::IBrowserRegistry::Root;

// Sets an environment variable while it lives.
class ScopedEnvironment
{
public:
    // Records whether the variable was set and its old value, so the destructor either restores
    // that value or unsets a variable that was absent.
    ScopedEnvironment(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnvironment() { m_had ? qputenv(m_name, m_old) : qunsetenv(m_name); }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// A folder standing in for the whole system: its "bin" is the only PATH, its "share" the only
// data folder, and $BROWSER is whatever the test says.
class SystemBrowserRegistryTest : public ::testing::Test
{
protected:
    QTemporaryDir root;
    ScopedEnvironment path{"PATH", QFile::encodeName(root.filePath("bin"))};
    ScopedEnvironment dataDirs{"XDG_DATA_DIRS", QFile::encodeName(root.filePath("share"))};
    ScopedEnvironment dataHome{"XDG_DATA_HOME", QFile::encodeName(root.filePath("home"))};

    // Creates parent folders as needed and returns the full path; executable files get owner-only
    // read, write and execute.
    QString Write(const QString& relative, const QByteArray& content, bool executable)
    {
        QDir(root.path()).mkpath(QFileInfo(relative).path());
        QFile file(root.filePath(relative));
        file.open(QIODevice::WriteOnly);
        file.write(content);
        file.close();
        if (executable)
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return file.fileName();
    }
    QString Program(const QString& relative) { return Write(relative, "#!/bin/sh\n", true); }
};

TEST_F(SystemBrowserRegistryTest, TheMachinesBrowsersAreTheKnownOnesOnThePath)
{
    const QString firefox = Program("bin/firefox");
    const QString chromium = Program("bin/chromium");
    Program("bin/not-a-browser");
    Write("bin/opera", "not executable", false);
    // not-a-browser is executable but has an unknown name, and opera has a known name but is not
    // executable, so neither is listed.
    const QStringList commands = Util::SystemBrowserRegistry().StartMenuCommands(Root::LocalMachine);
    EXPECT_EQ((QStringList{firefox, chromium}), commands);
    EXPECT_TRUE(Util::SystemBrowserRegistry().MuiCacheKeys().isEmpty());
}

TEST_F(SystemBrowserRegistryTest, TheUsersBrowsersComeFromTheVariableThenTheDesktopDefault)
{
    const QString own = Program("opt/own/firefox");
    const QString vivaldi = Program("bin/vivaldi");
    const QString chrome = Program("opt/google/chrome");
    Write("share/applications/chrome.desktop",
          "[Desktop Action new]\nExec=/bin/false\n[Desktop Entry]\nName=Chrome\nExec=\"" + QFile::encodeName(chrome) +
              "\" %U\n",
          false);
    // The stub answers only "get default-web-browser", naming the desktop entry whose [Desktop
    // Entry] Exec leads to chrome; the Exec in the earlier action group must be ignored.
    Write("bin/xdg-settings", "#!/bin/sh\n[ \"$1 $2\" = 'get default-web-browser' ] && echo chrome.desktop\n", true);
    // $BROWSER holds a full path with a %s argument, a name found on PATH, a missing program and a
    // relative path. Only the first two count, and the desktop default comes after them.
    const ScopedEnvironment browser("BROWSER", QFile::encodeName(own) + " %s:vivaldi:missing-browser:./relative:");
    EXPECT_EQ((QStringList{own, vivaldi, chrome}), Util::SystemBrowserRegistry().StartMenuCommands(Root::CurrentUser));
}

TEST_F(SystemBrowserRegistryTest, AnAnswerOfTheDesktopThatIsNoDesktopIdIsIgnored)
{
    Program("share/applications/evil");
    // A path, a name without the .desktop suffix and the bare suffix are all rejected, so nothing
    // from share/applications/evil is returned.
    for (const char* answer : {"../../bin/evil.desktop", "/etc/evil.desktop", "firefox", ".desktop"}) {
        Write("bin/xdg-settings", QByteArray("#!/bin/sh\necho '") + answer + "'\n", true);
        EXPECT_TRUE(Util::SystemBrowserRegistry().StartMenuCommands(Root::CurrentUser).isEmpty()) << answer;
    }
}

TEST(RunningExecutables, IncludeThisProcess)
{
    const std::vector<std::string> executables = Util::RunningExecutables();
    // The zero-filled buffer and size minus one keep readlink's result terminated.
    char self[4096] = {};
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
    EXPECT_NE(executables.end(), std::find(executables.begin(), executables.end(), std::string(self)));
}

} // namespace
