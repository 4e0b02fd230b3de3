#include "Core/Localization.h"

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
    // Each language as it calls itself, so that a user finds theirs whatever the current one.
    static const TableLocalization core({
        {"en_US", "English"},
        {"ru_RU", "Русский"},
        {"de_DE", "Deutsch"},
        {"fr_FR", "Français"},
        {"es_ES", "Español"},
        {"it_IT", "Italiano"},
        {"ja_JP", "日本語"},
        {"nl_NL", "Nederlands"},
        {"pl_PL", "Polski"},
        {"pt_BR", "Português Brasileiro"},
        {"tr_TR", "Türkçe"},
        {"zh_CN", "简体中文"},
        {"ko_KR", "한국어"},
        {"zh_TW", "繁體中文"},
    });
    static const TableLocalization none({});
    return domain == CoreManager::MESSAGE_DOMAIN ? &core : &none;
}

} // namespace Core
