#pragma once

#include "Core/TarselCoreExport.h"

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

struct CoreManager
{
    // The media-processing core's domain; it names locales ("de_DE") in their own language.
    static constexpr char MESSAGE_DOMAIN[] = "core";
};

// The manager of a domain; lives for the whole run. An unknown domain translates nothing.
TARSEL_CORE_EXPORT const ILocalizationManager* GetLocalizationManagerForDomain(const std::string& domain);

} // namespace Core
