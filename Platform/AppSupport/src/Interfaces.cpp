#include "App/IApplicationSettingsManager.h"
#include "App/ICustomizationManager.h"
#include "App/IInstallerSettingsManager.h"
#include "App/IInternetConnectionChecker.h"
#include "App/ILaunchTypeProcessor.h"
#include "App/IMailSettingsManager.h"
#include "App/IProductSettingsManager.h"
#include "App/IUserSettingsManager.h"
#include "IQssPreprocessor.h"

namespace App {

ICustomizationManager::~ICustomizationManager() = default;

std::string ICustomizationManager::GetProductNameWithOrganization() const
{
    const std::string organization = GetOrganizationName();
    return organization.empty() ? GetProductName() : organization + ' ' + GetProductName();
}

std::string ICustomizationManager::GetProductId() const { return GetModuleName(); }

bool ICustomizationManager::IsUpdatesDisabled() const { return false; }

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

IQssPreprocessor::~IQssPreprocessor() = default;
