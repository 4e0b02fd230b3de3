/*
 * Builds the main window's object tree from two tables. Each ACTIONS entry makes one QAction on
 * the window, names it, sets its menu role, enabled state and tag properties, and stores it in its
 * MainWindowForm member through a member pointer. Each MENUS entry does the same for a QMenu,
 * parented to an earlier menu or to the menu bar. setupUi then lays out the central widget with
 * the workspace window and the hidden finishing label, fills the menus by hand and calls
 * retranslateUi, which sets every text and title from the same tables. Table order matters: a
 * menu's parent member is read while the child is made, so the parent must come earlier in MENUS.
 */
#include "MainWindowForm.h"

#include "App/TranslatableString.h"
#include "Kaleon/WorkspaceWindow.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <utility>

namespace Kaleon {

namespace {

using ActionMember = QAction* MainWindowForm::*;
using MenuMember = QMenu* MainWindowForm::*;
using Tag = std::pair<const char*, const char*>;

// None makes setupUi set QAction::NoRole, which keeps Qt from moving the action into the macOS
// application menu by its text; Default leaves the role Qt gave the action.
enum class Role { None, Default };

// One action's construction data, read by setupUi to make the action and by retranslateUi to set
// its text.
struct ActionEntry
{
    // Where setupUi stores the made action, through this->*member.
    ActionMember member;
    // Becomes the object name, which QMetaObject::connectSlotsByName matches against the window's
    // slot names.
    const char* name;
    Role role;
    // State at creation: only Save, Save As, File Information, Print and Share start disabled.
    bool enabled;
    // Each pair becomes a string property on the action; for example {"hotkeyTag", "save"} sets
    // the property hotkeyTag to "save".
    std::initializer_list<Tag> tags;
    // A null context marks a plain text, set untranslated.
    TranslatableString text;
};

// The actions, in the order they are made and their texts set.
const ActionEntry ACTIONS[] = {
    {&MainWindowForm::action_About, "action_About", Role::None, true, {},
     {"menu_mac", QT_TRANSLATE_NOOP("menu_mac", "About product")}},
    {&MainWindowForm::action_Check_for_Updates, "action_Check_for_Updates", Role::None, true, {},
     {"menu_mac", QT_TRANSLATE_NOOP("menu_mac", "Check for Updates...")}},
    {&MainWindowForm::action_Preferences, "action_Preferences", Role::None, true, {{"hotkeyTag", "preferences"}},
     {"menu_mac", QT_TRANSLATE_NOOP("menu_mac", "Preferences...")}},
    // Its text is made from "actionText" once the product's name is known.
    {&MainWindowForm::action_Hide_Application, "action_Hide_Application", Role::None, true,
     {{"hotkeyTag", "hide"}, {"macSpecificTag", "hide"}}, {nullptr, ""}},
    {&MainWindowForm::action_Hide_Others, "action_Hide_Others", Role::None, true,
     {{"hotkeyTag", "hideOther"}, {"macSpecificTag", "hideOther"}},
     {"menu_mac", QT_TRANSLATE_NOOP("menu_mac", "Hide Others")}},
    {&MainWindowForm::action_Quit, "action_Quit", Role::None, true, {{"hotkeyTag", "quit"}, {"platformTag", "mac"}},
     {"menu_mac", QT_TRANSLATE_NOOP("menu_mac", "Quit")}},
    {&MainWindowForm::actionOpen, "actionOpen", Role::Default, true, {{"hotkeyTag", "open"}},
     {"menu_file", QT_TRANSLATE_NOOP("menu_file", "Open...")}},
    {&MainWindowForm::actionSave, "actionSave", Role::Default, false, {{"hotkeyTag", "save"}},
     {"menu_file", QT_TRANSLATE_NOOP("menu_file", "Save")}},
    {&MainWindowForm::actionSave_as, "actionSave_as", Role::Default, false, {{"hotkeyTag", "saveAs"}},
     {"menu_file", QT_TRANSLATE_NOOP("menu_file", "Save As...")}},
    {&MainWindowForm::actionFile_information, "actionFile_information", Role::Default, false,
     {{"hotkeyTag", "fileInfo"}}, {"menu_file", QT_TRANSLATE_NOOP("menu_file", "File Information")}},
    {&MainWindowForm::actionExit, "actionExit", Role::Default, true, {{"platformTag", "win"}, {"hotkeyTag", "quit"}},
     {"menu_file", QT_TRANSLATE_NOOP("menu_file", "Exit")}},
    {&MainWindowForm::actionHelp_Topics, "actionHelp_Topics", Role::Default, true,
     {{"hotkeyTag", "help"}, {"linkTag", "HELP_URL_menu"}},
     {"menu_help", QT_TRANSLATE_NOOP("menu_help", "Help Topics")}},
    {&MainWindowForm::actionContact_Support, "actionContact_Support", Role::Default, true,
     {{"linkTag", "CONTACT_SUPPORT_menu"}}, {"menu_help", QT_TRANSLATE_NOOP("menu_help", "Contact support")}},
    {&MainWindowForm::actionCheck_For_Updates, "actionCheck_For_Updates", Role::None, true, {{"platformTag", "win"}},
     {"menu_about", QT_TRANSLATE_NOOP("menu_about", "Check for Updates...")}},
    {&MainWindowForm::actionAbout, "actionAbout", Role::Default, true, {},
     {"menu_about", QT_TRANSLATE_NOOP("menu_about", "About %1")}},
    {&MainWindowForm::actionPreferences, "actionPreferences", Role::Default, true, {{"hotkeyTag", "preferences"}},
     {"menu_settings", QT_TRANSLATE_NOOP("menu_settings", "Preferences...")}},
    {&MainWindowForm::actionSave_selection, "actionSave_selection", Role::Default, true, {},
     {nullptr, "Save Selection..."}},
    {&MainWindowForm::actionOpen_selection, "actionOpen_selection", Role::Default, true, {},
     {nullptr, "Open Selection..."}},
    {&MainWindowForm::actionPrint, "actionPrint", Role::Default, false, {{"hotkeyTag", "print"}},
     {"menu_file", QT_TRANSLATE_NOOP("menu_file", "Print...")}},
    {&MainWindowForm::action_Get_More_Tarsel_Software, "action_Get_More_Tarsel_Software", Role::None, true,
     {{"linkTag", "GET_MORE_SOFTWARE_URL_menu"}},
     {"MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Get More Tarsel Software")}},
    {&MainWindowForm::actionGet_More_Tarsel_Software, "actionGet_More_Tarsel_Software", Role::Default, true,
     {{"platformTag", "win"}, {"linkTag", "GET_MORE_SOFTWARE_URL_menu"}},
     {"MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Get More Tarsel Software")}},
    {&MainWindowForm::actionShortcuts, "actionShortcuts", Role::Default, true, {{"hotkeyTag", "Shortcuts"}},
     {"menu_settings", QT_TRANSLATE_NOOP("menu_settings", "Shortcuts")}},
    {&MainWindowForm::action_Shortcuts, "action_Shortcuts", Role::Default, true, {},
     {"menu_mac", QT_TRANSLATE_NOOP("menu_mac", "Shortcuts")}},
    {&MainWindowForm::actionLeave_feedback, "actionLeave_feedback", Role::Default, true, {{"platformTag", "mac"}},
     {"menu_about", QT_TRANSLATE_NOOP("menu_about", "Leave feedback")}},
    {&MainWindowForm::actionFacebook, "actionFacebook", Role::Default, true, {{"linkTag", "FACEBOOK_URL_menu"}},
     {"menu_about", QT_TRANSLATE_NOOP("menu_about", "Facebook")}},
    {&MainWindowForm::actionVkontakte, "actionVkontakte", Role::Default, true, {{"linkTag", "VKONTAKTE_URL_menu"}},
     {"menu_about", QT_TRANSLATE_NOOP("menu_about", "Vkontakte")}},
    {&MainWindowForm::actionOdnoklassniki, "actionOdnoklassniki", Role::Default, true,
     {{"linkTag", "ODNOKLASSNIKI_URL_menu"}}, {"menu_about", QT_TRANSLATE_NOOP("menu_about", "Odnoklassniki")}},
    {&MainWindowForm::actionYoutube, "actionYoutube", Role::Default, true, {{"linkTag", "YOU_TUBE_URL_menu"}},
     {nullptr, "Youtube"}},
    {&MainWindowForm::actionInstagram, "actionInstagram", Role::Default, true, {{"linkTag", "INSTAGRAM_URL_menu"}},
     {nullptr, "Instagram"}},
    {&MainWindowForm::actionVideo_lessons, "actionVideo_lessons", Role::Default, true,
     {{"hotkeyTag", "videoLessons"}, {"linkTag", "VIDEO_LESSONS_URL_menu"}},
     {"MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Video lessons")}},
    {&MainWindowForm::actionFeedback, "actionFeedback", Role::Default, true, {{"platformTag", "win"}},
     {"menu_about", QT_TRANSLATE_NOOP("menu_about", "Feedback")}},
    {&MainWindowForm::actionShare, "actionShare", Role::Default, false, {},
     {"menu_file", QT_TRANSLATE_NOOP("menu_file", "Upload online")}},
    {&MainWindowForm::action_AppStore, "action_AppStore", Role::Default, true, {},
     {"menu_mac", QT_TRANSLATE_NOOP("menu_mac", "Store")}},
};

