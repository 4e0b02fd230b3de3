/*
 * Defaults of ICustomizationManager: the about-box name and the window title both fall back to the
 * product name with organization, and the icon file name is empty.
 */
#include "App/ICustomizationManager.h"

namespace App {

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

} // namespace App
