#pragma once

#include "AppSupportExport.h"

#include "Core/Version.h"

#include <string>
#include <utility>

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
    // The user agent of the product's requests: its short form, then the full header value.
    virtual std::pair<std::string, std::string> GetUserAgent() const = 0;
    // Whether the first start offers the user to register an e-mail address.
    virtual bool RegisterEmailOnFirstStart() const = 0;
    // The kind of web page opened after the first start ("thankyou"); empty for none.
    virtual std::string GetUrlOnFirstStart() const = 0;
};

} // namespace App
