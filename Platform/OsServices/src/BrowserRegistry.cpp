/*
 * Lists the web browser executables found on this Linux machine for the browser registry
 * interface. For the current user, StartMenuCommands takes each colon-separated $BROWSER entry and
 * then the desktop default; for the machine, it looks up a fixed list of names on PATH. ProgramOf
 * turns a command into the full path of its first word, and DesktopDefaultBrowser finds that
 * command through xdg-settings and the Exec line of a desktop file. AppendOnce drops empty and
 * repeated paths, so each list holds distinct paths in the order they were found.
 */
#include "Util/BrowserRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTextStream>

#include <utility>

namespace Util {

namespace {

// Executable names of the common browsers, most common first.
const char* const kKnownBrowsers[] = {
    "firefox", "firefox-esr", "google-chrome", "google-chrome-stable", "chromium", "chromium-browser",
    "microsoft-edge", "microsoft-edge-stable", "opera", "brave-browser", "vivaldi", "epiphany-browser", "konqueror",
};

// How long the desktop may take to name its default browser.
constexpr int kXdgSettingsTimeoutMs = 3000;

// The full path of the program a command starts; empty when it names none found.
QString ProgramOf(const QString& command)
{
    // Shell-like quoting is applied, so "\"/opt/My Browser/run\" %u" gives program "/opt/My
    // Browser/run", and later words such as field codes are dropped.
    const QStringList words = QProcess::splitCommand(command);
    if (words.isEmpty())
        return {};
    const QString program = words.first();
    // cleanPath turns "/usr/bin/../bin/firefox" into "/usr/bin/firefox", so AppendOnce's exact
    // comparison can match it with the same browser found another way.
    if (QDir::isAbsolutePath(program))
        return QFileInfo(program).isFile() ? QDir::cleanPath(program) : QString();
    // A relative path with a folder in it depends on the working folder: not a browser.
    if (program.contains(QLatin1Char('/')))
        return {};
    // A bare name is searched for on PATH; the result is empty when nothing is found.
    return QStandardPaths::findExecutable(program);
}

// The Exec line of a desktop entry's main group.
QString ExecOf(const QString& desktopFile)
{
    QFile file(desktopFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream stream(&file);
    bool inMainGroup = false;
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        // Each "[...]" header switches group, so Exec keys of other groups such as "[Desktop
        // Action new-window]" are ignored, and the first Exec of the main group wins. Its value is
        // returned raw for ProgramOf to split.
        if (line.startsWith(QLatin1Char('[')))
            inMainGroup = line == QLatin1String("[Desktop Entry]");
        else if (inMainGroup && line.startsWith(QLatin1String("Exec=")))
            return line.mid(5);
    }
    return {};
}

void AppendOnce(QStringList& list, const QString& path)
{
    // The comparison is exact and case-sensitive.
    if (!path.isEmpty() && !list.contains(path))
        list.append(path);
}

} // namespace

QString DesktopDefaultBrowser()
{
    const QString xdgSettings = QStandardPaths::findExecutable(QStringLiteral("xdg-settings"));
    if (xdgSettings.isEmpty())
        return {};
    QProcess process;
    process.start(xdgSettings, {QStringLiteral("get"), QStringLiteral("default-web-browser")}, QIODevice::ReadOnly);
    // On timeout the process is killed and waited for up to another 3 s, so a call can block for
    // about 6 s.
    if (!process.waitForFinished(kXdgSettingsTimeoutMs)) {
        process.kill();
        process.waitForFinished(kXdgSettingsTimeoutMs);
        return {};
    }
    // Trimming drops the trailing newline: "firefox.desktop\n" gives "firefox.desktop".
    const QString id = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    // A desktop-file id, never a path.
    if (!id.endsWith(QLatin1String(".desktop")) || id.contains(QLatin1Char('/')) || id.startsWith(QLatin1Char('.')))
        return {};
    // Searches the standard application folders, the user's own first, for the id's file.
    const QString desktopFile = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    return desktopFile.isEmpty() ? QString() : ProgramOf(ExecOf(desktopFile));
}

IBrowserRegistry::~IBrowserRegistry() = default;

SystemBrowserRegistry::SystemBrowserRegistry(std::function<QString()> desktopDefault)
    : m_desktopDefault(std::move(desktopDefault))
{
}

SystemBrowserRegistry::~SystemBrowserRegistry() = default;

QStringList SystemBrowserRegistry::MuiCacheKeys() const { return {}; }

QStringList SystemBrowserRegistry::StartMenuCommands(Root root) const
{
    QStringList commands;
    switch (root) {
    case Root::CurrentUser: {
        const QString browsers = QProcessEnvironment::systemEnvironment().value(QStringLiteral("BROWSER"));
        // Entries that do not resolve to an existing program are skipped: "firefox:/no/such" keeps
        // only firefox's path.
        for (const QString& command : browsers.split(QLatin1Char(':'), Qt::SkipEmptyParts))
            AppendOnce(commands, ProgramOf(command));
        // The default comes after $BROWSER and is dropped when already listed or empty; it is
        // asked for on every call, which may start xdg-settings each time.
        AppendOnce(commands, m_desktopDefault());
        break;
    }
    case Root::LocalMachine:
        for (const char* name : kKnownBrowsers)
            AppendOnce(commands, QStandardPaths::findExecutable(QLatin1String(name)));
        break;
    }
    return commands;
}

} // namespace Util
