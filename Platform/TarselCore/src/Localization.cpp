/*
 * Offers two lookups of translated text. One is a fixed table per message domain: the core domain
 * maps through kNativeLanguageNames, and any other domain returns its input. The other is a
 * process-wide registry of translate callbacks by domain, guarded by a mutex.
 */
#include "Core/Localization.h"

#include "Core/NativeLanguageNames.h"

#include <iterator>
#include <map>

namespace Core {

ILocalizationManager::~ILocalizationManager() = default;

namespace {

// The media-processing core's message domain (Core::CoreManager::MESSAGE_DOMAIN).
constexpr char kCoreDomain[] = "core";

class TableLocalization final : public ILocalizationManager
{
public:
    explicit TableLocalization(std::map<std::string, std::string> table) : m_table(std::move(table)) {}

    std::string Translate(const std::string& message) const override
    {
        const auto found = m_table.find(message);
        // A message with no entry is returned unchanged.
        return found != m_table.end() ? found->second : message;
    }

private:
    std::map<std::string, std::string> m_table;
};

} // namespace

const ILocalizationManager* GetLocalizationManagerForDomain(const std::string& domain)
{
    // Function-local statics are built once, on the first call, and the pointers returned to them
    // stay valid until the program exits.
    static const TableLocalization core(
        std::map<std::string, std::string>(std::begin(kNativeLanguageNames), std::end(kNativeLanguageNames)));
    static const TableLocalization none({});
    return domain == kCoreDomain ? &core : &none;
}

void LocalizationManager::Register(const std::list<std::string>& domains, const TranslateFunction& translate)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    for (const std::string& domain : domains)
        m_functions[domain] = translate;
}

std::string LocalizationManager::Translate(const std::string& domain, const std::string& text) const
{
    TranslateFunction translate;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_functions.find(domain);
        if (found == m_functions.end() || !found->second)
            return text;
        translate = found->second;
    }
    // The callback is copied under the lock and called outside it. A slow or re-entrant
    // translation therefore does not hold the mutex, and a concurrent Register cannot replace the
    // callback mid-call.
    return translate(text.c_str(), domain.c_str());
}

LocalizationManager& GetLocalizationManager()
{
    static LocalizationManager manager;
    return manager;
}

} // namespace Core
