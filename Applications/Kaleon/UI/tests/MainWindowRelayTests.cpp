/*
 * Tests how the main window relays requests between its menus, the workspace window, the workspace
 * controller and other modules on the named-signal bus. The fixture registers a BusPeer's signals
 * with Util::ObjectsConnector under connector IDs, so emitting one reaches the window the way
 * another module's request would. A FakeController, attached through the workspace window, records
 * events and supplies the path, parameters and session the window reads. Most tests attach it
 * first, because the document actions, the title and the session calls depend on it. Dialogs are
 * answered by DialogAnswers, set up before the triggering call because the modal dialog is
 * answered within that call.
 */
#include "MainWindow.h"
#include "MainWindowTestSupport.h"

#include "../../../../Platform/KaleonWorkspace/tests/DialogAnswer.h"
#include "Kaleon/CoreEventHandlerUI.h"
#include "Kaleon/IObjectsConnectorID.h"
#include "Kaleon/PropertyConstants.h"
#include "Kaleon/WorkspaceWindow.h"
#include "TestSupport/HeldFile.h"
#include "Util/ObjectsConnector.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

using TestSupport::DialogAnswers;
using TestSupport::FakeController;
using TestSupport::WindowEnvironment;

// Another module on the named-signal bus.
class BusPeer : public QObject
{
    Q_OBJECT

signals:
    // Each signal matches one the window listens for on the bus. The fixture registers them by
    // signature strings, so their parameter types must match those strings exactly.
    void saveFile();
    void enableMenu(bool enable);
    void addHelpAction(QAction* action);
    void removeHelpAction(QAction* action);
    void throwEvent(const PhotoCore::ICoreEventHandler::ThrowEvent& event);
    void enableFileInfo(bool enable);
};

class MainWindowRelayTest : public ::testing::Test
{
protected:
    // Members are built before this body runs, so the window already exists when the peer's
    // signals are registered. The strings follow the encoding of Qt's SIGNAL() macro: a leading
    // "2" marks a signal, followed by its signature.
    MainWindowRelayTest()
    {
        namespace Id = IObjectsConnectorID;
        using Util::ObjectsConnector;
        ObjectsConnector::registerEmitter(Id::SAVE_FILE, &m_peer, "2saveFile()");
        ObjectsConnector::registerEmitter(Id::ENABLE_MENU, &m_peer, "2enableMenu(bool)");
        ObjectsConnector::registerEmitter(Id::ADD_HELP_ACTION, &m_peer, "2addHelpAction(QAction*)");
        ObjectsConnector::registerEmitter(Id::REMOVE_HELP_ACTION, &m_peer, "2removeHelpAction(QAction*)");
        ObjectsConnector::registerEmitter(Id::THROW, &m_peer,
                                          "2throwEvent(const PhotoCore::ICoreEventHandler::ThrowEvent&)");
        ObjectsConnector::registerEmitter(Id::ENABLE_FILE_INFO_BUTTON, &m_peer, "2enableFileInfo(bool)");
    }

    QAction* Action(const char* name) const { return m_window.findChild<QAction*>(QString::fromLatin1(name)); }
    QMenu* Help() const { return m_window.findChild<QMenu*>(QStringLiteral("menuHelp")); }
    // Reached through the window's accessor and cast to the concrete type to use its open, save
    // and opening-state calls.
    Kaleon::WorkspaceWindow& Workspace() { return static_cast<Kaleon::WorkspaceWindow&>(*m_window.GetWorkspaceWindow()); }

    // Can be called again to replace the controller, and several tests do so.
    void AttachController() { m_window.GetWorkspaceWindow()->Initialize(m_controller); }

    // Actions are parented to the peer, which is declared before the window and so destroyed after
    // it. An invalid priority leaves the property unset, which is not the same as 0: text that is
    // no number counts as 0, while an unset priority sorts below every set one.
    QAction* HelpAction(const char* name, QVariant priority = {})
    {
        auto* action = new QAction(QString::fromLatin1(name), &m_peer);
        action->setObjectName(QString::fromLatin1(name));
        if (priority.isValid())
            action->setProperty(Kaleon::PropertyConstants::DYNAMIC_MENU_ACTION_PRIORITY, priority);
        return action;
    }

