#include "App/Logging.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <glog/logging.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace App {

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
        if (QDir().mkpath(folder))
            FLAGS_log_dir = QFile::encodeName(folder).toStdString();
        google::InitGoogleLogging(name.c_str());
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
