#include "MainWindow.h"

#include "MainWindowForm.h"
#include "ShellParsers.h"

#include "App/AboutBoxDialog.h"
#include "App/ICustomizationManager.h"
#include "App/TranslatableString.h"
#include "Application.h"
#include "ILifetimeManager.h"
#include "Kaleon/AfterErrorOpenController.h"
#include "Kaleon/CoreEventHandlerUI.h"
#include "Kaleon/CurrentScreen.h"
#include "Kaleon/IObjectsConnectorID.h"
#include "Kaleon/IWorkspaceController.h"
#include "Kaleon/MenuParser.h"
#include "Kaleon/PropertyConstants.h"
#include "Kaleon/WorkspaceWindow.h"
#include "PhotoCore/SettingsKeys.h"
#include "Tarsel/Exception.h"
#include "Util/AlertBox.h"
#include "Util/ByteVector.h"
#include "Util/ObjectsConnector.h"

#include <glog/logging.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <boost/exception/get_error_info.hpp>

#include <optional>
#include <utility>

// Resources of a static library are registered by name, outside any namespace.
static void InitEditorResources()
{
    Q_INIT_RESOURCE(KaleonEditorUI);
}

namespace Kaleon {

namespace {

// Process-wide: once the workspace agreed to quit, closing never asks again; the picture is
// scaled to fit on the first show of any main window only.
bool s_quitConfirmed = false;
bool s_firstShowDone = false;

const char* const TEMPORARILY_DISABLED = "TemporarilyDisabled";

// The central widget's minimum, and so the start size, where the screen has room for it.
constexpr QSize ROOMY_MINIMUM(1280, 686);

// How long the window's geometry must rest before it is fitted to the screen, and how many such
// rests a window without a known frame waits for one as it shows.
constexpr int FIT_SETTLE_MS = 150;
constexpr int PLACE_TRIES = 20;

App::Application& TheApplication()
{
    return *static_cast<App::Application*>(QCoreApplication::instance());
}

std::shared_ptr<App::ICustomizationManager> Customization()
{
    return TheApplication().GetCustomizationManager();
}

std::shared_ptr<App::ILifetimeManager> Lifetime()
{
    return TheApplication().Get<App::ILifetimeManager>();
}

// The priority an action carries for its place in a menu, if any.
std::optional<int> PriorityOf(const QAction* action)
{
    const QVariant value = action->property(PropertyConstants::DYNAMIC_MENU_ACTION_PRIORITY);
    if (value.isNull())
        return std::nullopt;
    return value.toInt();
}

// Tells the person, in a box titled after the command, that it needs an open photo; false when
// one is open.
bool TellWhenNoPhoto(const WorkspaceWindow& workspace, const QAction& command, const QString& none,
                     const QString& opening, QWidget* parent)
{
    if (!workspace.CurrentFilePath().isEmpty())
        return false;
    Util::AlertBox(Util::AlertBox::Information, command.iconText(), workspace.IsOpening() ? opening : none,
                   QMessageBox::Ok, parent)
        .Exec();
    return true;
}

// Brings Qt's frame of the window up to date. The widget keeps the frame read at the window's
// last move or resize, which may come before the window manager has framed it; a window manager
// that then frames it without moving or resizing it (one started after the window showed, or a
// quick framing of a window that stays where it asked to be) leaves the widget with no frame, or
// one of minus the window's size. The window handle reads the frame again after each change the
// X server reports; a move of the handle to where it is hands that on to the widget.
void CatchUpWithTheFrame(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    if (handle == nullptr || handle->handle() == nullptr ||
        window.frameGeometry() == window.geometry().marginsAdded(handle->frameMargins()))
        return;
    QMoveEvent move(handle->position(), handle->position());
    QCoreApplication::sendEvent(handle, &move);
}

// Gives the keyboard back to the main window once the last dialog or box over it has gone. The
// window manager gives it to the window a dialog was opened over, and may lose it on the way when
// two go at once (a Save As's question whether to replace a file answered Yes, and then the
// dialog): it then goes nowhere until the window is clicked.
class KeyboardReturn : public QObject
{
public:
    explicit KeyboardReturn(QWidget* window) : QObject(window), m_window(window)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::Hide || !watched->isWidgetType() || m_pending)
            return false;
        const auto* hidden = static_cast<const QWidget*>(watched);
        // Only while the editor has the keyboard: a box that goes by itself while the person is
        // in another program takes nothing from it.
        if (hidden != m_window && hidden->isWindow() && hidden->isModal() &&
            QGuiApplication::applicationState() == Qt::ApplicationActive) {
            m_pending = true;
            // Queued: after the dialog's own end, and after what its answer hides with it.
            QMetaObject::invokeMethod(this, &KeyboardReturn::Return, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Return()
    {
        m_pending = false;
        // A dialog still up keeps the keyboard: the window manager gives it back to it.
        if (QApplication::activeModalWidget() != nullptr || !m_window->isVisible() || m_window->isMinimized())
            return;
        // Qt may still count the window active, which QWidget::activateWindow would leave at that.
        if (QWindow* handle = m_window->windowHandle())
            handle->requestActivate();
    }

    QWidget* const m_window;
    bool m_pending = false;
};

// Logs at error level what a step of the destructor threw.
void LogCurrentException(const char* what)
{
    try {
        throw;
    } catch (const Tarsel::Exception& e) {
        const std::string* description = boost::get_error_info<Tarsel::TagDescription>(e);
        LOG(ERROR) << what << ": " << (description != nullptr ? *description : std::string(e.what()));
    } catch (const std::exception& e) {
        LOG(ERROR) << what << ": " << e.what();
    } catch (...) {
        LOG(ERROR) << what << ": Unknown error";
    }
}

} // namespace

struct MainWindow::Impl
{
    explicit Impl(MainWindow* window)
        : afterErrorOpenController(new AfterErrorOpenController(window)),
          coreEventHandler(new CoreEventHandlerUI(window, afterErrorOpenController))
    {
    }

