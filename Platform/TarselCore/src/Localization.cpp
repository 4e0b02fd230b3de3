#include "Core/Localization.h"

#include "Core/NativeLanguageNames.h"

#include <iterator>
#include <map>

namespace Core {

ILocalizationManager::~ILocalizationManager() = default;

namespace {

class TableLocalization final : public ILocalizationManager
{
public:
    explicit TableLocalization(std::map<std::string, std::string> table) : m_table(std::move(table)) {}

    std::string Translate(const std::string& message) const override
    {
        const auto found = m_table.find(message);
        return found != m_table.end() ? found->second : message;
    }

private:
    std::map<std::string, std::string> m_table;
};

} // namespace

const ILocalizationManager* GetLocalizationManagerForDomain(const std::string& domain)
{
    static const TableLocalization core(
        std::map<std::string, std::string>(std::begin(kNativeLanguageNames), std::end(kNativeLanguageNames)));
    static const TableLocalization none({});
    return domain == CoreManager::MESSAGE_DOMAIN ? &core : &none;
}

} // namespace Core
