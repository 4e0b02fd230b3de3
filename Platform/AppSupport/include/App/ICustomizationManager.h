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
    // The program's module name, as used in file names and messages.
    virtual std::string GetModuleName() const = 0;
    // Makes the customisation, and the links built from it, answer for locale.
    virtual void SetCurrentLocale(const std::string& locale) = 0;

    // The product's name with its maker's; by default the organisation, a space and the product.
    virtual std::string GetProductNameWithOrganization() const;
    // The product's identifier in folder names; by default the module name.
    virtual std::string GetProductId() const;
    // True when this build offers no automatic updates; false by default.
    virtual bool IsUpdatesDisabled() const;
    // Adjusts a dialog's controls to the product; by default nothing changes.
    virtual void UpdateControls(QObject* dialog);
};

} // namespace App