    ~Impl()
    {
        currentScreen.clear();
        delete coreEventHandler;
        delete afterErrorOpenController;
        delete menuParser;
    }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    bool maximized = false;
    bool fullScreen = false;
    MenuParser* menuParser = nullptr;
    AfterErrorOpenController* afterErrorOpenController;
    CoreEventHandlerUI* coreEventHandler;
    QPointer<QScreen> currentScreen;
    // The screen and window frame the window's size was last fitted to.
    QPointer<const QScreen> fittedScreen;
    QSize fittedFrame;
    // Whether the window has been placed with its whole frame on the screen since it showed,
    // or is to be once it is normal.
    bool placed = false;
    bool placeWhenNormal = false;
    // Placed with no frame, by no window manager: one that comes later frames the window where it
    // is, its title bar above the screen, and the window is placed again in that frame.
    bool placedWithoutFrame = false;
    // Fits still to come after the window was made normal again, for the normal frame that Qt
    // learns later without an event.
    int refitsWhenNormal = 0;
    // Running while the window manager frames the window as it shows, or returns it from
    // maximised or full screen, in separate moves and resizes and with frame sizes on the way:
    // once they are over the window is fitted, and placed, to where they ended. A child of the
    // window named "fitLater": tests wait until the window is done with it.
    QTimer* fitLater = nullptr;
    int placeTries = 0;
    // Set while the workspace asks whether to drop unsaved changes.
    bool askingToQuit = false;
    // Set while a quit waits for the saves and prints under way.
    bool finishingOutput = false;
    // The modal box that a quit waiting for the saves and prints waits for in turn.
    QPointer<QWidget> quitAfterBox;
};

MainWindow::MainWindow(const Proc::ICoreFactories* factories)
    : QMainWindow(nullptr), RestorableGeometry(QPointer<QWidget>(this)), ui(std::make_unique<MainWindowForm>()),
      d(std::make_unique<Impl>(this))
{
    InitEditorResources();
    new KeyboardReturn(this);
    d->fitLater = new QTimer(this);
    d->fitLater->setObjectName(QStringLiteral("fitLater"));
    d->fitLater->setSingleShot(true);
    d->fitLater->setInterval(FIT_SETTLE_MS);
    connect(d->fitLater, &QTimer::timeout, this, [this] {
        d->fittedScreen.clear();
        const bool large = isMaximized() || isFullScreen();
        if (!large && d->placeWhenNormal) {
            d->placeWhenNormal = false;
            d->placed = false;
            d->placeTries = 0;
        }
        FitToScreen();
        if (large) {
            // Shown so, the window is placed once the window manager has first returned it to
            // normal: a frame of another size or scale, or the window's minimum, may push the
            // geometry it returns to past the screen's edges.
            d->placeWhenNormal = d->placeWhenNormal || !d->placed;
            d->placed = true;
            return;
        }
        // Qt learns the frame some time after the window is exposed, and says so by no event.
        const QSize frame = frameGeometry().size() - size();
        const bool framed = windowHandle() != nullptr && windowHandle()->isExposed() && frame.width() >= 0 &&
                            frame.height() > 0;
        d->placed = framed || ++d->placeTries >= PLACE_TRIES;
        d->placedWithoutFrame = d->placed && !framed;
        if (!d->placed || (d->refitsWhenNormal > 0 && --d->refitsWhenNormal > 0))
            d->fitLater->start();
    });
    ui->setupUi(this, factories);
    UpdateHideActionText();

    delete d->menuParser;
    d->menuParser = new MenuParser(QPointer<QMenu>(ui->menuFAQ), "Kaleon", nullptr);

    ui->actionAbout->setText(
        ui->actionAbout->text().arg(QString::fromStdString(Customization()->GetProductNameWithOrganization())));

    ParseMenuBar(ui->menubar);
    ParseWidgetControls(this);

    ConnectActions();

    WorkspaceWindow* workspace = ui->workspaceWindow;
    connect(workspace, &WorkspaceWindow::hasUnsavedChanges, workspace,
            [this](bool changed) { UpdateSaveAction(changed); }, Qt::DirectConnection);
    connect(workspace, &WorkspaceWidget::restoreLastSession, this, &MainWindow::RelayRestoreLastSession);
    connect(workspace, &WorkspaceWindow::fileSaveRequested, this, &MainWindow::OnFileSaveRequested);
    connect(workspace, &WorkspaceWindow::saveFileAfter, this, &MainWindow::OnFileSaved);
    // Queued: a box telling a failure opens just after, and is answered first.
    connect(workspace, &WorkspaceWindow::outputsDone, this, &MainWindow::QuitOnceOutputDone, Qt::QueuedConnection);

    RegisterOnBus();

    workspace->AddWorkspaceUser(this);
    workspace->AddWorkspaceUser(d->afterErrorOpenController);

    CompleteMenus();
    // The minimum first, so that a restored geometry smaller than the usual one is kept.
    FitToScreen();
    LoadSettings();
    FitToScreen();

    for (QAction* action : ui->menuLanguage->actions()) {
        if (!action->isChecked())
            action->setCheckable(false);
    }
}

MainWindow::~MainWindow()
{
    bool saved = false;
    try {
        SaveSettings();
        emit aboutToSaveSession();
        saved = true;
    } catch (...) {
        LogCurrentException("Cannot save the main window's settings");
    }
    if (saved)
        SaveSession();
    d.reset();
    ui.reset();
}

void MainWindow::SaveSession()
{
    try {
        const std::shared_ptr<IWorkspaceController> controller = GetWorkspaceController(false);
        if (!controller)
            return;
        const std::shared_ptr<IWorkspaceSession> session = controller->GetCurrentSession();
        if (!session)
            return;
        const std::string name = session->GetName();
        VLOG(30) << "Trying to save current session \"" << name << "\"";
        session->Save();
        VLOG(30) << "Current session \"" << name << "\" saved";
    } catch (...) {
        LogCurrentException("Cannot save the current session");
    }
}

void MainWindow::ConnectActions()
{
    WorkspaceWindow* workspace = ui->workspaceWindow;
    connect(ui->actionOpen, &QAction::triggered, workspace,
            [workspace] { workspace->BrowseToOpenFile(PhotoCore::IStatisticsEventHandler::VAL_BAND_SOURCE_MENU); });
    connect(ui->actionPrint, &QAction::triggered, this, &MainWindow::PrintDocument);
    connect(ui->actionSave, &QAction::triggered, this, &MainWindow::OnSaveClicked);
    connect(ui->actionSave, &QAction::triggered, workspace, &WorkspaceWindow::OnSave);
    connect(ui->actionSave_as, &QAction::triggered, this, [this, workspace] {
        if (TellWhenNoPhoto(*workspace, *ui->actionSave_as, tr("There is no photo to save: open one first."),
                            tr("The photo is still being opened: save it once it shows."), this))
            return;
        OnSaveClicked();
        workspace->OnSaveAs();
    });
    // The workspace shows the information of an open photo; without one the window says why not.
    connect(ui->actionFile_information, &QAction::triggered, this, [this, workspace] {
        TellWhenNoPhoto(*workspace, *ui->actionFile_information,
                        tr("There is no photo to show information about: open one first."),
                        tr("The photo is still being opened: its information shows once it is open."), this);
    });
    connect(ui->actionShare, &QAction::triggered, workspace, &WorkspaceWindow::OnShare);
    connect(ui->actionLeave_feedback, &QAction::triggered, this, &MainWindow::showNPSDialog);
    connect(ui->actionFeedback, &QAction::triggered, this, &MainWindow::showNPSDialog);
    connect(ui->actionCheck_For_Updates, &QAction::triggered, this, &MainWindow::checkForUpdateRequested);
    connect(ui->actionAbout, &QAction::triggered, this, &MainWindow::OnAbout);
    connect(ui->actionExit, &QAction::triggered, this, &MainWindow::OnQuit);
    connect(ui->actionPreferences, &QAction::triggered, this, &MainWindow::showPreferencesDialog);
    connect(ui->actionShortcuts, &QAction::triggered, this, &MainWindow::showShortcutDialog);

    // The social links stand in the About menu, just above About itself.
    ui->menuHelp->removeAction(ui->menuTarsel_social->menuAction());
    ui->menuTarsel_social->setParent(ui->menuAbout, ui->menuAbout->windowFlags());
    ui->menuAbout->insertAction(ui->actionAbout, ui->menuTarsel_social->menuAction());
}

void MainWindow::RegisterOnBus()
{
    using Util::ObjectsConnector;
    namespace Id = IObjectsConnectorID;
    ObjectsConnector::registerReceiver(Id::THROW, this, "1OnThrow(const PhotoCore::ICoreEventHandler::ThrowEvent&)");
    ObjectsConnector::registerReceiver(Id::SAVE_FILE, ui->actionSave_as, "1trigger()");
    ObjectsConnector::registerReceiver(Id::SHARE_FILE, ui->actionShare, "1trigger()");
    ObjectsConnector::registerReceiver(Id::ENABLE_MENU, this, "1OnWindowEnabled(bool)");
    ObjectsConnector::registerReceiver(Id::ADD_HELP_ACTION, this, "1OnAddHelpAction(QAction*)");
    ObjectsConnector::registerReceiver(Id::REMOVE_HELP_ACTION, this, "1OnRemoveHelpAction(QAction*)");
    ObjectsConnector::registerReceiver(Id::ENABLE_FILE_INFO_BUTTON, this, "1OnFileInfoEnabled(bool)");
    ObjectsConnector::registerEmitter(Id::ABOUT_TO_SAVE_SESSION, this, "2aboutToSaveSession()");
    ObjectsConnector::registerEmitter(Id::HIDE_CUSTOM_TOOLTIPS, this, "2hideTooltips()");
    ObjectsConnector::registerEmitter(Id::SCREEN_DPI_CHANGED, this, "2screenDpiChanged()", true);
    ObjectsConnector::registerEmitter(Id::TRACK_EVENT_STRING, this,
                                      "2trackEventString(const std::string&, const PhotoCore::ParamListString&)");
    ObjectsConnector::registerEmitter(Id::BLOCK_CHECK_AUTO_UPDATE, this, "2blockCheckAutoUpdate()");
    ObjectsConnector::registerEmitter(Id::EXEC_CHECK_AUTO_UPDATE, this, "2execCheckAutoUpdate()");
}

void MainWindow::CompleteMenus()
{
    WorkspaceWindow* workspace = ui->workspaceWindow;
    workspace->SetFileInfoUIAction(ui->actionFile_information);
    ui->menuEdit->addActions(workspace->GetActions(IWorkspaceWindow::EDIT_MENU_ACTIONS));
    ui->menuEdit->addSeparator();
    workspace->EditMainMenuSetup(ui->menuEdit);

    UpdateWorkspaceMainMenu();

    for (QMenu* menu : ui->menubar->findChildren<QMenu*>())
        menu->menuAction()->setObjectName(menu->objectName() + QStringLiteral("Action"));
}

void MainWindow::UpdateWorkspaceMainMenu()
{
    for (QAction* action : ui->menuFile->actions())
        action->setVisible(true);
    ui->menuEdit->menuAction()->setVisible(true);
    ui->actionOpen->setVisible(true);
    ui->actionExit->setVisible(true);
}

void MainWindow::UpdateHideActionText()
{
    const auto customization = Customization();
    const QString pattern = static_cast<int>(customization->GetStoreType()) == 1 ? QStringLiteral("%2 %1") : QStringLiteral("%1 %2");
    const QString name = pattern.arg(QString::fromStdString(customization->GetOrganizationName()),
                                     QString::fromStdString(customization->GetProductName()));
    const QString text = ui->action_Hide_Application->property("actionText").toString().arg(name);
    ui->action_Hide_Application->setText(text);
    ui->action_Hide_Application->setIconText(text);
    ui->action_Hide_Application->setToolTip(text);
}

CoreEventHandlerUI* MainWindow::GetCoreEventHandler() const
{
    return d->coreEventHandler;
}

QMenu* MainWindow::GetLanguageMenu() const
{
    return ui->menuLanguage;
}

IWorkspaceWindow* MainWindow::GetWorkspaceWindow() const
{
    return ui->workspaceWindow;
}

void MainWindow::SetHasMinorUpdate(bool hasMinorUpdate)
{
    d->coreEventHandler->SetHasMinorUpdate(hasMinorUpdate);
}

void MainWindow::ChangeTempDir(const QString& last, const QString& current, TempDirCallback callback)
{
    ui->workspaceWindow->ChangeTempDir(last, current, std::move(callback));
}

QString MainWindow::linkStyle() const
{
    return {};
}

void MainWindow::setLinkStyle(const QString& style)
{
    QCoreApplication::instance()->setProperty("linkStyle", style);
}

// ---- events, geometry and the lifetime start

bool MainWindow::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Move:
        TrackCurrentScreen();
        // The window manager reports the frame around the window, or a new screen, with a move.
        FitNowOrLater();
        emit hideTooltips();
        break;
    case QEvent::ShowToParent:
        if (d->maximized)
            showMaximized();
        else if (d->fullScreen)
            showFullScreen();
        emit showToParent();
        break;
    case QEvent::WindowTitleChange:
        OnFileSaved();
        break;
    default:
        if (e->type() == RestartRequestEvent)
            AskToRestart();
        break;
    }
    return QMainWindow::event(e);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == windowHandle() && e->type() == QEvent::Expose)
        FitNowOrLater();
    if (watched == d->quitAfterBox && e->type() == QEvent::Hide) {
        d->quitAfterBox->removeEventFilter(this);
        d->quitAfterBox.clear();
        QMetaObject::invokeMethod(this, &MainWindow::QuitOnceOutputDone, Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, e);
}

