#pragma once

// What the process tests share that run the editor in-process in a child run of their own program
// ("--editor"): the child says what it saw, one "key=value" a line on its standard output, and
// the test reads it.

#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace ShellTestSupport {

// In the child: reports value under key.
inline void Report(const QString& key, const QString& value)
{
    std::fprintf(stdout, "%s=%s\n", key.toUtf8().constData(), value.toUtf8().constData());
    std::fflush(stdout);
}

struct ChildRun
{
    bool finished = false;
    // -1 when the child did not end by itself.
    int exitCode = -1;
    QMap<QString, QString> reported;
    // The end of its standard error.
    QString log;
};

// Runs this program with "--editor" and arguments, for timeoutMs at most.
inline ChildRun RunChildProcess(const QStringList& arguments, int timeoutMs)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--editor")} + arguments);
    ChildRun run;
    run.finished = child.waitForFinished(timeoutMs);
    if (!run.finished) {
        child.kill();
        child.waitForFinished();
    }
    run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            run.reported.insert(line.left(equals), line.mid(equals + 1));
    }
    run.log = QString::fromLocal8Bit(child.readAllStandardError()).right(8000);
    return run;
}

} // namespace ShellTestSupport
