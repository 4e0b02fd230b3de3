#pragma once

// Fakes and helpers of the application-service tests.

#include "GlobalConstants.h"
#include "ModalAnswer.h"

#include "App/ILaunchTypeProcessor.h"
#include "App/ILinksManager.h"
#include "App/SettingsManager.h"
#include "ExternalStimulus/IGateway.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

// Readable failure messages of texts and lists of texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace TestSupport {

struct FakeLaunchType : App::ILaunchTypeProcessor
{
    explicit FakeLaunchType(int type) : type(type) {}
    App::LaunchType getProductLaunchType() const override { return static_cast<App::LaunchType>(type); }
    int type;
};

// Gives the addresses it is told and records what it is asked to open.
struct FakeLinks : App::ILinksManager
{
    QString GetUrl(App::URLKeys key) const override
    {
        const auto found = urls.find(key);
        return found == urls.end() ? QString() : found->second;
    }
    void OpenUrl(const QString& url) override { opened.push_back(url); }

    std::map<App::URLKeys, QString> urls;
    std::vector<QString> opened;
};

// Keeps the proposed actions; the test runs them when it likes.
struct HoldingGateway : ExternalStimulus::IGateway
{
    void ProposeAction(const ExternalStimulus::Action& action) override { actions.push_back(action); }
    void CancelActions(const std::string&) override {}
    bool IsBlockedActions(const std::string&) const override { return false; }

    std::vector<ExternalStimulus::Action> actions;
};

// Sets an environment variable while it lives.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// Lets the event loop run for about ms milliseconds.
inline void RunEventsFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// An executable shell script standing in for a browser: each start writes its argument count
// and its arguments, one a line, to path + ".args".
inline void WriteRecordingBrowser(const QString& path)
{
    QFile script(path);
    script.open(QIODevice::WriteOnly | QIODevice::Truncate);
    script.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.tmp\" && /bin/mv \"$0.tmp\" \"$0.args\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace TestSupport