void MainWindow::changeEvent(QEvent* e)
{
    constexpr Qt::WindowStates Large = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (e->type() == QEvent::WindowStateChange && (static_cast<QWindowStateChangeEvent*>(e)->oldState() & Large) &&
        !(windowState() & Large)) {
        // Back from maximised the window keeps the size it had and may be fitted with the
        // maximised frame, which has no borders; the normal frame reaches Qt later, by no event.
        d->refitsWhenNormal = PLACE_TRIES;
        d->fitLater->start();
    }
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && !isActiveWindow())
        emit hideTooltips();
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    if (OnQuit())
        QWidget::closeEvent(e);
    else
        e->ignore();
}

void MainWindow::hideEvent(QHideEvent* e)
{
    HideFloatingWindows();
    QWidget::hideEvent(e);
}

void MainWindow::resizeEvent(QResizeEvent* e)
{
    if (d->fitLater->isActive())
        d->fitLater->start();
    HideFloatingWindows();
    QWidget::resizeEvent(e);
}

void MainWindow::HideFloatingWindows()
{
    QWidget* popup = QApplication::activePopupWidget();
    if (popup != nullptr && popup->isVisible())
        popup->hide();
    // A modal box waits for its answer: hidden, it would end unanswered.
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active != this && active->isVisible() && !active->isModal())
        active->hide();
}

