#pragma once

// A memory cgroup of its own for a child process of a test: made under the group this process is
// in (v1, or v2 where a child group gets the memory controller), removed with the object. The
// child moves itself into it and sets its limit; the test reads what the kernel did there.

#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <optional>

#include <unistd.h>

namespace TestSupport {

class MemoryGroup
{
public:
    enum class Version { V1, V2 };

    // The group's files of one version, for a process that is given only its folder.
    struct Files
    {
        Version version;
        QString folder;

        QString Limit() const { return File(version == Version::V1 ? "memory.limit_in_bytes" : "memory.max"); }
        QString Usage() const { return File(version == Version::V1 ? "memory.usage_in_bytes" : "memory.current"); }
        QString Peak() const { return File(version == Version::V1 ? "memory.max_usage_in_bytes" : "memory.peak"); }
        // Where the count of processes the kernel ended for want of memory is, as "oom_kill N".
        QString Events() const { return File(version == Version::V1 ? "memory.oom_control" : "memory.events"); }
        QString Processes() const { return File("cgroup.procs"); }
        QString File(const char* name) const { return folder + QLatin1Char('/') + QLatin1String(name); }

        QString VersionName() const { return version == Version::V1 ? QStringLiteral("v1") : QStringLiteral("v2"); }
        static std::optional<Version> VersionNamed(const QString& name)
        {
            if (name == QLatin1String("v1"))
                return Version::V1;
            if (name == QLatin1String("v2"))
                return Version::V2;
            return std::nullopt;
        }

        // Moves the calling process into the group.
        bool Enter() const { return Write(Processes(), QByteArray::number(qint64(::getpid()))); }
        bool SetLimit(quint64 bytes) const { return Write(Limit(), QByteArray::number(bytes)); }
        // No limit: what the process allocates after its work (the leak check at exit) is not judged.
        bool LiftLimit() const { return Write(Limit(), version == Version::V1 ? "-1" : "max"); }
        std::optional<quint64> ReadUsage() const { return Number(Usage()); }
        std::optional<quint64> ReadPeak() const { return Number(Peak()); }
        std::optional<quint64> OomKills() const
        {
            const std::optional<QByteArray> text = Read(Events());
            if (!text)
                return std::nullopt;
            for (const QByteArray& line : text->split('\n')) {
                const QList<QByteArray> words = line.simplified().split(' ');
                if (words.size() == 2 && words[0] == "oom_kill") {
                    bool ok = false;
                    const quint64 kills = words[1].toULongLong(&ok);
                    if (ok)
                        return kills;
                }
            }
            return std::nullopt;
        }
    };

    // A new group named name under the one this process is in; when none can be made, why is
    // set and the object is empty.
    explicit MemoryGroup(const QString& name)
    {
        if (::geteuid() != 0) {
            m_why = QStringLiteral("not root: a memory cgroup cannot be made");
            return;
        }
        const std::optional<QByteArray> mounts = Read(QStringLiteral("/proc/self/mountinfo"));
        const std::optional<QByteArray> groups = Read(QStringLiteral("/proc/self/cgroup"));
        if (!mounts || !groups) {
            m_why = QStringLiteral("/proc/self/mountinfo or /proc/self/cgroup cannot be read");
            return;
        }
        // v1 where it is mounted: there the memory controller is not in v2's hierarchy.
        for (const Version version : {Version::V1, Version::V2}) {
            const std::optional<QString> own = OwnGroup(version, *mounts, *groups);
            if (!own)
                continue;
            const QString folder = *own + QLatin1Char('/') + name;
            if (!QDir().mkdir(folder)) {
                m_why = QStringLiteral("%1 cannot be made: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
                return;
            }
            m_files = Files{version, folder};
            // v2 gives a child group the memory controller only where its parent hands it down.
            if (version == Version::V2 && !QFileInfo::exists(m_files->Limit()))
                Write(*own + QStringLiteral("/cgroup.subtree_control"), "+memory");
            if (!QFileInfo::exists(m_files->Limit())) {
                m_why = QStringLiteral("%1 has no memory.max: the memory controller is not handed down").arg(folder);
                Remove();
                return;
            }
            return;
        }
        m_why = QStringLiteral("no memory controller (cgroup v1 or v2) holds this process");
    }

    ~MemoryGroup() { Remove(); }
    MemoryGroup(const MemoryGroup&) = delete;
    MemoryGroup& operator=(const MemoryGroup&) = delete;

    explicit operator bool() const { return m_files.has_value(); }
    const QString& Why() const { return m_why; }
    const Files& Group() const { return *m_files; }

    static std::optional<QByteArray> Read(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }

    static bool Write(const QString& path, const QByteArray& text)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush();
    }

    static std::optional<quint64> Number(const QString& path)
    {
        const std::optional<QByteArray> text = Read(path);
        bool ok = false;
        const quint64 number = text ? text->trimmed().toULongLong(&ok) : 0;
        return ok ? std::optional<quint64>(number) : std::nullopt;
    }

private:
    // The folder of the group of version this process is in, from where its hierarchy is mounted.
    static std::optional<QString> OwnGroup(Version version, const QByteArray& mounts, const QByteArray& groups)
    {
        std::optional<QByteArray> path;
        for (const QByteArray& line : groups.split('\n')) {
            // "id:controllers:path"; v2's is "0::path".
            const QList<QByteArray> fields = line.split(':');
            if (fields.size() < 3)
                continue;
            const bool v2 = fields[0] == "0" && fields[1].isEmpty();
            if (version == Version::V2 ? v2 : fields[1].split(',').contains("memory"))
                path = line.mid(fields[0].size() + fields[1].size() + 2);
        }
        if (!path)
            return std::nullopt;
        for (const QByteArray& line : mounts.split('\n')) {
            // "id parent major:minor root mountpoint options ... - type source superoptions".
            const int dash = line.indexOf(" - ");
            if (dash < 0)
                continue;
            const QList<QByteArray> before = line.left(dash).split(' ');
            const QList<QByteArray> after = line.mid(dash + 3).split(' ');
            if (before.size() < 5 || after.size() < 3)
                continue;
            const bool fits = version == Version::V2
                                  ? after[0] == "cgroup2"
                                  : after[0] == "cgroup" && after[2].split(',').contains("memory");
            const QByteArray& root = before[3];
            if (!fits || !(path->startsWith(root)))
                continue;
            const QString folder = QString::fromUtf8(before[4] + (root == "/" ? *path : path->mid(root.size())));
            if (version == Version::V2) {
                const std::optional<QByteArray> controllers = Read(folder + QStringLiteral("/cgroup.controllers"));
                if (!controllers || !controllers->simplified().split(' ').contains("memory"))
                    continue;
            }
            return folder;
        }
        return std::nullopt;
    }

    void Remove()
    {
        if (!m_files)
            return;
        // Its processes have ended; pages still charged to it go to its parent.
        if (::rmdir(QFile::encodeName(m_files->folder).constData()) != 0)
            qWarning("%s cannot be removed: %s", qPrintable(m_files->folder), std::strerror(errno));
        m_files.reset();
    }

    std::optional<Files> m_files;
    QString m_why;
};

} // namespace TestSupport