    QStringList HelpEntries() const
    {
        QStringList names;
        for (const QAction* action : Help()->actions())
            names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
        return names;
    }

    WindowEnvironment m_environment;
    BusPeer m_peer;
    Kaleon::MainWindow m_window{nullptr};
    std::shared_ptr<FakeController> m_controller = std::make_shared<FakeController>();
};

// The Help menu as the form builds it; actions from other modules go above these entries.
const QStringList FORM_HELP = {"actionHelp_Topics", "menuFAQAction", "actionVideo_lessons", "-",
                               "actionContact_Support", "actionLeave_feedback", "-"};

TEST_F(MainWindowRelayTest, ASaveRequestOnTheBusTakesTheSaveAsPath)
{
    QTemporaryDir folder;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = folder.filePath(QStringLiteral("shown.png"));
    ASSERT_TRUE(picture.save(path));
    AttachController();
    // An empty string means the open succeeded.
    ASSERT_EQ(Workspace().OpenFile(path), QString());
    QSignalSpy saveAs(Action("actionSave_as"), &QAction::triggered);
    QSignalSpy save(Action("actionSave"), &QAction::triggered);
    // The save dialog opens; the test cancels it.
    DialogAnswers answers({[](QDialog& dialog) { dialog.reject(); }});
    // The bus request is handled by triggering Save As, not Save, even though a photo is open. The
    // modal dialog is answered and closed before emit returns, which is why the counts can be
    // checked at once. The controller records one saveClick.
    emit m_peer.saveFile();
    EXPECT_EQ(saveAs.count(), 1);
    EXPECT_EQ(save.count(), 0);
    EXPECT_EQ(answers.Answered(), 1);
    EXPECT_EQ(m_controller->statistics.events, std::vector<std::string>{"saveClick"});
}

TEST_F(MainWindowRelayTest, ThePhotoCommandsWithoutAPhotoSayThereIsNoneOrThatItIsStillBeingOpened)
{
    AttachController();
    // A photo whose open waits until the test lets it go on.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("photo.png"));
    QImage photo(8, 8, QImage::Format_RGB32);
    photo.fill(Qt::green);
    ASSERT_TRUE(photo.save(path));
    const QByteArray held = QFile::encodeName(path);
    // HeldFile keeps an open of this path from finishing until Release, so BeginOpen leaves the
    // workspace in its opening state for the second case.
    TestSupport::HeldFile opens(held);
    struct Case
    {
        const char* fault;
        bool opening;
        const char* says;
    };
    // First no photo and no open under way, then an open held part-way. In both, each of the three
    // commands must show exactly one message box that names the reason.
    const Case cases[] = {
        {"no word that a photo is needed", false, "no photo"},
        {"a photo being read said to be missing", true, "still being opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // The open begun here stays under way for the rest of the loop, because the held file is
        // released only afterwards.
        if (c.opening)
            Workspace().BeginOpen(held);
        ASSERT_EQ(Workspace().IsOpening(), c.opening);
        for (const char* name : {"actionSave_as", "actionPrint", "actionFile_information"}) {
            SCOPED_TRACE(name);
            QString text;
            DialogAnswers answers({DialogAnswers::Press(QMessageBox::Ok, &text)});
            Action(name)->trigger();
            EXPECT_EQ(answers.Answered(), 1);
            EXPECT_TRUE(text.contains(QString::fromLatin1(c.says))) << text.toStdString();
        }
    }
    // Lets the held open finish and waits up to ten seconds for it, so the workspace is idle
    // before the folder and the held file are removed.
    opens.Release();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Workspace().IsOpening(); }, 10000));
    // None of the three commands reached the controller.
    EXPECT_TRUE(m_controller->statistics.events.empty()) << "nothing was saved";
}

