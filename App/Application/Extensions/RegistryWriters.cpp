/*
 * Defines the empty base-extension members and two extensions that each write one product setting
 * at onStart. Both keep their manager in a NotNull, so an empty one throws during construction.
 */
#include "Extensions/ApplicationRegistryUpdater.h"
#include "Extensions/InstallerUpdater.h"

#include "NotNull.h"

#include "App/IProductSettingsManager.h"
#include "Util/AppBits.h"

#include <QCoreApplication>
#include <QDir>

namespace App {

IExtension::~IExtension() = default;
Extension::~Extension() = default;
void Extension::onStart() {}

struct ApplicationRegistryUpdater::Impl
{
    NotNull<std::shared_ptr<IProductSettingsManager>> productSettings;
};

ApplicationRegistryUpdater::ApplicationRegistryUpdater(const std::shared_ptr<IProductSettingsManager>& productSettings)
    : m_impl(new Impl{productSettings})
{
}

ApplicationRegistryUpdater::~ApplicationRegistryUpdater() = default;

void ApplicationRegistryUpdater::onStart()
{
    // applicationDirPath uses '/', so on Windows "C:/Apps/Prod" becomes "C:\Apps\Prod\".
    const QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator();
    m_impl->productSettings->SetString("Path", folder.toStdString());
}

struct InstallerUpdater::Impl
{
    NotNull<std::shared_ptr<IProductSettingsManager>> productSettings;
};

InstallerUpdater::InstallerUpdater(const std::shared_ptr<IProductSettingsManager>& productSettings)
    : m_impl(new Impl{productSettings})
{
}

InstallerUpdater::~InstallerUpdater() = default;

// Written on every start, so the stored value follows whichever build ran last.
void InstallerUpdater::onStart() { m_impl->productSettings->SetString("ArchitectBits", "x" + Util::AppBits()); }

} // namespace App
