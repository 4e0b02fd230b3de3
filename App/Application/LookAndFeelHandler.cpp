/*
 * Keeps a locale menu and a theme menu in step with the look-and-feel manager. Each menu holds
 * checkable actions in an exclusive group, keyed by the locale or theme name stored in the
 * action's data. A user's choice goes to the manager first, then moves the check and emits a
 * signal. The manager's own change notices only move the check. Key lists and current keys may
 * arrive in either order. Refresh fills a menu only once its current key is known, and a menu can
 * be swapped at any time.
 */
#include "LookAndFeelHandler.h"

#include "Core/NativeLanguageNames.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <iterator>

namespace App {

namespace {

// Language names: the program's locales as each calls itself, then three-letter keys in English.
const std::map<std::string, std::string> LANGUAGE_NAMES = [] {
    // Native names are put in first; insert never overwrites a key that is already present, so a
    // native name beats the English one for the same key.
    std::map<std::string, std::string> names(std::begin(Core::kNativeLanguageNames),
                                             std::end(Core::kNativeLanguageNames));
    names.insert({
        {"ara", "Arabic"},
        {"bel", "Belarusian"},
        {"cat", "Catalan"},
        {"chi", "Chinese"},
        {"dan", "Danish"},
        {"ukr", "Ukrainian"},
        {"dut", "Dutch"},
        {"eng", "English"},
        {"fin", "Finnish"},
        {"fre", "French"},
        {"ger", "German"},
        {"heb", "Hebrew"},
        {"hin", "Hindi"},
        {"hun", "Hungarian"},
        {"ita", "Italian"},
        {"jpn", "Japanese"},
        {"nno", "Norwegian Nynorsk"},
        {"nob", "Norwegian Bokmål"},
        {"pol", "Polish"},
        {"por", "Portuguese"},
        {"rus", "Russian"},
        {"slv", "Slovenian"},
        {"spa", "Spanish"},
        {"swe", "Swedish"},
        {"tur", "Turkish"},
        {"und", ""},
    });
    return names;
}();

QString LanguageLabel(const std::string& locale)
{
    const auto name = LANGUAGE_NAMES.find(locale);
    // An unknown key is shown as itself: "xyz" is labelled "xyz".
    return QString::fromStdString(name != LANGUAGE_NAMES.end() ? name->second : locale);
}

// The key that FillMenu stored as the action's data.
std::string KeyOf(const QAction* action) { return action->data().toString().toStdString(); }

// Checking through the exclusive group unchecks the previous entry and emits no triggered().
void CheckCurrentAction(const std::string& key, const std::map<std::string, QAction*>& actions)
{
    const auto action = actions.find(key);
    // A key with no entry checks nothing, so the previously checked entry stays checked.
    if (action != actions.end() && !action->second->isChecked())
        action->second->setChecked(true);
}

QActionGroup* ExclusiveGroup(QObject* parent)
{
    // Parented to the handler, so the group and its actions go with it.
    auto* group = new QActionGroup(parent);
    group->setExclusive(true);
    return group;
}

} // namespace

LookAndFeelHandler::LookAndFeelHandler(std::shared_ptr<ILookAndFeelManager> manager, QMenu* localeMenu,
                                       QMenu* themeMenu, QObject* parent)
    : QObject(parent)
    , m_manager(std::move(manager))
    , m_localeMenu(localeMenu)
    , m_localeGroup(ExclusiveGroup(this))
    , m_themeMenu(themeMenu)
    , m_themeGroup(ExclusiveGroup(this))
{
    // Unregistered in the destructor, so the manager never calls into a destroyed handler.
    m_manager->RegisterObserver(this);
    // The manager switches first; the labels follow the language it installed.
    connect(m_localeGroup, &QActionGroup::triggered, this, &LookAndFeelHandler::OnInnerLocaleChanged);
    connect(m_localeGroup, &QActionGroup::triggered, this, &LookAndFeelHandler::Retranslate);
    // Themes need no retranslation on their own trigger; their labels follow locale changes
    // through Retranslate.
    connect(m_themeGroup, &QActionGroup::triggered, this, &LookAndFeelHandler::OnInnerThemeChanged);
}

LookAndFeelHandler::~LookAndFeelHandler() { m_manager->UnregisterObserver(this); }

void LookAndFeelHandler::FillMenu(QMenu* menu, const std::list<std::string>& keys, QActionGroup* group,
                                  std::map<std::string, QAction*>& actions, const Label& label)
{
    // A missing menu or group leaves the menu and the action map untouched.
    if (menu == nullptr || group == nullptr)
        return;
    actions.clear();
    for (QAction* action : menu->actions())
        menu->removeAction(action);
    // Old actions are deleted from the event loop rather than at once, so one whose signal is
    // still being delivered is not freed under it.
    for (QAction* action : group->actions()) {
        group->removeAction(action);
        action->deleteLater();
    }
    for (const std::string& key : keys) {
        // The group parents each action and so owns it.
        auto* action = new QAction(label(key), group);
        action->setData(QString::fromStdString(key));
        action->setCheckable(true);
        group->addAction(action);
        menu->addAction(action);
        // A duplicate key adds two entries to the menu, but the map keeps only the later action.
        actions[key] = action;
    }
}

QString LookAndFeelHandler::ThemeLabel(const std::string& theme) const
{
    return QString::fromStdString(m_manager->GetLocalizedThemeName(theme));
}

void LookAndFeelHandler::FillLocaleMenu()
{
    FillMenu(m_localeMenu, m_localeList, m_localeGroup, m_localeActions, LanguageLabel);
    // The separator is added again on every fill, after the locale entries.
    m_localeMenu->addSeparator();
}

void LookAndFeelHandler::FillThemeMenu()
{
    FillMenu(m_themeMenu, m_themeList, m_themeGroup, m_themeActions,
             [this](const std::string& theme) { return ThemeLabel(theme); });
}

void LookAndFeelHandler::SetLocaleList(const std::list<std::string>& locales)
{
    m_localeList = locales;
    if (m_localeMenu)
        FillLocaleMenu();
}

void LookAndFeelHandler::SetThemeList(const std::list<std::string>& themes)
{
    m_themeList = themes;
    if (m_themeMenu)
        FillThemeMenu();
}

void LookAndFeelHandler::SetLocaleMenu(QMenu* menu)
{
    if (m_localeMenu)
        m_localeMenu->clear();
    m_localeMenu = menu;
    Refresh();
}

void LookAndFeelHandler::SetThemeMenu(QMenu* menu)
{
    if (m_themeMenu)
        m_themeMenu->clear();
    m_themeMenu = menu;
    Refresh();
}

void LookAndFeelHandler::Refresh()
{
    // An empty current key leaves that menu unfilled, since there would be nothing to check.
    if (m_localeMenu && !m_currentLocale.empty()) {
        FillLocaleMenu();
        CheckCurrentAction(m_currentLocale, m_localeActions);
    }
    if (m_themeMenu && !m_currentTheme.empty()) {
        FillThemeMenu();
        CheckCurrentAction(m_currentTheme, m_themeActions);
    }
}

void LookAndFeelHandler::SelectLocale(const std::string& locale)
{
    // The key is kept even without a menu, so a later Refresh can check it.
    m_currentLocale = locale;
    if (m_localeMenu)
        CheckCurrentAction(m_currentLocale, m_localeActions);
}

void LookAndFeelHandler::SelectTheme(const std::string& theme)
{
    m_currentTheme = theme;
    if (m_themeMenu)
        CheckCurrentAction(m_currentTheme, m_themeActions);
}

void LookAndFeelHandler::OnLocaleChanged(const std::string& locale) { SelectLocale(locale); }

void LookAndFeelHandler::OnThemeChanged(const std::string& theme) { SelectTheme(theme); }

void LookAndFeelHandler::OnInnerLocaleChanged(QAction* action)
{
    const std::string locale = KeyOf(action);
    // The manager tells this handler the locale it settled on; the entry chosen stays checked.
    m_manager->SetLocale(locale);
    SelectLocale(locale);
    // Emitted after the manager has switched, so receivers already find the new locale in effect.
    emit LocaleChanged(locale);
}

void LookAndFeelHandler::OnInnerThemeChanged(QAction* action)
{
    const std::string theme = KeyOf(action);
    // Same order as for locales: manager first, then the check, then the signal.
    m_manager->SetTheme(theme);
    SelectTheme(theme);
    emit ThemeChanged(theme);
}

void LookAndFeelHandler::Retranslate()
{
    // Locale labels come from the fixed name table and do not change here; theme labels do,
    // because they are the manager's localized names.
    for (const auto& [key, action] : m_localeActions)
        action->setText(LanguageLabel(KeyOf(action)));
    for (const auto& [key, action] : m_themeActions)
        action->setText(ThemeLabel(KeyOf(action)));
}

} // namespace App
