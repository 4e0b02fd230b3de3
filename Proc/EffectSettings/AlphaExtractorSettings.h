#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectAlphaExtractor.h"

// No property of the record is saved or reached by name.
template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectAlphaExtractor>
{
    static constexpr auto kEntries = std::make_tuple();
};

namespace PhotoCore {

// Alpha extraction: no keys; any two objects are equal.
class EFFECT_SETTINGS_EXPORT AlphaExtractorSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectAlphaExtractor, AlphaExtractorSettings>
{
public:
    explicit AlphaExtractorSettings(
        const Proc::SettingsEffectAlphaExtractor& settings = Proc::SettingsEffectAlphaExtractor());
    AlphaExtractorSettings(const AlphaExtractorSettings& other);
    AlphaExtractorSettings& operator=(const AlphaExtractorSettings& other);
    ~AlphaExtractorSettings() override;
};

} // namespace PhotoCore
