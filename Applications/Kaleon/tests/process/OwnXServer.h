#pragma once

// What the tests that end the editor's X session under it share: a virtual X server of the
// test's own, and the leak suppressions of a process whose X connection broke.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace ShellTestSupport {

// Qt 5.15's xcb plugin, on a broken connection: "The X11 connection broke ... Did the X11 server
// die?" and exit(1).
constexpr int kQtLostConnectionStatus = 1;

// A virtual X server of the test's own (KALEON_XVFB), killed when the test wants the session to
// end; its display number comes from -displayfd.
class OwnXServer
{
public:
    OwnXServer()
    {
        constexpr int kStartMs = 60000;
        m_server.setProcessChannelMode(QProcess::SeparateChannels);
        m_server.start(QStringLiteral(KALEON_XVFB),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("1280x800x24")});
        QByteArray number;
        while (!number.endsWith('\n') && m_server.waitForReadyRead(kStartMs))
            number += m_server.readAllStandardOutput();
        number = number.trimmed();
        if (!number.isEmpty())
            m_display = QLatin1Char(':') + QString::fromLatin1(number);
    }

    ~OwnXServer() { Kill(); }

    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    // Empty when the server did not start.
    QString Display() const { return m_display; }
    qint64 Pid() const { return m_server.processId(); }

    void Kill()
    {
        m_server.kill();
        m_server.waitForFinished();
    }

private:
    QProcess m_server;
    QString m_display;
};

// The build's leak suppressions (KALEON_LSAN_SUPPRESSIONS) and two more, written as file:
// on a lost connection Qt ends the process by exit() without the application's end, and part of
// fontconfig's configuration, which only the platform's font database frees, then shows as a
// leak; so does what Mesa's GLX keeps for the OpenGL probe's display when the probe gives up on
// it broken. The file's name, or empty when it cannot be written.
inline QString LostConnectionSuppressions(const QString& file)
{
    QFile shared(QStringLiteral(KALEON_LSAN_SUPPRESSIONS));
    QFile own(file);
    if (!shared.open(QIODevice::ReadOnly) || !own.open(QIODevice::WriteOnly) ||
        own.write(shared.readAll() + "\nleak:libfontconfig.so\nleak:libGLX_mesa.so\n") < 0)
        return {};
    return own.fileName();
}

// This process's environment for an editor on display whose X server a test may kill: the
// profile's variables (HOME, the XDG folders), Qt's X platform, glog at the start's verbose level
// on standard error, LeakSanitizer's suppressions of a lost connection written as lsanFile and
// AddressSanitizer's of the build (asanSuppressions).
inline QProcessEnvironment LostDisplayEnvironment(const QProcessEnvironment& profile, const QString& display,
                                                  const QString& lsanFile, const QString& asanSuppressions)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(profile);
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("GLOG_logtostderr"), QStringLiteral("1"));
    environment.insert(QStringLiteral("GLOG_v"), QStringLiteral("30"));
    environment.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=") + LostConnectionSuppressions(lsanFile));
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) +
                                                           QStringLiteral("suppressions=") + asanSuppressions);
    return environment;
}

} // namespace ShellTestSupport