// One menu's construction data, read in order by setupUi and again by retranslateUi for the title.
struct MenuEntry
{
    // Where setupUi stores the made menu.
    MenuMember member;
    const char* name;
    // Null: the menu bar.
    MenuMember parent;
    // Set as properties in the same way as an action's tags, for example lafMenu = "locale" on
    // both language menus.
    std::initializer_list<Tag> tags;
    // With a null context, the title is set as is; for example, menuMac's title "MacOSMenu" is
    // never translated.
    TranslatableString title;
};

// The menus, in the order they are made and their titles set.
const MenuEntry MENUS[] = {
    {&MainWindowForm::menuMac, "menuMac", nullptr, {{"platformTag", "mac"}}, {nullptr, "MacOSMenu"}},
    {&MainWindowForm::menu_Language, "menu_Language", &MainWindowForm::menuMac, {{"lafMenu", "locale"}},
     {"menu_mac", QT_TRANSLATE_NOOP("menu_mac", "Language")}},
    {&MainWindowForm::menuFile, "menuFile", nullptr, {}, {"menu_file", QT_TRANSLATE_NOOP("menu_file", "File")}},
    {&MainWindowForm::menuSettings, "menuSettings", nullptr, {{"platformTag", "win"}},
     {"menu_settings", QT_TRANSLATE_NOOP("menu_settings", "Settings")}},
    {&MainWindowForm::menuLanguage, "menuLanguage", &MainWindowForm::menuSettings, {{"lafMenu", "locale"}},
     {"menu_settings", QT_TRANSLATE_NOOP("menu_settings", "Language")}},
    {&MainWindowForm::menuHelp, "menuHelp", nullptr, {}, {"menu_help", QT_TRANSLATE_NOOP("menu_help", "Help")}},
    {&MainWindowForm::menuFAQ, "menuFAQ", &MainWindowForm::menuHelp, {},
     {"menu_help", QT_TRANSLATE_NOOP("menu_help", "FAQ")}},
    {&MainWindowForm::menuTarsel_social, "menuTarsel_social", &MainWindowForm::menuHelp, {},
     {"menu_about", QT_TRANSLATE_NOOP("menu_about", "Tarsel social")}},
    {&MainWindowForm::menuEdit, "menuEdit", nullptr, {}, {"menu_edit", QT_TRANSLATE_NOOP("menu_edit", "Edit")}},
    {&MainWindowForm::menuAbout, "menuAbout", nullptr, {{"platformTag", "win"}},
     {"menu_about", QT_TRANSLATE_NOOP("menu_about", "About")}},
};