void MainWindow::showEvent(QShowEvent* e)
{
    if (!Lifetime()->isStarted()) {
        VLOG(30) << "Trying to start tarselApp...";
        Lifetime()->start();
        VLOG(30) << "tarselApp started";
    }
    QWidget::showEvent(e);
    d->fittedScreen.clear();
    // A window shown maximised or full screen is placed by the window manager, and by itself
    // once it is normal.
    d->placed = isMaximized() || isFullScreen();
    d->placeWhenNormal = d->placed;
    d->placedWithoutFrame = false;
    d->placeTries = 0;
    if (!d->placed)
        d->fitLater->start();
    // A window manager that keeps the window where it asked to be frames it without moving it:
    // the window's exposure says when to look at the frame.
    windowHandle()->installEventFilter(this);
    FitToScreen();

    const auto customization = Customization();
    customization->UpdateControls(window());
    customization->UpdateControls(ui->menubar);

    const QList<QAction*> faq = ui->menuFAQ->actions();
    const bool anyShown =
        std::any_of(faq.begin(), faq.end(), [](const QAction* a) { return a->isVisible() && !a->isSeparator(); });
    if (!anyShown)
        ui->menuFAQ->menuAction()->setVisible(false);

    if (!s_firstShowDone) {
        s_firstShowDone = true;
        ui->workspaceWindow->ScaleImageToFitNoIncrease();
    }
}

