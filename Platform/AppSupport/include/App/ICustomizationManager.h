#pragma once

#include "AppSupportExport.h"

#include "Core/Version.h"

#include <string>

class QObject;

namespace App {

// The product's customisation: its names, version and partner. Texts are UTF-8.
class APP_SUPPORT_EXPORT ICustomizationManager
{
public:
    virtual ~ICustomizationManager();
    virtual std::string GetProductName() const = 0;
    virtual std::string GetOrganizationName() const = 0;
    virtual std::string GetPartnerName() const = 0;
    virtual Core::Version GetProductVersion() const = 0;

    // The answers below default to what the names above give, for customisations that say no more.
    // 1 for a product sold through a store; 0 by default.
    virtual int GetStoreType() const;
    // The organisation name, a space and the product name.
    virtual std::string GetProductNameWithOrganization() const;
    // The name the About box shows: GetProductNameWithOrganization by default.
    virtual std::string GetProductNameAbout() const;
    // The main window's title: GetProductNameWithOrganization by default.
    virtual std::string GetApplicationTitle() const;
    // The window icon's file (Latin-1); empty by default.
    virtual std::string GetApplicationIconFilename() const;
    // Adjusts the customised controls under object; nothing by default. GUI thread only.
    virtual void UpdateControls(QObject* object);
};

} // namespace App
