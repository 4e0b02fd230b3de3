#pragma once

#include "AppSupportExport.h"

#include "Core/Version.h"

#include <cstdint>
#include <string>
#include <utility>

class QObject;

class QObject;

namespace App {

// The product's customisation: its names, version, identifiers and partner. Texts are UTF-8.
class APP_SUPPORT_EXPORT ICustomizationManager
{
public:
    // Which program the customisation is for.
    enum class ApplicationType : std::int32_t { Editor = 0 };
    // How the product is distributed; None when not through a store.
    enum class StoreType : std::int32_t { None = 0 };

    virtual ~ICustomizationManager();
    virtual std::string GetProductName() const = 0;
    virtual std::string GetOrganizationName() const = 0;
    virtual std::string GetPartnerName() const = 0;
    virtual Core::Version GetProductVersion() const = 0;
    // The program's module name, as used in file names and messages.
    virtual std::string GetModuleName() const = 0;
    // Makes the customisation, and the links built from it, answer for locale.
    virtual void SetCurrentLocale(const std::string& locale) = 0;

    // Note: the operations below answer neutral values here (empty texts, no store, a header
    // from the product name and version) so that a customisation written before they existed
    // still works; every real customisation overrides them.
    // The product's identifier in folder names; by default the module name.
    virtual std::string GetProductId() const;
    // The product's name with its maker's; by default the organisation, a space and the product.
    virtual std::string GetProductNameWithOrganization() const;
    virtual std::string GetApplicationBaseTitle() const;
    // The address (or kind of page, "thankyou") to open on the first start; empty for none.
    virtual std::string GetUrlOnFirstStart() const;
    // Whether the first start offers the user to register an e-mail address.
    virtual bool RegisterEmailOnFirstStart() const;
    // The request header that names the product: header name, header value.
    virtual std::pair<std::string, std::string> GetUserAgent() const;
    // The identifiers under which the product and the application settings are stored.
    virtual std::string GetProductSettingsId() const;
    virtual std::string GetApplicationSettingsId() const;
    virtual StoreType GetStoreType() const;
    // True when this build offers no automatic updates; false by default.
    virtual bool IsUpdatesDisabled() const;
    // Adjusts a dialog's controls to the product; by default nothing changes.
    virtual void UpdateControls(QObject* dialog);
    // The name the About box shows: GetProductNameWithOrganization by default.
    virtual std::string GetProductNameAbout() const;
    // The main window's title: GetProductNameWithOrganization by default.
    virtual std::string GetApplicationTitle() const;
    // The window icon's file (Latin-1); empty by default.
    virtual std::string GetApplicationIconFilename() const;
};

} // namespace App
