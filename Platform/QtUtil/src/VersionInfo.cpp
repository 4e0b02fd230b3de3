/*
 * Formats a version as major.minor.patch and builds a one-line hardware description from Qt's
 * system information, /proc/cpuinfo and sysinfo.
 */
#include "Util/VersionInfo.h"

#include <QSysInfo>

#include <fstream>
#include <sstream>

#include <sys/sysinfo.h>

namespace Util {

namespace {

std::string ProcessorModel()
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        // This is a starts-with test. The first model name line with text after its colon wins,
        // and a missing file yields the fallback.
        if (line.rfind("model name", 0) == 0) {
            const auto colon = line.find(':');
            const auto model = colon == std::string::npos ? colon : line.find_first_not_of(" \t", colon + 1);
            // A line with nothing after the colon names no model (and substr(npos) would throw).
            if (model != std::string::npos)
                return line.substr(model);
        }
    }
    return "unknown processor";
}

} // namespace

QString GenerateApplicationVisibleVersion(const Core::Version& version)
{
    return QStringLiteral("%1.%2.%3").arg(version.major).arg(version.minor).arg(version.patch);
}

std::string GetHardwareInfo()
{
    std::ostringstream text;
    text << "Hardware: " << QSysInfo::prettyProductName().toStdString() << ", " << QSysInfo::currentCpuArchitecture().toStdString()
         << ", " << ProcessorModel();
    struct sysinfo memory {};
    if (::sysinfo(&memory) == 0)
        text << ", RAM " << (static_cast<unsigned long long>(memory.totalram) * memory.mem_unit) / (1024 * 1024) << " MB";
    return text.str();
}

} // namespace Util
