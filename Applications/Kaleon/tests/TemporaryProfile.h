#pragma once

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdlib>

namespace ShellTestSupport {

// A home folder of its own for an editor run: HOME and the XDG configuration, data, cache and
// (private) runtime folders inside one temporary folder, removed with the object.
class TemporaryProfile
{
public:
    TemporaryProfile()
    {
        for (const char* folder : {"config", "data", "cache", "run"})
            QDir(m_root.path()).mkpath(QString::fromLatin1(folder));
        QFile::setPermissions(Path("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QString Path(const char* name) const { return m_root.filePath(QString::fromUtf8(name)); }

    // The variables that point a process at the profile.
    QProcessEnvironment Variables() const
    {
        QProcessEnvironment variables;
        variables.insert(QStringLiteral("HOME"), m_root.path());
        variables.insert(QStringLiteral("XDG_CONFIG_HOME"), Path("config"));
        variables.insert(QStringLiteral("XDG_DATA_HOME"), Path("data"));
        variables.insert(QStringLiteral("XDG_CACHE_HOME"), Path("cache"));
        variables.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path("run"));
        return variables;
    }

    // Points this process at the profile.
    void Enter() const
    {
        const QProcessEnvironment variables = Variables();
        for (const QString& name : variables.keys())
            setenv(name.toLocal8Bit().constData(), variables.value(name).toLocal8Bit().constData(), 1);
    }

private:
    QTemporaryDir m_root;
};

} // namespace ShellTestSupport
