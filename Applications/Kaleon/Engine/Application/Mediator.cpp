/*
 * Connects the running application, the workspace, the main window, the resource manager and the
 * update checks. The constructor runs before the main window exists: it registers the session
 * saver and a start callback, applies log levels, parses the command line and starts resource
 * downloads. Initialize needs the main window; it wires the window's signals and the bus receivers
 * and hands over any file that is waiting to be opened. OnMainWindowShown then opens the start
 * photos. One gateway, shared with the application, lets modal dialogs hold the automatic update
 * check and run it afterwards.
 */
#include "Mediator.h"

#include "Accessors.h"
#include "CommandLine.h"
#include "CoreFactories.h"
#include "ExternalStimulusGateway.h"
#include "IFileUser.h"
#include "LogLevels.h"
#include "ResourceStart.h"
#include "UpdateChecks.h"

#include "App/ActionParser.h"
#include "App/IApplicationSettingsManager.h"
#include "App/ICustomizationManager.h"
#include "App/IInternetConnectionChecker.h"
#include "App/ILinksManager.h"
#include "App/IProductSettingsManager.h"
#include "App/IRemoteResourceScheduler.h"
#include "App/ResourceDescriptor.h"
#include "Corvel/CorvelAlertBox.h"
#include "EnableStatisticsDialog.h"
#include "GlobalConstants.h"
#include "IHttpRequestUpdater.h"
#include "ILifetimeManager.h"
#include "ILookAndFeelManager.h"
#include "Kaleon/IWorkspaceController.h"
#include "Kaleon/CoreEventHandlerUI.h"
#include "Kaleon/FeedbackSenderWrapper.h"
#include "Kaleon/HotkeysHelper.h"
#include "Kaleon/IObjectsConnectorID.h"
#include "Kaleon/ShortcutDialog.h"
#include "Kaleon/StatisticsEventHandler.h"
#include "Kaleon/WorkspaceControllerHelper.h"
#include "Kaleon/WorkspaceWindow.h"
#include "KaleonApplication.h"
#include "KaleonConstants.h"
#include "LifetimeObserver.h"
#include "MainWindow.h"
#include "PhotoCore/SettingsKeys.h"
#include "PhotoUtil/SettingsName.h"
#include "PreferencesDialog.h"
#include "Proc/DeepNeuralFactory.h"
#include "IResourceDescriptorPool.h"
#include "ResourceId.h"
#include "ResourceManager.h"
#include "ShellParsers.h"
#include "StartPhotos.h"
#include "Tarsel/Exception.h"
#include "Util/AlertBox.h"
#include "Util/NativeFileName.h"
#include "Util/ObjectsConnector.h"
#include "Util/SpontaneousDialog.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <glog/logging.h>

#include <exception>
#include <memory>
#include <utility>

