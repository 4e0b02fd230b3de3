#pragma once

#include "AppSupportExport.h"

#include <cstdint>
#include <string>

namespace App {

// Persistent values under string keys; "/" separates groups. Getters never throw: a missing
// key, or a value that does not convert, gives the default.
class APP_SUPPORT_EXPORT ISettingsManager
{
public:
    virtual ~ISettingsManager();

    virtual bool Contains(const std::string& key) const = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    virtual std::int64_t GetInt64(const std::string& key, std::int64_t defaultValue) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // Removes the key and every key under key + "/" (a trailing "/" names the same group).
    // An empty key removes nothing.
    virtual void Remove(const std::string& key) = 0;
};

} // namespace App