TEST_F(MainWindowRelayTest, DisablingTheWindowReenablesOnlyWhatItDisabled)
{
    QAction* open = Action("actionOpen");
    QAction* save = Action("actionSave");
    ASSERT_TRUE(open->isEnabled());
    // Open starts enabled and Save disabled, because Save needs a controller and unsaved changes.
    ASSERT_FALSE(save->isEnabled());

    // Sent twice: the second disable must not lose track of what the first one turned off, because
    // Open still has to come back below. Save was already off, so it is not marked
    // TemporarilyDisabled.
    emit m_peer.enableMenu(false);
    emit m_peer.enableMenu(false);
    EXPECT_FALSE(m_window.menuBar()->isEnabled());
    EXPECT_FALSE(open->isEnabled());
    EXPECT_FALSE(save->property("TemporarilyDisabled").toBool());

    // Re-enabling restores only the actions the window itself marked, and clears the mark: Open
    // comes back and Save stays off.
    emit m_peer.enableMenu(true);
    EXPECT_TRUE(m_window.menuBar()->isEnabled());
    EXPECT_TRUE(open->isEnabled());
    EXPECT_FALSE(open->property("TemporarilyDisabled").toBool());
    EXPECT_FALSE(save->isEnabled());
}

TEST_F(MainWindowRelayTest, HelpActionsStandByPriorityAboveTheFormsEntries)
{
    struct Added
    {
        const char* name;
        QVariant priority;
    };
    struct Case
    {
        const char* rule;
        std::vector<Added> added;
        QStringList first;
    };
    // Traces: a5, b10 and c5 sort to b10 first, then c5 before a5 because c5 came later. "abc"
    // counts as 0 and is newer than z0, so it stands above z0. Actions without a priority go below
    // every prioritised one, even p at -3, and among themselves the newest comes first, giving z,
    // y, x.
    const Case cases[] = {
        {"higher first, newest first among equals", {{"a5", 5}, {"b10", 10}, {"c5", 5}}, {"b10", "c5", "a5"}},
        {"text that is no number counts as 0", {{"p1", 1}, {"z0", 0}, {"text", "abc"}}, {"p1", "text", "z0"}},
        {"without priority after all prioritised, newest first", {{"x", {}}, {"y", {}}, {"p", -3}, {"z", {}}},
         {"p", "z", "y", "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        std::vector<QAction*> actions;
        for (const Added& added : c.added) {
            actions.push_back(HelpAction(added.name, added.priority));
            emit m_peer.addHelpAction(actions.back());
        }
        // Added actions go above the form's entries, which keep their own order.
        EXPECT_EQ(HelpEntries(), c.first + FORM_HELP);
        // Removing every added action must give back exactly the form's entries, so each case
        // starts from the same menu.
        for (QAction* action : actions)
            emit m_peer.removeHelpAction(action);
        EXPECT_EQ(HelpEntries(), FORM_HELP);
    }
}

TEST_F(MainWindowRelayTest, AnEmptyHelpMenuTakesTheActionAtItsEnd)
{
    for (const QVariant& priority : {QVariant(), QVariant(4)}) {
        // clear() removes the form's entries too, so the added action becomes the only entry, with
        // or without a priority.
        Help()->clear();
        emit m_peer.addHelpAction(HelpAction("only", priority));
        EXPECT_EQ(HelpEntries(), QStringList{"only"});
    }
}

TEST_F(MainWindowRelayTest, CoreErrorsGainTheControllersParametersOnlyWhereTheyHaveNone)
{
    std::vector<PhotoCore::ICoreEventHandler::ThrowEvent> handled;
    // Callbacks are keyed by error name; both record what the handler passes on.
    for (const char* name : {"renderError", "fileOpenError"})
        m_window.GetCoreEventHandler()->SetErrorHandleCallback(
            name, [&handled](const PhotoCore::ICoreEventHandler::ThrowEvent& e) { handled.push_back(e); });

    const PhotoCore::ParamListString own = {{"format", "event's"}};
    // Without a controller, the event's parameters pass through unchanged.
    emit m_peer.throwEvent({nullptr, "renderError", own});
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled.back().params, own);

    // After attaching, a renderError gains the controller's size but keeps its own format: a
    // parameter the event already has is not overwritten.
    m_controller->params = {{"format", "controller's"}, {"size", "big"}};
    AttachController();
    emit m_peer.throwEvent({nullptr, "renderError", own});
    ASSERT_EQ(handled.size(), 2u);
    EXPECT_EQ(handled.back().params, (PhotoCore::ParamListString{{"format", "event's"}, {"size", "big"}}));

    // A fileOpenError keeps only its own parameters, even with a controller attached.
    emit m_peer.throwEvent({nullptr, "fileOpenError", own});
    ASSERT_EQ(handled.size(), 3u);
    EXPECT_EQ(handled.back().params, own);
}

TEST_F(MainWindowRelayTest, TheControllerEnablesTheDocumentActions)
{
    const char* const document[] = {"actionSave_as", "actionPrint", "actionFile_information", "actionShare"};
    AttachController();
    // Attaching enables the four document actions. Save stays off until the workspace reports
    // unsaved changes.
    for (const char* name : document)
        EXPECT_TRUE(Action(name)->isEnabled()) << name;
    EXPECT_FALSE(Action("actionSave")->isEnabled());
    // While attaching, the window hands its core event handler to the controller.
    EXPECT_EQ(m_controller->coreEventHandler, m_window.GetCoreEventHandler());

    // A bus request can turn File information off on its own.
    emit m_peer.enableFileInfo(false);
    EXPECT_FALSE(Action("actionFile_information")->isEnabled());

    // A controller that has gone, or fails while being set up, leaves the document actions off.
    auto failing = std::make_shared<FakeController>();
    failing->refuseHandler = true;
    // Each pass first attaches the working controller so that the actions start enabled. It then
    // clears the controller or sets one that refuses the handler, after which the actions must be
    // off. An empty shared_ptr selects the clearing branch.
    for (const std::shared_ptr<FakeController>& next : {std::shared_ptr<FakeController>(), failing}) {
        AttachController();
        if (next)
            m_window.GetWorkspaceWindow()->Initialize(next);
        else
            m_window.SetWorkspaceController(std::weak_ptr<Kaleon::IWorkspaceController>());
        for (const char* name : document)
            EXPECT_FALSE(Action(name)->isEnabled()) << name;
    }
}

TEST_F(MainWindowRelayTest, SaveIsOfferedForANewFileOrOneThatCanBeWritten)
{
    // The workspace reports changes before it has a controller: a fault of its own.
    EXPECT_THROW(emit Workspace().hasUnsavedChanges(true), std::logic_error);

    QTemporaryDir folder;
    const QString existing = folder.filePath(QStringLiteral("existing.png"));
    const QString locked = folder.filePath(QStringLiteral("locked.png"));
    for (const QString& path : {existing, locked}) {
        // Two empty files; each QFile closes when it leaves scope.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // By these permissions only the owner may read the file, and nobody may write it.
    QFile::setPermissions(locked, QFileDevice::ReadOwner);
    // Whom the permissions do not keep out (root, unless the capability to pass them was taken
    // from it) may write the read-only file.
    QFile writable(locked);
    // Probes whether this process can still write the file; Append keeps the probe from truncating
    // it. The read-only case expects Save to follow this result.
    const bool lockedWritable = writable.open(QIODevice::WriteOnly | QIODevice::Append);
    writable.close();

    struct Case
    {
        const char* state;
        QString path;
        bool changed;
        bool saveEnabled;
    };
    // Save follows the unsaved-changes flag and whether the controller's path is a file that does
    // not exist yet or can be written. Without changes, Save stays off even for a writable file.
    const Case cases[] = {
        {"new document", folder.filePath(QStringLiteral("new.png")), true, true},
        {"writable file", existing, true, true},
        {"read-only file", locked, true, lockedWritable},
        {"no changes", existing, false, false},
    };
    AttachController();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The path is read from the controller when the change is reported, so it is set first.
        m_controller->path = c.path;
        emit Workspace().hasUnsavedChanges(c.changed);
        EXPECT_EQ(Action("actionSave")->isEnabled(), c.saveEnabled);
    }
}

TEST_F(MainWindowRelayTest, TheTitleNamesTheCurrentFile)
{
    // Before a controller is attached, the title is only the organisation and product names.
    EXPECT_EQ(m_window.windowTitle(), "Tarsel Kaleon");
    m_controller->path = QStringLiteral("/photos/2026/beach.jpg");
    AttachController();
    // Only the file name follows, after an en dash; the folders are left out.
    EXPECT_EQ(m_window.windowTitle(), QString::fromUtf8("Tarsel Kaleon \u2013 beach.jpg"));
    // A photo refused, or none opened yet: the controller has no file, and the title no dash.
    m_controller->path.clear();
    // OnFileSaved reads the controller's path again.
    m_window.OnFileSaved();
    EXPECT_EQ(m_window.windowTitle().toStdString(), "Tarsel Kaleon");

    int titleChanges = 0;
    struct Counter : QObject
    {
        int* count;
        explicit Counter(int* c) : count(c) {}
        // Counts title changes and lets every event through.
        bool eventFilter(QObject*, QEvent* e) override
        {
            *count += e->type() == QEvent::WindowTitleChange;
            return false;
        }
    } counter(&titleChanges);
    m_window.installEventFilter(&counter);
    m_controller->path = QStringLiteral("/photos/dune.png");
    m_window.OnFileSaved();
    m_window.OnFileSaved();
    // Two saves with the same path change the title only once, because the second produces an
    // equal title.
    EXPECT_EQ(titleChanges, 1);
    EXPECT_EQ(m_window.windowTitle(), QString::fromUtf8("Tarsel Kaleon \u2013 dune.png"));
    m_window.removeEventFilter(&counter);

    // A controller that has gone leaves the application's title alone.
    m_window.SetWorkspaceController(std::weak_ptr<Kaleon::IWorkspaceController>());
    EXPECT_EQ(m_window.windowTitle(), "Tarsel Kaleon");
}

TEST_F(MainWindowRelayTest, PrintingHoldsBackTheUpdateCheckWhileTheDialogRuns)
{
    QTemporaryDir folder;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = folder.filePath(QStringLiteral("print.png"));
    ASSERT_TRUE(picture.save(path));
    AttachController();
    ASSERT_EQ(Workspace().OpenFile(path), QString());

    std::vector<std::string> order;
    QObject::connect(&m_window, &Kaleon::MainWindow::blockCheckAutoUpdate, [&order] { order.push_back("block"); });
    QObject::connect(&m_window, &Kaleon::MainWindow::execCheckAutoUpdate, [&order] { order.push_back("exec"); });
    DialogAnswers answers({[&order](QDialog& dialog) {
        order.push_back("dialog");
        dialog.reject();
    }});
    Action("actionPrint")->trigger();
    // The update check is blocked before the print dialog opens and released after the dialog
    // closes, even when it is cancelled.
    EXPECT_EQ(order, (std::vector<std::string>{"block", "dialog", "exec"}));
}

TEST_F(MainWindowRelayTest, ASessionRestoreIsRelayedThenToldToTheSession)
{
    QSignalSpy relayed(&m_window, &Kaleon::MainWindow::restoreLastSession);
    emit Workspace().restoreLastSession();
    // The window relays the request even without a controller.
    EXPECT_EQ(relayed.count(), 1);
    AttachController();
    emit Workspace().restoreLastSession();
    EXPECT_EQ(relayed.count(), 2);
    // Only the second request, made with a controller attached, reached the controller's session.
    EXPECT_EQ(m_controller->session->restores, 1);
}

TEST_F(MainWindowRelayTest, TheAboutBoxNamesTheProductAndItsHomePage)
{
    QString text;
    DialogAnswers answers({DialogAnswers::Press(QMessageBox::Ok, &text)});
    Action("actionAbout")->trigger();
    EXPECT_EQ(answers.Answered(), 1);
    // The box must name the organisation and product and carry the home-page address.
    EXPECT_TRUE(text.contains("Tarsel Kaleon")) << text.toStdString();
    EXPECT_TRUE(text.contains("https://example.invalid/link/11")) << text.toStdString();
}

TEST_F(MainWindowRelayTest, ActionsEmitTheMediatorsSignals)
{
    struct Case
    {
        const char* action;
        // Every signal checked here takes no arguments, so one member-pointer type fits them all.
        void (Kaleon::MainWindow::*signal)();
    };
    const Case cases[] = {
        {"actionPreferences", &Kaleon::MainWindow::showPreferencesDialog},
        {"actionShortcuts", &Kaleon::MainWindow::showShortcutDialog},
        {"actionCheck_For_Updates", &Kaleon::MainWindow::checkForUpdateRequested},
        {"actionFeedback", &Kaleon::MainWindow::showNPSDialog},
        {"actionLeave_feedback", &Kaleon::MainWindow::showNPSDialog},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // A fresh spy for each case, so each count covers only that trigger; both feedback actions
        // share showNPSDialog.
        QSignalSpy spy(&m_window, c.signal);
        Action(c.action)->trigger();
        EXPECT_EQ(spy.count(), 1);
    }
}

TEST_F(MainWindowRelayTest, TheWorkspaceMenuUpdateShowsTheFileActionsAgain)
{
    QMenu* file = m_window.findChild<QMenu*>(QStringLiteral("menuFile"));
    QAction* added = file->addAction(QStringLiteral("Added by a module"));
    for (QAction* action : file->actions())
        action->setVisible(false);
    m_window.findChild<QMenu*>(QStringLiteral("menuEdit"))->menuAction()->setVisible(false);
    // Called by name through Qt's meta-object system, so UpdateWorkspaceMainMenu must be
    // invokable. The call returns false otherwise, and the assertion fails.
    ASSERT_TRUE(QMetaObject::invokeMethod(&m_window, "UpdateWorkspaceMainMenu"));
    // Every File entry comes back, including the one a module added, and so does the Edit menu's
    // entry.
    for (const QAction* action : file->actions())
        EXPECT_TRUE(action->isVisible()) << action->objectName().toStdString();
    EXPECT_TRUE(added->isVisible());
    EXPECT_TRUE(m_window.findChild<QMenu*>(QStringLiteral("menuEdit"))->menuAction()->isVisible());
}

TEST_F(MainWindowRelayTest, LinkStyleIsWrittenToTheApplication)
{
    // Setting the dynamic property on the window must leave the window without it and put the
    // value on the application instead.
    m_window.setProperty("linkStyle", QStringLiteral("color: #fa0;"));
    EXPECT_EQ(m_window.property("linkStyle").toString(), QString());
    EXPECT_EQ(QCoreApplication::instance()->property("linkStyle").toString(), "color: #fa0;");
}

TEST_F(MainWindowRelayTest, TheTemporaryFolderChangeReachesTheWorkspace)
{
    std::optional<bool> done;
    // The callback runs, with success, before ChangeTempDir returns.
    m_window.ChangeTempDir("/tmp/a", "/tmp/b", [&done](bool ok) { done = ok; });
    EXPECT_EQ(done, true);
    // The minor-update flag is passed on to the core event handler.
    m_window.SetHasMinorUpdate(true);
    EXPECT_TRUE(m_window.GetCoreEventHandler()->HasMinorUpdate());
}

} // namespace

#include "MainWindowRelayTests.moc"