// Sets each pair as a dynamic property whose value is the Latin-1 string. An empty list sets
// nothing, and a repeated name keeps its last value.
void SetTags(QObject* object, std::initializer_list<Tag> tags)
{
    for (const Tag& tag : tags)
        object->setProperty(tag.first, QString::fromLatin1(tag.second));
}

// With a context, the text comes from calling the TranslatableString, giving its translated form.
// Without one, the source is converted from Latin-1 and used untranslated.
QString TextOf(const TranslatableString& text)
{
    return text.context != nullptr ? text() : QString::fromLatin1(text.source);
}

} // namespace

void MainWindowForm::setupUi(QMainWindow* window, const Proc::ICoreFactories* factories)
{
    // A name given to the window before this call is kept.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MainWindow"));
    // Starts at 1280 by 686 with no window minimum, so the window's size is bounded only by the
    // central widget's minimum.
    window->resize(1280, 686);
    window->setMinimumSize(0, 0);

    // Actions are made before the menus so that every member is set when the menus are filled.
    for (const ActionEntry& entry : ACTIONS) {
        auto* action = new QAction(window);
        action->setObjectName(QString::fromLatin1(entry.name));
        // Role::Default leaves the role untouched.
        if (entry.role == Role::None)
            action->setMenuRole(QAction::NoRole);
        action->setEnabled(entry.enabled);
        SetTags(action, entry.tags);
        // Writes the new action into the member that the table entry names.
        this->*entry.member = action;
    }

    centralwidget = new QWidget(window);
    centralwidget->setObjectName(QStringLiteral("centralwidget"));
    // Its usual minimum matches the initial window size; per MainWindow's FitToScreen, it is
    // lowered where the screen has no room for it.
    centralwidget->setMinimumSize(1280, 686);
    gridLayout = new QGridLayout(centralwidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    // factories is passed through unchanged; per MainWindow's constructor, it may be null.
    workspaceWindow = new WorkspaceWindow(factories, centralwidget);
    workspaceWindow->setObjectName(QStringLiteral("workspaceWindow"));
    QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    // Keeps whatever height-for-width setting the workspace window's own policy has, and replaces
    // only the size types and stretch.
    policy.setHeightForWidth(workspaceWindow->sizePolicy().hasHeightForWidth());
    workspaceWindow->setSizePolicy(policy);
    // The workspace window fills row 0; the finishing label goes in row 1 below it.
    gridLayout->addWidget(workspaceWindow, 0, 0, 1, 1);
    // Inside the central widget, whose minimum is set: shown, it takes its room from the
    // workspace instead of growing the window, maybe past the screen's edge; it wraps at any width.
    finishingLabel = new QLabel(centralwidget);
    finishingLabel->setObjectName(QStringLiteral("finishingLabel"));
    finishingLabel->setWordWrap(true);
    // Plain text, so a message containing markup characters is shown literally.
    finishingLabel->setTextFormat(Qt::PlainText);
    finishingLabel->setMargin(4);
    // Hidden until the window has something to say while it waits to end.
    finishingLabel->hide();
    gridLayout->addWidget(finishingLabel, 1, 0, 1, 1);
    window->setCentralWidget(centralwidget);

    menubar = new QMenuBar(window);
    menubar->setObjectName(QStringLiteral("menubar"));
    // Initial geometry only; once the window takes the bar, its layout sizes it.
    menubar->setGeometry(QRect(0, 0, 1280, 24));
    for (const MenuEntry& entry : MENUS) {
        // A null parent member means the top level; otherwise the earlier-made menu becomes the Qt
        // parent, so it deletes its submenus.
        QWidget* parent = entry.parent != nullptr ? static_cast<QWidget*>(this->*entry.parent) : menubar;
        auto* menu = new QMenu(parent);
        menu->setObjectName(QString::fromLatin1(entry.name));
        SetTags(menu, entry.tags);
        this->*entry.member = menu;
    }
    window->setMenuBar(menubar);

    // Sets the order of the top-level menus on the bar. Both mac- and win-tagged menus are added
    // here, and only their platformTag properties tell them apart.
    for (QMenu* menu : {menuMac, menuFile, menuEdit, menuSettings, menuHelp, menuAbout})
        menubar->addAction(menu->menuAction());

    menuMac->addAction(action_About);
    menuMac->addSeparator();
    // Submenus are placed through their menuAction; menu_Language appears between About and
    // Preferences.
    menuMac->addAction(menu_Language->menuAction());
    menuMac->addActions({action_Preferences, action_Shortcuts, action_AppStore});
    menuMac->addSeparator();
    menuMac->addAction(action_Check_for_Updates);
    menuMac->addSeparator();
    menuMac->addAction(action_Get_More_Tarsel_Software);
    menuMac->addSeparator();
    menuMac->addActions({action_Hide_Application, action_Hide_Others});
    menuMac->addSeparator();
    menuMac->addAction(action_Quit);

    menuFile->addActions({actionOpen, actionSave, actionSave_as, actionShare});
    menuFile->addSeparator();
    menuFile->addAction(actionPrint);
    menuFile->addSeparator();
    menuFile->addAction(actionFile_information);
    menuFile->addSeparator();
    menuFile->addAction(actionExit);

    // The Settings menu starts with its own Language submenu, separate from the one in menuMac.
    menuSettings->addActions({menuLanguage->menuAction(), actionPreferences, actionShortcuts});

    menuHelp->addActions({actionHelp_Topics, menuFAQ->menuAction(), actionVideo_lessons});
    menuHelp->addSeparator();
    menuHelp->addActions({actionContact_Support, actionLeave_feedback});
    menuHelp->addSeparator();
    menuHelp->addAction(menuTarsel_social->menuAction());
    // Social links sit in a submenu of Help, in an order that differs from ACTIONS.
    menuTarsel_social->addActions({actionVkontakte, actionOdnoklassniki, actionFacebook, actionInstagram, actionYoutube});

    menuAbout->addActions({actionFeedback, actionCheck_For_Updates});
    menuAbout->addSeparator();
    menuAbout->addAction(actionGet_More_Tarsel_Software);
    menuAbout->addSeparator();
    menuAbout->addAction(actionAbout);

    // A fixed title; per MainWindow, OnFileSaved updates it later.
    window->setWindowTitle(QStringLiteral("Tarsel Kaleon"));
    // Must follow the loops above, since it dereferences every action and menu member.
    retranslateUi();
    // Connects window slots named on_<objectName>_<signal> to these children, which is why every
    // object gets a name.
    QMetaObject::connectSlotsByName(window);
}

// Sets texts in table order, from the language installed at the time of the call.
void MainWindowForm::retranslateUi()
{
    // An entry with a null context, such as Youtube or Save Selection..., gets its source text
    // untranslated; Hide Application gets an empty text here.
    for (const ActionEntry& entry : ACTIONS)
        (this->*entry.member)->setText(TextOf(entry.text));
    // The Share action's tooltip repeats its text.
    actionShare->setToolTip(TextOf({"menu_file", QT_TRANSLATE_NOOP("menu_file", "Upload online")}));
    // Stores the translated pattern; per the ACTIONS entry, the action's text is made from it once
    // the product's name is known.
    action_Hide_Application->setProperty("actionText", TextOf({"menu_mac", QT_TRANSLATE_NOOP("menu_mac", "Hide %1")}));
    menubar->setProperty("platformTag", QString());
    // Menu titles are set last, with the same rule for a null context as the actions.
    for (const MenuEntry& entry : MENUS)
        (this->*entry.member)->setTitle(TextOf(entry.title));
}

} // namespace Kaleon