namespace Kaleon {

namespace {

// The window flags of the preferences dialog: a dialog with a title, a system menu and a close
// button only.
constexpr Qt::WindowFlags kPreferencesFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                              Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint;
// Pins the combined flags to a fixed value, so any change to the flag list fails to compile until
// this value is changed with it.
static_assert(kPreferencesFlags == Qt::WindowFlags(0x0a003003), "the dialog's flags as the editor always set them");

// The update check of the user and the automatic one.
constexpr int kManualCheck = 0;
// Both kinds are passed to the update manager as the request's kind.
constexpr int kAutomaticCheck = 1;

// The core's error that a folder of the file settings causes: it opens the preferences there.
constexpr const char* kPhotoCoreError = "photoCoreError";

// The two neural-model libraries fetched at every start.
constexpr Proc::Neural::ModelFileId kStartModels[] = {17, 19};
// The resource kind of neural-model libraries.
constexpr std::int32_t kNeuralModelKind = 1;

// Dereferences without a check, so it needs a living application object; Main creates that object
// before the mediator and destroys it after.
Application& Running() { return *CurrentApplication(); }

// A notice over the main window, on the GUI thread whatever thread asks; none once the window
// is gone.
void Tell(const QPointer<MainWindow>& window, const QString& title, const QString& text)
{
    // Off the GUI thread, the call re-posts itself to qApp as a queued call. The copied QPointer
    // is checked only when that call is delivered.
    if (QThread::currentThread() != qApp->thread()) {
        QMetaObject::invokeMethod(qApp, [window, title, text] { Tell(window, title, text); }, Qt::QueuedConnection);
        return;
    }
    // If the window is already gone, nothing is shown.
    if (window)
        Util::AlertBox(Util::AlertBox::Information, title, text, QMessageBox::Ok, window).Exec();
}

QString VersionText(const Core::Version& version)
{
    // For example, major 5, minor 2 and patch 1 give "5.2.1".
    return QStringLiteral("%1.%2.%3").arg(version.major).arg(version.minor).arg(version.patch);
}

// The outcome of the update check the person asked for, told to them; the mediator still
// learns of an update as from the automatic check.
class ManualCheckReport : public App::IUpdateManagerObserver
{
public:
    // Holds references only, so the mediator and its window pointer must outlive the report.
    // Because m_window refers to the mediator's own QPointer, each answer sees the window as it is
    // at that moment.
    ManualCheckReport(App::IUpdateManagerObserver& mediator, const QPointer<MainWindow>& window)
        : m_mediator(mediator), m_window(window)
    {
    }

    void OnUpdateAvailable(const Core::Version& running, const Core::Version& offered) override
    {
        // Forwards the result first, so the window's update mark is set just as an automatic check
        // would set it.
        m_mediator.OnUpdateAvailable(running, offered);
        Report(QCoreApplication::translate("Kaleon::Mediator", "Version %1 is available; this is version %2.")
                   .arg(VersionText(offered), VersionText(running)));
    }
    void OnUpdateNotAvailable() override
    {
        Report(QCoreApplication::translate("Kaleon::Mediator", "This is the latest version."));
    }
    // The start of the check gives the person no notice.
    void OnCheckStarted() override {}
    void OnCheckFailed() override
    {
        Report(QCoreApplication::translate("Kaleon::Mediator",
                                           "The check for updates failed: the update server could not be reached."));
    }
    void OnOffline() override
    {
        Report(QCoreApplication::translate("Kaleon::Mediator",
                                           "Updates cannot be checked: there is no connection to the internet."));
    }
    // Reached when CheckForUpdates finds a store type other than None.
    void OnCheckSkipped() override
    {
        Report(QCoreApplication::translate("Kaleon::Mediator",
                                           "This version of the program has no address to check for updates."));
    }

private:
    void Report(const QString& text) const
    {
        Tell(m_window, QCoreApplication::translate("Kaleon::Mediator", "Check for Updates"), text);
    }

    App::IUpdateManagerObserver& m_mediator;
    const QPointer<MainWindow>& m_window;
};

// Holds the automatic update check while one of the editor's modal dialogs is open. Release
// runs what came meanwhile, and its exceptions reach the caller; a hold left through an
// exception releases itself, and logs what the held check throws then.
class UpdateCheckHold
{
public:
    explicit UpdateCheckHold(std::shared_ptr<ExternalStimulusGateway> gateway) : m_gateway(std::move(gateway))
    {
        // Blocks the automatic check for as long as this object lives.
        SendGatewayCommand(m_gateway, Block, RequestCheckAutoUpdate);
    }
    ~UpdateCheckHold()
    {
        // After Release the gateway is null, so the destructor only runs the held check when the
        // scope is left without Release, for example through an exception.
        if (!m_gateway)
            return;
        try {
            SendGatewayCommand(m_gateway, Execute, RequestCheckAutoUpdate);
        } catch (const std::exception& error) {
            LOG(ERROR) << "The held automatic update check failed: " << error.what();
        } catch (...) {
            LOG(ERROR) << "The held automatic update check failed";
        }
    }
    UpdateCheckHold(const UpdateCheckHold&) = delete;
    UpdateCheckHold& operator=(const UpdateCheckHold&) = delete;

