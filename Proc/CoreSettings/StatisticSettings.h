#pragma once

#include "CoreSettingsGlobal.h"

#include <map>
#include <string>
#include <vector>

namespace PhotoCore {

// Usage-statistics parameters that travel with an effects list or a painter. Copied with
// its owner and never serialised: an object read from a tree keeps its own.
class CORE_SETTINGS_EXPORT StatisticSettings
{
public:
    using Settings = std::map<std::string, std::string>;

    inline static const std::string VAL_YES{"YES"};
    inline static const std::string VAL_NO{"NO"};

    StatisticSettings(std::string name = {}, Settings settings = {});

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetUserName() const { return m_userName; }
    void SetUserName(const std::string& userName) { m_userName = userName; }

    // Ordered by key.
    const Settings& GetSettings() const { return m_settings; }
    // Replaces the whole map.
    void SetSettings(const Settings& settings) { m_settings = settings; }
    // Inserts or replaces the value under key.
    void AddSetting(const std::string& key, const std::string& value);
    // A literal would otherwise pick the bool form and store "YES".
    void AddSetting(const std::string& key, const char* value) { AddSetting(key, std::string(value)); }
    // VAL_YES for true, VAL_NO for false.
    void AddSetting(const std::string& key, bool value);

    bool IsTrackOnce() const { return m_trackOnce; }
    void SetTrackOnce(bool trackOnce) { m_trackOnce = trackOnce; }
    bool NeedSendByCore() const { return m_sendByCore; }
    void SetSendByCore(bool sendByCore) { m_sendByCore = sendByCore; }

    const std::vector<std::string>& GetFilteredEffects() const { return m_filteredEffects; }
    void SetFilteredEffects(const std::vector<std::string>& effects) { m_filteredEffects = effects; }

private:
    std::string m_name;
    std::string m_userName;
    Settings m_settings;
    bool m_trackOnce = false;
    bool m_sendByCore = true;
    std::vector<std::string> m_filteredEffects;
};

} // namespace PhotoCore
