/*
 * Fake application services for main-window tests, each recording what it was asked so a test can
 * check it afterwards. A WindowEnvironment makes fresh fakes and installs them into the
 * application returned by TheApplication() as it is constructed, so it must be built after the
 * application and before the window. FakeController owns the statistics recorder and shares a
 * FakeSession, so a test reads their counters through the controller. Settings are written to
 * settings.ini inside a temporary folder that the environment owns and removes when it is
 * destroyed.
 */
#pragma once

// The application around a main window under test: its lifetime manager, customisation, links
// and settings are fakes that remember what they were asked; the workspace controller is one.
// The framework's test program builds the application; CTest runs each test in a process of its
// own, which the window's process-wide first-show and quit flags rely on.

#include "TestSupport.h"

#include "App/ICustomizationManager.h"
#include "App/ILinksManager.h"
#include "App/SettingsManager.h"
#include "Application.h"
#include "ILifetimeManager.h"
#include "Kaleon/IWorkspaceController.h"
#include "PhotoCore/ICoreEventHandler.h"
#include "Tarsel/Exception.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace TestSupport {

struct FakeLifetime : App::ILifetimeManager
{
    // One restart request; restarts keeps them in call order.
    struct Restart
    {
        App::WorkingMode mode;
        std::string icon;
        std::string arguments;
    };

    void RegisterEventHandler(App::ILifetimeObserver*) override {}
    void UnregisterEventHandler(App::ILifetimeObserver*) override {}
    void start() override
    {
        ++starts;
        started = true;
    }
    bool isStarted() const override { return started; }
    // Records the request and always returns false, so a test can check the mode, icon and
    // arguments the window asked for.
    bool tryToRestart(App::WorkingMode mode, const std::string& icon, std::string arguments) override
    {
        restarts.push_back({mode, icon, std::move(arguments)});
        return false;
    }
    // Quitting is always refused and never reported as in progress.
    bool tryToQuit() override { return false; }
    bool isQuitting() const override { return false; }
    void addOnStartCallback(const std::function<void()>&) override {}

    int starts = 0;
    bool started = false;
    std::vector<Restart> restarts;
};

// The framework's fake with names a test may change and the answers the window asks for.
struct WindowCustomization : FakeCustomization
{
    // The base gets fixed names, but the overrides below return the fields, so a test can change
    // product, organization or title after construction.
    WindowCustomization() : FakeCustomization("Kaleon", "Tarsel", std::string(), Core::Version()) {}

    std::string GetProductName() const override { return product; }
    std::string GetOrganizationName() const override { return organization; }
    // storeType is a plain int so a test can set any value; it is cast to StoreType on each call.
    StoreType GetStoreType() const override { return static_cast<StoreType>(storeType); }
    std::string GetApplicationTitle() const override { return title; }
    // Keeps every object in call order, duplicates included.
    void UpdateControls(QObject* object) override { updated.push_back(object); }

    std::string product = "Kaleon";
    std::string organization = "Tarsel";
    std::string title = "Tarsel Kaleon";
    int storeType = 0;
    std::vector<QObject*> updated;
};

struct FakeLinks : App::ILinksManager
{
    QString GetUrl(App::URLKeys key) const override
    {
        // The key's integer value ends the link: a key with value 3 gives a link ending in
        // /link/3, so a test can tell keys apart.
        return QStringLiteral("https://example.invalid/link/%1").arg(static_cast<int>(key));
    }
    void OpenUrl(const QString&) override {}
};

struct FakeSession : Kaleon::IWorkspaceSession
{
    std::string GetName() const override { return "morning"; }
    // saves is counted before the throw, so a failing save still counts as one attempt.
    void Save() override
    {
        ++saves;
        if (failSave)
            throw std::runtime_error("disk gone");
    }
    void OnRestoreRequested() override { ++restores; }

    int saves = 0;
    int restores = 0;
    bool failSave = false;
};

struct RecordingStatistics : PhotoCore::IStatisticsEventHandler
{
    void OnStatisticsEvent(const std::string& name, const PhotoCore::ParamListString&) override
    {
        events.push_back(name);
    }
    std::vector<std::string> events;
};

struct FakeController : Kaleon::IWorkspaceController
{
    // With refuseHandler set it throws and keeps the handler it had before.
    void SetCoreEventHandler(PhotoCore::ICoreEventHandler* handler) override
    {
        if (refuseHandler)
            throw std::logic_error("no core");
        coreEventHandler = handler;
    }
    // Points into this controller, so it is valid only while the controller lives.
    PhotoCore::IStatisticsEventHandler* GetStatisticsHandler() override { return &statistics; }
    QString GetCurrentFilePath() const override { return path; }
    void FillStatisticsParams(PhotoCore::ParamListString& out) const override
    {
        // Adds params to out without clearing out first.
        out.insert(params.begin(), params.end());
    }
    std::shared_ptr<Kaleon::IWorkspaceSession> GetCurrentSession() override { return session; }

    PhotoCore::ICoreEventHandler* coreEventHandler = nullptr;
    RecordingStatistics statistics;
    QString path;
    PhotoCore::ParamListString params;
    // Shared, so a test keeps its own handle to the counters and failSave.
    std::shared_ptr<FakeSession> session = std::make_shared<FakeSession>();
    bool refuseHandler = false;
};

// Fresh fakes in the application's context for each test, settings in a folder of their own.
class WindowEnvironment
{
public:
    // The fake members are initialized before this body runs, in declaration order.
    WindowEnvironment()
    {
        App::Application& application = TheApplication();
        application.Set<App::ILifetimeManager>(lifetime);
        application.SetCustomizationManager(customization);
        application.SetLinksManager(links);
        application.Set<App::IApplicationSettingsManager>(settings);
    }

    std::shared_ptr<FakeLifetime> lifetime = std::make_shared<FakeLifetime>();
    std::shared_ptr<WindowCustomization> customization = std::make_shared<WindowCustomization>();
    std::shared_ptr<FakeLinks> links = std::make_shared<FakeLinks>();
    // Declared before settings, whose file path is built from it, so the folder exists first.
    QTemporaryDir folder;
    std::shared_ptr<App::SettingsManager> settings =
        std::make_shared<App::SettingsManager>(folder.filePath(QStringLiteral("settings.ini")));
};

} // namespace TestSupport
