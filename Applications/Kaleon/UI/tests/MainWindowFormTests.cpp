/*
 * Checks the main window as its form builds it, before any module changes it: the entries of each
 * menu in order, which actions start enabled, which keep their place on macOS, the dynamic tag
 * properties each action carries, and the organisation and product names in its texts. The fixture
 * holds the test environment and builds a fresh window in each test, so settings changed on the
 * environment before construction reach the texts. The last two tests install parsers through
 * SetShellParsers and check that building the window calls the menu-bar parser and then the widget
 * parser, once each.
 */
#include "MainWindow.h"
#include "MainWindowTestSupport.h"
#include "ShellParsers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

using TestSupport::WindowEnvironment;

// A menu's entries by object name; "-" for a separator.
QStringList Entries(const QWidget* menu)
{
    QStringList names;
    // Separators have no object name, so each one is written as "-" to keep its position in the
    // list; every other action, including a submenu's own action, is listed by its object name.
    for (const QAction* action : menu->actions())
        names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    return names;
}

class MainWindowFormTest : public ::testing::Test
{
protected:
    // Clears any parsers a test installed. The parsers in
    // TheShellParsesTheFinishedMenusThenTheButtons capture a local by reference, and a later
    // window build would call them after that local is gone. The body runs before the members are
    // destroyed, so the reset happens while the window still exists.
    ~MainWindowFormTest() override { Kaleon::SetShellParsers({}, {}); }

    // findChild searches the whole object tree below the window by object name and returns nullptr
    // when nothing matches, so callers assert before they dereference the result.
    QMenu* Menu(const char* name) const { return m_window->findChild<QMenu*>(QString::fromLatin1(name)); }
    QAction* Action(const char* name) const { return m_window->findChild<QAction*>(QString::fromLatin1(name)); }

    WindowEnvironment m_environment;
    // Declared after the environment, so it is destroyed first and never outlives the environment
    // it was built in.
    std::unique_ptr<Kaleon::MainWindow> m_window;
};

