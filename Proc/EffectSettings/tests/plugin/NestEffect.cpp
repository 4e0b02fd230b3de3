/*
 * Defines the out-of-line members of the test nest effect: record equality, the constructor and
 * copy members of NestSettings, and a one-time registration of its factory under the record's
 * class id.
 */
#include "NestEffect.h"

NestRecord::~NestRecord() = default;

bool NestRecord::operator==(const NestRecord& other) const
{
    return PhotoCore::IEffectSettings::Equals(m_inner, other.m_inner)
        && PhotoCore::IEffectSettings::Equal(m_effects, other.m_effects) && m_level == other.m_level;
}

NestSettings::NestSettings(const NestRecord& record)
    : EffectSettingsOneInputReflection(record)
{
}

NestSettings::NestSettings(const NestSettings& other) = default;
NestSettings& NestSettings::operator=(const NestSettings& other) = default;
NestSettings::~NestSettings() = default;

void RegisterNestEffect()
{
    // The function-local static's initialiser runs only once, so repeated calls register the
    // factory a single time.
    static const bool registered = [] {
        PhotoCore::IEffectSettings::RegisterFactory(NestRecord::CLASS_ID, &NestSettings::CreateBase);
        return true;
    }();
    (void)registered;
}
