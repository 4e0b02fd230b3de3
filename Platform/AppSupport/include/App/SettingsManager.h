#pragma once

#include "App/IApplicationSettingsManager.h"
#include "App/IInstallerSettingsManager.h"
#include "App/IMailSettingsManager.h"
#include "App/IProductSettingsManager.h"
#include "App/IUserSettingsManager.h"

#include <QString>

#include "Tarsel/FileStamp.h"

#include <memory>
#include <optional>

class QSettings;
class QVariant;

namespace App {

// Settings kept in an INI file through QSettings; one object can serve as any of the five
// settings managers of the context. A value set or removed is written (when QSettings writes,
// in the event loop or when the object goes) into the file as it is then: what another process
// wrote since this object read the file is kept, however close in time, and a value set to what
// the file holds at that moment is not written at all. To that end the file's time of
// modification may be moved a few seconds back. Values read may be older than the file. Not for
// use from two threads at once.
class APP_SUPPORT_EXPORT SettingsManager : public IApplicationSettingsManager,
                                           public IProductSettingsManager,
                                           public IMailSettingsManager,
                                           public IInstallerSettingsManager,
                                           public IUserSettingsManager
{
public:
    // The INI file need not exist yet; it is written when values change.
    explicit SettingsManager(const QString& iniFile);
    ~SettingsManager() override;

    bool Contains(const std::string& key) const override;
    bool GetBool(const std::string& key, bool defaultValue) const override;
    int GetInt(const std::string& key, int defaultValue) const override;
    std::int64_t GetInt64(const std::string& key, std::int64_t defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetBool(const std::string& key, bool value) override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void Remove(const std::string& key) override;

private:
    void Set(const std::string& key, const QVariant& value);
    // Has QSettings read the file again if it changed since QSettings last read it here.
    void ReadAgainIfChanged();

    const QString m_file;
    // The file as it was when QSettings last read it here; empty before the first read.
    std::optional<Tarsel::FileStamp> m_read;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace App
