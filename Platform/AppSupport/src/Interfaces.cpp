/*
 * Gives the application interfaces their out-of-line virtual destructors and gives
 * ICustomizationManager its default behaviour. Most defaults return an empty string, false or
 * StoreType::None. The derived defaults call other virtuals, so overriding the product name,
 * organization, module name or version also changes the product id, the combined name and the
 * User-Agent.
 */
#include "App/IApplicationManagers.h"
#include "App/IApplicationSettingsManager.h"
#include "App/ICustomizationManager.h"
#include "App/IInstallerSettingsManager.h"
#include "App/IInternetConnectionChecker.h"
#include "App/ILaunchTypeProcessor.h"
#include "App/IMailSettingsManager.h"
#include "App/IProductSettingsManager.h"
#include "App/IUserSettingsManager.h"
#include "IQssPreprocessor.h"

#include "Core/VersionUtil.h"

namespace App {

IApplicationManagers::~IApplicationManagers() = default;

ICustomizationManager::~ICustomizationManager() = default;
std::string ICustomizationManager::GetProductId() const { return GetModuleName(); }
std::string ICustomizationManager::GetProductNameWithOrganization() const
{
    const std::string organization = GetOrganizationName();
    // An empty organization gives the product name alone, with no leading space.
    return organization.empty() ? GetProductName() : organization + ' ' + GetProductName();
}
std::string ICustomizationManager::GetApplicationBaseTitle() const { return {}; }
std::string ICustomizationManager::GetUrlOnFirstStart() const { return {}; }
bool ICustomizationManager::RegisterEmailOnFirstStart() const { return false; }
std::pair<std::string, std::string> ICustomizationManager::GetUserAgent() const
{
    // The product name, a space, then the version written as three components joined by dots.
    return {"User-Agent", GetProductName() + " " + Core::Util::VersionToString(GetProductVersion(), 3, ".")};
}
std::string ICustomizationManager::GetProductSettingsId() const { return {}; }
std::string ICustomizationManager::GetApplicationSettingsId() const { return {}; }
ICustomizationManager::StoreType ICustomizationManager::GetStoreType() const { return StoreType::None; }
bool ICustomizationManager::IsUpdatesDisabled() const { return false; }
// Does nothing by default.
void ICustomizationManager::UpdateControls(QObject*) {}
ISettingsManager::~ISettingsManager() = default;
IApplicationSettingsManager::~IApplicationSettingsManager() = default;
IProductSettingsManager::~IProductSettingsManager() = default;
IMailSettingsManager::~IMailSettingsManager() = default;
IInstallerSettingsManager::~IInstallerSettingsManager() = default;
IUserSettingsManager::~IUserSettingsManager() = default;
ILaunchTypeProcessor::~ILaunchTypeProcessor() = default;
IInternetConnectionChecker::~IInternetConnectionChecker() = default;

} // namespace App

// Defined outside namespace App, where IQssPreprocessor is declared.
IQssPreprocessor::~IQssPreprocessor() = default;
