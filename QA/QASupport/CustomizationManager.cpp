/*
 * Puts a tester's product version in front of another customisation manager. The constructor
 * resolves the testing file through Core::InProgramFolder and opens it as an App::ConfigFile; if
 * opening fails with OpenFileError, the error is logged and no config is kept. GetProductVersion
 * reads the file's "GetProductVersion" key when both the file and the key exist. GetUserAgent
 * builds its header from this object's own answers, and every other call passes to the wrapped
 * manager through the Impl.
 */
#include "CustomizationManager.h"

#include "App/ConfigFile.h"
#include "Core/AppLocations.h"
#include "Core/VersionUtil.h"

#include <glog/logging.h>

namespace QA {

struct CustomizationManager::Impl
{
    std::unique_ptr<App::ConfigFile> config;
    // Dereferenced by every forwarding method and by the version fallback, so the manager given to
    // the constructor must not be null.
    std::shared_ptr<App::ICustomizationManager> wrapped;
};

CustomizationManager::CustomizationManager(const ioPath& testingFile,
                                           std::shared_ptr<App::ICustomizationManager> wrapped)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->wrapped = std::move(wrapped);
    const ioPath file = Core::InProgramFolder(testingFile);
    try {
        // Only OpenFileError is caught; any other exception from ConfigFile leaves the
        // constructor. As the tests show, a relative name is looked for as ProgramFolder()/name
        // and never in the working folder.
        m_impl->config = std::make_unique<App::ConfigFile>(file);
    } catch (const App::ConfigFile::OpenFileError&) {
        LOG(ERROR) << "Cannot open testing customization config file: " << file.utf8string();
    }
}

CustomizationManager::~CustomizationManager() = default;

Core::Version CustomizationManager::GetProductVersion() const
{
    static const std::string kKey = "GetProductVersion";
    // A file line "GetProductVersion=24.3.1" gives Version{24, 3, 1}; without the file or the key,
    // the wrapped manager answers.
    if (m_impl->config && m_impl->config->IsKeyExists(kKey))
        return Core::Util::VersionFromString(m_impl->config->GetStringValue(kKey), ".");
    return m_impl->wrapped->GetProductVersion();
}

std::pair<std::string, std::string> CustomizationManager::GetUserAgent() const
{
    // Calls this object's own methods and not the wrapped GetUserAgent, so the file's version
    // reaches the header: product id "kaleon-id" with 24.3.1 gives "tarsel kaleon-id 24.3.1".
    return {"User-Agent",
            "tarsel " + GetProductId() + " " + Core::Util::VersionToString(GetProductVersion(), 3, ".")};
}

std::string CustomizationManager::GetProductName() const { return m_impl->wrapped->GetProductName(); }
std::string CustomizationManager::GetOrganizationName() const { return m_impl->wrapped->GetOrganizationName(); }
std::string CustomizationManager::GetPartnerName() const { return m_impl->wrapped->GetPartnerName(); }
std::string CustomizationManager::GetModuleName() const { return m_impl->wrapped->GetModuleName(); }
void CustomizationManager::SetCurrentLocale(const std::string& locale) { m_impl->wrapped->SetCurrentLocale(locale); }
std::string CustomizationManager::GetProductId() const { return m_impl->wrapped->GetProductId(); }

std::string CustomizationManager::GetProductNameWithOrganization() const
{
    return m_impl->wrapped->GetProductNameWithOrganization();
}

std::string CustomizationManager::GetApplicationBaseTitle() const { return m_impl->wrapped->GetApplicationBaseTitle(); }
std::string CustomizationManager::GetUrlOnFirstStart() const { return m_impl->wrapped->GetUrlOnFirstStart(); }
std::string CustomizationManager::GetProductSettingsId() const { return m_impl->wrapped->GetProductSettingsId(); }

std::string CustomizationManager::GetApplicationSettingsId() const
{
    return m_impl->wrapped->GetApplicationSettingsId();
}

App::ICustomizationManager::StoreType CustomizationManager::GetStoreType() const
{
    return m_impl->wrapped->GetStoreType();
}

bool CustomizationManager::RegisterEmailOnFirstStart() const { return m_impl->wrapped->RegisterEmailOnFirstStart(); }
bool CustomizationManager::IsUpdatesDisabled() const { return m_impl->wrapped->IsUpdatesDisabled(); }
void CustomizationManager::UpdateControls(QObject* dialog) { m_impl->wrapped->UpdateControls(dialog); }
std::string CustomizationManager::GetProductNameAbout() const { return m_impl->wrapped->GetProductNameAbout(); }
std::string CustomizationManager::GetApplicationTitle() const { return m_impl->wrapped->GetApplicationTitle(); }

std::string CustomizationManager::GetApplicationIconFilename() const
{
    return m_impl->wrapped->GetApplicationIconFilename();
}

const std::shared_ptr<App::ICustomizationManager>& CustomizationManager::Wrapped() const { return m_impl->wrapped; }

} // namespace QA
