#pragma once

// The editor's own program run as a child of a process test (its "--editor" mode), on an X server
// of its own, with a profile of its own: its settings, its last session.

#include "../EditorRun.h"
#include "OwnXServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QProcess>
#include <QSettings>

namespace ShellTestSupport {

// A profile with the statistics question answered, an offline network and a photo of which the
// last session may name.
class EditorProfile : public TemporaryProfile
{
public:
    EditorProfile()
    {
        const QString settings = Path(KALEON_SETTINGS_FILE);
        QDir().mkpath(QFileInfo(settings).path());
        QFile seeded(settings);
        EXPECT_TRUE(seeded.open(QIODevice::WriteOnly) && seeded.write("[General]\nsendStatistics=true\n") > 0);
        QFile offline(Path("offline"));
        EXPECT_TRUE(offline.open(QIODevice::WriteOnly) && offline.write("offline\n") > 0);
        EXPECT_TRUE(ShellTestSupport::FlatPhoto(Qt::darkCyan).save(Path("fixture.png")));
    }

    // Where the editor keeps its last session, as the application settings name it.
    QString SessionFile() const { return Path("data/Tarsel/Kaleon/last.session"); }

    // Stores a last session that shows photo, as the end of an earlier run stores it.
    void StoreSession(const QString& photo) const
    {
        QDir().mkpath(QFileInfo(SessionFile()).path());
        QFile session(SessionFile());
        EXPECT_TRUE(session.open(QIODevice::WriteOnly) && session.write(QFile::encodeName(photo) + "\n") > 0);
        QSettings settings(Path(KALEON_APPLICATION_SETTINGS_FILE), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Open/File"), SessionFile());
        settings.setValue(QStringLiteral("Session/Id"), QStringLiteral("last"));
    }

    // The photo the stored last session shows; empty when none is stored.
    QString StoredSession() const
    {
        const QSettings settings(Path(KALEON_APPLICATION_SETTINGS_FILE), QSettings::IniFormat);
        QFile session(settings.value(QStringLiteral("Open/File")).toString());
        if (!session.open(QIODevice::ReadOnly))
            return {};
        return QFile::decodeName(session.readLine().trimmed());
    }

    bool GeometrySaved() const
    {
        const QSettings settings(Path(KALEON_APPLICATION_SETTINGS_FILE), QSettings::IniFormat);
        return !settings.value(QStringLiteral("MainWindow/Geometry")).toByteArray().isEmpty();
    }
};

// The test's program started as the child run "--editor" with arguments, in profile's
// environment with extra's variables, on an X server of its own; what it says on its standard
// error is collected.
class ChildEditor
{
public:
    ChildEditor(const EditorProfile& profile, const QStringList& arguments, const QProcessEnvironment& extra = {})
    {
        if (m_server.Display().isEmpty()) {
            m_log = QStringLiteral("the virtual X server did not start");
            return;
        }
        QProcessEnvironment environment =
            LostDisplayEnvironment(profile.Variables(), m_server.Display(), profile.Path("lsan.supp"),
                                   QStringLiteral(KALEON_ASAN_SUPPRESSIONS));
        environment.remove(QStringLiteral("KALEON_OFFLINE_EMULATION_FILE"));
        environment.insert(extra);
        m_editor.setProcessEnvironment(environment);
        m_editor.setReadChannel(QProcess::StandardError);
        m_editor.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--editor")} + arguments);
    }

    // Whether the child runs; what it says within waitMs is collected.
    bool Running(int waitMs)
    {
        if (m_server.Display().isEmpty() || !m_editor.waitForStarted() || m_editor.state() != QProcess::Running)
            return false;
        m_editor.waitForReadyRead(waitMs);
        m_log += QString::fromLocal8Bit(m_editor.readAllStandardError());
        return true;
    }

    // Whether the child ended within boundMs; if not, it is killed. Then its status is known.
    bool Finished(int boundMs)
    {
        const bool finished = m_editor.waitForFinished(boundMs);
        if (!finished) {
            m_editor.kill();
            m_editor.waitForFinished();
        }
        m_log += QString::fromLocal8Bit(m_editor.readAllStandardError());
        return finished;
    }

    // After Finished: the exit status; -1 for an end by a signal.
    int ExitCode() const { return m_editor.exitStatus() == QProcess::NormalExit ? m_editor.exitCode() : -1; }

    const QString& Log() const { return m_log; }
    QProcess& Process() { return m_editor; }
    OwnXServer& Server() { return m_server; }

private:
    OwnXServer m_server;
    QProcess m_editor;
    QString m_log;
};

} // namespace ShellTestSupport
