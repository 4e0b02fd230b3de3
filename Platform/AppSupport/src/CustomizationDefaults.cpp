#include "App/ICustomizationManager.h"

namespace App {

int ICustomizationManager::GetStoreType() const
{
    return 0;
}

std::string ICustomizationManager::GetProductNameWithOrganization() const
{
    const std::string organization = GetOrganizationName();
    return organization.empty() ? GetProductName() : organization + ' ' + GetProductName();
}

std::string ICustomizationManager::GetProductNameAbout() const
{
    return GetProductNameWithOrganization();
}

std::string ICustomizationManager::GetApplicationTitle() const
{
    return GetProductNameWithOrganization();
}

std::string ICustomizationManager::GetApplicationIconFilename() const
{
    return {};
}

void ICustomizationManager::UpdateControls(QObject*) {}

} // namespace App
