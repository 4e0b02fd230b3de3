/*
 * Answers product customization queries from an optional key=value file. Each getter uses its own
 * name as the key and has a built-in fallback for when the file or the key is absent. The
 * constructor resolves the path and loads the file once. A missing file only logs a warning, after
 * which every getter returns its fallback. The locale is held in memory only and is never read
 * from the file.
 */
#include "App/CustomizationManager.h"

#include "App/ConfigFile.h"
#include "Core/AppLocations.h"
#include "Core/VersionUtil.h"

#include <glog/logging.h>

#include <optional>

namespace App {


struct CustomizationManager::Impl
{
    ioPath file;
    // Left empty when the file cannot be opened; Value then returns every fallback.
    std::optional<ConfigFile> config;
    std::string locale;
};

CustomizationManager::CustomizationManager(const ioPath& file, ApplicationType)
    : m_impl(std::make_unique<Impl>())
{
    // A relative name is resolved against the program's folder, not the working folder.
    m_impl->file = Core::InProgramFolder(file);
    try {
        m_impl->config.emplace(m_impl->file);
    } catch (const ConfigFile::OpenFileError&) {
        LOG(WARNING) << "No customisation file " << m_impl->file.utf8string() << ": using the built-in values";
    }
}

CustomizationManager::~CustomizationManager() = default;

std::string CustomizationManager::Value(const std::string& key, const std::string& fallback) const
{
    return m_impl->config && m_impl->config->IsKeyExists(key) ? m_impl->config->GetStringValue(key) : fallback;
}

std::string CustomizationManager::GetProductName() const { return Value("GetProductName", "Kaleon"); }
std::string CustomizationManager::GetOrganizationName() const { return Value("GetOrganizationName", "Tarsel"); }
std::string CustomizationManager::GetPartnerName() const { return Value("GetPartnerName", ""); }

Core::Version CustomizationManager::GetProductVersion() const
{
    return Core::Util::VersionFromString(Value("GetProductVersion", "1.0.0"), ".");
}

// Falls back to the product name, which may itself come from the file.
std::string CustomizationManager::GetModuleName() const { return Value("GetModuleName", GetProductName()); }
void CustomizationManager::SetCurrentLocale(const std::string& locale) { m_impl->locale = locale; }
std::string CustomizationManager::GetProductId() const { return Value("GetProductId", "kaleon"); }

std::string CustomizationManager::GetProductNameWithOrganization() const
{
    // With no file, this is the organization name, a space, and the product name.
    return Value("GetProductNameWithOrganization", GetOrganizationName() + " " + GetProductName());
}

std::string CustomizationManager::GetApplicationBaseTitle() const
{
    return Value("GetApplicationBaseTitle", GetProductName());
}

std::string CustomizationManager::GetUrlOnFirstStart() const { return Value("GetUrlOnFirstStart", ""); }

std::pair<std::string, std::string> CustomizationManager::GetUserAgent() const
{
    // The fallback is the base class's product name and three-part version, so a GetProductVersion
    // entry in the file also changes the User-Agent.
    return {"User-Agent", Value("GetUserAgent", ICustomizationManager::GetUserAgent().second)};
}

std::string CustomizationManager::GetProductSettingsId() const { return Value("GetProductSettingsId", "Kaleon"); }

std::string CustomizationManager::GetApplicationSettingsId() const
{
    return Value("GetApplicationSettingsId", "KaleonApplication");
}

ICustomizationManager::StoreType CustomizationManager::GetStoreType() const
{
    // Only "0" is known: this build is never a store build.
    return StoreType::None;
}

std::string CustomizationManager::GetCurrentLocale() const { return m_impl->locale; }
const ioPath& CustomizationManager::GetFile() const { return m_impl->file; }

} // namespace App
