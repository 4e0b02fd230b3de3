/*
 * Finds the program's folder and the application root that resources are looked up under.
 * SetAppRoot stores an explicit root in a mutex-guarded static, and GetAppRoot returns that root
 * first. With no root set, GetAppRoot derives one from ProgramFolder. Paths coming from Qt pass
 * through QFile::encodeName, so they keep the local 8-bit file-name encoding.
 */
#include "Core/AppLocations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <mutex>

namespace Core {

namespace {

std::mutex s_rootMutex;
// An empty root means none was set, so storing an empty path makes GetAppRoot derive the root
// again.
ioPath s_root;

ioPath FromQt(const QString& path) { return ioPath(QFile::encodeName(path).toStdString()); }

} // namespace

ioPath ProgramFolder()
{
    if (QCoreApplication::instance() != nullptr)
        return FromQt(QCoreApplication::applicationDirPath());
    // Before the application object exists Qt cannot tell; the kernel can. Never the working
    // folder: the root stands in when even that fails.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    // canonicalFilePath is empty when the link cannot be resolved.
    return program.isEmpty() ? ioPath("/") : FromQt(QFileInfo(program).path());
}

ioPath InProgramFolder(const ioPath& file)
{
    if (std::filesystem::u8path(file.utf8string()).is_absolute())
        return file;
    return ProgramFolder() / file;
}

const AppLocations* AppLocations::GetLocations()
{
    static const AppLocations locations;
    return &locations;
}

void AppLocations::SetAppRoot(const ioPath& root)
{
    const std::lock_guard<std::mutex> lock(s_rootMutex);
    s_root = root;
}

AppLocations::~AppLocations() = default;

ioPath AppLocations::GetAppRoot() const
{
    {
        const std::lock_guard<std::mutex> lock(s_rootMutex);
        if (!s_root.empty())
            return s_root;
    }
    const QString program = QString::fromStdString(ProgramFolder().utf8string());
    const QString shared = QDir(program).filePath(QStringLiteral("../share/kaleon"));
    // Example: the program is in /opt/k/bin, which has no resources folder, but
    // /opt/k/share/kaleon/resources exists. The result is /opt/k/share/kaleon, once cleanPath has
    // removed the "..".
    if (!QDir(program).exists(QStringLiteral("resources")) && QDir(shared).exists(QStringLiteral("resources")))
        return FromQt(QDir::cleanPath(shared));
    return FromQt(program);
}

} // namespace Core
