#pragma once

#include "App/ICustomizationManager.h"

#include "ioPath.h"

#include <memory>

namespace QA {

// The product's customisation with a tester's product version: "GetProductVersion" of the
// testing file (App::ConfigFile, version parts separated by "."), when the file has it, answers
// for the product's; the user-agent header is "tarsel <product id> <major.minor.third>" from
// this manager's answers. Every other query, SetCurrentLocale and UpdateControls go to the
// wrapped manager.
// A relative testing file is looked for in the program's folder. A testing file that cannot be
// opened is logged once; the manager then answers as the wrapped
// one does, but for the header.
class CustomizationManager : public virtual App::ICustomizationManager
{
public:
    CustomizationManager(const ioPath& testingFile, std::shared_ptr<App::ICustomizationManager> wrapped);
    ~CustomizationManager() override;

    Core::Version GetProductVersion() const override;
    std::pair<std::string, std::string> GetUserAgent() const override;

    std::string GetProductName() const override;
    std::string GetOrganizationName() const override;
    std::string GetPartnerName() const override;
    std::string GetModuleName() const override;
    void SetCurrentLocale(const std::string& locale) override;
    std::string GetProductId() const override;
    std::string GetProductNameWithOrganization() const override;
    std::string GetApplicationBaseTitle() const override;
    std::string GetUrlOnFirstStart() const override;
    std::string GetProductSettingsId() const override;
    std::string GetApplicationSettingsId() const override;
    StoreType GetStoreType() const override;
    bool RegisterEmailOnFirstStart() const override;
    bool IsUpdatesDisabled() const override;
    void UpdateControls(QObject* dialog) override;
    std::string GetProductNameAbout() const override;
    std::string GetApplicationTitle() const override;
    std::string GetApplicationIconFilename() const override;

    const std::shared_ptr<App::ICustomizationManager>& Wrapped() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace QA
