#include "TestSupport/StandInDriver.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace TestSupport {

StandInDriverRun RunWithStandInDriver(const QStringList& arguments, std::chrono::seconds bound)
{
    StandInDriverRun run;
    const QTemporaryDir folder;
    const QString mark = folder.filePath(QStringLiteral("loads"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LIBGL_DRIVERS_PATH"), QStringLiteral(KALEON_STANDIN_DRIVERS_PATH));
    environment.insert(QStringLiteral("KALEON_STANDIN_DRIVER_MARK"), mark);
    // The launcher's files belong to this run's own tests.
    environment.remove(QStringLiteral("KALEON_TEST_CURRENT"));
    environment.remove(QStringLiteral("KALEON_TEST_SKIPS"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    // QProcess takes milliseconds: the 90 s default gives 90000.
    run.finished = child.waitForFinished(static_cast<int>(std::chrono::milliseconds(bound).count()));
    if (!run.finished) {
        // Killed and then waited for without a bound, so the child is gone on return and its
        // output can still be read.
        child.kill();
        child.waitForFinished(-1);
    }
    run.output = child.readAll();
    if (run.finished && child.exitStatus() == QProcess::NormalExit)
        run.exitCode = child.exitCode();
    // Read before the temporary folder, and the mark in it, are removed at return.
    run.reached = QFile::exists(mark);
    return run;
}

} // namespace TestSupport
