/*
 * A record with no parameters; the SettingsRecord mix-in supplies its class id, Clone and
 * IsEqualTo.
 */
#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <string>

namespace Proc {

// Extraction of the alpha channel: no parameters.
class PROC_SETTINGS_EXPORT SettingsEffectAlphaExtractor : public SettingsRecord<SettingsEffectAlphaExtractor>
{
public:
    static const std::string CLASS_ID;

    SettingsEffectAlphaExtractor() = default;
    SettingsEffectAlphaExtractor(const SettingsEffectAlphaExtractor&) = default;
    SettingsEffectAlphaExtractor& operator=(const SettingsEffectAlphaExtractor&) = default;
    ~SettingsEffectAlphaExtractor() override;

    // No fields, so any two extractors are equal; IsEqualTo still throws std::bad_cast when the
    // other record is of another type.
    bool operator==(const SettingsEffectAlphaExtractor&) const { return true; }
    bool operator!=(const SettingsEffectAlphaExtractor& other) const { return !(*this == other); }
};

} // namespace Proc
