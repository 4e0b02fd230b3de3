#pragma once

#include "Core/TarselCoreExport.h"

#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <string>

namespace Core {

// Translations of the engine's own messages, one manager per message domain. Texts are UTF-8.
class TARSEL_CORE_EXPORT ILocalizationManager
{
public:
    virtual ~ILocalizationManager();
    // The message in the user's language; a message the domain does not know comes back as it is.
    virtual std::string Translate(const std::string& message) const = 0;
};

// The manager of a domain; lives for the whole run. An unknown domain translates nothing. The
// media-processing core's domain (Core::CoreManager::MESSAGE_DOMAIN, "core") names locales
// ("de_DE") in their own language.
TARSEL_CORE_EXPORT const ILocalizationManager* GetLocalizationManagerForDomain(const std::string& domain);

// The translation functions the program installs for the engine's message domains. Thread-safe.
class TARSEL_CORE_EXPORT LocalizationManager
{
public:
    // Given the message (UTF-8) and its context, the translation.
    using TranslateFunction = std::function<std::string(const char* text, const char* context)>;

    // translate serves every domain of the list from now on, in place of an earlier one.
    void Register(const std::list<std::string>& domains, const TranslateFunction& translate);
    // The registered function's answer, with the domain as the context; text itself when the
    // domain has none.
    std::string Translate(const std::string& domain, const std::string& text) const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, TranslateFunction> m_functions;
};

// The process's one localisation manager.
TARSEL_CORE_EXPORT LocalizationManager& GetLocalizationManager();

} // namespace Core
