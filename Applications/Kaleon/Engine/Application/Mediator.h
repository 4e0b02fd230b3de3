#pragma once

#include "App/UpdateManager.h"
#include "PhotoCore/IStatisticsEventHandler.h"
#include "PreferencesPage.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class QWidget;

namespace Proc {
class ICoreFactories;
}

namespace Kaleon {

class ExternalStimulusGateway;
class IFileUser;
class MainWindow;

// Joins the editor to the engine for the whole run. Built after the application object and
// before the main window: it makes the engine's factories, gives the application the editor's
// external-stimulus gateway, reads the command line, sets the log levels and starts the
// downloadable-resource manager (whose thread runs until the mediator is destroyed). Initialize
// then binds it to the main window: the photo named on the command line opens when the window is
// first shown, the help asked for is shown once the application has started, and the dialogs,
// update checks and bus requests of the window go through the mediator. The mediator must be
// destroyed before the application object. GUI thread only.
class Mediator : public QObject, public virtual App::IUpdateManagerObserver
{
    Q_OBJECT

public:
    // argv is the program's, as main received it. Exceptions of the engine's parts pass through.
    Mediator(int argc, char** argv);
    ~Mediator() override;

    // Never null while the mediator lives.
    const Proc::ICoreFactories* GetCoreFactories() const;

    // fileUser may be null; a file it holds is opened and no longer held.
    void Initialize(MainWindow* mainWindow, IFileUser* fileUser);

    void OnUpdateAvailable(const Core::Version& running, const Core::Version& offered) override;
    void OnUpdateNotAvailable() override;
    void OnCheckStarted() override;
    void OnCheckFailed() override;
    void OnOffline() override;
    void OnCheckSkipped() override;

signals:
    void applicationStarted();
    void trackEventString(const std::string& name, const PhotoCore::ParamListString& params);
    void setFileList(const QStringList& files);

public slots:
    void RestoreLastSession();
    void OnBlockCheckAutoUpdate();
    void OnExecCheckAutoUpdate();
    void OnWidgetCreated(QWidget* widget);
    void OnFileSaved(const QString& oldFilename, const QString& newFilename, bool isTemporary);
    void ShowAppstoreReview();

private:
    struct Impl;

    void ParseCommandLine(int argc, char** argv);
    void ShowCommandLineHelp();
    void StartResources();
    void OnMainWindowShown();
    void HandlePreferencesDialog(PreferencesPage page);
    void HandleShortcutDialog();
    void RequestNps(bool requested);
    void CheckForUpdates(const std::shared_ptr<ExternalStimulusGateway>& gateway, QObject* parent, int kind,
                         App::IUpdateManagerObserver* observer);
    void CheckForUpdatesManually();
    void CheckForUpdatesAutomatically();

    std::unique_ptr<Impl> m_impl;
};

} // namespace Kaleon
