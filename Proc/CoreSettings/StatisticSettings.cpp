/*
 * Builds statistic settings from a name and a map, and stores one setting by key, replacing any
 * earlier value; the bool form stores the text VAL_YES or VAL_NO.
 */
#include "StatisticSettings.h"

namespace PhotoCore {

StatisticSettings::StatisticSettings(std::string name, Settings settings)
    : m_name(std::move(name))
    , m_settings(std::move(settings))
{
}

void StatisticSettings::AddSetting(const std::string& key, const std::string& value)
{
    m_settings[key] = value;
}

void StatisticSettings::AddSetting(const std::string& key, bool value)
{
    AddSetting(key, value ? VAL_YES : VAL_NO);
}

} // namespace PhotoCore
