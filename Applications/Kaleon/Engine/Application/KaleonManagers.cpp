/*
 * Implements the editor's look-and-feel manager and lifetime manager. The look-and-feel manager
 * writes the theme and a newly chosen language to the product settings, and turns a language
 * change into a restart the user must confirm first. The lifetime manager gives every restart the
 * editor's own icon.
 */
#include "KaleonManagers_p.h"

#include "KaleonConstants.h"

#include "Corvel/CorvelAlertBox.h"

#include <QCoreApplication>

namespace Kaleon {

namespace {

// "Restart" is the first button: true when the user chose it.
bool UserAgreesToRestart()
{
    using Corvel::ButtonColorProperty;
    using Element = Corvel::CorvelAlertBox::Element;
    // The buttons are indexed in the order listed: "Restart" at 0, "Cancel" at 1, and a link
    // element with no text and no visibility. Any result other than 0, Cancel included, counts as
    // a refusal.
    Corvel::CorvelAlertBox box(
        QCoreApplication::translate("dialog_programRestart", "The program needs to restart to apply this change."),
        QString(),
        {Element{true, ButtonColorProperty::DEFAULT, QCoreApplication::translate("dialog_programRestart", "Restart")},
         Element{true, ButtonColorProperty::DEFAULT, QCoreApplication::translate("dialog_programRestart", "Cancel")},
         Element{false, ButtonColorProperty::LEVEL_ZERO_LINK, QString()}},
        Element{false, ButtonColorProperty::DEFAULT, QString()}, nullptr);
    return box.Exec() == 0;
}

} // namespace

KaleonLookAndFeelManager::KaleonLookAndFeelManager(const ioPath& root, const std::string& titleFileName,
                                                   const std::list<std::string>& catalogueModules,
                                                   std::shared_ptr<App::IProductSettingsManager> productSettings,
                                                   std::shared_ptr<App::ILifetimeManager> lifetime)
    : App::LookAndFeelManager(root, titleFileName, catalogueModules, {}),
      m_productSettings(std::move(productSettings)), m_lifetime(std::move(lifetime))
{
}

KaleonLookAndFeelManager::~KaleonLookAndFeelManager() = default;

void KaleonLookAndFeelManager::Initialize(const std::string& locale, const std::string& theme)
{
    // Calls the base switch directly rather than the override, so the start-up locale is applied
    // with no restart question and is not written back to the settings.
    App::LookAndFeelManager::SetLocale(locale);
    // Goes through the override, so the start-up theme is also stored.
    SetTheme(theme);
}

void KaleonLookAndFeelManager::SetLocale(const std::string& locale)
{
    // When the locale is unchanged, the function returns before the question, so the dialog only
    // ever appears for a real change.
    if (locale == GetCurrentLocale() || !UserAgreesToRestart())
        return;
    // Stored before the restart so that the next run reads the new locale at start-up.
    m_productSettings->SetString(LOCALE_KEY, locale);
    // The empty icon path is passed as is; KaleonLifetimeManager ignores that argument in any
    // case.
    m_lifetime->tryToRestart(App::Unattended, std::string(), std::string());
}

void KaleonLookAndFeelManager::SetTheme(const std::string& theme)
{
    App::LookAndFeelManager::SetTheme(theme);
    m_productSettings->SetString(THEME_KEY, theme);
}

const std::string KaleonLifetimeManager::RESTART_ICON = ":/KaleonUtil/screamer_icon.png";

KaleonLifetimeManager::~KaleonLifetimeManager() = default;

bool KaleonLifetimeManager::tryToRestart(App::WorkingMode mode, const std::string&, std::string arguments)
{
    // Whatever icon the caller passed is dropped and RESTART_ICON is used in its place.
    return App::LifetimeManager::tryToRestart(mode, RESTART_ICON, std::move(arguments));
}

} // namespace Kaleon
