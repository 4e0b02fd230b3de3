#pragma once

#include <QtGlobal>

class QAction;
class QGridLayout;
class QLabel;
class QMainWindow;
class QMenu;
class QMenuBar;
class QWidget;

namespace Proc {
class ICoreFactories;
}

namespace Kaleon {

class WorkspaceWindow;

// The main window's fixed object tree: its actions with their tags, the central area that hosts
// the workspace window, and the menus. The pointers are not owning: every object is a Qt child
// of the window.
struct MainWindowForm
{
    QAction* action_About = nullptr;
    QAction* action_Check_for_Updates = nullptr;
    QAction* action_Preferences = nullptr;
    QAction* action_Hide_Application = nullptr;
    QAction* action_Hide_Others = nullptr;
    QAction* action_Quit = nullptr;
    QAction* actionOpen = nullptr;
    QAction* actionSave = nullptr;
    QAction* actionSave_as = nullptr;
    QAction* actionFile_information = nullptr;
    QAction* actionExit = nullptr;
    QAction* actionHelp_Topics = nullptr;
    QAction* actionContact_Support = nullptr;
    QAction* actionCheck_For_Updates = nullptr;
    QAction* actionAbout = nullptr;
    QAction* actionPreferences = nullptr;
    QAction* actionSave_selection = nullptr;
    QAction* actionOpen_selection = nullptr;
    QAction* actionPrint = nullptr;
    QAction* action_Get_More_Tarsel_Software = nullptr;
    QAction* actionGet_More_Tarsel_Software = nullptr;
    QAction* actionShortcuts = nullptr;
    QAction* action_Shortcuts = nullptr;
    QAction* actionLeave_feedback = nullptr;
    QAction* actionFacebook = nullptr;
    QAction* actionVkontakte = nullptr;
    QAction* actionOdnoklassniki = nullptr;
    QAction* actionYoutube = nullptr;
    QAction* actionInstagram = nullptr;
    QAction* actionVideo_lessons = nullptr;
    QAction* actionFeedback = nullptr;
    QAction* actionShare = nullptr;
    QAction* action_AppStore = nullptr;

    QWidget* centralwidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    WorkspaceWindow* workspaceWindow = nullptr;
    // Under the workspace: what the window says while it waits to end. Hidden until then.
    QLabel* finishingLabel = nullptr;
    QMenuBar* menubar = nullptr;

    QMenu* menuMac = nullptr;
    QMenu* menu_Language = nullptr;
    QMenu* menuFile = nullptr;
    QMenu* menuSettings = nullptr;
    QMenu* menuLanguage = nullptr;
    QMenu* menuHelp = nullptr;
    QMenu* menuFAQ = nullptr;
    QMenu* menuTarsel_social = nullptr;
    QMenu* menuEdit = nullptr;
    QMenu* menuAbout = nullptr;

    // Builds the tree on window; the workspace window is made from factories. Texts are
    // translated once, in the language installed now.
    void setupUi(QMainWindow* window, const Proc::ICoreFactories* factories);

private:
    void retranslateUi();
};

} // namespace Kaleon
