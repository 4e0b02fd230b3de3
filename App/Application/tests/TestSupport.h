#pragma once

#include "Application.h"
#include "ILookAndFeelManager.h"
#include "ISplash.h"
#include "LifetimeManager.h"

#include "App/ICustomizationManager.h"

#include <glog/logging.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace TestSupport {

// A look-and-feel manager that only remembers what it was told.
struct FakeLookAndFeel : App::ILookAndFeelManager
{
    void Initialize(const std::string& l, const std::string& t) override { SetLocale(l), SetTheme(t); }
    const std::string& GetCurrentLocale() const override { return locale; }
    const std::list<std::string>& GetLocales() const override { return locales; }
    const std::list<std::string>& GetThemes() const override { return themes; }
    void SetLocale(const std::string& l) override { locale = l; }
    void SetTheme(const std::string& t) override { theme = t; }
    const std::string& GetCurrentTheme() const override { return theme; }
    std::string GetLocalizedThemeName(const std::string& t) const override { return t; }
    void ApplyTheme(const ThemeDescription&) override {}
    std::string GetUnitedStylesheet() override { return {}; }
    std::string GetDefaultLocale() const override { return "unknown"; }
    void RegisterObserver(App::ILookAndFeelObserver*) override {}
    void UnregisterObserver(App::ILookAndFeelObserver*) override {}

    std::string locale, theme;
    std::list<std::string> locales, themes;
};

// The process's one application object, built by the test main without the mutex.
inline App::Application& TheApplication() { return *static_cast<App::Application*>(QCoreApplication::instance()); }

// The lifetime manager the application object was built with (its start runs only once).
std::shared_ptr<App::LifetimeManager> OriginalLifetime();

// Exit code of the mutex probe for a name: 0 took it, 1 busy, other values failed.
int RunMutexProbe(const std::string& name);

// Processes events until pred holds or boundMs have passed; returns pred(). The minute only ends
// a wait for what never comes: a worker averaging a large picture under the sanitizers, on one
// core beside a busy loop, takes far longer than five seconds. A wait that may end the test
// otherwise than as failed (skipped) has a bound of its own, which it names.
inline bool WaitUntil(const std::function<bool()>& pred, qint64 boundMs = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!pred() && timer.elapsed() < boundMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return pred();
}

// Collects the log messages written while it lives.
class LogCapture : public google::LogSink
{
public:
    LogCapture() { google::AddLogSink(this); }
    ~LogCapture() override { google::RemoveLogSink(this); }

    void send(google::LogSeverity severity, const char*, const char*, int, const google::LogMessageTime&,
              const char* message, size_t length) override
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_messages.push_back({severity, std::string(message, length)});
    }

    std::vector<std::string> Messages(google::LogSeverity severity) const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::string> texts;
        for (const auto& message : m_messages) {
            if (message.first == severity)
                texts.push_back(message.second);
        }
        return texts;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::pair<google::LogSeverity, std::string>> m_messages;
};

class FakeCustomization : public App::ICustomizationManager
{
public:
    FakeCustomization(std::string product, std::string organization, std::string partner, Core::Version version)
        : m_product(std::move(product)), m_organization(std::move(organization)), m_partner(std::move(partner)),
          m_version(version)
    {
    }
    std::string GetProductName() const override { return m_product; }
    std::string GetOrganizationName() const override { return m_organization; }
    std::string GetPartnerName() const override { return m_partner; }
    Core::Version GetProductVersion() const override { return m_version; }
    std::string GetModuleName() const override { return m_product; }
    void SetCurrentLocale(const std::string&) override {}
    std::pair<std::string, std::string> GetUserAgent() const override { return userAgent; }
    bool RegisterEmailOnFirstStart() const override { return registerEmail; }
    std::string GetUrlOnFirstStart() const override { return urlOnFirstStart; }

    std::pair<std::string, std::string> userAgent;
    bool registerEmail = false;
    std::string urlOnFirstStart;

private:
    std::string m_product;
    std::string m_organization;
    std::string m_partner;
    Core::Version m_version;
};

// XDG_RUNTIME_DIR pointed, while this lives, at a folder of another user's, as "sudo -u other"
// or "su" leave it: for root, whom no folder keeps out, its lock folder is another user's; for
// anyone else the folder cannot be entered.
class ForeignRuntimeFolder
{
public:
    ForeignRuntimeFolder() : m_previous(qgetenv("XDG_RUNTIME_DIR")), m_path(QFile::encodeName(m_folder.path()))
    {
        if (::geteuid() == 0) {
            const QByteArray locks = m_path + "/kaleon";
            EXPECT_EQ(0, ::mkdir(locks.constData(), 0700));
            EXPECT_EQ(0, ::chown(locks.constData(), kNobody, kNobody));
        } else {
            EXPECT_EQ(0, ::chmod(m_path.constData(), 0));
        }
        qputenv("XDG_RUNTIME_DIR", m_path);
    }
    ~ForeignRuntimeFolder()
    {
        ::chmod(m_path.constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", m_previous);
    }
    ForeignRuntimeFolder(const ForeignRuntimeFolder&) = delete;
    ForeignRuntimeFolder& operator=(const ForeignRuntimeFolder&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    const QTemporaryDir m_folder;
    const QByteArray m_previous;
    const QByteArray m_path;
};

// Counts the calls of Hide.
struct FakeSplash : App::ISplash
{
    void Show() override {}
    void Hide() override { ++hides; }
    void SetText(std::string) override {}
    void SetTextColor(const QColor&) override {}
    void SetTextFont(const QFont&) override {}
    int hides = 0;
};

} // namespace TestSupport