#ifdef Q_OS_WIN
bool MainWindow::nativeEvent(const QByteArray& type, void* message, long* result)
{
    constexpr unsigned int RestartMessage = 0x0400 + 10;
    if (static_cast<const MSG*>(message)->message == RestartMessage)
        AskToRestart();
    return QWidget::nativeEvent(type, message, result);
}
#endif

void MainWindow::AskToRestart()
{
    Util::AlertBox box(Util::AlertBox::Question, QString(),
                       TranslatableString{"Tarsel::Kaleon::MainWindow",
                                          QT_TRANSLATE_NOOP("Tarsel::Kaleon::MainWindow",
                                                            "<b>This will restart the application.</b><br>"
                                                            "Do you want to continue?")}(),
                       QMessageBox::Ok | QMessageBox::Cancel, this);
    box.setButtonText(QMessageBox::Ok,
                      TranslatableString{"dialog_fileInfo", QT_TRANSLATE_NOOP("dialog_fileInfo", "OK")}());
    box.setButtonText(QMessageBox::Cancel,
                      TranslatableString{"KaleonAlertBox", QT_TRANSLATE_NOOP("KaleonAlertBox", "Cancel")}());
    if (box.Exec() == QMessageBox::Ok)
        Lifetime()->tryToRestart(App::Unattended, std::string(), std::string());
}

