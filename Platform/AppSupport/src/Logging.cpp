#include "App/Logging.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <glog/logging.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>

#include <signal.h>
#include <sys/utsname.h>

namespace App {

namespace {

// How long a log file stays after its last line: a week of runs for a report of a problem.
constexpr int kLogDays = 7;

// Whether the log is one that a process that still runs writes to: the editor may run for days
// without a line. Its name holds the host's name and ends in the process's id, which it gives.
bool Written(const QRegularExpressionMatch& log, const QString& ofThisHost)
{
    bool number = false;
    const qint64 pid = log.captured(1).toLongLong(&number);
    return log.captured(0).startsWith(ofThisHost) && number && pid > 0 && pid <= std::numeric_limits<pid_t>::max()
        && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// Removes what glog wrote for the program name in folder and nobody has written to for
// kLogDays ("<name>.<host>.<user>.log.<severity>.<yyyymmdd-hhmmss>.<pid>") unless its process
// runs still, then glog's links "<name>.<severity>" that no longer lead to a file. glog 0.6's own
// cleaner would see only the files of this host and user and of the severities written in this run.
void RemoveOldLogs(const QString& folder, const std::string& name)
{
    const QString program = QRegularExpression::escape(QFile::decodeName(name.c_str()));
    const QString severity = QStringLiteral("\\.(?:INFO|WARNING|ERROR|FATAL)");
    const QRegularExpression logFile(QRegularExpression::anchoredPattern(
        program + QStringLiteral("\\..+\\..+\\.log") + severity + QStringLiteral("\\.\\d{8}-\\d{6}\\.(\\d+)")));
    // The start of this host's logs: the host's name as glog has it, from uname.
    utsname system{};
    const QString ofThisHost = ::uname(&system) == 0
        ? QFile::decodeName(name.c_str()) + QLatin1Char('.') + QFile::decodeName(system.nodename) + QLatin1Char('.')
        : QString();
    const QRegularExpression link(QRegularExpression::anchoredPattern(program + severity));
    const QDateTime limit = QDateTime::currentDateTimeUtc().addDays(-kLogDays);
    const QDir dir(folder);
    // Links that lead nowhere are "system" entries to QDir.
    const QDir::Filters entries = QDir::Files | QDir::System | QDir::Hidden;
    for (const QFileInfo& entry : dir.entryInfoList(entries)) {
        const QRegularExpressionMatch log = logFile.match(entry.fileName());
        if (entry.isSymLink() || entry.lastModified() >= limit || !log.hasMatch() || Written(log, ofThisHost))
            continue;
        if (!QFile::remove(entry.filePath()))
            LOG(WARNING) << "Cannot remove the old log " << entry.filePath().toStdString();
    }
    for (const QFileInfo& entry : dir.entryInfoList(entries)) {
        if (entry.isSymLink() && !entry.exists() && link.match(entry.fileName()).hasMatch())
            QFile::remove(entry.filePath());
    }
}

} // namespace

void InitGlog(const std::string& productSettingsId)
{
    static std::once_flag once;
    std::call_once(once, [&productSettingsId] {
        if (google::IsGoogleLoggingInitialized())
            return;
        // glog keeps the pointer it is given as the program name for its whole run.
        static std::string name;
        for (const char c : productSettingsId.empty() ? std::string("Kaleon") : productSettingsId)
            name += (c == '/' || c == '\\' || c == '.') ? '_' : c;
        const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                                   .filePath(QStringLiteral("logs"));
        const bool ownFolder = QDir().mkpath(folder);
        if (ownFolder)
            FLAGS_log_dir = QFile::encodeName(folder).toStdString();
        google::InitGoogleLogging(name.c_str());
        if (ownFolder)
            RemoveOldLogs(folder, name);
    });
}

} // namespace App

namespace Logging {

namespace {

bool FromEnvironment(const char* variable, int& value)
{
    const char* text = std::getenv(variable);
    if (text == nullptr || *text == '\0')
        return false;
    const char* end = text + std::strlen(text);
    int parsed = 0;
    const auto result = std::from_chars(text, end, parsed);
    if (result.ec != std::errc() || result.ptr != end)
        return false;
    value = parsed;
    return true;
}

} // namespace

void SetLogLevel(int level) { FLAGS_v = level; }

void SetLogBufLevel(int level) { FLAGS_logbuflevel = level; }

bool ResetLogLevelToEnvironment() { return FromEnvironment("GLOG_v", FLAGS_v); }

bool ResetLogBufLevelToEnvironment() { return FromEnvironment("GLOG_logbuflevel", FLAGS_logbuflevel); }

} // namespace Logging
