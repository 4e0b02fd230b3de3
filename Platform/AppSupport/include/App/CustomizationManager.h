#pragma once

#include "App/ICustomizationManager.h"

#include "ioPath.h"

#include <memory>

namespace App {

class ConfigFile;

// The product's customisation read from a customisation file (App::ConfigFile) whose keys are
// named like the getters ("GetProductName", "GetProductVersion", ...). A relative file name is
// found in the program's own folder, never in the working folder, so that a file dropped there
// cannot change the product. A missing file, or a missing key, gives the built-in value.
// Versions are written with "." between their parts.
class APP_SUPPORT_EXPORT CustomizationManager : public virtual ICustomizationManager
{
public:
    CustomizationManager(const ioPath& file, ApplicationType type);
    ~CustomizationManager() override;

    std::string GetProductName() const override;
    std::string GetOrganizationName() const override;
    std::string GetPartnerName() const override;
    Core::Version GetProductVersion() const override;
    std::string GetModuleName() const override;
    void SetCurrentLocale(const std::string& locale) override;
    std::string GetProductId() const override;
    std::string GetProductNameWithOrganization() const override;
    std::string GetApplicationBaseTitle() const override;
    std::string GetUrlOnFirstStart() const override;
    std::pair<std::string, std::string> GetUserAgent() const override;
    std::string GetProductSettingsId() const override;
    std::string GetApplicationSettingsId() const override;
    StoreType GetStoreType() const override;

    // The locale last set; empty before.
    std::string GetCurrentLocale() const;
    // Where the customisation was looked for.
    const ioPath& GetFile() const;

protected:
    // The file's value of key, or fallback.
    std::string Value(const std::string& key, const std::string& fallback) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace App