bool MainWindow::OnQuit()
{
    return Quit(true);
}

bool MainWindow::OnEndRequest()
{
    return Quit(false);
}

bool MainWindow::Quit(bool finishOutput)
{
    if (s_quitConfirmed)
        return true;
    // A request to end that comes while the question is open (a logout's signal under File >
    // Exit's question) is dropped: the question already open answers it.
    if (d->askingToQuit) {
        LOG(INFO) << "A request to end while the workspace asks about unsaved changes: dropped";
        return false;
    }
    // A person who asked for a save and then quits expects it written; asked again, the editor
    // goes on, and the workspace's end gives the save its bound only, as to a logout's.
    if (finishOutput && ui->workspaceWindow->IsSavingOrPrinting()) {
        if (!std::exchange(d->finishingOutput, true)) {
            LOG(INFO) << "The editor ends once the saves and prints under way are done";
            ui->finishingLabel->setText(
                tr("Finishing the save or print under way: the editor ends once it is done. Exit again not "
                   "to wait for it."));
            ui->finishingLabel->show();
            return false;
        }
        LOG(INFO) << "Asked again to end: the saves and prints under way are not waited for";
    }
    if (std::exchange(d->finishingOutput, false))
        ui->finishingLabel->hide();
    {
        const QScopedValueRollback<bool> asking(d->askingToQuit, true);
        if (!ui->workspaceWindow->DiscardUnsavedChanges())
            return false;
    }
    s_quitConfirmed = true;
    QCoreApplication::processEvents();
    QApplication::closeAllWindows();
    return true;
}

void MainWindow::QuitOnceOutputDone()
{
    if (!d->finishingOutput || ui->workspaceWindow->IsSavingOrPrinting())
        return;
    if (QWidget* box = QApplication::activeModalWidget()) {
        // Once it is hidden, or gone without a word.
        if (box != d->quitAfterBox) {
            d->quitAfterBox = box;
            box->installEventFilter(this);
            connect(box, &QObject::destroyed, this, &MainWindow::QuitOnceOutputDone, Qt::QueuedConnection);
        }
        return;
    }
    Quit(true);
}

void MainWindow::TrackCurrentScreen()
{
    QScreen* screen = GetCurrentScreen(nullptr);
    if (screen == d->currentScreen)
        return;
    if (d->currentScreen)
        disconnect(d->currentScreen, &QScreen::geometryChanged, this, &MainWindow::screenDpiChanged);
    d->currentScreen = screen;
    if (screen != nullptr) {
        connect(screen, &QScreen::geometryChanged, this, &MainWindow::screenDpiChanged, Qt::QueuedConnection);
        emit screenDpiChanged();
    }
}

void MainWindow::FitNowOrLater()
{
    // As it shows, the window fits each frame on the way, not to wait with a window too large,
    // and the last one again.
    if (!d->placed) {
        FitToScreen();
        d->fitLater->start();
    } else if (d->fitLater->isActive()) {
        d->fitLater->start();
    } else {
        FitToScreen();
    }
}

