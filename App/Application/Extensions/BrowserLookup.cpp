/*
 * Finds a browser's executable by its file name in three places, in order: running processes, the
 * registry's record of started programs, then the Start Menu commands for the user and the
 * machine. DesktopBrowserQuery asks the desktop for its default browser once, on a worker thread,
 * and returns the answer under a mutex once it has arrived.
 */
#include "Extensions/BrowserLookup.h"

#include "Util/BrowserRegistry.h"
#include "Util/ProcessList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <glog/logging.h>

#include <set>
#include <system_error>

namespace App {

namespace {

const QString kExe = QStringLiteral(".exe");

QString FromMuiCache(const QString& name, const Util::IBrowserRegistry& registry)
{
    std::set<QString> candidates;
    for (const QString& key : registry.MuiCacheKeys()) {
        // Cuts each key after its last ".exe", so "C:\Apps\firefox.exe.FriendlyAppName" gives
        // "C:\Apps\firefox.exe". Keys without a lower-case ".exe" are passed over.
        const int end = key.lastIndexOf(kExe);
        if (end >= 0)
            candidates.insert(key.left(end) + kExe);
    }
    // The set drops duplicates and sorts them, so among several matches the alphabetically first
    // existing path wins. The name must already be lower case to match.
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).fileName().toLower() == name && QFile::exists(candidate))
            return candidate;
    }
    return {};
}

QString FromStartMenu(const QString& name, const Util::IBrowserRegistry& registry)
{
    const QString wanted = name.toLower();
    for (const auto root : {Util::IBrowserRegistry::Root::CurrentUser, Util::IBrowserRegistry::Root::LocalMachine}) {
        for (QString command : registry.StartMenuCommands(root)) {
            // Quotes are stripped, so "\"C:\X\chrome.exe\"" becomes C:\X\chrome.exe. baseName
            // stops at the first dot, so "my.browser.exe" compares as "my.exe".
            command = QDir::toNativeSeparators(command.remove(QLatin1Char('"')));
            if (!command.isEmpty() && QFile::exists(command) &&
                QFileInfo(command).baseName().toLower() + kExe == wanted)
                return command;
        }
    }
    return {};
}

} // namespace

ProcessMap GetCurrentProcessMap(std::function<bool(const QString&)> filter)
{
    ProcessMap processes;
    for (const std::string& executable : Util::RunningExecutables()) {
        const QString path = QString::fromStdString(executable);
        const QString key = QFileInfo(path).fileName().toLower();
        if (filter(key))
            processes[key] = path;
    }
    return processes;
}

QString FindBrowserExecutable(const QString& name, const std::function<ProcessMap()>& processes,
                              const Util::IBrowserRegistry& registry)
{
    if (name.isEmpty())
        return {};
    // The map's keys are lower case, so only a lower-case name can be found among the running
    // processes.
    const ProcessMap running = processes();
    const auto found = running.find(name);
    if (found != running.end() && QFile::exists(found->second))
        return found->second;
    QString path = FromMuiCache(name, registry);
    if (path.isEmpty())
        path = FromStartMenu(name, registry);
    return QDir::toNativeSeparators(path);
}

DesktopBrowserQuery::DesktopBrowserQuery() = default;

DesktopBrowserQuery::~DesktopBrowserQuery()
{
    if (m_thread.joinable())
        m_thread.join();
}

QString DesktopBrowserQuery::Answer()
{
    // The thread is joined only in the destructor, so it stays joinable after it finishes and the
    // question is asked once. A failed start leaves it unjoinable, so the next call tries again.
    if (!m_thread.joinable()) {
        try {
            m_thread = std::thread([this] {
                const QString answer = Util::DesktopDefaultBrowser();
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_answer = answer;
                m_answered = true;
            });
        } catch (const std::system_error& error) {
            // The lookup goes on without the desktop's default; the next one asks again.
            LOG(WARNING) << "Cannot ask the desktop for its default browser: " << error.what();
        }
    }
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_answered ? m_answer : QString();
}

} // namespace App
