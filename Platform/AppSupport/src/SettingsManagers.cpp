/*
 * Builds each settings manager over its own .ini file in the per-user application configuration
 * folder. SettingsFile turns a settings id into that file's path. The application and installer
 * files are named from the application settings id, the product and user files from the product
 * settings id, and the mail file from a fixed name. Suffixes keep files that share an id apart.
 */
#include "App/SettingsManagers.h"

#include "App/ICustomizationManager.h"

#include <QDir>
#include <QStandardPaths>

namespace App {

QString SettingsFile(const std::string& settingsId)
{
    QString name = QString::fromStdString(settingsId);
    // Every character outside letters, digits, '.', '-' and '_' becomes '_'. So "a/b" gives "a_b"
    // and "../../escape" gives ".._.._escape". No path separator survives, so the file stays
    // directly in the configuration folder.
    for (QChar& c : name) {
        if (!(c.isLetterOrNumber() || c == '.' || c == '-' || c == '_'))
            c = '_';
    }
    // "." and ".." alone would name a folder, not a file.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("settings");
    // The ".ini" suffix is added after the checks above, so an empty, "." or ".." id ends as
    // "settings.ini".
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath(name + ".ini");
}

ApplicationSettingsManager::ApplicationSettingsManager(const std::shared_ptr<ICustomizationManager>& customization)
    : SettingsManager(SettingsFile(customization->GetApplicationSettingsId()))
{
}
ApplicationSettingsManager::~ApplicationSettingsManager() = default;

ProductSettingsManager::ProductSettingsManager(const std::shared_ptr<ICustomizationManager>& customization,
                                               const std::shared_ptr<IApplicationSettingsManager>&)
    : SettingsManager(SettingsFile(customization->GetProductSettingsId()))
{
}
ProductSettingsManager::~ProductSettingsManager() = default;

// A product id "Kaleon24" gives "Kaleon24_user.ini", next to the product's own "Kaleon24.ini".
UserSettingsManager::UserSettingsManager(const std::shared_ptr<ICustomizationManager>& customization,
                                         const std::shared_ptr<IProductSettingsManager>&)
    : SettingsManager(SettingsFile(customization->GetProductSettingsId() + "_user"))
{
}
UserSettingsManager::~UserSettingsManager() = default;

MailSettingsManager::MailSettingsManager() : SettingsManager(SettingsFile("MailSettings")) {}
MailSettingsManager::~MailSettingsManager() = default;

// The "_installer" suffix keeps this file apart from the application file built from the same id.
InstallerSettingsManager::InstallerSettingsManager(const std::shared_ptr<ICustomizationManager>& customization)
    : SettingsManager(SettingsFile(customization->GetApplicationSettingsId() + "_installer"))
{
}
InstallerSettingsManager::~InstallerSettingsManager() = default;

} // namespace App