void MainWindow::FitToScreen()
{
    const QScreen* screen = this->screen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    CatchUpWithTheFrame(*this);
    // Half-way through the window manager's framing, Qt may report no frame or a negative one.
    const QSize frame = (frameGeometry().size() - geometry().size()).expandedTo(QSize(0, 0));
    // Qt rounds each side of the frame to whole logical pixels: above scale 1 the frame may take
    // up to a device pixel more on each side than it says. A logical pixel is kept spare for it
    // on the right and at the bottom; past twice the scale, where a border of one device pixel
    // rounds to no logical pixel at all, on the left and at the top too.
    const qreal ratio = screen->devicePixelRatio();
    const int before = ratio > 2 ? 1 : 0;
    const int after = ratio > 1 ? 1 : 0;
    const QMargins slack(before, before, after, after);
    const QSize room = area.size() - frame - QSize(before + after, before + after);
    // What the window adds to its central widget: the menu bar.
    const QSize chrome = (layout()->totalMinimumSize() - ui->centralwidget->minimumSize()).expandedTo(QSize(0, 0));
    const QSize minimum = ROOMY_MINIMUM.boundedTo(room - chrome).expandedTo(QSize(0, 0));
    if (ui->centralwidget->minimumSize() != minimum) {
        ui->centralwidget->setMinimumSize(minimum);
        layout()->activate();
    }
    // The size is fitted as the window shows and when its screen or frame changes; a size asked
    // for later is left alone.
    if (!isVisible() || (screen == d->fittedScreen && frame == d->fittedFrame))
        return;
    if (d->placedWithoutFrame && frame.height() > 0 && !isMaximized() && !isFullScreen()) {
        d->placedWithoutFrame = false;
        d->placed = false;
        d->placeTries = 0;
        d->fitLater->start();
    }
    if (isMaximized() || isFullScreen()) {
        // The window manager places it; made normal again, it returns where it was, and is
        // fitted to its frame then (and placed, the first time).
        d->fittedScreen.clear();
        return;
    }
    d->fittedScreen = screen;
    d->fittedFrame = frame;
    const QSize fitted = size().boundedTo(room).isEmpty() ? size() : size().boundedTo(room);
    // Until the window manager has framed the window as it shows, the whole frame goes inside
    // the available area, title bar first; after that where it goes is the person's choice.
    QPoint place = geometry().topLeft();
    if (!d->placed) {
        const QRect outer = QRect(frameGeometry().topLeft(), fitted + frame).marginsAdded(slack);
        place += Inside(outer, area).topLeft() - outer.topLeft();
    }
    if (fitted != size() || place != geometry().topLeft())
        setGeometry(QRect(place, fitted));
}

void MainWindow::LoadSettings()
{
    RestorableGeometry::LoadSettings();
    d->maximized = ReadBool(PhotoCore::Settings::MAXIMIZED, isMaximized());
    d->fullScreen = ReadBool(PhotoCore::Settings::FULLSCREEN, isFullScreen());
    const std::vector<unsigned char> state = ReadBytes(PhotoCore::Settings::STATE);
    if (!state.empty())
        restoreState(Util::VectorByteToQByteArray(state), 0);
}

void MainWindow::SaveSettings()
{
    RestorableGeometry::SaveSettings();
    WriteBytes(PhotoCore::Settings::STATE, Util::QByteArrayToVectorByte(saveState(0)));
    WriteBool(PhotoCore::Settings::MAXIMIZED, isMaximized());
    WriteBool(PhotoCore::Settings::FULLSCREEN, isFullScreen());
}

// ---- relays of core, drawing and statistics events

void MainWindow::SetWorkspaceController(const std::weak_ptr<IWorkspaceController>& controller)
{
    IWorkspaceUser::SetWorkspaceController(controller);
    try {
        const std::shared_ptr<IWorkspaceController> alive = GetWorkspaceController(false);
        SetDocumentActionsEnabled(alive != nullptr);
        d->afterErrorOpenController->SetWorkspaceController(controller);
        if (alive) {
            alive->SetCoreEventHandler(d->coreEventHandler);
            RegisterEventHandler(alive->GetStatisticsHandler());
        }
    } catch (const std::logic_error&) {
        SetDocumentActionsEnabled(false);
    }
}

void MainWindow::SetDocumentActionsEnabled(bool enable)
{
    for (QAction* action : {ui->actionSave_as, ui->actionPrint, ui->actionFile_information, ui->actionShare})
        action->setEnabled(enable);
    OnFileSaved();
}