    // exchange clears the member before the command is sent, so the destructor cannot send it a
    // second time even if this call throws.
    void Release() { SendGatewayCommand(std::exchange(m_gateway, nullptr), Execute, RequestCheckAutoUpdate); }

private:
    std::shared_ptr<ExternalStimulusGateway> m_gateway;
};

std::string ServerAddress(App::ILinksManager& links, App::URLKeys key)
{
    return PrepareServerAddress(links.GetUrl(key)).toStdString();
}

// The text of the exception's description tag, or "Unknown error" when it has none.
std::string DescriptionOf(const Tarsel::Exception& error)
{
    const std::string* description = boost::get_error_info<Tarsel::TagDescription>(error);
    // An exception with no description tag gives "Unknown error".
    return description != nullptr ? *description : std::string("Unknown error");
}

// Saves the workspace's session once the program has agreed to quit: a restart starts the next
// run at once, before the main window of this one saves the session as it goes.
class SessionSaver final : public App::LifetimeObserver
{
public:
    explicit SessionSaver(WorkspaceControllerHelper& workspace) : m_workspace(workspace) {}

    // Only Tarsel exceptions are caught and logged, so the quit goes on after them; any other
    // exception leaves the observer uncaught.
    void onQuit() override
    {
        try {
            // When there is no current session, nothing is saved.
            if (const std::shared_ptr<IWorkspaceSession> session = m_workspace.GetController()->GetCurrentSession())
                session->Save();
        } catch (const Tarsel::Exception& error) {
            LOG(ERROR) << error.what() << ". " << DescriptionOf(error);
        }
    }

private:
    WorkspaceControllerHelper& m_workspace;
};

} // namespace

// Member order matters. workspace is built from &factories, and sessionSaver takes workspace, so
// each must be declared after what it uses. In reverse destruction, sessionSaver goes before
// workspace.
struct Mediator::Impl
{
    explicit Impl(std::shared_ptr<StatisticsEventHandler> statistics)
        : workspace({&factories, std::move(statistics)})
    {
    }

