#pragma once

#include "EventHandlerList.h"
#include "Kaleon/IWorkspaceUser.h"
#include "Kaleon/IWorkspaceWindow.h"
#include "Kaleon/RestorableGeometry.h"
#include "PhotoCore/ICoreEventHandler.h"
#include "PhotoCore/IStatisticsEventHandler.h"

#include <QEvent>
#include <QMainWindow>
#include <QString>

#include <memory>
#include <string>

class QMenu;

namespace Proc {
class ICoreFactories;
}

namespace Kaleon {

class CoreEventHandlerUI;
struct MainWindowForm;

// The editor's one top-level window. It hosts the workspace window, carries the tagged menus,
// keeps its geometry between runs, starts the application's lifetime manager when it is first
// shown and asks the workspace before it closes. Other modules reach it through the named-signal
// bus; the mediator through its signals and accessors. It publishes its own usage-statistics
// events to the handlers registered with it. GUI thread only, except UpdateSaveAction.
//
// It needs the running App::Application with a customisation manager and a lifetime manager in
// its context for its whole life.
class MainWindow : public QMainWindow,
                   private RestorableGeometry,
                   public virtual Core::EventHandlerList<PhotoCore::IStatisticsEventHandler, Core::SyncExecutePolicy>,
                   public virtual IWorkspaceUser
{
    Q_OBJECT
    Q_PROPERTY(QString linkStyle READ linkStyle WRITE setLinkStyle)

public:
    using TempDirCallback = IWorkspaceWindow::TempDirCallback;

    // Where Windows sends message WM_USER + 10, other systems post this event: it asks the user
    // whether to restart the program.
    static constexpr QEvent::Type RestartRequestEvent = QEvent::Type(QEvent::User + 10);

    // factories are the engine's; not owned, may be null.
    explicit MainWindow(const Proc::ICoreFactories* factories);
    // Saves the geometry and the workspace's session; never throws.
    ~MainWindow() override;

    CoreEventHandlerUI* GetCoreEventHandler() const;
    QMenu* GetLanguageMenu() const;
    // Null when the form has no workspace window.
    IWorkspaceWindow* GetWorkspaceWindow() const;
    void SetHasMinorUpdate(bool hasMinorUpdate);

    // Always empty; writing sets the application's "linkStyle" property, which its messages use.
    QString linkStyle() const;
    void setLinkStyle(const QString& style);

    void SetWorkspaceController(const std::weak_ptr<IWorkspaceController>& controller) override;

    void LoadSettings() override;
    void SaveSettings() override;

public slots:
    void ChangeTempDir(const QString& last, const QString& current, Kaleon::MainWindow::TempDirCallback callback);

    void OnAbout();
    // Whether the program may close: the workspace has agreed to drop unsaved changes. False
    // without asking again while the workspace's question is open. File > Exit's and the close
    // button's: while a save or a print is under way or waits for its turn, false, and the window
    // says that it finishes them and quits as this does once they are done (their failure told);
    // asked again meanwhile, it goes on at once.
    bool OnQuit();
    // As OnQuit, for a request to end from outside (an end signal): a save or a print under way
    // is not waited for here, and has only the workspace's end's bound to finish.
    bool OnEndRequest();
    void OnSaveClicked();
    void OnFileSaveRequested();
    // Updates the window title and icon.
    void OnFileSaved();
    void OnThrow(const PhotoCore::ICoreEventHandler::ThrowEvent& event);
    void OnWindowEnabled(bool enable);
    void OnAddHelpAction(QAction* action);
    void OnRemoveHelpAction(QAction* action);
    void OnFileInfoEnabled(bool enable);
    void UpdateWorkspaceMainMenu();

signals:
    void restoreLastSession();
    void showPreferencesDialog();
    void showShortcutDialog();
    void checkForUpdateRequested();
    void showToParent();
    void aboutToSaveSession();
    void trackEventString(const std::string& name, const PhotoCore::ParamListString& params);
    void screenDpiChanged();
    void hideTooltips();
    void showNPSDialog();
    void blockCheckAutoUpdate();
    void execCheckAutoUpdate();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
#ifdef Q_OS_WIN
    bool nativeEvent(const QByteArray& type, void* message, long* result) override;
#endif

private:
    struct Impl;

    void ConnectActions();
    void RegisterOnBus();
    void CompleteMenus();
    void UpdateHideActionText();
    void SetDocumentActionsEnabled(bool enable);
    void UpdateSaveAction(bool hasUnsavedChanges);
    void PrintDocument();
    void RelayRestoreLastSession();
    void TrackCurrentScreen();
    // Keeps the window inside the available area of its screen: the central widget's minimum
    // shrinks below its usual size where the screen has no room for it, and so does the window
    // as it shows or its screen or frame changes; until the window manager has framed it as it
    // shows (shown maximised or full screen, as it is first made normal; shown with no window
    // manager, once one frames it), the window moves so that its whole frame is inside, title bar
    // first. At a scale above 1 a device pixel is kept spare on each side for Qt's rounding of the
    // frame.
    void FitToScreen();
    // FitToScreen, or once the window manager has finished framing the window as it shows or
    // returning it to normal.
    void FitNowOrLater();
    void HideFloatingWindows();
    void AskToRestart();
    void SaveSession();
    // finishOutput: whether a save or a print under way is finished before the workspace is asked.
    bool Quit(bool finishOutput);
    // The quit put off until the saves and prints were done goes on, once no modal box is open.
    void QuitOnceOutputDone();

    // Declared in this order so that the private part goes before the form.
    std::unique_ptr<MainWindowForm> ui;
    std::unique_ptr<Impl> d;
};

} // namespace Kaleon