void MainWindow::UpdateSaveAction(bool hasUnsavedChanges)
{
    if (!hasUnsavedChanges) {
        ui->actionSave->setEnabled(false);
        return;
    }
    const QFileInfo file(GetWorkspaceController(true)->GetCurrentFilePath());
    ui->actionSave->setEnabled(!file.exists() || file.isWritable());
}

void MainWindow::OnSaveClicked()
{
    Notify([](PhotoCore::IStatisticsEventHandler* handler) {
        handler->OnStatisticsEvent(PhotoCore::IStatisticsEventHandler::NAME_SAVE_CLICK, {});
    });
}

void MainWindow::OnFileSaveRequested() {}

void MainWindow::OnThrow(const PhotoCore::ICoreEventHandler::ThrowEvent& event)
{
    PhotoCore::ICoreEventHandler::ThrowEvent copy = event;
    if (copy.name != PhotoCore::IStatisticsEventHandler::NAME_FILE_OPEN_ERROR) {
        if (const auto controller = GetWorkspaceController(false)) {
            PhotoCore::ParamListString params;
            controller->FillStatisticsParams(params);
            // The event's own values win over the controller's.
            copy.params.insert(params.begin(), params.end());
        }
    }
    d->coreEventHandler->Throw(copy);
}

void MainWindow::OnWindowEnabled(bool enable)
{
    ui->menubar->setEnabled(enable);
    for (QAction* action : findChildren<QAction*>()) {
        if (!enable) {
            if (action->isEnabled()) {
                action->setProperty(TEMPORARILY_DISABLED, true);
                action->setEnabled(false);
            }
        } else if (action->property(TEMPORARILY_DISABLED).toBool()) {
            action->setEnabled(true);
            action->setProperty(TEMPORARILY_DISABLED, QString());
        }
    }
}

void MainWindow::OnAddHelpAction(QAction* action)
{
    if (action == nullptr)
        return;
    const QList<QAction*> actions = ui->menuHelp->actions();
    const std::optional<int> priority = PriorityOf(action);
    const auto before = std::find_if(actions.begin(), actions.end(), [&priority](const QAction* existing) {
        const std::optional<int> other = PriorityOf(existing);
        return !other || (priority && *other <= *priority);
    });
    ui->menuHelp->insertAction(before != actions.end() ? *before : nullptr, action);
}

void MainWindow::OnRemoveHelpAction(QAction* action)
{
    ui->menuHelp->removeAction(action);
}

void MainWindow::OnFileInfoEnabled(bool enable)
{
    ui->actionFile_information->setEnabled(enable);
}

void MainWindow::OnFileSaved()
{
    const auto customization = Customization();
    setWindowIcon(QIcon(QString::fromLatin1(customization->GetApplicationIconFilename().c_str())));
    QString title = QString::fromStdString(customization->GetApplicationTitle());
    // A photo refused leaves the controller without a file: the title is the name alone then.
    const auto controller = GetWorkspaceController(false);
    const QString file = controller ? QFileInfo(controller->GetCurrentFilePath()).fileName() : QString();
    if (!file.isEmpty())
        title += QStringLiteral(" \u2013 ") + file;
    // Setting the same title again would raise the title-change event that calls this again.
    if (title != windowTitle())
        setWindowTitle(title);
}

void MainWindow::OnAbout()
{
    App::Application& application = TheApplication();
    const auto customization = application.GetCustomizationManager();
    App::AboutBoxDialog::ShowAbout(customization->GetProductNameAbout(),
                                   tr("A photo editor: adjust and retouch photographs, add shapes and text."),
                                   application.GetUrl(App::URLKeys::HOMEPAGE_URL_menuabout), customization,
                                   application.GetLinksManager(), application.GetLookAndFeel(), this);
}

void MainWindow::PrintDocument()
{
    const QString none = tr("There is no photo to print: open one first.");
    const QString opening = tr("The photo is still being opened: print it once it shows.");
    if (TellWhenNoPhoto(*ui->workspaceWindow, *ui->actionPrint, none, opening, this))
        return;
    emit blockCheckAutoUpdate();
    ui->workspaceWindow->OnPrintClicked();
    emit execCheckAutoUpdate();
}

void MainWindow::RelayRestoreLastSession()
{
    emit restoreLastSession();
    if (const auto controller = GetWorkspaceController(false)) {
        if (const auto session = controller->GetCurrentSession())
            session->OnRestoreRequested();
    }
}

} // namespace Kaleon