    CoreFactories factories;
    WorkspaceControllerHelper workspace;
    FeedbackSenderWrapper feedback;
    std::unique_ptr<ResourceManager> resources;
    QPointer<MainWindow> mainWindow;
    CommandLine commandLine;
    std::unique_ptr<HotkeysHelper> hotkeys;
    // Shared with the application object in the constructor and passed to every update request and
    // every UpdateCheckHold.
    std::shared_ptr<ExternalStimulusGateway> gateway = std::make_shared<ExternalStimulusGateway>();
    QList<QCommandLineOption> diagnosticOptions;
    std::unique_ptr<App::ILifetimeObserver> sessionSaver = std::make_unique<SessionSaver>(workspace);
    std::shared_ptr<App::ILifetimeManager> lifetime = Running().Get<App::ILifetimeManager>();
    // Created at the first manual check and reused by every later one.
    std::unique_ptr<App::IUpdateManagerObserver> manualCheck;
    std::unique_ptr<StartPhotos> startPhotos;
    // Set while the person's own request for feedback runs.
    bool feedbackAsked = false;
};

Mediator::Mediator(int argc, char** argv)
    : QObject(nullptr)
    , m_impl(std::make_unique<Impl>(Running().GetStatisticsEventHandler()))
{
    Running().SetExternalStimulusGateway(m_impl->gateway);

    // Paired with the unregistration in the destructor.
    m_impl->lifetime->RegisterEventHandler(m_impl->sessionSaver.get());
    QPointer<Mediator> self(this);
    // The callback captures a QPointer, so once the mediator is gone it does nothing.
    m_impl->lifetime->addOnStartCallback([self] {
        if (!self)
            return;
        emit self->applicationStarted();
        if (self->m_impl->commandLine.helpText.empty())
            return;
        // Before Initialize no main window is set, so the timer uses the mediator itself as its
        // context.
        QObject* context = self->m_impl->mainWindow ? static_cast<QObject*>(self->m_impl->mainWindow.data())
                                                    : static_cast<QObject*>(self.data());
        // The help is shown from the event loop after the start has finished, and only when the
        // command line produced help text. The timer is dropped if its context object goes.
        QTimer::singleShot(1, context, [self] {
            if (self)
                self->ShowCommandLineHelp();
        });
    });
    connect(&Running(), &Application::AutoUpdateCheckRequested, this, &Mediator::CheckForUpdatesAutomatically);
    // Read before ParseCommandLine, which receives these options.
    m_impl->diagnosticOptions = Running().testing().getCommandLineArguments();

    // The "1" and "2" prefixes are Qt's own encodings of slot and signal signatures, as the SLOT
    // and SIGNAL macros produce them.
    Util::ObjectsConnector::registerReceiver(IObjectsConnectorID::SAVE_FILE_AFTER, this,
                                             "1OnFileSaved(const QString&, const QString&, bool)", false);
    Util::ObjectsConnector::registerEmitter(IObjectsConnectorID::SET_FILE_LIST, this,
                                            "2setFileList(const QStringList&)", false);
    // Runs before parsing and resource start, so their log lines already follow these levels.
    ApplyLogLevels();
    ParseCommandLine(argc, argv);
    // The statistics dump path is set only when the command line gave one.
    if (!m_impl->commandLine.statisticDumpFile.empty())
        m_impl->workspace.GetStatisticsHandler()->SetStatisticDumpFilePath(m_impl->commandLine.statisticDumpFile);
    StartResources();
}

Mediator::~Mediator()
{
    m_impl->lifetime->UnregisterEventHandler(m_impl->sessionSaver.get());
}

const Proc::ICoreFactories* Mediator::GetCoreFactories() const { return &m_impl->factories; }

void Mediator::ParseCommandLine(int argc, char** argv)
{
    // Replaces the whole parsed command line.
    m_impl->commandLine = Kaleon::ParseCommandLine(argc, argv, m_impl->diagnosticOptions);
}

void Mediator::ShowCommandLineHelp()
{
    // The box has no parent, so it does not depend on the main window.
    Corvel::CorvelAlertBox::ExecInfoAlert(FormatCommandLineHelp(m_impl->commandLine.helpText), QString(), QString(),
                                          nullptr);
}

void Mediator::StartResources()
{
    const std::shared_ptr<App::ILinksManager> links = Running().GetLinksManager();
    ResourceManager::Params params;
    params.aiModelsUrl = ServerAddress(*links, App::URLKeys::DOWNLOAD_AI_MODELS_URL);
    params.mediaContentUrl = ServerAddress(*links, App::URLKeys::DOWNLOAD_MEDIA_CONTENT_URL);
    params.resourcesUrl = ServerAddress(*links, App::URLKeys::DOWNLOAD_RESOURCES_URL);
    // Cached download addresses are kept in the system's temporary folder.
    params.urlCacheFolder = ioPath(QStandardPaths::writableLocation(QStandardPaths::TempLocation).toStdString());
    params.cacheRoot = GetResourcesPath();
    params.tracerFlag = false;
    params.requestHeaders = App::createDefaultUpdater()->getRawHeaders();
    // The offline emulation file comes from the command line option.
    params.emulationFile = ioPath(OfflineEmulationFile(m_impl->commandLine.offlineEmulationFile));

    m_impl->resources = std::make_unique<ResourceManager>(params);
    // The factories get a plain pointer, while ownership stays with Impl.
    m_impl->factories.SetResourceManager(m_impl->resources.get());
    // The checksum configurations are requested before the start models are scheduled.
    m_impl->resources->DownloadCrcConfigs();
    std::set<ResourceId> models;
    // Each model id becomes a ResourceId of the neural-model kind with the model's base name; the
    // set drops duplicates.
    for (const Proc::Neural::ModelFileId model : kStartModels)
        models.insert(ResourceId{kNeuralModelKind, Proc::Neural::ModelFile::GetBaseName(model)});
    const App::ResourceDescriptorBundle* bundle = m_impl->resources->GetDescriptorPool()->GetDescriptor(models);
    m_impl->resources->GetResourceScheduler()->schedule(bundle, 2, 0);
    // The resource event-loop thread starts only after the first schedule is in place.
    m_impl->resources->StartEventLoopThread();
}

void Mediator::Initialize(MainWindow* mainWindow, IFileUser* fileUser)
{
    IWorkspaceWindow* workspaceWindow = mainWindow->GetWorkspaceWindow();
    m_impl->mainWindow = mainWindow;
    // No survey is offered in this version: a person who asked for one is told so.
    m_impl->feedback.SetSurveyCallback([this] {
        if (m_impl->feedbackAsked)
            Tell(m_impl->mainWindow, QCoreApplication::translate("Kaleon::Mediator", "Feedback"),
                 QCoreApplication::translate("Kaleon::Mediator",
                                             "Sending feedback is not available in this version of the program."));
        else
            LOG(INFO) << "The satisfaction survey is not offered in this version";
    });
    // The workspace is initialized before StartPhotos and the hotkeys, which both use it.
    m_impl->workspace.Initialize(workspaceWindow);
    m_impl->startPhotos =
        std::make_unique<StartPhotos>(m_impl->workspace, dynamic_cast<WorkspaceWindow*>(workspaceWindow));
    // With no workspace window the hotkeys start with an empty group list.
    m_impl->hotkeys = std::make_unique<HotkeysHelper>(
        Running().GetWidgetControlsParser(), workspaceWindow ? workspaceWindow->GetHotkeyGroups() : QStringList(),
        &Running());
    // Widgets that already exist are parsed here; widgets created later arrive through
    // OnWidgetCreated.
    ParseWidgetControls(mainWindow);
    mainWindow->GetCoreEventHandler()->GetStatisticsEventPublisher().RegisterEventHandler(
        m_impl->workspace.GetStatisticsHandler());

    connect(mainWindow, &MainWindow::restoreLastSession, this, &Mediator::RestoreLastSession);
    connect(mainWindow, &MainWindow::showPreferencesDialog, this,
            [this] { HandlePreferencesDialog(PreferencesPage::General); });
    connect(mainWindow, &MainWindow::showShortcutDialog, this, &Mediator::HandleShortcutDialog);
    connect(mainWindow, &MainWindow::checkForUpdateRequested, this, &Mediator::CheckForUpdatesManually);
    connect(mainWindow, &MainWindow::showToParent, this, &Mediator::OnMainWindowShown);
    // feedbackAsked is true only while this call runs, so the survey callback sees it only if it
    // runs within that call.
    connect(mainWindow, &MainWindow::showNPSDialog, this, [this] {
        m_impl->feedbackAsked = true;
        RequestNps(true);
        m_impl->feedbackAsked = false;
    });

    using Util::ObjectsConnector;
    ObjectsConnector::registerEmitter(IObjectsConnectorID::TRACK_EVENT_STRING, this,
                                      "2trackEventString(const std::string&, const PhotoCore::ParamListString&)",
                                      false);
    ObjectsConnector::registerReceiver(IObjectsConnectorID::WIDGET_CREATED, this, "1OnWidgetCreated(QWidget*)", false);
    ObjectsConnector::registerReceiver(IObjectsConnectorID::BLOCK_CHECK_AUTO_UPDATE, this, "1OnBlockCheckAutoUpdate()",
                                       false);
    ObjectsConnector::registerReceiver(IObjectsConnectorID::EXEC_CHECK_AUTO_UPDATE, this, "1OnExecCheckAutoUpdate()",
                                       false);

    // A file collected by the open-file filter before this point is added for opening; an empty
    // name means there is none.
    if (fileUser != nullptr) {
        const QString file = fileUser->TakeFile();
        if (!file.isEmpty())
            m_impl->workspace.AddFileToOpen(ioPath(QFile::encodeName(file).toStdString()));
    }
    // Also gives LinksProxy and other spontaneous dialogs their fallback parent.
    Util::SpontaneousDialog::SetMainWindow(mainWindow);
    // The photo core's folder error opens the preferences on the Files page.
    mainWindow->GetCoreEventHandler()->SetErrorHandleCallback(
        kPhotoCoreError,
        [this](const PhotoCore::ICoreEventHandler::ThrowEvent&) { HandlePreferencesDialog(PreferencesPage::Files); });
}

void Mediator::OnMainWindowShown()
{
    const CommandLine& line = m_impl->commandLine;
    // The lambda captures the command line by reference; this is sound because Impl lives as long
    // as the mediator.
    if (m_impl->startPhotos)
        m_impl->startPhotos->Start(line, [this, &line] {
            // The bus carries names: the path's bytes in the file-system encoding, not as UTF-8. A
            // name that is not valid in that encoding cannot be carried as text; the workspace
            // opens it by its bytes.
            if (const std::optional<QString> name =
                    Util::NativeNameAsText(QByteArray::fromStdString(line.inputFile.utf8string())))
                emit setFileList(QStringList{*name});
            else
                m_impl->workspace.AddFileToOpen(line.inputFile);
        });
    // The requested tool is activated only when an input file was also given.
    if (!line.inputFile.empty() && !line.tool.empty())
        m_impl->workspace.ActivateTool(line.tool);
    EnableStatisticsDialog::ShowIfNeeded(m_impl->mainWindow);
}

void Mediator::RestoreLastSession()
{
    App::ISettingsManager& settings = *Running().GetSettingsManager();
    // Missing keys read as empty strings, and the workspace receives them as they are.
    const ioPath file(settings.GetString(
        PhotoUtil::Settings::Name(PhotoCore::Settings::OPEN, PhotoCore::Settings::FILE, ""), std::string()));
    const std::string id = settings.GetString(
        PhotoUtil::Settings::Name(PhotoCore::Settings::SESSION, PhotoCore::Settings::ID, ""), std::string());
    try {
        m_impl->workspace.RestoreSession(file, id);
    } catch (const Tarsel::Exception& error) {
        // A Tarsel exception is logged, so a session that fails to restore does not stop the
        // editor.
        LOG(ERROR) << error.what() << ". " << DescriptionOf(error);
    }
}

void Mediator::HandlePreferencesDialog(PreferencesPage page)
{
    // Holds the automatic check while the modal dialog runs.
    UpdateCheckHold hold(m_impl->gateway);
    {
        PreferencesDialog dialog(m_impl->mainWindow->GetLanguageMenu(), static_cast<int>(page), m_impl->mainWindow,
                                 kPreferencesFlags);
        connect(&dialog, &PreferencesDialog::sendStatisticsChanged, m_impl->workspace.GetStatisticsHandler(),
                &StatisticsEventHandler::setEnabled);
        // Re-reads the extended-log preference each time it changes.
        connect(&dialog, &PreferencesDialog::writeExtendedLogChanged, this, [] { ApplyLogLevels(); });
        // A new temporary folder is handed to the main window as soon as it is chosen.
        connect(&dialog, &PreferencesDialog::tempDirPathChanged, m_impl->mainWindow.data(), &MainWindow::ChangeTempDir);
        dialog.exec();
    }
    // Called after the dialog's scope closes, so the dialog is destroyed before the held check
    // runs.
    hold.Release();
}

void Mediator::HandleShortcutDialog()
{
    UpdateCheckHold hold(m_impl->gateway);
    emit trackEventString(PhotoCore::IStatisticsEventHandler::NAME_HOTKEY_WINDOW, {});
    {
        // The dialog's language comes from the current locale string, for example "en_US".
        const QLocale language(QString::fromStdString(Running().GetLookAndFeel()->GetCurrentLocale()));
        ShortcutDialog dialog(m_impl->hotkeys.get(), language, m_impl->mainWindow);
        connect(&dialog, &ShortcutDialog::trackEventString, this, &Mediator::trackEventString);
        dialog.exec();
        // Hotkeys are saved and applied every time the dialog closes, whatever the person did in
        // it.
        m_impl->hotkeys->saveHotkeys();
        m_impl->hotkeys->updateHotkeys();
    }
    hold.Release();
}

void Mediator::RequestNps(bool requested) { m_impl->feedback.OnNpsRequested(requested); }

// Lets other parts hold and run the automatic check through the same gateway that UpdateCheckHold
// uses.
void Mediator::OnBlockCheckAutoUpdate() { SendGatewayCommand(m_impl->gateway, Block, RequestCheckAutoUpdate); }

void Mediator::OnExecCheckAutoUpdate() { SendGatewayCommand(m_impl->gateway, Execute, RequestCheckAutoUpdate); }

void Mediator::OnWidgetCreated(QWidget* widget) { ParseWidgetControls(widget); }

void Mediator::OnFileSaved(const QString&, const QString&, bool)
{
    // A successful save counts toward feedback and makes a feedback request the person did not ask
    // for.
    m_impl->feedback.ProcessSaveSuccess();
    m_impl->feedback.OnNpsRequested(false);
}

void Mediator::ShowAppstoreReview() {}

void Mediator::CheckForUpdates(const std::shared_ptr<ExternalStimulusGateway>& gateway, QObject* parent, int kind,
                               App::IUpdateManagerObserver* observer)
{
    const std::shared_ptr<App::ICustomizationManager> customization = Running().GetCustomizationManager();
    // A store type other than None means no check is made; the observer, if any, is told the check
    // was skipped.
    if (customization->GetStoreType() != App::ICustomizationManager::StoreType::None) {
        if (observer != nullptr)
            observer->OnCheckSkipped();
        return;
    }
    App::UpdateManager::Initializer request(parent);
    request.kind = kind;
    request.gateway = gateway;
    request.customization = customization;
    request.links = Running().GetLinksManager();
    request.lookAndFeel = Running().GetLookAndFeel();
    request.productSettings = Running().GetProductSettingsManager();
    request.connectionChecker = Running().Get<App::IInternetConnectionChecker>();
    // The resolver is built from the same links manager the request carries.
    request.resolver = CreateUpdateCheckerResolver(request.links);
    if (observer != nullptr)
        request.observers.push_back(observer);
    App::UpdateManager::CheckForUpdates(request);
}

void Mediator::CheckForUpdatesManually()
{
    if (!m_impl->manualCheck)
        m_impl->manualCheck = std::make_unique<ManualCheckReport>(*this, m_impl->mainWindow);
    CheckForUpdates(m_impl->gateway, m_impl->mainWindow, kManualCheck, m_impl->manualCheck.get());
}

void Mediator::CheckForUpdatesAutomatically()
{
    // The check is on when the key is absent; only a stored false turns it off.
    if (!Running().GetProductSettingsManager()->GetBool(AUTO_UPDATE_KEY, true))
        return;
    // The mediator itself observes the automatic check.
    CheckForUpdates(m_impl->gateway, m_impl->mainWindow, kAutomaticCheck, this);
}

void Mediator::OnUpdateAvailable(const Core::Version& running, const Core::Version& offered)
{
    // The checker may answer late, from any thread: the window is only touched on its own
    // thread, and not at all once it is gone.
    if (QThread::currentThread() != thread()) {
        // The QPointer makes the queued call do nothing if the mediator is destroyed before it
        // runs.
        QPointer<Mediator> self(this);
        QMetaObject::invokeMethod(
            this, [self, running, offered] {
                if (self)
                    self->OnUpdateAvailable(running, offered);
            },
            Qt::QueuedConnection);
        return;
    }
    // IsMinorUpdate compares the two versions to decide the window's update mark.
    if (m_impl->mainWindow)
        m_impl->mainWindow->SetHasMinorUpdate(IsMinorUpdate(running, offered));
}

// The automatic check's other outcomes tell the person nothing.
void Mediator::OnUpdateNotAvailable() {}
void Mediator::OnCheckStarted() {}
void Mediator::OnCheckFailed() {}
void Mediator::OnOffline() {}
void Mediator::OnCheckSkipped() {}

} // namespace Kaleon