TEST_F(MainWindowFormTest, TheMenusHoldTheirEntriesInOrder)
{
    m_window = std::make_unique<Kaleon::MainWindow>(nullptr);
    EXPECT_EQ(m_window->objectName(), QStringLiteral("MainWindow"));
    // The menu bar lists each top-level menu through its menu action, which is named after the
    // menu with an "Action" suffix: menuFile appears as menuFileAction.
    EXPECT_EQ(Entries(m_window->menuBar()),
              QStringList({"menuMacAction", "menuFileAction", "menuEditAction", "menuSettingsAction", "menuHelpAction",
                           "menuAboutAction"}));
    struct Case
    {
        const char* menu;
        QStringList entries;
    };
    // A submenu appears in its parent through its action, so menuFAQ shows inside menuHelp as
    // menuFAQAction. Both language menus start empty because the shell's menu parser fills them
    // later.
    const Case cases[] = {
        {"menuMac",
         {"action_About", "-", "menu_LanguageAction", "action_Preferences", "action_Shortcuts", "action_AppStore", "-",
          "action_Check_for_Updates", "-", "action_Get_More_Tarsel_Software", "-", "action_Hide_Application",
          "action_Hide_Others", "-", "action_Quit"}},
        {"menuFile",
         {"actionOpen", "actionSave", "actionSave_as", "actionShare", "-", "actionPrint", "-",
          "actionFile_information", "-", "actionExit"}},
        // The workspace's Edit actions, then a separator.
        {"menuEdit", {"actionFit_to_window", "actionActual_size", "-"}},
        {"menuSettings", {"menuLanguageAction", "actionPreferences", "actionShortcuts"}},
        // The social links have moved to About; the separator before them stays last.
        {"menuHelp",
         {"actionHelp_Topics", "menuFAQAction", "actionVideo_lessons", "-", "actionContact_Support",
          "actionLeave_feedback", "-"}},
        {"menuFAQ",
         {"actionRemove_Background_help", "actionReplace_Background_help", "actionRestore_Old_Photo_help",
          "actionRemove_Objects_help"}},
        {"menuTarsel_social", {"actionVkontakte", "actionOdnoklassniki", "actionFacebook", "actionInstagram", "actionYoutube"}},
        {"menuAbout",
         {"actionFeedback", "actionCheck_For_Updates", "-", "actionGet_More_Tarsel_Software", "-",
          "menuTarsel_socialAction", "actionAbout"}},
        {"menu_Language", {}},
        {"menuLanguage", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        // ASSERT ends the whole test when a menu is missing, because Entries would otherwise
        // dereference a null pointer.
        ASSERT_NE(Menu(c.menu), nullptr);
        EXPECT_EQ(Entries(Menu(c.menu)), c.entries);
    }
    // The social submenu must be a child object of the About menu, not only an entry listed in it.
    EXPECT_EQ(Menu("menuTarsel_social")->parent(), Menu("menuAbout"));
    EXPECT_EQ(Action("actionRemove_Objects_help")->property("linkTag").toString(), "REMOVE_OBJECTS_URL_menu");
    // The two selection actions exist on the window, but they are placed in no menu or other
    // widget.
    for (const char* name : {"actionSave_selection", "actionOpen_selection"}) {
        ASSERT_NE(Action(name), nullptr) << name;
        EXPECT_TRUE(Action(name)->associatedWidgets().isEmpty()) << name;
    }
}

TEST_F(MainWindowFormTest, ActionsCarryTheirTagsRolesAndStartStates)
{
    m_window = std::make_unique<Kaleon::MainWindow>(nullptr);
    struct Case
    {
        const char* action;
        bool enabled;
        bool noRole;
        std::vector<std::pair<const char*, const char*>> tags;
    };
    // enabled is the state right after construction. noRole says whether the menu role is
    // QAction::NoRole. tags lists every tag property the action must carry, together with its
    // value.
    const Case cases[] = {
        {"action_Preferences", true, true, {{"hotkeyTag", "preferences"}}},
        {"action_Hide_Application", true, true, {{"hotkeyTag", "hide"}, {"macSpecificTag", "hide"}}},
        {"action_Hide_Others", true, true, {{"hotkeyTag", "hideOther"}, {"macSpecificTag", "hideOther"}}},
        {"action_Quit", true, true, {{"hotkeyTag", "quit"}, {"platformTag", "mac"}}},
        {"actionOpen", true, false, {{"hotkeyTag", "open"}}},
        // Document actions wait for a workspace controller.
        {"actionSave", false, false, {{"hotkeyTag", "save"}}},
        {"actionSave_as", false, false, {{"hotkeyTag", "saveAs"}}},
        {"actionFile_information", false, false, {{"hotkeyTag", "fileInfo"}}},
        {"actionPrint", false, false, {{"hotkeyTag", "print"}}},
        {"actionShare", false, false, {}},
        {"actionExit", true, false, {{"platformTag", "win"}, {"hotkeyTag", "quit"}}},
        {"actionHelp_Topics", true, false, {{"hotkeyTag", "help"}, {"linkTag", "HELP_URL_menu"}}},
        {"actionContact_Support", true, false, {{"linkTag", "CONTACT_SUPPORT_menu"}}},
        {"actionCheck_For_Updates", true, true, {{"platformTag", "win"}}},
        {"action_Get_More_Tarsel_Software", true, true, {{"linkTag", "GET_MORE_SOFTWARE_URL_menu"}}},
        {"actionGet_More_Tarsel_Software", true, false,
         {{"platformTag", "win"}, {"linkTag", "GET_MORE_SOFTWARE_URL_menu"}}},
        {"actionShortcuts", true, false, {{"hotkeyTag", "Shortcuts"}}},
        {"actionLeave_feedback", true, false, {{"platformTag", "mac"}}},
        {"actionYoutube", true, false, {{"linkTag", "YOU_TUBE_URL_menu"}}},
        {"actionVideo_lessons", true, false, {{"hotkeyTag", "videoLessons"}, {"linkTag", "VIDEO_LESSONS_URL_menu"}}},
        {"actionFeedback", true, false, {{"platformTag", "win"}}},
        {"actionSave_selection", true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const QAction* action = Action(c.action);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->isEnabled(), c.enabled);
        // Under QAction's default role, Qt on macOS may move an entry into the application menu by
        // matching its text. NoRole keeps the entry where the form put it.
        EXPECT_EQ(action->menuRole() == QAction::NoRole, c.noRole);
        for (const auto& tag : c.tags)
            EXPECT_EQ(action->property(tag.first).toString(), QString::fromLatin1(tag.second)) << tag.first;
        // Each of the four tag names must be absent unless the case lists it, so a stray tag also
        // fails. For actionShare, which lists no tags, all four property() calls must return an
        // invalid QVariant.
        for (const char* tag : {"hotkeyTag", "linkTag", "platformTag", "macSpecificTag"}) {
            // Compared as std::string because the case's names and this tag are separate const
            // char* literals, and comparing the pointers would not compare their text.
            const bool expected = std::any_of(c.tags.begin(), c.tags.end(),
                                              [tag](const auto& t) { return std::string(t.first) == tag; });
            EXPECT_EQ(action->property(tag).isValid(), expected) << tag;
        }
    }
    // The language menu under the macOS application menu and the one under Settings carry the same
    // lafMenu marker.
    EXPECT_EQ(Menu("menuLanguage")->property("lafMenu").toString(), "locale");
    EXPECT_EQ(Menu("menu_Language")->property("lafMenu").toString(), "locale");
    EXPECT_EQ(Menu("menuSettings")->property("platformTag").toString(), "win");
    EXPECT_EQ(Menu("menuMac")->property("platformTag").toString(), "mac");
    // Only the presence of the bar's platform tag is checked, not its value.
    EXPECT_TRUE(m_window->menuBar()->property("platformTag").isValid());
}

TEST_F(MainWindowFormTest, TextsNameTheProduct)
{
    struct Case
    {
        const char* fault;
        int storeType;
        std::string organization;
        std::string product;
        QString hide;
    };
    // Each case sets storeType and both names on the environment before the window is built. With
    // storeType 0 the hide text reads organisation then product; with 1 it reads product then
    // organisation. Names that hold %1 or %2 must appear in the result unchanged.
    const Case cases[] = {
        {"organisation first", 0, "Tarsel", "Kaleon", "Hide Tarsel Kaleon"},
        {"store builds put the product first", 1, "Tarsel", "Kaleon", "Hide Kaleon Tarsel"},
        {"markers in names are not substituted again", 0, "Org %2", "Pro %1", "Hide Org %2 Pro %1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        m_environment.customization->storeType = c.storeType;
        m_environment.customization->organization = c.organization;
        m_environment.customization->product = c.product;
        // A new window for each case, since the texts are read from the environment when the
        // window is built. The assignment destroys the previous window only after the new one
        // exists.
        m_window = std::make_unique<Kaleon::MainWindow>(nullptr);
        const QAction* hide = Action("action_Hide_Application");
        EXPECT_EQ(hide->text(), c.hide);
        EXPECT_EQ(hide->toolTip(), c.hide);
        EXPECT_EQ(hide->iconText(), c.hide);
        // The template stays on the action as actionText with its marker unfilled, while the text,
        // tool tip and icon text carry the filled form.
        EXPECT_EQ(hide->property("actionText").toString(), "Hide %1");
        // The About text puts the organisation before the product whatever storeType says: the
        // store case still expects the organisation first.
        EXPECT_EQ(Action("actionAbout")->text(),
                  "About " + QString::fromStdString(c.organization + " " + c.product));
    }
    // These checks run on the window built for the last case.
    EXPECT_EQ(Action("actionShare")->toolTip(), "Upload online");
    EXPECT_EQ(Menu("menuTarsel_social")->title(), "Tarsel social");
    EXPECT_EQ(Action("actionOpen")->text(), "Open...");
}

TEST_F(MainWindowFormTest, TheShellParsesTheFinishedMenusThenTheButtons)
{
    std::vector<std::string> calls;
    // The first parser receives the menu bar and the second receives the window; both run while
    // the window is being built.
    Kaleon::SetShellParsers(
        [&calls](QMenuBar* bar) {
            calls.push_back("menus");
            // The texts are final when the parser sees them.
            EXPECT_EQ(bar->parentWidget()->findChild<QAction*>("actionAbout")->text(), "About Tarsel Kaleon");
            // The look-and-feel handler fills the language menu; one language is the current one.
            QMenu* languages = bar->findChild<QMenu*>("menuLanguage");
            for (const char* name : {"English", "Deutsch"}) {
                QAction* language = languages->addAction(QString::fromLatin1(name));
                language->setCheckable(true);
                language->setChecked(std::string(name) == "English");
            }
        },
        [&calls](QWidget* widget) {
            calls.push_back("buttons");
            EXPECT_EQ(widget->objectName(), "MainWindow");
        });
    m_window = std::make_unique<Kaleon::MainWindow>(nullptr);
    // One call each, with the menu parser before the widget parser.
    EXPECT_EQ(calls, (std::vector<std::string>{"menus", "buttons"}));
    // Two entries here show that GetLanguageMenu returns the menu the parser filled. After
    // construction the checked entry stays checkable and the unchecked one does not, so the window
    // changes the entries after the parser returns.
    const QList<QAction*> languages = m_window->GetLanguageMenu()->actions();
    ASSERT_EQ(languages.size(), 2);
    EXPECT_TRUE(languages[0]->isCheckable());
    EXPECT_FALSE(languages[1]->isCheckable());
}

TEST_F(MainWindowFormTest, WithoutTheShellTheParsingCallsDoNothing)
{
    // With no parsers installed, both calls must return without using their argument, so even a
    // null menu bar is accepted; the test fails only by crashing.
    m_window = std::make_unique<Kaleon::MainWindow>(nullptr);
    EXPECT_NE(m_window->GetWorkspaceWindow(), nullptr);
    Kaleon::ParseMenuBar(nullptr);
    Kaleon::ParseWidgetControls(m_window.get());
}

} // namespace
