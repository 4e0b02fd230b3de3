/*
 * Makes the folders under one temporary root and the variables that name them. Variables hands
 * them to a child's environment, and Enter writes them into this process's own environment,
 * replacing any value set before.
 */
#include "TestSupport/TemporaryHome.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace TestSupport {

TemporaryHome::TemporaryHome()
{
    // Each folder sits directly under the root, as Path names it: Path("run") is <root>/run.
    for (const char* folder : {"config", "data", "cache", "run", "tmp"})
        QDir(m_root.path()).mkpath(QString::fromLatin1(folder));
    // Qt refuses a runtime folder that others may read.
    QFile::setPermissions(Path("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString TemporaryHome::Path(const char* name) const { return m_root.filePath(QString::fromUtf8(name)); }

QProcessEnvironment TemporaryHome::Variables() const
{
    QProcessEnvironment variables;
    variables.insert(QStringLiteral("HOME"), m_root.path());
    variables.insert(QStringLiteral("XDG_CONFIG_HOME"), Path("config"));
    variables.insert(QStringLiteral("XDG_DATA_HOME"), Path("data"));
    variables.insert(QStringLiteral("XDG_CACHE_HOME"), Path("cache"));
    variables.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path("run"));
    variables.insert(QStringLiteral("TMPDIR"), Path("tmp"));
    return variables;
}

void TemporaryHome::Enter() const
{
    const QProcessEnvironment variables = Variables();
    // Names and values go through QFile::encodeName, into the bytes the file system takes under
    // the locale's encoding.
    for (const QString& name : variables.keys())
        setenv(QFile::encodeName(name).constData(), QFile::encodeName(variables.value(name)).constData(), 1);
}

} // namespace TestSupport
